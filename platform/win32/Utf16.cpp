#include "platform/win32/Utf16.h"

#include "text/Failure.h"

#include <climits>

namespace tarnelo::win32 {

namespace {

int Length(std::size_t size) {
    if (size > INT_MAX) {
        ThrowFault("text too long");
    }
    return static_cast<int>(size);
}

} // namespace

std::wstring DecodeCodePage(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) {
        return {};
    }
    const int length = Length(bytes.size());
    const int wide = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), length, result.data(), wide);
    return result;
}

std::string EncodeCodePage(std::wstring_view utf16, UINT codePage) {
    if (utf16.empty()) {
        return {};
    }
    const int length = Length(utf16.size());
    const int narrow = ::WideCharToMultiByte(codePage, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(narrow), '\0');
    ::WideCharToMultiByte(codePage, 0, utf16.data(), length, result.data(), narrow, nullptr, nullptr);
    return result;
}

std::wstring Widen(std::string_view utf8) {
    return DecodeCodePage(utf8, CP_UTF8);
}

std::string Narrow(std::wstring_view utf16) {
    return EncodeCodePage(utf16, CP_UTF8);
}

} // namespace tarnelo::win32
