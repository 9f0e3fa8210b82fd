#pragma once

// The control library's assertion failure: a programming error in a caller, raised as an exception that the
// window shows like any other.

#include "text/Failure.h"

#include <string>

namespace tarnelo {

class EAssertionFailed : public Fault {
public:
    using Fault::Fault;
};

// Throws EAssertionFailed with the message "Assertion failure (Unit, line N)".
[[noreturn]] void AssertionFailure(const std::string& unit, int line);

} // namespace tarnelo
