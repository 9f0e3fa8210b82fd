#pragma once

// What the notification-area icon does: its menu switches profiles without the window, picks the connection,
// imports and exports profiles and sets the start with Windows; its tip and balloons tell the connection's state and
// an Apply's outcome. It keeps what the program remembers between runs (the connection and the profiles used last)
// in the settings file beside the program.

#include "app/profiles/ProfilePage.h"
#include "app/shared/Page.h"
#include "app/shared/WorkerJobs.h"
#include "app/tray/TrayIcon.h"
#include "ipconfig/ProgramSettings.h"
#include "ipconfig/TrayMenu.h"
#include "platform/Dialogs.h"
#include "platform/FileChooser.h"
#include "text/Function.h"

#include <windows.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

namespace tarnelo {

class TrayController {
public:
    // What the icon asks of the window it belongs to.
    struct Window {
        HWND handle;                               // owns the file boxes
        Function<void()> bringToFront;             // "열기" and a click on the icon
        Function<void()> exit;                     // "종료", once the menu's own message has ended
        Function<void(std::exception_ptr)> failed; // shows what a command threw
    };

    // The tip is read on a worker of `jobs`.
    TrayController(HINSTANCE instance, Window window, IDialogs& dialogs, WorkerJobs& jobs, ProfilePage& profiles);
    TrayController(const TrayController&) = delete;
    TrayController& operator=(const TrayController&) = delete;

    // Import and export ask this for the file in place of the system's file boxes (tests); null: the system's.
    void UseFileChooser(IFileChooser* chooser) noexcept { chooser_ = chooser; }
    // Adds the icon, once.
    void AddIcon();
    // The icon; null until it was added.
    TrayIcon* Icon() noexcept { return icon_ ? &*icon_ : nullptr; }
    // The icon goes (the window is closing).
    void RemoveIcon() noexcept { icon_.reset(); }
    // The profile (when one is named) and the connection that an Apply used, for the menu and the tip.
    void RecordUse(const std::string& profile, const std::string& connection);
    // A success as a balloon over the icon, or in a box while the notification area shows no icon.
    void ShowNotice(const std::string& title, const std::string& text);

private:
    void OnMenu(POINT at);
    void OnCommand(unsigned id);
    // What the menu shows now. A profile file that cannot be read throws, unless `problem` takes its message (the
    // menu then lists no profiles).
    TrayMenuInput ReadMenuInput(std::string* problem = nullptr);
    void ApplyFromMenu(const TrayMenuInput& input, std::size_t profile);
    void ImportFromFile();
    void ExportToFile();
    // The settings beside the program; nothing when they cannot be read, and then `tell` says so once a run.
    std::optional<ProgramSettings> ReadSettings(SettingsStore& store, bool tell);
    // The tip anew, unless it was read moments ago (`force`: whatever its age).
    void RefreshTip(bool force);

    HINSTANCE instance_;
    Window window_;
    IDialogs& dialogs_;
    WorkerJobs& jobs_;
    ProfilePage& profiles_;
    std::optional<TrayIcon> icon_;
    std::optional<TrayMenuInput> menuInput_; // what the menu showed when it last opened
    IFileChooser* chooser_ = nullptr;
    unsigned long long tipReadAt_ = 0; // GetTickCount64 when the tip's last read began
    unsigned tipReads_ = 0;            // the tip's reads started; only the latest is shown
    bool settingsProblemTold_ = false;
};

} // namespace tarnelo
