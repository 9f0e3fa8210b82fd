#pragma once

// The program's own exceptions. The standard library's own kinds (std::runtime_error, std::logic_error and the
// rest) keep their message in the copy-on-write string of the library's older ABI, and one use of any of them links
// that whole string class into the MinGW program (with what comes beside it, 34 KB, a tenth of the program; the
// library's own throws go the same way, app/LibraryErrors.cpp); these keep theirs in a std::string. Both are
// std::exceptions, so every error barrier that catches std::exception catches them, and UserMessageOf
// (text/Messages.h) reads their message as it read the standard ones'.

#include <exception>
#include <string>
#include <utility>

namespace tarnelo {

// What Failure and Fault share: a message, as what() returns it.
class MessageException : public std::exception {
public:
    MessageException(const MessageException&) = default;
    MessageException(MessageException&&) noexcept = default;
    MessageException& operator=(const MessageException&) = default;
    MessageException& operator=(MessageException&&) noexcept = default;
    // Out of the line (Failure.cpp): once for Failure and Fault, which add nothing to destroy.
    ~MessageException() override;
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    explicit MessageException(std::string message) noexcept : message_(std::move(message)) {}
    explicit MessageException(const char* message) : message_(message) {}

private:
    std::string message_;
};

// A failure that the program meets while it runs and that is not its own fault: a file it cannot read, a call the
// system refuses. The message is the program's own, written for the user (the place of std::runtime_error).
class Failure : public MessageException {
public:
    explicit Failure(std::string message) noexcept : MessageException(std::move(message)) {}
    explicit Failure(const char* message) : MessageException(message) {}
};

// A programming error: a call that must not come, a size out of bounds (the place of std::logic_error). Never a
// Failure, so that a handler of Failures lets it pass; its message, English, is for the developer.
class Fault : public MessageException {
public:
    explicit Fault(std::string message) noexcept : MessageException(std::move(message)) {}
    explicit Fault(const char* message) : MessageException(message) {}
};

// Throw a Failure or a Fault from out of the line (Failure.cpp): a throw written in place costs its caller the
// exception's allocation, the move into it, the throw and the clean-up should the allocation fail.
[[noreturn]] void ThrowFailure(std::string message);
[[noreturn]] void ThrowFault(std::string message);

} // namespace tarnelo
