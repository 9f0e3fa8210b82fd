#include "controls/util/ZelAssert.h"

#include "text/Decimal.h"

namespace tarnelo {

void AssertionFailure(const std::string& unit, int line) {
    throw EAssertionFailed("Assertion failure (" + unit + ", line " + SignedDecimal(line) + ")");
}

} // namespace tarnelo
