#pragma once

// The first half of every property setter of the library: store the value when it differs from the field. What
// follows a change (invalidate, repaint, tell the owner or the buttons) is the setter's own.

#include <type_traits>

namespace tarnelo {

// True when the value differed and is now stored.
template <typename T> bool Change(T& field, const std::type_identity_t<T>& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace tarnelo
