#include "controls/buttons/ZelBtnSkinner.h"

#include "controls/buttons/SkinLayout.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/framework/ControlMessages.h"

#include <algorithm>
#include <array>

namespace tarnelo {

TZelBtnSkinner::TZelBtnSkinner() = default;

TZelBtnSkinner::~TZelBtnSkinner() {
    // From here on the list stands still; the buttons hear of our end through their removal notice.
    BeginDestruction();
}

void TZelBtnSkinner::SetBitmap(TZelBtnState state, const TBitmap& value) {
    Bitmap(state).Assign(value);
    NotifyButtons();
}

void TZelBtnSkinner::SetTransparent(bool value) {
    Store(FTransparent, value);
}

void TZelBtnSkinner::SetTransparentColor(TColor value) {
    Store(FTransparentColor, value);
}

void TZelBtnSkinner::SetFixedWidth(int value) {
    Store(FFixedWidth, value);
}

void TZelBtnSkinner::SetFixedHeight(int value) {
    Store(FFixedHeight, value);
}

void TZelBtnSkinner::RegisterButton(TZelCustomBtn* button) {
    FButtons.Register(button);
}

void TZelBtnSkinner::UnregisterButton(TZelCustomBtn* button) {
    FButtons.Unregister(button);
}

void TZelBtnSkinner::NotifyButtons() {
    FButtons.Notify([](TZelCustomBtn& button) {
        // Sent, not posted: the button has marked itself for painting when the setter returns.
        if (button.Handle() != nullptr) {
            ::SendMessageW(button.Handle(), CM_SKINCHANGED, 0, 0);
        }
    });
}

void TZelBtnSkinner::PaintSkin(TCanvas& canvas, const TRect& rect, TZelBtnState state) {
    const TCanvasLock locked(canvas);
    std::array<bool, 5> empty{};
    std::ranges::transform(FBitmaps, empty.begin(), &TBitmap::Empty);
    const auto chosen = SkinBitmapFor(state, empty);
    if (!chosen) {
        return;
    }
    const TBitmap& bitmap = Bitmap(*chosen);
    if (bitmap.Empty()) {
        return;
    }

    if (!StretchedSkin(FFixedWidth, FFixedHeight)) {
        PaintNinePieces(canvas.Handle(), rect, bitmap);
    } else if (FTransparent) {
        // The key is the skin's top-left pixel; TransparentColor belongs to the corners of the other mode.
        StretchTransparentBitmap(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap, 0, 0,
                                 bitmap.Width(), bitmap.Height(), clDefault, true);
    } else {
        canvas.StretchDraw(rect, bitmap);
    }
}

void TZelBtnSkinner::PaintNinePieces(HDC dc, const TRect& rect, const TBitmap& bitmap) const {
    // Whole pixels are repeated or left out, so that a shrunk edge keeps its colours.
    const StretchModeGuard wholePixels(dc, COLORONCOLOR);
    for (const SkinPiece& piece :
         NinePieces(rect.Right, rect.Bottom, bitmap.Width(), bitmap.Height(), FFixedWidth, FFixedHeight)) {
        const SkinBlock& d = piece.Dest;
        const SkinBlock& s = piece.Source;
        if (!piece.Corner) {
            // Edges and centre are always opaque: only the corners let the background through.
            ::StretchBlt(dc, d.X, d.Y, d.Width, d.Height, bitmap.DC(), s.X, s.Y, s.Width, s.Height, SRCCOPY);
        } else if (FTransparent) {
            DrawTransparentBitmap(dc, d.X, d.Y, d.Width, d.Height, bitmap, s.X, s.Y, FTransparentColor, false);
        } else {
            ::BitBlt(dc, d.X, d.Y, d.Width, d.Height, bitmap.DC(), s.X, s.Y, SRCCOPY);
        }
    }
}

} // namespace tarnelo
