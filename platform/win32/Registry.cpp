#include "platform/win32/Registry.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace tarnelo::win32 {

namespace {

class RegistryKey final : public IRegistryKey {
public:
    explicit RegistryKey(unique_hkey key) noexcept : key_(std::move(key)) {}

    std::vector<std::string> SubkeyNames() const override {
        std::vector<std::string> names;
        std::wstring name(256, L'\0'); // key names are at most 255 characters
        DWORD index = 0;
        for (;;) {
            auto length = static_cast<DWORD>(name.size());
            const LSTATUS status =
                ::RegEnumKeyExW(key_.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_MORE_DATA) {
                name.resize(name.size() * 2);
                continue;
            }
            if (status != ERROR_SUCCESS) {
                break; // ERROR_NO_MORE_ITEMS, or the key went away under us
            }
            names.push_back(Narrow(std::wstring_view(name.data(), length)));
            ++index;
        }
        return names;
    }

    RegistryText ReadText(const std::string& valueName) const override {
        const std::wstring wideName = Widen(valueName);
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = ::RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) {
            return {};
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            return {RegistryText::Kind::NotText, {}};
        }
        std::vector<BYTE> data;
        do {
            data.resize(size + sizeof(wchar_t)); // room for a terminator the value may lack
            size = static_cast<DWORD>(data.size());
            status = ::RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, data.data(), &size);
        } while (status == ERROR_MORE_DATA);
        if (status != ERROR_SUCCESS) {
            return {};
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            return {RegistryText::Kind::NotText, {}}; // changed between the two reads
        }
        std::wstring text(size / sizeof(wchar_t), L'\0');
        std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
        if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos) {
            text.resize(end); // the terminator, and whatever a careless writer left after it
        }
        return {RegistryText::Kind::Text, Narrow(text)};
    }

private:
    unique_hkey key_;
};

} // namespace

std::unique_ptr<IRegistryKey> Registry::OpenKeyReadOnly(const std::string& path) const {
    unique_hkey key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, Widen(path).c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<RegistryKey>(std::move(key));
}

} // namespace tarnelo::win32
