#pragma once

// What a button needs of its skinner: whether the parent shows through, the skin for a state, and the list of
// buttons that the skinner sends CM_SKINCHANGED when one of its settings changes.

#include "controls/buttons/ButtonLayout.h"
#include "controls/drawing/Geometry.h"
#include "controls/framework/Component.h"

namespace tarnelo {

class TCanvas;
class TZelCustomBtn;

class TZelCustomBtnSkinner : public TComponent {
public:
    virtual bool Transparent() const = 0;
    virtual void PaintSkin(TCanvas& canvas, const TRect& rect, TZelBtnState state) = 0;
    virtual void RegisterButton(TZelCustomBtn* button) = 0;
    virtual void UnregisterButton(TZelCustomBtn* button) = 0;
};

} // namespace tarnelo
