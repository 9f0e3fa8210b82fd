#pragma once

// The control library's push buttons. Each is a native push button switched to owner drawing that paints every
// pixel of itself: its face (themed, skinned or plain, chosen afresh at every paint) and what stands on it go into
// an off-screen bitmap of the button's size, which one BitBlt puts on the screen.
//
// TZelCustomBtn holds the fields, properties and behaviour; TZelButton publishes them; TZelBitBtn adds an image
// beside the caption. A button is an object its window holds; the window's subclass carries the object, so no
// table maps windows to buttons. Its parent hands WM_DRAWITEM and WM_COMMAND back to it (ReflectToControl).
//
// By job: ZelCustomBtn.h (messages, state, the paint's steps), ButtonFacePainter.h (the face, from a description
// whose choices live in ButtonLayout.h), ZelBitBtn.h (the image), ZelCustomBtnSkinner.h (what a skinner offers).

#include "controls/buttons/ZelBitBtn.h"
#include "controls/buttons/ZelCustomBtn.h"
#include "controls/buttons/ZelCustomBtnSkinner.h"
