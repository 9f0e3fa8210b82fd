#pragma once

namespace tarnelo {

// The application title: the window's caption, the task-bar text and the caption of every message box.
inline constexpr wchar_t kApplicationTitle[] = L"IP Tarnelo";

// How the window starts: shown, or with only the notification-area icon (/tray), closing to the icon.
enum class WindowStart { Shown, IconOnly };

} // namespace tarnelo
