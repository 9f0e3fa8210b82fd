#pragma once

// Applying the settings on screen to the selected connection (the Apply button): netsh runs twice, hidden, first
// for the DNS server, then for the address. The values are the controls' texts, so unsaved edits are applied and
// nothing is saved.

namespace tarnelo {

class IDialogs;
class IProcessRunner;
class IProfileView;

// Runs both commands, the second whatever became of the first, then shows one message naming each step that
// failed and why. Success shows nothing.
void ApplyProfile(const IProfileView& view, IProcessRunner& runner, IDialogs& dialogs);

} // namespace tarnelo
