#pragma once

// The status bar below the pages: one line on the selected connection's state (the first page writes it), and at
// its right end the tools button, whose menu holds "현재 설정 가져오기". Its height follows its font.

#include "controls/buttons/ZelButton.h"
#include "controls/framework/PopupMenu.h"
#include "text/Function.h"

#include <windows.h>

#include <exception>
#include <string>

namespace tarnelo {

class StatusBar {
public:
    // The bar along the bottom of `parent`, and the tools button over its right end, both in `font`.
    // `takeCurrentSettings` is the menu's one command; `failed` shows what the button's handlers threw.
    void Create(HWND parent, HINSTANCE instance, int dpi, HFONT font, Function<void()> takeCurrentSettings,
                Function<void(std::exception_ptr)> failed);
    bool Created() const noexcept { return bar_ != nullptr; }
    // The height its font asks for, taken at once (the window then grows by it).
    void FitHeight();
    int Height() const;
    // Along the client area's bottom, its text part up to the tools button.
    void LayOut(int dpi);
    void Show(const std::string& text);
    // The tip that shows the whole line when the bar cuts it short, over the bar in `window`, which hands on its
    // notices (OnNotify). Made after the first paint: the bar is whole without it.
    void CreateTip(HWND window, HINSTANCE instance);
    // True when the notice was the tip's.
    bool OnNotify(NMHDR& header);

    HWND ToolsButton() const noexcept { return btnTools.Handle(); }
    TPopupMenu& ToolsMenu() noexcept { return mnuTools; }

private:
    void ShowToolsMenu();
    // The line, when the bar's text part is too narrow for it; empty when it fits.
    std::wstring CutShortLine() const;

    HWND bar_ = nullptr;
    HWND tip_ = nullptr; // goes with the window that owns it
    std::wstring tipText_;
    TPopupMenu mnuTools; // before the button that drops it down
    TZelBitBtn btnTools;
};

} // namespace tarnelo
