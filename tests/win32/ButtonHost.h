#pragma once

// A parent window for the button tests: it keeps the handshake with its buttons, as the program's windows do, and
// counts the owner-draw requests.

#include "controls/drawing/Bitmap.h"
#include "controls/framework/Action.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ImageList.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <commctrl.h>

namespace tarnelo::button_host {

class ButtonHost final : public BaseWindow {
public:
    ButtonHost() : BaseWindow(TControls::ctLibrary) {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        WNDCLASSEXW wc{};
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"TarneloButtonHost";
        RegisterClass(wc, "test host class");
        CreateHandle({.ClassName = wc.lpszClassName,
                      .Title = L"host",
                      .Style = WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN,
                      .X = 40,
                      .Y = 40,
                      .Width = 320,
                      .Height = 200,
                      .Instance = instance},
                     "test host");
        // Counts the owner-draw requests before the handshake hands them to the buttons.
        ::SetWindowSubclass(Handle(), CountDrawItems, 0, reinterpret_cast<DWORD_PTR>(this));
        ::SetForegroundWindow(Handle());
        Pump();
    }
    ~ButtonHost() { DestroyHandle(); }

    int drawItems = 0;

    // Runs the messages that wait, for about the given time.
    static void Pump(DWORD milliseconds = 0) {
        const DWORD start = ::GetTickCount();
        do {
            MSG msg{};
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            if (milliseconds != 0) {
                ::Sleep(10);
            }
        } while (::GetTickCount() - start < milliseconds);
    }

private:
    static LRESULT CALLBACK CountDrawItems(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
        if (message == WM_DRAWITEM) {
            ++reinterpret_cast<ButtonHost*>(data)->drawItems;
        } else if (message == WM_NCDESTROY) {
            ::RemoveWindowSubclass(window, CountDrawItems, 0);
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
};

// An action in an action list whose image list holds three 16 x 16 images.
struct ActionWithImages {
    ActionWithImages() {
        const TBitmap strip(48, 16, TPixelFormat::pfDevice);
        const win32::unique_hbitmap copy(static_cast<HBITMAP>(::CopyImage(strip.Handle(), IMAGE_BITMAP, 0, 0, 0)));
        images.AddMasked(copy.get(), RGB(255, 0, 255));
        list.SetImages(&images);
        action.SetActionList(&list);
    }

    TCustomImageList images{16, 16};
    TActionList list;
    TCustomAction action;
};

} // namespace tarnelo::button_host
