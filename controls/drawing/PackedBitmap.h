#pragma once

// A packed picture of the program's resources (controls/drawing/PackedPicture.h) as a bitmap for the screen.

#include "platform/win32/Handles.h"

namespace tarnelo {

// The RCDATA resource `id` of `module`, unpacked into a bitmap compatible with the screen, as LoadImage makes of a
// bitmap resource; null when the resource is missing or not a packed picture.
win32::unique_hbitmap LoadPackedBitmap(HINSTANCE module, int id);

} // namespace tarnelo
