#pragma once

// TZelBtnSkinner: bitmap skins for the library's push buttons, one bitmap for each face state. Any number of
// buttons share one skinner through their Skinner property; the skinner keeps the list of them and has each
// repaint when one of its settings changes. A skin may keep fixed borders: its corners (FixedWidth x FixedHeight)
// are copied unscaled while its edges and centre stretch, so one small bitmap fits buttons of any size.
//
// Users of the buttons include this header beside ZelButton.h when they skin a button.

#include "controls/buttons/ButtonLayout.h"
#include "controls/buttons/SkinnedButtons.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/Bitmap.h"
#include "controls/drawing/Canvas.h"
#include "controls/drawing/Color.h"
#include "controls/drawing/Geometry.h"
#include "controls/framework/Change.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace tarnelo {

class TZelBtnSkinner : public TZelCustomBtnSkinner {
public:
    TZelBtnSkinner();
    ~TZelBtnSkinner();

    // The owned bitmaps. Changing one in place tells no button; only the setters below do.
    // A state outside the five throws std::out_of_range.
    TBitmap& Bitmap(TZelBtnState state) { return FBitmaps.at(static_cast<std::size_t>(state)); }
    TBitmap& BitmapNormal() { return Bitmap(TZelBtnState::zbsNormal); }
    TBitmap& BitmapDown() { return Bitmap(TZelBtnState::zbsDown); }
    TBitmap& BitmapEnter() { return Bitmap(TZelBtnState::zbsEnter); }
    TBitmap& BitmapDisabled() { return Bitmap(TZelBtnState::zbsDisabled); }
    TBitmap& BitmapFocused() { return Bitmap(TZelBtnState::zbsFocused); }

    // Each copies the bitmap into the owned one and then tells every button, even when nothing changed.
    void SetBitmap(TZelBtnState state, const TBitmap& value);
    void SetBitmapNormal(const TBitmap& value) { SetBitmap(TZelBtnState::zbsNormal, value); }
    void SetBitmapDown(const TBitmap& value) { SetBitmap(TZelBtnState::zbsDown, value); }
    void SetBitmapEnter(const TBitmap& value) { SetBitmap(TZelBtnState::zbsEnter, value); }
    void SetBitmapDisabled(const TBitmap& value) { SetBitmap(TZelBtnState::zbsDisabled, value); }
    void SetBitmapFocused(const TBitmap& value) { SetBitmap(TZelBtnState::zbsFocused, value); }

    // These tell the buttons only when the value changes; the borders are not range-checked.
    bool Transparent() const override { return FTransparent; }
    void SetTransparent(bool value);
    // The key colour of the corners of a skin with fixed borders. clNone selects no pixel (the corners are
    // copied opaque); a system colour stands for its RGB value.
    TColor TransparentColor() const noexcept { return FTransparentColor; }
    void SetTransparentColor(TColor value);
    int FixedWidth() const noexcept { return FFixedWidth; }
    void SetFixedWidth(int value);
    int FixedHeight() const noexcept { return FFixedHeight; }
    void SetFixedHeight(int value);

    void RegisterButton(TZelCustomBtn* button) override;
    void UnregisterButton(TZelCustomBtn* button) override;
    const std::vector<TZelCustomBtn*>& Buttons() const noexcept { return FButtons.Items(); }
    // Sends CM_SKINCHANGED to every registered button that has a window, in the order they registered.
    void NotifyButtons();

    // Paints the state's bitmap (the normal one when the state's is empty) over the rectangle, a button's client
    // rectangle, holding the canvas's lock meanwhile. An empty bitmap paints nothing: the face drawn before
    // shows.
    void PaintSkin(TCanvas& canvas, const TRect& rect, TZelBtnState state) override;

private:
    // A value that differs is stored and the buttons told.
    template <typename T> void Store(T& field, const std::type_identity_t<T>& value) {
        if (Change(field, value)) {
            NotifyButtons();
        }
    }
    void PaintNinePieces(HDC dc, const TRect& rect, const TBitmap& bitmap) const;

    // One for each state, in the order of TZelBtnState.
    std::array<TBitmap, 5> FBitmaps;
    bool FTransparent = true;
    int FFixedHeight = 3;
    int FFixedWidth = 3;
    TSkinnedButtons<TZelCustomBtn> FButtons{*this};
    TColor FTransparentColor = clNone;
};

} // namespace tarnelo
