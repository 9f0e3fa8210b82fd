#pragma once

// What dynamic_cast told the library about its own classes, for a build without run-time type information
// (-fno-rtti, which keeps the type names and descriptions of every polymorphic class out of the program). A class
// that others ask about has a kind of its own, kKind, and answers IsKindOf for it and, through its base, for the
// kinds of the classes it derives from.

namespace tarnelo {

// A class's kind: the address of its static kKind, one per class.
struct TClassKind {};

// `object` as a T when it is one or derives from one, else nullptr (nullptr for nullptr), as dynamic_cast.
template <typename T, typename Base> const T* KindCast(const Base* object) noexcept {
    return object != nullptr && object->IsKindOf(T::kKind) ? static_cast<const T*>(object) : nullptr;
}

} // namespace tarnelo
