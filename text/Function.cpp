#include "text/Function.h"

namespace tarnelo::function_detail {

void ThrowEmpty() {
    throw std::bad_function_call();
}

} // namespace tarnelo::function_detail
