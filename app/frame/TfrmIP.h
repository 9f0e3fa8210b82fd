#pragma once

// The program's one window: the frame of its two pages. It holds the logo, the page control, the font, the DPI,
// the keyboard's tab order, the window's boxes and the jobs its pages run; each page owns its controls, handlers
// and view (app/profiles/, app/trace/). TfrmIP.cpp: the window, its messages and font; TfrmIP_Layout.cpp: the
// logo, the page control and the pictures; TfrmIP_Keyboard.cpp: tab order and the pages' keys; TfrmIP_Status.cpp:
// the status bar below the pages, its tools button and the system's notices of changed connections; TfrmIP_Tray.cpp:
// the notification-area icon, its menu and what the program keeps between runs.

#include "app/frame/Application.h"
#include "app/frame/BusyCursor.h"
#include "app/frame/TabSheet.h"
#include "app/frame/WindowDialogs.h"
#include "app/frame/WindowParts.h"
#include "app/frame/WorkerJobs.h"
#include "app/profiles/ProfilePage.h"
#include "app/trace/TracePage.h"
#include "app/tray/TrayIcon.h"
#include "controls/buttons/ZelButton.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ImageList.h"
#include "controls/framework/PopupMenu.h"
#include "controls/util/DpiScale.h"
#include "ipconfig/ProgramSettings.h"
#include "ipconfig/TrayMenu.h"
#include "platform/Elevation.h"
#include "platform/FileChooser.h"
#include "platform/NoticeGate.h"
#include "platform/win32/ChangeNotices.h"
#include "platform/win32/Handles.h"
#include "platform/win32/IcmpClient.h"

#include <windows.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

namespace tarnelo {

class TfrmIP final : public BaseWindow {
public:
    // IconOnly: the window stays hidden until the icon's "열기", and closing it hides it again.
    explicit TfrmIP(HINSTANCE instance, WindowStart start = WindowStart::Shown);
    TfrmIP(const TfrmIP&) = delete;
    TfrmIP& operator=(const TfrmIP&) = delete;
    ~TfrmIP() override;

    // Shows the window centred on the screen; the first show fills the lists.
    void Show(int showCommand);
    // Hands dialog-style keyboard navigation (Tab, accelerators) to the window; true when it took the message.
    bool PreTranslate(MSG& msg);
    // Apply asks this for administrator rights in place of the system (tests); null: the system.
    void UseElevation(IElevation* elevation) noexcept { changer_.UseElevation(elevation); }
    // Import and export ask this for the file in place of the system's file boxes (tests); null: the system's.
    void UseFileChooser(IFileChooser* chooser) noexcept { chooser_ = chooser; }
    // The notification-area icon; null until the window has added it (after the first show, or at once with
    // IconOnly).
    TrayIcon* Tray() noexcept { return tray_ ? &*tray_ : nullptr; }
    // Shows the window restored and in front: the icon's "열기" and click, a second start of the program.
    void BringToFront();
    // Whether a job started from the window has not shown its outcome yet.
    bool JobRunning() const noexcept { return jobs_.Running(); }

    // The pages, with their views.
    ProfilePage& Profiles() noexcept { return changer_; }
    TracePage& Trace() noexcept { return collision_; }
    // The tools button's menu ("현재 설정 가져오기").
    TPopupMenu& ToolsMenu() noexcept { return mnuTools; }

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    // Shows what a handler threw; the window goes on.
    void ShowFailure(std::exception_ptr error) noexcept;
    void OnShowWindow(bool shown);
    void OnNotify(const NMHDR& header);
    void OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    void OnActivate(WPARAM wParam);
    void OnCommand(WORD id, WORD code, HWND control);
    void PressFocusedButton();
    // While a job runs: the wait cursor over the window, and the pages turn off what would start another.
    void OnJobsChanged();
    // The desktop font at the window's DPI, unless the window has it already; `relayOut` fits the labels and the
    // pages anew all the same (the controls have moved).
    void ApplyDesktopFont(bool relayOut = false);
    void OnDpiChanged(int dpi, const RECT& suggested);
    // The window's client size for its DPI: the pages' designed size, and the status bar's height below them.
    void SizeForDpi();

    // TfrmIP_Status.cpp
    void CreateStatusBar();
    // The status bar takes the height its font asks for, and the window grows by it.
    void FitStatusBar();
    // The status bar along the client area's bottom, its text part up to the tools button at its right end.
    void LayOutStatusBar();
    void ShowStatus(const std::string& text);
    void ShowToolsMenu();
    void TakeCurrentSettings();
    void ListenForConnectionChanges();
    int StatusBarHeight() const;
    // TfrmIP_Tray.cpp
    void AddTrayIcon();
    void OnTrayMenu(POINT at);
    void OnTrayCommand(unsigned id);
    // What the menu shows now. A profile file that cannot be read throws, unless `problem` takes its message (the
    // menu then lists no profiles).
    TrayMenuInput ReadTrayMenuInput(std::string* problem = nullptr);
    void ApplyFromTray(const TrayMenuInput& input, std::size_t profile);
    void ImportFromFile();
    void ExportToFile();
    // The profile (when one is named) and the connection that an Apply used, for the menu and the tip.
    void RecordUse(const std::string& profile, const std::string& connection);
    // The settings beside the program; nothing when they cannot be read, and then `tell` says so once a run.
    std::optional<ProgramSettings> ReadSettings(SettingsStore& store, bool tell);
    // The tip anew, unless it was read moments ago (`force`: whatever its age).
    void RefreshTrayTip(bool force);

    // TfrmIP_Layout.cpp
    void CreateControls();
    void CreateLogo();
    void CreatePages();
    void LoadPictures();
    void LayOut();

    HINSTANCE instance_;
    WindowStart start_;
    bool shown_ = false;
    int dpi_ = kDesignDpi; // the window's; every place and size is scaled to it
    int pictureScale_ = 0; // of the logo and ilIP's images in use; 0 before they are loaded
    win32::unique_hfont font_;
    win32::unique_hbitmap logo_;
    win32::IcmpClient ICMP;        // starts Windows Sockets with the window
    TCustomImageList ilIP{16, 16}; // before the pages' buttons that show its images
    std::optional<WindowDialogs> dialogs_;
    TabSheet changerSheet_;
    TabSheet collisionSheet_;
    ProfilePage changer_;
    TracePage collision_;
    WorkerJobs jobs_{window_parts::kMsgJobDone};
    std::optional<BusyCursor> busy_;
    TPopupMenu mnuTools; // before the button that drops it down
    TZelBitBtn btnTools;
    NoticeGate connectionGate_;                                   // outlives the notices that open it
    std::optional<win32::WindowChangeNotices> connectionNotices_; // cancelled before the window goes
    std::optional<TrayIcon> tray_;
    std::optional<TrayMenuInput> menuInput_; // what the menu showed when it last opened
    IFileChooser* chooser_ = nullptr;
    unsigned long long tipReadAt_ = 0; // GetTickCount64 when the tip was last brought up to date
    bool settingsProblemTold_ = false;

    HWND imgLogo = nullptr;
    HWND pcIP = nullptr;
    HWND tsChanger = nullptr;
    HWND tsCollision = nullptr;
    HWND sbStatus = nullptr;
};

} // namespace tarnelo
