#pragma once

#include <string>

namespace tarnelo::win32 {

// 32 lower-case hexadecimal digits from the system's random source, for names nobody else can guess and take
// first (the pipes of a run); empty when the system gives no random bytes.
std::wstring RandomToken();

} // namespace tarnelo::win32
