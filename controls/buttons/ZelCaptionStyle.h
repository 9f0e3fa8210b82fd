#pragma once

// A button's caption effects: plain, raised or sunken (single or heavy), a drop shadow in one of four directions,
// or an outline; optionally turned through an angle. The settings are portable; DrawCaptionText draws with them
// on a canvas (ZelCaptionStyleDraw.cpp, Win32).

#include "controls/buttons/TextPlacement.h"
#include "controls/buttons/ZelTextStyle.h"
#include "controls/drawing/Color.h"
#include "controls/drawing/Font.h"
#include "controls/drawing/Geometry.h"
#include "controls/framework/Persistent.h"
#include "text/Function.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnelo {

class TCanvas;

class TZelCaptionStyle : public TPersistent {
public:
    using TNotifyEvent = Function<void(TZelCaptionStyle& sender)>;

    static constexpr TClassKind kKind{};

    TZelCaptionStyle() = default;
    TZelCaptionStyle(const TZelCaptionStyle&) = delete;
    TZelCaptionStyle& operator=(const TZelCaptionStyle&) = delete;

    // From another caption style: the angle, the effect, the three shadow settings and the two rotation
    // switches, then one change event. The outline settings stay the target's own.
    void Assign(const TPersistent* source) override;
    std::string ClassName() const override { return "TZelCaptionStyle"; }
    bool IsKindOf(const TClassKind& kind) const noexcept override {
        return &kind == &kKind || TPersistent::IsKindOf(kind);
    }

    int Angle() const { return FAngle; }
    TZelTextStyle TextStyle() const { return FTextStyle; }
    TColor ShadowColor() const { return FShadowColor; }
    int ShadowDepth() const { return FShadowDepth; }
    TZelShadowDirection ShadowDirection() const { return FShadowDirection; }
    bool AllowRotation() const { return FAllowRotation; }
    bool RightAnglesOnly() const { return FRightAnglesOnly; }
    TColor OutlineFillColor() const { return FOutlineFillColor; }
    int OutlineWidth() const { return FOutlineWidth; }

    // Raises OnChanged on every call, also when the angle stays as it was.
    void SetAngle(int value);
    void SetTextStyle(TZelTextStyle value);
    // These three raise OnChanged only while the effect is ztsShadow.
    void SetShadowColor(TColor value);
    void SetShadowDepth(int value);
    void SetShadowDirection(TZelShadowDirection value);
    // These two raise OnChanged only while the effect is ztsOutline.
    void SetOutlineFillColor(TColor value);
    void SetOutlineWidth(int value);
    // Turning rotation off sets the angle to 0; turning right angles on snaps it. Either goes through SetAngle.
    void SetAllowRotation(bool value);
    void SetRightAnglesOnly(bool value);

    TNotifyEvent OnChanged;

    // Draws Text into Rect with the effect (or the fixed disabled look). Font's attributes become the canvas font
    // and its colour the text colour; TextFlags are DrawText flags added to the alignment's, used only unrotated.
    // The canvas brush is left solid; its pen and brush colours and pen width stay as the drawing set them.
    void DrawCaptionText(TCanvas& canvas, std::string_view text, const TFont& font, const TRect& rect,
                         TAlignment alignment, TTextLayout layout, std::uint16_t textFlags, bool disabled) const;
    // The same for a text in UTF-16 already (a window's text), which is then drawn without another conversion.
    void DrawCaptionText(TCanvas& canvas, std::wstring_view text, const TFont& font, const TRect& rect,
                         TAlignment alignment, TTextLayout layout, std::uint16_t textFlags, bool disabled) const;

private:
    void Changed();

    void DrawHorizontal(TCanvas& canvas, std::wstring_view text, const TFont& font, const TRect& rect,
                        TAlignment alignment, TTextLayout layout, std::uint16_t textFlags, bool disabled) const;
    void DrawRotated(TCanvas& canvas, std::wstring_view text, const TFont& font, const TRect& rect,
                     TAlignment alignment, TTextLayout layout, bool disabled) const;
    void DrawRotatedAt(TCanvas& canvas, std::wstring_view text, const TFont& font, int x, int y, int angle,
                       bool disabled) const;

    int FAngle = 0;
    TZelTextStyle FTextStyle = TZelTextStyle::ztsNormal;
    TColor FShadowColor = clBtnShadow;
    int FShadowDepth = 2;
    TZelShadowDirection FShadowDirection = TZelShadowDirection::zsdBottomRight;
    bool FAllowRotation = true;
    bool FRightAnglesOnly = false;
    TColor FOutlineFillColor = clWindow;
    int FOutlineWidth = 1;
};

} // namespace tarnelo
