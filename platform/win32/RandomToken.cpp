#include "platform/win32/RandomToken.h"

#include "platform/Elevation.h"
#include "platform/win32/SystemLibrary.h"

#include <windows.h>

#include <bcrypt.h>

namespace tarnelo::win32 {

std::wstring RandomToken() {
    unsigned char random[kPipeTokenDigits / 2] = {};
    const auto generate = SystemFunction<decltype(::BCryptGenRandom)>(L"bcrypt.dll", "BCryptGenRandom");
    if (generate == nullptr ||
        !BCRYPT_SUCCESS(generate(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        return {};
    }
    constexpr wchar_t digits[] = L"0123456789abcdef";
    std::wstring token;
    for (const unsigned char byte : random) {
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

} // namespace tarnelo::win32
