#include "text/Failure.h"

namespace tarnelo {

MessageException::~MessageException() = default;

void ThrowFailure(std::string message) {
    throw Failure(std::move(message));
}

void ThrowFault(std::string message) {
    throw Fault(std::move(message));
}

} // namespace tarnelo
