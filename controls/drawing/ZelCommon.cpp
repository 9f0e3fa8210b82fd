#include "controls/drawing/ZelCommon.h"

#include "controls/drawing/DcGuards.h"
#include "platform/win32/KeptAnswer.h"

#include <optional>

namespace tarnelo {

UINT PaintsIntoGivenDCMessage() {
    static win32::KeptAnswer<UINT> message;
    return message.Get([] { return ::RegisterWindowMessageW(L"Tarnelo.PaintsIntoGivenDC"); });
}

void DrawParentBackground(HWND control, TCanvas& canvas) {
    if ((::GetWindowLongPtrW(control, GWL_STYLE) & WS_CHILD) == 0) {
        return;
    }
    const HWND parent = ::GetParent(control);
    if (parent == nullptr) {
        return;
    }
    // The control's place in the parent's client area.
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    RECT client{};
    ::GetClientRect(parent, &client);

    const HDC dc = canvas.Handle();
    const SavedDC saved(dc);
    POINT origin{};
    ::GetViewportOrgEx(dc, &origin);
    ::SetViewportOrgEx(dc, origin.x - place.left, origin.y - place.top, nullptr);
    ::IntersectClipRect(dc, 0, 0, client.right, client.bottom);

    const auto wParam = reinterpret_cast<WPARAM>(dc);
    ::SendMessageW(parent, WM_ERASEBKGND, wParam, 0);
    if (::SendMessageW(parent, PaintsIntoGivenDCMessage(), 0, 0) == 1) {
        ::SendMessageW(parent, WM_PAINT, wParam, 0);
    } else {
        // A window of another class may ignore wParam and paint the screen through BeginPaint; the print message
        // is the one that the platform's controls honour with a given DC.
        ::SendMessageW(parent, WM_PRINTCLIENT, wParam, PRF_CLIENT);
    }
}

namespace {

std::optional<COLORREF> ChooseKey(const TBitmap& bitmap, TColor transparentColor, bool useCornerPixel) {
    if (useCornerPixel) {
        if (bitmap.Empty()) {
            return std::nullopt;
        }
        return ::GetPixel(bitmap.DC(), 0, 0);
    }
    return KeyColor(transparentColor);
}

} // namespace

void DrawTransparentBitmap(HDC dc, int x, int y, int width, int height, const TBitmap& bitmap, int srcX, int srcY,
                           TColor transparentColor, bool useCornerPixel) {
    TransparentStretch(dc, x, y, width, height, bitmap.DC(), srcX, srcY, width, height,
                       ChooseKey(bitmap, transparentColor, useCornerPixel));
}

void StretchTransparentBitmap(HDC dc, int x, int y, int width, int height, const TBitmap& bitmap, int srcX, int srcY,
                              int srcWidth, int srcHeight, TColor transparentColor, bool useCornerPixel) {
    TransparentStretch(dc, x, y, width, height, bitmap.DC(), srcX, srcY, srcWidth, srcHeight,
                       ChooseKey(bitmap, transparentColor, useCornerPixel));
}

} // namespace tarnelo
