#include "controls/util/ZelAssert.h"

namespace tarnelo {

void AssertionFailure(const std::string& unit, int line) {
    throw EAssertionFailed("Assertion failure (" + unit + ", line " + std::to_string(line) + ")");
}

} // namespace tarnelo
