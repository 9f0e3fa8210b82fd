#pragma once

// Stand-ins for the window and the system services of the second tab.

#include "conflict/TraceView.h"
#include "platform/AnsiCodePage.h"
#include "platform/Dialogs.h"
#include "platform/IcmpClient.h"
#include "platform/NameService.h"
#include "platform/NetBios.h"
#include "platform/Process.h"
#include "platform/Workstation.h"
#include "text/Failure.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo::fakes {

// Every call the fakes see, in order, so that a test can check what came before what.
using CallLog = std::vector<std::string>;

class TraceView : public ITraceView {
public:
    explicit TraceView(CallLog& log) : log_(log) {}

    std::string address;
    std::string host;
    std::string memo;

    std::string AddressText() const override { return address; }
    void SetAddressText(const std::string& text) override {
        log_.push_back("SetAddressText " + text);
        address = text;
    }
    std::string HostText() const override { return host; }
    void SetHostText(const std::string& text) override {
        log_.push_back("SetHostText " + text);
        host = text;
    }
    std::string MemoText() const override { return memo; }
    void ClearMemo() override {
        log_.push_back("ClearMemo");
        memo.clear();
    }
    void AppendMemoLine(const std::string& line) override { memo += line + "\r\n"; }

private:
    CallLog& log_;
};

class Dialogs : public IDialogs {
public:
    explicit Dialogs(CallLog& log) : log_(log) {}

    std::string InputBox(const std::string&, const std::string&, const std::string& defaultText, std::size_t) override {
        return defaultText;
    }
    void ShowMessage(const std::string& text) override { log_.push_back("ShowMessage " + text); }
    void ShowError(const std::string& text) override { log_.push_back("ShowError " + text); }

private:
    CallLog& log_;
};

// Answers by host: a status per host, or an exception for hosts listed in `unresolvable`.
class IcmpClient : public IIcmpClient {
public:
    explicit IcmpClient(CallLog& log) : log_(log) {}

    std::map<std::string, ReplyStatus> replies;
    std::vector<std::string> unresolvable;

    void SetReceiveTimeout(int milliseconds) override {
        log_.push_back("SetReceiveTimeout " + std::to_string(milliseconds));
    }
    void SetHost(const std::string& host) override {
        log_.push_back("SetHost " + host);
        host_ = host;
    }
    void Ping() override {
        log_.push_back("Ping");
        for (const std::string& name : unresolvable) {
            if (name == host_) {
                throw Failure("cannot resolve " + host_);
            }
        }
        const auto found = replies.find(host_);
        status_ = found != replies.end() ? found->second : ReplyStatus::TimedOut;
    }
    ReplyStatus Status() const override { return status_; }

private:
    CallLog& log_;
    std::string host_;
    ReplyStatus status_ = ReplyStatus::Error;
};

class NameService : public INameService {
public:
    explicit NameService(CallLog& log) : log_(log) {}

    std::map<std::string, Ipv4Address> addresses; // forward look-ups and dotted texts that read
    std::map<Ipv4Address, std::string> names;     // reverse look-ups

    std::optional<Ipv4Address> FirstAddress(const std::string& name) override {
        log_.push_back("FirstAddress " + name);
        const auto found = addresses.find(name);
        return found != addresses.end() ? std::optional(found->second) : std::nullopt;
    }
    Ipv4Address ReadAddress(const std::string& text) override {
        const auto found = addresses.find(text);
        return found != addresses.end() ? found->second : Ipv4Address{0xFF, 0xFF, 0xFF, 0xFF};
    }
    std::string NameOfAddress(const Ipv4Address& address) override {
        log_.push_back("NameOfAddress");
        const auto found = names.find(address);
        return found != names.end() ? found->second : std::string();
    }

private:
    CallLog& log_;
};

class WorkstationQuery : public IWorkstationQuery {
public:
    explicit WorkstationQuery(CallLog& log) : log_(log) {}

    std::optional<WorkstationInfo> answer; // none: the query fails

    std::optional<WorkstationInfo> GetInfo(const std::string& serverName) override {
        log_.push_back("GetInfo " + serverName);
        return answer;
    }

private:
    CallLog& log_;
};

// Keeps a copy of each command; the adapter status command gets `status` copied into its buffer.
class NetBios : public INetBios {
public:
    struct Seen {
        NetBiosCommand command;
        std::vector<std::uint8_t> bufferOnEntry;
    };
    std::vector<Seen> seen;
    std::map<std::uint8_t, std::uint8_t> failures; // command code -> return code
    std::vector<std::uint8_t> status;

    std::uint8_t Submit(const NetBiosCommand& command) override {
        seen.push_back({command, {command.buffer.begin(), command.buffer.end()}});
        if (const auto failure = failures.find(command.command); failure != failures.end()) {
            return failure->second;
        }
        if (command.command == kNcbAdapterStatus) {
            std::copy_n(status.begin(), std::min(status.size(), command.buffer.size()), command.buffer.begin());
        }
        return 0;
    }
};

// A double-byte code page after the fashion of cp949: ASCII stays one byte, each Hangul syllable becomes two bytes
// (lead 0x81 and up, trail 0x80 and up), anything else becomes '?'. Upper-casing knows ASCII only.
class AnsiCodePage : public IAnsiCodePage {
public:
    std::string UpperCase(const std::string& utf8) override {
        std::string upper = utf8;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return upper;
    }
    std::string ToAnsi(const std::string& utf8) override {
        std::string ansi;
        for (std::size_t at = 0; at < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[at]);
            if (lead < 0x80) {
                ansi += static_cast<char>(lead);
                ++at;
                continue;
            }
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            char32_t code = lead & (0x3F >> (length - 1));
            for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i) {
                code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
            }
            at += length;
            if (code >= 0xAC00 && code <= 0xD7A3) {
                const unsigned index = code - 0xAC00;
                ansi += static_cast<char>(0x81 + index / 128);
                ansi += static_cast<char>(0x80 + index % 128);
            } else {
                ansi += '?';
            }
        }
        return ansi;
    }
    std::string FromAnsi(const std::string& ansi) override {
        std::string utf8;
        for (std::size_t at = 0; at < ansi.size(); ++at) {
            const auto lead = static_cast<unsigned char>(ansi[at]);
            if (lead < 0x80 || at + 1 == ansi.size()) {
                utf8 += static_cast<char>(lead);
                continue;
            }
            const auto trail = static_cast<unsigned char>(ansi[++at]);
            const char32_t code = 0xAC00 + (lead - 0x81) * 128 + (trail - 0x80);
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        return utf8;
    }
};

class ProcessRunner : public IProcessRunner {
public:
    std::vector<std::string> tools;
    std::vector<std::string> started;

    ProcessOutcome RunHidden(const std::string&, const std::string&) override {
        throw Fault("not expected to wait");
    }
    bool StartHidden(const std::string& tool, const std::string& commandLine) override {
        tools.push_back(tool);
        started.push_back(commandLine);
        return true;
    }
};

} // namespace tarnelo::fakes
