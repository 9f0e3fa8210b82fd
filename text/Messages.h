#pragma once

// The program's one way of telling the user about a failure: what happened, then the system's reason with its code
// when there is one, then what to do next. Every message box, the window's and /apply's, takes its text from here
// or from a sentence that follows the same voice (합니다체 for what happened, ‑십시오 for what to do).

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tarnelo {

// Next steps that many failures share.
inline constexpr std::string_view kTryAgain = "다시 시도하십시오.";
inline constexpr std::string_view kStartAgain = "IP Tarnelo를 다시 시작하십시오.";
// The control library's windows serve more than one program.
inline constexpr std::string_view kStartProgramAgain = "프로그램을 다시 시작하십시오.";
inline constexpr std::string_view kTryAgainOrStartAgain =
    "다시 시도하십시오. 같은 오류가 계속되면 IP Tarnelo를 다시 시작하십시오.";

// What the user sees of a text that is not one of the program's messages.
inline constexpr std::string_view kUnknownError = "알 수 없는 오류가 발생했습니다.";

// "{what}\n\n{systemText} (시스템 오류 N)\n\n{next}". `what` is whole sentences ending in a period (a path or a
// name may stand on a line of its own after them). Code 0 is no error: neither the system's text nor the code is
// shown then, since "the operation completed" would be the reason of a failure that has another. A system without
// a text for the code shows the code alone. `next` may be empty when `what` says it already. An empty `what` gives
// the reason and the next step alone, for a message whose first sentence is written elsewhere.
std::string SystemErrorMessage(std::string_view what, std::string_view systemText, std::uint32_t code,
                               std::string_view next);

// What the user may see of the text an exception carries. The program's own messages are Korean and pass as they
// are; anything else (a runtime's English, an assertion, a conversion or stream error, std::bad_alloc) is an
// internal text: the user sees kUnknownError and `next` instead.
std::string UserMessageOf(std::string_view text, std::string_view next = kTryAgainOrStartAgain);
std::string UserMessageOf(const std::exception& error, std::string_view next = kTryAgainOrStartAgain);

// Whether the text holds at least one Hangul syllable: the mark of the program's own messages.
bool HasHangul(std::string_view text);

} // namespace tarnelo
