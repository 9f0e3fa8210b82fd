// The drawing half of the caption style: every effect is a sequence of copies of the text (CaptionLayout), drawn
// with DrawText when unrotated and with a font turned through its escapement when rotated.

#include "controls/buttons/CaptionLayout.h"
#include "controls/buttons/ZelCaptionStyle.h"
#include "controls/drawing/Canvas.h"
#include "controls/drawing/DcGuards.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <optional>
#include <string>

namespace tarnelo {
namespace {

// Only outline fonts can be turned; a raster font would come out unrotated.
bool CanRotate(HDC dc) {
    TEXTMETRICW metrics{};
    return ::GetTextMetricsW(dc, &metrics) != 0 && (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
}

// The canvas's font turned counter-clockwise by the angle, selected into the canvas for as long as this lives, with
// the text written in the current text colour without background. Made once for all copies of a caption: creating
// a font costs more than writing the text with it. A font that cannot be turned is replaced by a TrueType face of
// its height and weight.
class RotatedText {
public:
    RotatedText(TCanvas& canvas, std::wstring_view text, int angle)
        : dc_(canvas.Handle()), font_(Turned(dc_, angle)), text_(text) {
        if (font_) {
            selected_.emplace(dc_, font_.get());
            transparent_.emplace(dc_, TRANSPARENT);
        }
    }
    RotatedText(const RotatedText&) = delete;
    RotatedText& operator=(const RotatedText&) = delete;

    void At(int x, int y) const {
        if (font_) {
            ::TextOutW(dc_, x, y, text_.data(), static_cast<int>(text_.size()));
        }
    }

private:
    static win32::unique_hfont Turned(HDC dc, int angle) {
        LOGFONTW lf{};
        if (::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof(lf), &lf) == 0) {
            return {};
        }
        lf.lfEscapement = angle * 10;
        if (!CanRotate(dc)) {
            TEXTMETRICW metrics{};
            ::GetTextMetricsW(dc, &metrics);
            lf.lfHeight = metrics.tmHeight;
            lf.lfWeight = metrics.tmWeight;
            lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
            lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
            lf.lfFaceName[0] = L'\0';
        }
        return win32::unique_hfont(::CreateFontIndirectW(&lf));
    }

    HDC dc_;
    win32::unique_hfont font_;
    std::wstring_view text_;
    // Declared after the font: put back before it is deleted.
    std::optional<SelectObjectGuard> selected_;
    std::optional<BkModeGuard> transparent_;
};

// The outline effect: the text's outline as a path, stroked in the font colour and filled.
template <typename DrawText>
void StrokeAndFillText(TCanvas& canvas, TColor fontColor, int penWidth, TColor fill, DrawText drawText) {
    const HDC dc = canvas.Handle();
    ::BeginPath(dc);
    drawText();
    ::EndPath(dc);
    canvas.SetPen(fontColor, penWidth);
    canvas.SetBrush(fill);
    ::StrokeAndFillPath(dc);
}

} // namespace

void TZelCaptionStyle::DrawCaptionText(TCanvas& canvas, std::string_view text, const TFont& font, const TRect& rect,
                                       TAlignment alignment, TTextLayout layout, std::uint16_t textFlags,
                                       bool disabled) const {
    DrawCaptionText(canvas, std::wstring_view(win32::Widen(text)), font, rect, alignment, layout, textFlags, disabled);
}

void TZelCaptionStyle::DrawCaptionText(TCanvas& canvas, std::wstring_view text, const TFont& font, const TRect& rect,
                                       TAlignment alignment, TTextLayout layout, std::uint16_t textFlags,
                                       bool disabled) const {
    if (FAngle != 0 && FAllowRotation) {
        DrawRotated(canvas, text, font, rect, alignment, layout, disabled);
    } else {
        DrawHorizontal(canvas, text, font, rect, alignment, layout, textFlags, disabled);
    }
}

void TZelCaptionStyle::DrawHorizontal(TCanvas& canvas, std::wstring_view text, const TFont& font, const TRect& rect,
                                      TAlignment alignment, TTextLayout layout, std::uint16_t textFlags,
                                      bool disabled) const {
    canvas.SetFont(font);
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    const unsigned flags = GetTextFlags(alignment, textFlags);
    TRect measured = rect;
    canvas.DrawText(text, measured, flags | DT_CALCRECT);
    TRect target = rect;
    target.Top = TextTop(rect, measured.Height(), layout);

    if (FTextStyle == TZelTextStyle::ztsOutline && !disabled) {
        StrokeAndFillText(canvas, font.Color, FOutlineWidth, FOutlineFillColor, [&] {
            TRect r = target;
            canvas.DrawText(text, r, flags);
        });
    } else {
        const CaptionEffect effect{FTextStyle, font.Color, FShadowColor, FShadowDirection, FShadowDepth};
        for (const CaptionCopy& copy : CaptionCopies(effect, disabled)) {
            canvas.SetFontColor(copy.Color);
            TRect r = target.Offset(copy.Dx, copy.Dy);
            canvas.DrawText(text, r, flags);
        }
    }
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
}

void TZelCaptionStyle::DrawRotated(TCanvas& canvas, std::wstring_view text, const TFont& font, const TRect& rect,
                                   TAlignment alignment, TTextLayout layout, bool disabled) const {
    canvas.SetFont(font);
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    const TSize size = canvas.TextExtent(text);
    const TPoint origin = RotatedOrigin(rect, size.cx, size.cy, FAngle, alignment, layout);
    DrawRotatedAt(canvas, text, font, origin.X, origin.Y, FAngle, disabled);
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
}

void TZelCaptionStyle::DrawRotatedAt(TCanvas& canvas, std::wstring_view text, const TFont& font, int x, int y,
                                     int angle, bool disabled) const {
    canvas.SetFont(font);
    const RotatedText turned(canvas, text, angle);
    if (FTextStyle == TZelTextStyle::ztsOutline && !disabled) {
        StrokeAndFillText(canvas, font.Color, FOutlineWidth, FOutlineFillColor, [&] { turned.At(x, y); });
        return;
    }
    // The offsets are on the screen, not turned with the text.
    const CaptionEffect effect{FTextStyle, font.Color, FShadowColor, FShadowDirection, FShadowDepth};
    for (const CaptionCopy& copy : CaptionCopies(effect, disabled)) {
        canvas.SetFontColor(copy.Color);
        turned.At(x + copy.Dx, y + copy.Dy);
    }
}

} // namespace tarnelo
