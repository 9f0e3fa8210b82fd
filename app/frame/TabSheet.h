#pragma once

// A page of the window's page control: it holds its controls and passes what they tell it on to the window. On a
// themed page control it shows the control's body behind itself and its labels, painted once per size and theme
// into a brush that the erase and the controls' colour requests share. It draws its page's bevel, which has no
// window of its own.

#include "controls/framework/BaseWindow.h"
#include "platform/win32/Handles.h"

#include <windows.h>

namespace tarnelo {

class TabSheet final : public BaseWindow {
public:
    TabSheet() : BaseWindow(TControls::ctLibrary) {}

    // Registers the sheets' window class once per instance.
    static void Register(HINSTANCE instance);
    // Creates the sheet as a child of the page control; it goes with the page control.
    HWND Create(HWND pageControl, int id, const wchar_t* caption, const RECT& bounds, bool visible, HINSTANCE instance);
    // A bevel on the sheet, drawn as its top line, lowered: the shadow's colour on its first row, the highlight's on
    // the next. An empty rectangle: none.
    void SetTopLine(const RECT& bevel);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Painting only: what cannot be cached is painted as without a theme.
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    void HandleDestroyed() override { ForgetBody(); }
    // The page control's theme, asked for when the sheet paints its own background and kept for its controls'
    // colours in between: they ask at each paint of theirs, and asking costs a call to the window server on some
    // systems. A theme given to the page control alone (SetWindowTheme) tells only the page control: the sheet and
    // its controls take it at the sheet's next background, together.
    HTHEME PageTheme();
    bool Themed() { return PageTheme() != nullptr; }
    // The page control's body under the sheet, or null when it cannot be painted.
    HBRUSH BodyBrush();
    void ForgetBody();
    void PaintBackground(HDC dc);
    void PaintInto(HDC dc) override;
    LRESULT ControlColor(HDC dc, HWND control);

    win32::unique_hbitmap bodyBitmap_; // the brush's pattern, kept for as long as the brush
    win32::unique_hbrush body_;
    HTHEME bodyTheme_ = nullptr; // the page control's theme when the body was painted
    HTHEME pageTheme_ = nullptr;
    bool pageThemeKnown_ = false;
    RECT topLine_{};
};

} // namespace tarnelo
