#pragma once

// What a test writes outside itself (registry keys, files, folders), owned like any other handle: removed when the
// owner is made, so that an earlier run that broke off leaves nothing behind, and again when it goes.

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace tarnelo::scratch {

// A registry tree below HKEY_LOCAL_MACHINE; with `parent`, that key too once the tree was its last subkey.
class RegistryTree {
public:
    explicit RegistryTree(std::wstring path, std::wstring parent = {})
        : path_(std::move(path)), parent_(std::move(parent)) {
        Remove();
    }
    RegistryTree(const RegistryTree&) = delete;
    RegistryTree& operator=(const RegistryTree&) = delete;
    ~RegistryTree() { Remove(); }

    const std::wstring& Path() const { return path_; }

private:
    void Remove() const {
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, path_.c_str());
        if (!parent_.empty()) {
            ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, parent_.c_str()); // fails while another run still uses it
        }
    }

    std::wstring path_;
    std::wstring parent_;
};

// A file or a folder with everything in it, read-only files included.
class Path {
public:
    explicit Path(std::filesystem::path path) : path_(std::move(path)) { Remove(); }
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    ~Path() { Remove(); }

    const std::filesystem::path& Get() const { return path_; }

private:
    void Remove() const {
        std::error_code ignored;
        if (std::filesystem::is_directory(path_, ignored)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
                ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
            }
        } else {
            ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path path_;
};

// A name for a new file in the temp folder, unique in it.
inline std::filesystem::path TempFileName(const wchar_t* prefix) {
    wchar_t folder[MAX_PATH] = L"";
    wchar_t file[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, prefix, 0, file); // creates it empty, to hold the name
    return file;
}

} // namespace tarnelo::scratch
