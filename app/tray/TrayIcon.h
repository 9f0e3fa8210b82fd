#pragma once

// The program's icon in the notification area. A hidden window of its own hears the icon's notices, the command of
// the menu it shows, and the shell's "TaskbarCreated" (the taskbar came back after Explorer restarted), on which
// the icon is added again. Shell_NotifyIconW is looked up in shell32 when the icon is first added, so that a start
// without the icon loads no shell32.

#include "controls/framework/BaseWindow.h"
#include "text/Function.h"

#include <windows.h>

#include <exception>
#include <string>

namespace tarnelo {

class TrayIcon final : public BaseWindow {
public:
    // The window class of the icon's window, by which tests find it.
    static constexpr wchar_t kWindowClass[] = L"IPTarnelo.Tray";

    explicit TrayIcon(HINSTANCE instance);
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon();

    // What the user does with the icon. Open: a click or a double click; Menu: a right click or the keyboard's
    // menu, with the point the menu opens at; Command: an item of the menu was chosen; Hover: the pointer is over
    // the icon, whose tip may be brought up to date.
    Function<void()> Open;
    Function<void(POINT)> Menu;
    Function<void(unsigned)> Command;
    Function<void()> Hover;
    // What one of those threw, to be shown as the window's own failures are.
    Function<void(std::exception_ptr)> Failed;

    // Adds the icon with its tip (cut to what the notification area holds). False when the shell has no
    // notification area now; the icon comes when one does.
    bool Add(const std::wstring& tip);
    // Whether the notification area shows the icon.
    bool Shown() const noexcept { return shown_; }
    void SetTip(const std::wstring& tip);
    // A balloon over the icon (title and text cut to what it holds).
    void ShowBalloon(const std::wstring& title, const std::wstring& text);
    // Opens the menu at the point and waits for the user; the chosen item comes as Command.
    void TrackMenu(HMENU menu, POINT at);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    bool Notify(DWORD action, UINT flags);
    void Remove() noexcept;

    UINT taskbarCreated_;
    HICON icon_;          // shared: the system frees it
    bool wanted_ = false; // Add was called: the icon belongs in the notification area
    bool shown_ = false;
    std::wstring tip_;
    std::wstring balloonTitle_;
    std::wstring balloonText_;
};

} // namespace tarnelo
