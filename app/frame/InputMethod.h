#pragma once

namespace tarnelo {

// Selects the input method a control names, as it takes the focus: the named one when it is installed and not the
// default, otherwise the default layout. Systems without input methods are left alone.
void SelectInputMethod(const wchar_t* imeName);

} // namespace tarnelo
