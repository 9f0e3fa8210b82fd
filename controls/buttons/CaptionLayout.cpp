#include "controls/buttons/CaptionLayout.h"

#include <algorithm>
#include <cmath>

namespace tarnelo {

int NextAngle(int value, int current, bool allowRotation, bool rightAnglesOnly) {
    if (value <= 0 || value > 359) {
        return 0;
    }
    if (!allowRotation) {
        return current;
    }
    if (rightAnglesOnly) {
        if (value <= 45) {
            return 0;
        }
        if (value <= 135) {
            return 90;
        }
        if (value <= 225) {
            return 180;
        }
        if (value <= 315) {
            return 270;
        }
        return 0;
    }
    return value;
}

TPoint ShadowOffset(TZelShadowDirection direction, int depth) {
    switch (direction) {
    case TZelShadowDirection::zsdTopLeft:
        return {-depth, -depth};
    case TZelShadowDirection::zsdTopRight:
        return {depth, -depth};
    case TZelShadowDirection::zsdBottomLeft:
        return {-depth, depth};
    case TZelShadowDirection::zsdBottomRight:
        break;
    }
    return {depth, depth};
}

std::vector<CaptionCopy> CaptionCopies(const CaptionEffect& effect, bool disabled) {
    const TColor font = effect.FontColor;
    const TColor shadow = effect.ShadowColor;
    if (disabled) {
        return {{clBtnHighlight, 1, 1}, {clBtnShadow, 0, 0}};
    }
    switch (effect.Style) {
    case TZelTextStyle::ztsRaised:
        return {{clBtnHighlight, -1, -1}, {font, 0, 0}};
    case TZelTextStyle::ztsRaisedHeavy:
        return {{clBtnHighlight, -1, -1}, {shadow, 1, 1}, {font, 0, 0}};
    case TZelTextStyle::ztsSunken:
        return {{clBtnHighlight, 1, 1}, {font, 0, 0}};
    case TZelTextStyle::ztsSunkenHeavy:
        return {{shadow, -1, -1}, {clBtnHighlight, 1, 1}, {font, 0, 0}};
    case TZelTextStyle::ztsShadow: {
        const TPoint offset = ShadowOffset(effect.Direction, effect.Depth);
        return {{shadow, offset.X, offset.Y}, {font, 0, 0}};
    }
    case TZelTextStyle::ztsNormal:
    case TZelTextStyle::ztsOutline:
        break;
    }
    return {{font, 0, 0}};
}

std::uint16_t GetTextFlags(TAlignment alignment, std::uint16_t textFlags) {
    std::uint16_t flag = 0; // DT_LEFT
    if (alignment == TAlignment::taRightJustify) {
        flag = 2; // DT_RIGHT
    } else if (alignment == TAlignment::taCenter) {
        flag = 1; // DT_CENTER
    }
    return static_cast<std::uint16_t>(flag | textFlags);
}

int TextTop(const TRect& rect, int textHeight, TTextLayout layout) {
    switch (layout) {
    case TTextLayout::tlCenter:
        return rect.Top + (rect.Height() - textHeight) / 2;
    case TTextLayout::tlBottom:
        return rect.Top + (rect.Height() - textHeight);
    case TTextLayout::tlTop:
        break;
    }
    return rect.Top;
}

TPoint RotatedOrigin(const TRect& rect, int textWidth, int textHeight, int angle, TAlignment alignment,
                     TTextLayout layout) {
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    const double c = std::cos(angle * kRadiansPerDegree);
    const double s = std::sin(angle * kRadiansPerDegree);
    const double tw = textWidth;
    const double th = textHeight;
    // Each product is truncated on its own, toward zero.
    const auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    // 1..90, 91..180, 181..270, 271..359; an unturned caption counts with the first.
    const int quadrant = angle <= 90 ? 0 : (angle - 1) / 90;

    int x = 0;
    switch (alignment) {
    case TAlignment::taLeftJustify: {
        const int l = rect.Left;
        const int xs[] = {l, l - t(tw * c), l - t(tw * c) - t(th * s), l - t(th * s)};
        x = std::min(xs[quadrant], rect.Right);
        break;
    }
    case TAlignment::taRightJustify: {
        const int r = rect.Right;
        const int xs[] = {r - t(tw * c) - t(th * s), r - t(th * s), r, r - t(tw * c)};
        x = std::max(xs[quadrant], rect.Left);
        break;
    }
    case TAlignment::taCenter:
        x = rect.Left + rect.Width() / 2 - t(tw / 2 * c) - t(th / 2 * s);
        break;
    }

    int y = 0;
    switch (layout) {
    case TTextLayout::tlTop: {
        const int tp = rect.Top;
        const int ys[] = {tp + t(tw * s), tp + t(tw * s) - t(th * c), tp - t(th * c), tp};
        y = std::min(ys[quadrant], rect.Bottom);
        break;
    }
    case TTextLayout::tlBottom: {
        const int b = rect.Bottom;
        const int ys[] = {b - t(th * c), b, b + t(tw * s), b + t(tw * s) - t(th * c)};
        y = std::max(ys[quadrant], rect.Top);
        break;
    }
    case TTextLayout::tlCenter:
        y = rect.Top + rect.Height() / 2 + t(tw / 2 * s) - t(th / 2 * c);
        break;
    }
    return {x, y};
}

} // namespace tarnelo
