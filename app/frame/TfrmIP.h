#pragma once

// The program's one window: the frame of its two pages. It draws the logo and holds the page control, the status
// bar, the font, the DPI, the keyboard's tab order, the window's boxes and the jobs its pages run; each page owns
// its controls, handlers and view (app/profiles/, app/trace/), and the notification-area icon its menu (app/tray/).
// TfrmIP.cpp: the window, its messages and font; TfrmIP_Layout.cpp: the logo, the page control and the pictures;
// TfrmIP_Keyboard.cpp: tab order and the pages' keys.

#include "app/frame/BusyCursor.h"
#include "app/frame/StatusBar.h"
#include "app/frame/TabSheet.h"
#include "app/frame/WindowDialogs.h"
#include "app/frame/WindowParts.h"
#include "app/profiles/ProfilePage.h"
#include "app/shared/Application.h"
#include "app/shared/WorkerJobs.h"
#include "app/trace/TracePage.h"
#include "app/tray/TrayController.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ImageList.h"
#include "controls/util/DpiScale.h"
#include "platform/FileChooser.h"
#include "platform/win32/Handles.h"
#include "platform/win32/IcmpClient.h"

#include <windows.h>

#include <exception>
#include <optional>

namespace tarnelo {

class TfrmIP final : public BaseWindow {
public:
    // IconOnly: the window stays hidden until the icon's "열기", and closing it hides it again.
    explicit TfrmIP(HINSTANCE instance, WindowStart start = WindowStart::Shown);
    TfrmIP(const TfrmIP&) = delete;
    TfrmIP& operator=(const TfrmIP&) = delete;
    ~TfrmIP();

    // Shows the window centred on the screen; the first show fills the lists.
    void Show(int showCommand);
    // Hands dialog-style keyboard navigation (Tab, accelerators) to the window; true when it took the message.
    bool PreTranslate(MSG& msg);
    // Apply asks this for administrator rights in place of the system (tests); null: the system.
    void UseElevation(IElevation* elevation) noexcept { changer_.UseElevation(elevation); }
    // Import and export ask this for the file in place of the system's file boxes (tests); null: the system's.
    void UseFileChooser(IFileChooser* chooser) noexcept { tray_->UseFileChooser(chooser); }
    // The notification-area icon; null until the window has added it (after the first show, or at once with
    // IconOnly).
    TrayIcon* Tray() noexcept { return tray_->Icon(); }
    // Shows the window restored and in front: the icon's "열기" and click, a second start of the program.
    void BringToFront();
    // Whether a job started from the window has not shown its outcome yet.
    bool JobRunning() const noexcept { return jobs_.Running(); }
    // Runs what is left of the window's start at once: the status bar's tip and first read, the second page's
    // controls, the icon (tests, which look at every control from the start).
    void FinishStartUp();
    // Whether the window has work under way: a job, or the later part of its start.
    bool WorkPending() const noexcept { return jobs_.Running() || startUpPiece_ < kStartUpDone; }

    // The pages, with their views.
    ProfilePage& Profiles() noexcept { return changer_; }
    TracePage& Trace() noexcept { return collision_; }
    // The tools button's menu ("현재 설정 가져오기").
    TPopupMenu& ToolsMenu() noexcept { return status_.ToolsMenu(); }

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // The later part of the start: one piece, the timer stopped once none is left.
    void RunStartUpPiece();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
    // Shows what a handler threw; the window goes on.
    void ShowFailure(std::exception_ptr error) noexcept { tarnelo::ShowFailure(Handle(), instance_, error); }
    void OnNotify(NMHDR& header);
    void OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    void OnActivate(WPARAM wParam);
    void OnCommand(WORD id, WORD code, HWND control);
    // While a job runs: the wait cursor over the window, and the pages turn off what would start another.
    void OnJobsChanged();
    // The desktop font at the window's DPI, unless the window has it already; `relayOut` fits the labels and the
    // pages anew all the same (the controls have moved).
    void ApplyDesktopFont(bool relayOut = false);
    void OnDpiChanged(int dpi, const RECT& suggested);
    // The window's client size for its DPI: the pages' designed size, and the status bar's height below them.
    void SizeForDpi();

    // The status bar takes the height its font asks for, and the window grows by it.
    void FitStatusBar();
    // The fields "현재 설정 가져오기" fills are on the first page: that page is shown first.
    void TakeCurrentSettings();

    // TfrmIP_Layout.cpp
    void CreateControls();
    RECT LogoBounds() const;
    void PaintInto(HDC dc) override;
    void CreatePages();
    RECT SheetBounds() const;
    PageContext PageContextFor(HWND sheet);
    void CreateCollisionPage();
    void LoadPictures();
    void LayOut();
    // The page's labels take the size of their text in the window's font.
    void FitLabels(const Page& page);

    HINSTANCE instance_;
    WindowStart start_;
    bool shown_ = false;
    // What the first view does not need, in order: run after the first paint, one piece a timer tick, so that input
    // and paint go first (a timer's message is the lowest of a window's). The next to run; none before the first
    // show.
    enum StartUpPiece { kStatusBar, kConnectionNotices, kSecondPage, kTrayIcon, kStartUpDone };
    int startUpPiece_ = kStartUpDone;
    int dpi_ = kDesignDpi; // the window's; every place and size is scaled to it
    int pictureScale_ = 0; // of the logo and ilIP's images in use; 0 before they are loaded
    win32::unique_hfont font_;
    win32::unique_hbitmap imgLogo; // drawn by the window at LogoBounds(), for the DPI's scale
    win32::IcmpClient ICMP;        // starts Windows Sockets with the window
    TCustomImageList ilIP{16, 16}; // before the pages' buttons that show its images
    std::optional<WindowDialogs> dialogs_;
    TabSheet changerSheet_;
    TabSheet collisionSheet_;
    ProfilePage changer_;
    TracePage collision_;
    bool collisionCreated_ = false;
    WorkerJobs jobs_{window_parts::kMsgJobDone};
    std::optional<BusyCursor> busy_;
    StatusBar status_;
    std::optional<TrayController> tray_; // from WM_CREATE; its icon after the first show, or at once with IconOnly

    HWND pcIP = nullptr;
    HWND tsChanger = nullptr;
    HWND tsCollision = nullptr;
};

} // namespace tarnelo
