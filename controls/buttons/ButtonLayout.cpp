#include "controls/buttons/ButtonLayout.h"

namespace tarnelo {

TFacePath ChooseFacePath(const FaceFacts& facts) {
    if (facts.ThemeAware && facts.ThemesAvailable && facts.HasTheme && !facts.Designing) {
        return TFacePath::fpThemed;
    }
    return facts.HasSkinner ? TFacePath::fpSkinned : TFacePath::fpPlain;
}

int ThemedPartState(unsigned itemState, bool mouseInControl) {
    if ((itemState & kItemDisabled) != 0) {
        return kPbsDisabled;
    }
    if ((itemState & kItemSelected) != 0) {
        return kPbsPressed;
    }
    if ((itemState & kItemFocus) != 0) {
        return kPbsDefaulted;
    }
    return mouseInControl ? kPbsHot : kPbsNormal;
}

TZelBtnState SkinState(bool enabled, unsigned itemState, bool mouseInControl, bool defaultLook) {
    if (!enabled) {
        return TZelBtnState::zbsDisabled;
    }
    if ((itemState & kItemSelected) != 0) {
        return TZelBtnState::zbsDown;
    }
    if (mouseInControl) {
        return TZelBtnState::zbsEnter;
    }
    return defaultLook ? TZelBtnState::zbsFocused : TZelBtnState::zbsNormal;
}

bool SkinFocusRectangle(bool defaultLook, unsigned itemState, int width, int height, int dpi) {
    const int least = ScaleForDpi(14, dpi);
    return defaultLook && (itemState & kItemFocus) != 0 && width > least && height > least;
}

TColor PlainFaceColor(const StateColors& colors, bool enabled, unsigned itemState, bool mouseInControl) {
    if (!enabled) {
        return colors.ColorDisabled;
    }
    if ((itemState & kItemSelected) != 0) {
        return colors.ColorDown;
    }
    return mouseInControl ? colors.ColorFocused : colors.Color;
}

PlainFrame ChoosePlainFrame(const PlainFacts& facts, unsigned itemState) {
    const bool pressed = (itemState & kItemSelected) != 0;
    const bool focused = (itemState & kItemFocus) != 0;
    PlainFrame frame;
    if (!facts.Flat) {
        frame.Outline = facts.DefaultLook || focused;
        frame.Edge = pressed ? TPlainEdge::pePressed : TPlainEdge::peRaised;
        frame.FocusRectangle = facts.DefaultLook && focused;
    } else if (facts.Enabled) {
        if (pressed) {
            frame.Edge = TPlainEdge::peFlatPressed;
        } else if (facts.MouseInControl || facts.Designing) {
            frame.Edge = TPlainEdge::peFlatRaised;
        }
    }
    return frame;
}

TRect FocusRectangle(const TRect& client, int dpi) {
    const int inset = ScaleForDpi(4, dpi);
    return {client.Left + inset, client.Top + inset, client.Right - inset, client.Bottom - inset};
}

TRect ContentRect(const TRect& client, bool arrowShown, bool pressed, int dpi) {
    TRect r = FocusRectangle(client, dpi);
    if (arrowShown) {
        r.Right -= ScaleForDpi(kArrowRoom, dpi);
    }
    return pressed ? r.Offset(1, 1) : r;
}

std::array<TPoint, 3> ArrowTriangle(const TRect& client, int dpi) {
    const auto at = [dpi](int length) { return ScaleForDpi(length, dpi); };
    const int x = client.Right - at(16);
    const int m = client.Height() / 2;
    return {TPoint{x + at(4), m - at(1)}, TPoint{x + at(10), m - at(1)}, TPoint{x + at(7), m + at(2)}};
}

GlyphPlacement CalcLayout(const TRect& client, const GlyphLayoutFacts& facts) {
    GlyphPlacement p;
    p.CaptionRect = ContentRect(client, facts.ArrowShown, false, facts.Dpi);
    const int margin = ScaleForDpi(facts.Margin, facts.Dpi);
    const int spacing = ScaleForDpi(facts.Spacing, facts.Dpi);
    if (!facts.HasImage) {
        return p;
    }
    TRect& g = p.GlyphRect;
    TRect& c = p.CaptionRect;
    g = c;
    const int gw = facts.GlyphSize.X;
    const int gh = facts.GlyphSize.Y;
    const auto centreVertically = [&] {
        g.Top += (g.Bottom - g.Top - gh) / 2;
        g.Bottom = g.Top + gh;
    };
    const auto centreHorizontally = [&] {
        g.Left += (g.Right - g.Left - gw) / 2;
        g.Right = g.Left + gw;
    };
    switch (facts.Layout) {
    case TButtonLayout::blGlyphLeft:
        g.Left += margin;
        g.Right = g.Left + gw;
        centreVertically();
        c.Left = g.Right + spacing;
        break;
    case TButtonLayout::blGlyphRight:
        g.Right -= margin;
        g.Left = g.Right - gw;
        centreVertically();
        c.Right = g.Left - spacing;
        break;
    case TButtonLayout::blGlyphTop:
        g.Top += margin;
        g.Bottom = g.Top + gh;
        centreHorizontally();
        c.Top = g.Bottom + spacing;
        break;
    case TButtonLayout::blGlyphBottom:
        g.Bottom -= margin;
        g.Top = g.Bottom - gh;
        centreHorizontally();
        c.Bottom = g.Top - spacing;
        break;
    }
    return p;
}

int NumGlyphsFor(int width, int height, int current) {
    if (height == 0 || width % height != 0) {
        return current;
    }
    const int n = width / height;
    return n >= 1 && n <= 4 ? n : 1;
}

TRect GlyphCell(int glyphWidth, int glyphHeight, int numGlyphs, bool disabled) {
    const int w = glyphWidth / numGlyphs;
    const int left = numGlyphs > 1 && disabled ? w : 0;
    return {left, 0, left + w, glyphHeight};
}

std::uint32_t LighterTint(std::uint32_t rgb) {
    std::uint32_t tint = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t c = (rgb >> shift) & 0xFF;
        tint |= (c + (255 - c) / 2) << shift;
    }
    return tint;
}

} // namespace tarnelo
