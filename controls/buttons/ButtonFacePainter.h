#pragma once

// Paints a push button's face onto a canvas: themed, skinned or plain, then the drop-down arrow. It works from a
// description of the button as it stands (ButtonFace) and takes every choice from ButtonLayout, whose functions
// are tested natively; here GDI and the visual styles only carry the choices out.

#include "controls/buttons/ButtonLayout.h"
#include "controls/buttons/VisualStyles.h"
#include "controls/drawing/Canvas.h"

#include <windows.h>

namespace tarnelo {

class TZelCustomBtnSkinner;

// What the themed and skinned faces paint with: the visual-style services and the button's theme, the button's
// window (whose parent shows through) and its skinner.
struct FaceTools {
    TVisualStyles& Styles;
    HTHEME Theme = nullptr;
    HWND Window = nullptr;
    TZelCustomBtnSkinner* Skinner = nullptr;
};

void PaintFace(TCanvas& canvas, const ButtonFace& face, const FaceTools& tools);

} // namespace tarnelo
