#include "controls/buttons/ButtonFacePainter.h"

#include "controls/buttons/ZelCustomBtnSkinner.h"
#include "controls/drawing/ZelCommon.h"

#include <vsstyle.h>

namespace tarnelo {

static_assert(kPbsNormal == PBS_NORMAL && kPbsHot == PBS_HOT && kPbsPressed == PBS_PRESSED &&
              kPbsDisabled == PBS_DISABLED && kPbsDefaulted == PBS_DEFAULTED);

namespace {

RECT ToRECT(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

void DrawFocusRectangle(TCanvas& canvas, const TRect& client, int dpi) {
    canvas.SetPen(clWindowFrame, 1);
    canvas.SetBrushStyle(TBrushStyle::bsSolid);
    const RECT focus = ToRECT(FocusRectangle(client, dpi));
    ::DrawFocusRect(canvas.Handle(), &focus);
}

void PaintThemed(TCanvas& canvas, const ButtonFace& face, const FaceTools& tools) {
    const RECT r = ToRECT(face.Client);
    tools.Styles.DrawThemeParentBackground(tools.Window, canvas.Handle(), r);
    tools.Styles.DrawThemeBackground(tools.Theme, canvas.Handle(), BP_PUSHBUTTON,
                                     ThemedPartState(face.ItemState, face.MouseInControl), r);
}

void PaintSkinned(TCanvas& canvas, const ButtonFace& face, const FaceTools& tools) {
    if (tools.Skinner->Transparent()) {
        DrawParentBackground(tools.Window, canvas);
    }
    tools.Skinner->PaintSkin(canvas, face.Client,
                             SkinState(face.Enabled, face.ItemState, face.MouseInControl, face.DefaultLook));
    if (SkinFocusRectangle(face.DefaultLook, face.ItemState, face.Client.Width(), face.Client.Height(), face.Dpi)) {
        DrawFocusRectangle(canvas, face.Client, face.Dpi);
    }
}

COLOR16 Channel(BYTE value) {
    return static_cast<COLOR16>(value << 8);
}

// The state colour at the top, a lighter tint of it at the bottom.
void FillGradient(HDC dc, const TRect& rect, TColor fill) {
    const COLORREF top = ColorToRGB(fill);
    const COLORREF bottom = LighterTint(top);
    TRIVERTEX vertices[2] = {
        {rect.Left, rect.Top, Channel(GetRValue(top)), Channel(GetGValue(top)), Channel(GetBValue(top)), 0},
        {rect.Right, rect.Bottom, Channel(GetRValue(bottom)), Channel(GetGValue(bottom)), Channel(GetBValue(bottom)),
         0}};
    GRADIENT_RECT gradient{0, 1};
    ::GradientFill(dc, vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_V);
}

void DrawPlainEdge(HDC dc, const TRect& rect, TPlainEdge edge) {
    RECT r = ToRECT(rect);
    switch (edge) {
    case TPlainEdge::peNone:
        break;
    case TPlainEdge::peRaised:
        ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        break;
    case TPlainEdge::pePressed:
        ::DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
        break;
    case TPlainEdge::peFlatPressed:
        ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        break;
    case TPlainEdge::peFlatRaised:
        ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        break;
    }
}

void PaintPlain(TCanvas& canvas, const ButtonFace& face) {
    const HDC dc = canvas.Handle();
    TRect rect = face.Client;
    const TColor fill = PlainFaceColor(face.Colors, face.Enabled, face.ItemState, face.MouseInControl);
    canvas.SetBrush(fill);
    if (face.Gradient) {
        FillGradient(dc, rect, fill);
    } else {
        canvas.FillRect(rect);
    }
    const PlainFrame frame = ChoosePlainFrame(
        {face.Enabled, face.Flat, face.DefaultLook, face.MouseInControl, face.Designing}, face.ItemState);
    if (frame.Outline) {
        canvas.SetPen(clWindowFrame, 1);
        canvas.SetBrushStyle(TBrushStyle::bsClear);
        ::Rectangle(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
    DrawPlainEdge(dc, rect, frame.Edge);
    if (frame.FocusRectangle) {
        DrawFocusRectangle(canvas, face.Client, face.Dpi);
    }
}

void DrawArrow(TCanvas& canvas, const TRect& client, int dpi) {
    const auto triangle = ArrowTriangle(client, dpi);
    const POINT points[] = {
        {triangle[0].X, triangle[0].Y}, {triangle[1].X, triangle[1].Y}, {triangle[2].X, triangle[2].Y}};
    canvas.SetPen(clWindowFrame, 1);
    canvas.SetBrush(clWindowFrame);
    ::Polygon(canvas.Handle(), points, 3);
}

} // namespace

void PaintFace(TCanvas& canvas, const ButtonFace& face, const FaceTools& tools) {
    switch (face.Path) {
    case TFacePath::fpThemed:
        PaintThemed(canvas, face, tools);
        break;
    case TFacePath::fpSkinned:
        PaintSkinned(canvas, face, tools);
        break;
    case TFacePath::fpPlain:
        PaintPlain(canvas, face);
        break;
    }
    if (face.ArrowShown) {
        DrawArrow(canvas, face.Client, face.Dpi);
    }
}

} // namespace tarnelo
