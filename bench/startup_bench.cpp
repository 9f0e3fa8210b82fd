// Times the program's start-up against its plain twin (startup_plain_twin.exe: the system's own cost for a window
// like the program's, with its tab control, labels, lists filled with as many items, status bar and notification
// icon, and none of the program's logic or controls; with /controls, also the system's windows the program shows
// at its first paint beyond these, as plain as the system makes them) and against its twin (startup_twin.exe: the
// same system controls as the program, none of the program's own work), in whole runs, interleaved: from
// CreateProcess until the new process first waits for input, and until its window answers a message with both lists
// filled (the twin: answers at all); the first can come before the second. The program runs from two folders of its
// own, beside a profile file of 3 and one of 5,000 profiles; the plain twin fills its lists with as many. Then the
// profile list read alone: the profile store's reading of the section names of the 5,000-profile file against one bare
// GetPrivateProfileSectionNamesW with a buffer that is large enough; and every profile with its values, one read of
// the file against the list and a LoadProfile for each name. Prints medians and quartiles, and the ratios
// within each round with their quartiles; judges nothing.
//   startup_bench PROGRAM PLAIN_TWIN TWIN [rounds]

#include "app/shared/ControlIds.h"
#include "bench/Clock.h"
#include "ipconfig/Profile.h"
#include "ipconfig/ProfileStore.h"
#include "platform/win32/Handles.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Utf16.h"
#include "tests/win32/WindowDriver.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tarnelo;
namespace fs = std::filesystem;

struct Spread {
    double median, low, high, min, max; // low and high: the middle half (25th and 75th percentiles)
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
    };
    return {at(0.5), at(0.25), at(0.75), values.front(), values.back()};
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s (error %lu)\n", what, ::GetLastError());
    std::exit(1);
}

// A profile file of `count` profiles, as the program writes them.
void WriteProfiles(const fs::path& path, int count) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= count; ++i) {
        const bool dhcp = i % 3 == 0;
        file << "[Profile " << i << "]\r\nUseDHCP=" << (dhcp ? 1 : 0) << "\r\nIPAddress="
             << (dhcp ? "" : "192.168." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1))
             << "\r\nSubnetMask=255.255.255.0\r\nGateway=192.168.0.1\r\nPrimaryDNS=168.126.63.1\r\n"
                "SecondaryDNS=168.126.63.2\r\n";
    }
}

HWND WindowOf(DWORD processId) {
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == nullptr) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The number of items of a list in another process, once that process answers; -1 when it does not.
int ItemCount(HWND list) {
    DWORD_PTR count = 0;
    if (::SendMessageTimeoutW(list, CB_GETCOUNT, 0, 0, SMTO_NORMAL, 20000, &count) == 0) {
        return -1;
    }
    return static_cast<int>(count);
}

struct StartUp {
    double idle;   // until the process first waits for input
    double filled; // until the window answers with both lists filled (the twin: until it answers at all)
};

// One start; then the program is closed and waited for. `profiles`: how many profiles the program lists, or -1 for
// the twin, which fills no list.
StartUp TimeStartUp(const fs::path& program, const std::wstring& arguments, int profiles) {
    std::wstring commandLine = L"\"" + program.wstring() + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const std::wstring folder = program.parent_path().wstring();
    const double start = bench::NowMilliseconds();
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &info)) {
        Fail("a program did not start");
    }
    const win32::unique_handle process(info.hProcess);
    const win32::unique_handle thread(info.hThread);
    if (::WaitForInputIdle(process.get(), 60000) != 0) {
        Fail("a program never became idle");
    }
    StartUp times{bench::NowMilliseconds() - start, 0};
    // The window may show after the first idle moment: wait for it, then for its lists. The program fills the
    // connection list before the profile list, in one go.
    HWND window = nullptr;
    for (;;) {
        window = WindowOf(info.dwProcessId);
        if (window != nullptr) {
            if (profiles < 0) {
                DWORD_PTR ignored = 0;
                ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored);
                break;
            }
            const HWND list = window_driver::FindControl(window, idCbProfile);
            if (list != nullptr && window_driver::FindControl(window, idCbDevice) != nullptr &&
                ItemCount(list) == profiles) {
                break;
            }
        }
        if (bench::NowMilliseconds() - start > 60000) {
            Fail("a program's lists were never filled");
        }
        ::Sleep(1);
    }
    times.filled = bench::NowMilliseconds() - start;
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.get(), 20000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 1);
        Fail("a program did not end when closed");
    }
    return times;
}

struct Measure {
    const char* name;
    std::function<double()> run;
    std::vector<double> times;
};

void Print(const Measure& measure, double reference, const char* referenceName) {
    const Spread s = SpreadOf(measure.times);
    std::printf("%-34s median %8.2f ms  middle half %8.2f..%-8.2f min %8.2f max %8.2f", measure.name, s.median, s.low,
                s.high, s.min, s.max);
    if (reference > 0) {
        std::printf("   %.3f x %s", s.median / reference, referenceName);
    }
    std::printf("\n");
}

// Runs each measure `rounds` times, in turn, each going first in turn, so that drift weighs on all alike.
void Interleave(std::vector<Measure>& measures, int rounds) {
    const auto n = measures.size();
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            Measure& measure = measures[(static_cast<std::size_t>(round) + i) % n];
            measure.times.push_back(measure.run());
        }
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM PLAIN_TWIN TWIN [rounds]\n");
        return 2;
    }
    const fs::path program = argv[1];
    const fs::path plain = argv[2];
    const fs::path twin = argv[3];
    const int rounds = argc > 4 ? std::max(1, static_cast<int>(std::wcstol(argv[4], nullptr, 10))) : 20;

    // The program reads the profile file beside it: one folder per profile count.
    const fs::path work = fs::temp_directory_path() / L"tarnelo-startup-bench";
    fs::remove_all(work);
    const fs::path few = work / L"3" / L"IPTarnelo.exe";
    const fs::path many = work / L"5000" / L"IPTarnelo.exe";
    for (const auto& copy : {few, many}) {
        fs::create_directories(copy.parent_path());
        fs::copy_file(program, copy);
    }
    WriteProfiles(fs::path(few).replace_extension(L".ini"), 3);
    const fs::path manyProfiles = fs::path(many).replace_extension(L".ini");
    WriteProfiles(manyProfiles, 5000);

    struct Start {
        const char* name;
        fs::path program;
        const wchar_t* arguments;
        int profiles;
        std::vector<double> idle, filled;
    };
    enum { kPlainFew, kPlainMany, kPlainControls, kTwin, kProgramFew, kProgramMany };
    std::vector<Start> starts = {
        {"plain twin, 3 items", plain, L" 3", 3, {}, {}},
        {"plain twin, 5,000 items", plain, L" 5000", 5000, {}, {}},
        {"plain twin + controls, 3 items", plain, L" 3 /controls", 3, {}, {}},
        {"twin", twin, L"", -1, {}, {}},
        {"program, 3 profiles", few, L"", 3, {}, {}},
        {"program, 5,000 profiles", many, L"", 5000, {}, {}},
    };
    for (auto& s : starts) {
        TimeStartUp(s.program, s.arguments, s.profiles); // once each first: the loader's and Wine's caches warm up
    }
    // Each in turn, each going first in turn, so that drift weighs on all alike.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            Start& s = starts[(static_cast<std::size_t>(round) + i) % starts.size()];
            const StartUp t = TimeStartUp(s.program, s.arguments, s.profiles);
            s.idle.push_back(t.idle);
            s.filled.push_back(t.filled);
        }
    }

    // Every profile with its values: one read of the file, against the list and a LoadProfile for each name as the
    // window read them before (six calls of the system's a profile, each of which searches the whole file). The
    // loop takes seconds, so it runs a few rounds only; the ratio is of the medians. Before the list reads below move
    // the file's time: Wine reads a file whose time is current anew at every call.
    win32::PrivateProfile storeFile;
    const ProfileStore profileStore(storeFile, win32::Narrow(manyProfiles.wstring()));
    std::size_t loaded = 0;
    std::size_t looped = 0;
    std::vector<Measure> oneRead = {{"every profile, one read",
                                     [&] {
                                         const double start = bench::NowMilliseconds();
                                         loaded = profileStore.LoadAllProfiles().size();
                                         return bench::NowMilliseconds() - start;
                                     },
                                     {}}};
    std::vector<Measure> loop = {{"every profile, LoadProfile each",
                                  [&] {
                                      const double start = bench::NowMilliseconds();
                                      std::vector<std::pair<std::string, Profile>> profiles;
                                      for (std::string& name : profileStore.ReadProfileNames()) {
                                          Profile values = profileStore.LoadProfile(name);
                                          profiles.emplace_back(std::move(name), std::move(values));
                                      }
                                      looped = profiles.size();
                                      return bench::NowMilliseconds() - start;
                                  },
                                  {}}};
    oneRead[0].run();
    Interleave(oneRead, rounds * 5);
    Interleave(loop, std::max(3, rounds / 10));
    if (loaded != 5000 || looped != 5000) {
        std::fprintf(stderr, "the profiles' reads found %zu and %zu profiles, not 5000\n", loaded, looped);
        return 1;
    }

    // The list read, in process.
    const std::string path = win32::Narrow(manyProfiles.wstring());
    const std::wstring widePath = manyProfiles.wstring();
    const win32::PrivateProfile profile;
    std::wstring bareBuffer(std::size_t{1} << 22U, L'\0');
    std::size_t names = 0;
    // Changing the file's time makes the system read the file anew, as a program that starts does; otherwise it
    // answers from the copy it keeps of a file read before.
    std::int64_t stamp = 0;
    const auto touch = [&] {
        const win32::unique_hfile file(::CreateFileW(widePath.c_str(), FILE_WRITE_ATTRIBUTES,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
        time.QuadPart += static_cast<ULONGLONG>(++stamp) * 10'000'000ULL;
        const FILETIME written{time.LowPart, time.HighPart};
        if (!file || !::SetFileTime(file.get(), nullptr, nullptr, &written)) {
            Fail("the profile file's time could not be changed");
        }
    };
    const auto bare = [&](bool fresh) {
        return [&, fresh] {
            if (fresh) {
                touch();
            }
            const double start = bench::NowMilliseconds();
            ::GetPrivateProfileSectionNamesW(bareBuffer.data(), static_cast<DWORD>(bareBuffer.size()),
                                             widePath.c_str());
            return bench::NowMilliseconds() - start;
        };
    };
    const auto store = [&](bool fresh) {
        return [&, fresh] {
            if (fresh) {
                touch();
            }
            const double start = bench::NowMilliseconds();
            names = profile.SectionNames(path).size();
            return bench::NowMilliseconds() - start;
        };
    };
    // Each pair on its own, the system's copy first: once the file's time has been moved, the system reads it anew
    // every time.
    std::vector<Measure> freshReads = {
        {"bare call, file read anew", bare(true), {}},
        {"the store's list, file read anew", store(true), {}},
    };
    std::vector<Measure> cachedReads = {
        {"bare call, system's copy", bare(false), {}},
        {"the store's list, system's copy", store(false), {}},
    };
    for (auto* pair : {&cachedReads, &freshReads}) {
        for (auto& measure : *pair) {
            measure.run();
        }
        Interleave(*pair, rounds * 5);
    }
    std::vector<Measure> reads = std::move(freshReads);
    reads.insert(reads.end(), cachedReads.begin(), cachedReads.end());
    if (names != 5000) {
        std::fprintf(stderr, "the list read found %zu names, not 5000\n", names);
        return 1;
    }

    // The ratio within each round, where the runs stood next to each other, weighs less on a machine whose load
    // drifts than the ratio of the medians.
    struct Pair {
        int program, reference;
        const char* goal;
    };
    const Pair pairs[] = {
        {kProgramFew, kPlainFew, "goal 1.10"},
        {kProgramMany, kPlainMany, "goal 1.20"},
        {kProgramMany, kPlainFew, ""},
        {kPlainMany, kPlainFew, ""},
        {kPlainControls, kPlainFew, ""},
        {kProgramFew, kPlainControls, ""},
        {kTwin, kPlainFew, ""},
        {kProgramFew, kTwin, ""},
        {kProgramMany, kTwin, ""},
    };
    const auto report = [&](const char* title, std::vector<double> Start::*times) {
        std::printf("%s, %d interleaved rounds (ms; quartiles: the middle half)\n", title, rounds);
        for (const Start& s : starts) {
            Print({s.name, {}, s.*times}, 0, "");
        }
        std::printf("ratio within each round            median  quartiles\n");
        for (const Pair& pair : pairs) {
            const Start& a = starts[static_cast<std::size_t>(pair.program)];
            const Start& b = starts[static_cast<std::size_t>(pair.reference)];
            std::vector<double> ratios;
            for (std::size_t i = 0; i < (a.*times).size(); ++i) {
                ratios.push_back((a.*times)[i] / (b.*times)[i]);
            }
            const Spread r = SpreadOf(ratios);
            const std::string name = std::string(a.name) + " / " + b.name;
            std::printf("  %-50s %6.3f  %6.3f..%-6.3f  (medians: %.3f)  %s\n", name.c_str(), r.median, r.low, r.high,
                        SpreadOf(a.*times).median / SpreadOf(b.*times).median, pair.goal);
        }
        std::printf("\n");
    };
    report("start-up until the program first waits for input", &Start::idle);
    report("start-up until the window answers with both lists filled", &Start::filled);
    std::printf("\nthe list of 5,000 profile names, %d interleaved rounds; ratio to one bare call alike\n", rounds * 5);
    for (std::size_t i = 0; i < reads.size(); ++i) {
        Print(reads[i], SpreadOf(reads[i - i % 2].times).median, "bare");
    }
    std::printf("\nevery one of 5,000 profiles with its values, %d and %zu rounds; ratio to one read\n", rounds * 5,
                loop[0].times.size());
    const double oneReadMedian = SpreadOf(oneRead[0].times).median;
    Print(oneRead[0], oneReadMedian, "one read");
    Print(loop[0], oneReadMedian, "one read");
    fs::remove_all(work);
    return 0;
}
