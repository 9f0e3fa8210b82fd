// Times Apply end to end (the real window, the button pressed, both netsh runs) against the stand-in netsh.exe
// that bench/apply puts into the system folder, and two bare runs of the same stand-in: CreateProcessW hidden and a
// wait, nothing else.
// Prints the numbers; judges nothing.
//   apply_bench [rounds]

#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "bench/Clock.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ProcessRunner.h"
#include "tests/win32/WindowDriver.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tarnelo;

void BareRun(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                          NORMAL_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
        std::fprintf(stderr, "the stand-in did not start (error %lu)\n", ::GetLastError());
        std::exit(1);
    }
    win32::unique_handle process(info.hProcess);
    win32::unique_handle thread(info.hThread);
    ::WaitForSingleObject(process.get(), INFINITE);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 20;

    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    TfrmIP form(::GetModuleHandleW(nullptr));
    form.Show(SW_SHOWNORMAL);
    form.Profiles().SetConnectionItems({"로컬 영역 연결"});
    form.Profiles().SetConnectionIndex(0);
    form.Profiles().SetAutoChecked(false);
    form.Profiles().SetFieldText(AddressField::IPAddress, "192.168.10.20");
    form.Profiles().SetFieldText(AddressField::SubnetMask, "255.255.255.0");
    form.Profiles().SetFieldText(AddressField::Gateway, "192.168.10.1");
    form.Profiles().SetFieldText(AddressField::PrimaryDNS, "168.126.63.1");
    const HWND apply = window_driver::FindControl(form.Handle(), idBtnApplyProfile);
    if (apply == nullptr) {
        std::fprintf(stderr, "no Apply button\n");
        return 1;
    }
    const std::wstring dns = L"netsh.exe interface ip set dns \"로컬 영역 연결\" static 168.126.63.1 primary";
    const std::wstring address =
        L"netsh.exe interface ip set address \"로컬 영역 연결\" static 192.168.10.20 255.255.255.0 192.168.10.1 1";

    // One of each first: the loader and Wine's caches warm up.
    ::SendMessageW(apply, BM_CLICK, 0, 0);
    window_driver::Settle(form);
    BareRun(dns);
    BareRun(address);

    // Interleaved, so that drift of the machine weighs on all alike. The runner alone tells the share of the
    // window (button, cursor, reading the controls) from that of running hidden with the output collected.
    win32::ProcessRunner runner;
    const std::string dnsUtf8 = "netsh.exe interface ip set dns \"로컬 영역 연결\" static 168.126.63.1 primary";
    const std::string addressUtf8 =
        "netsh.exe interface ip set address \"로컬 영역 연결\" static 192.168.10.20 255.255.255.0 192.168.10.1 1";
    // The click notification is what the program handles; a simulated press (BM_CLICK) adds the button's own
    // mouse handling and drawing, which is the system's work.
    struct Measure {
        const char* name;
        std::function<void()> run;
        std::vector<double> times;
    };
    Measure measures[] = {
        {"Apply, button pressed",
         [&] {
             ::SendMessageW(apply, BM_CLICK, 0, 0);
             window_driver::Settle(form); // the runs happen on a worker; the outcome comes back to the window
         },
         {}},
        {"Apply, click handled",
         [&] {
             ::SendMessageW(::GetParent(apply), WM_COMMAND, MAKEWPARAM(idBtnApplyProfile, BN_CLICKED),
                            reinterpret_cast<LPARAM>(apply));
             window_driver::Settle(form);
         },
         {}},
        {"two RunHidden",
         [&] {
             runner.RunHidden("netsh.exe", dnsUtf8);
             runner.RunHidden("netsh.exe", addressUtf8);
         },
         {}},
        {"two bare runs",
         [&] {
             BareRun(dns);
             BareRun(address);
         },
         {}},
    };
    constexpr int kMeasures = static_cast<int>(std::size(measures));
    for (int round = 0; round < rounds; ++round) {
        // Each goes first in turn: whatever the one before leaves behind (a console host ending) falls on all.
        for (int i = 0; i < kMeasures; ++i) {
            Measure& measure = measures[(round + i) % kMeasures];
            const double start = bench::NowMilliseconds();
            measure.run();
            measure.times.push_back(bench::NowMilliseconds() - start);
        }
    }

    const double bare = bench::Median(measures[kMeasures - 1].times);
    std::printf("rounds %d; medians, with the ratio to two bare runs of the stand-in (goal under 1.1)\n", rounds);
    for (const Measure& measure : measures) {
        std::printf("%-24s %7.1f ms (min %6.1f)   ratio %.3f\n", measure.name, bench::Median(measure.times),
                    *std::min_element(measure.times.begin(), measure.times.end()), bench::Median(measure.times) / bare);
    }
    return 0;
}
