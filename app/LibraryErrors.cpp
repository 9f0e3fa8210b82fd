// What the C++ library throws when a container or a string is misused (an index past the end, a size past the
// largest) or memory runs out. libstdc++ raises all of that through these functions, which it keeps in one object
// together; its own build of them constructs std::length_error, std::out_of_range and their kin, whose message lives
// in the copy-on-write string of the library's older ABI, and one call links that whole string class into the
// program, and std::random_device with it: a tenth of the program. Defined here, linked into the program and the
// Win32 tests, they throw the standard memory and cast errors as before, and the program's own types for the rest,
// with the library's message: Fault where the library throws a std::logic_error, Failure where it throws a
// std::runtime_error. The program catches std::exception at its barriers and Failure where a failure is expected,
// so each still ends where the standard one ended; the user sees "알 수 없는 오류" for either (text/Messages.h).
// All of them are here, though the program calls only a few: a call of another would bring the library's object
// back, which then fails the link on the ones defined twice instead of growing the program unseen.

#include "text/Decimal.h"
#include "text/Failure.h"

#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

namespace std {

void __throw_bad_exception() {
    throw bad_exception();
}

void __throw_bad_alloc() {
    throw bad_alloc();
}

void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}

void __throw_bad_cast() {
    throw bad_cast();
}

void __throw_bad_typeid() {
    throw bad_typeid();
}

void __throw_logic_error(const char* what) {
    tarnelo::ThrowFault(what);
}

void __throw_domain_error(const char* what) {
    tarnelo::ThrowFault(what);
}

void __throw_invalid_argument(const char* what) {
    tarnelo::ThrowFault(what);
}

void __throw_length_error(const char* what) {
    tarnelo::ThrowFault(what);
}

void __throw_out_of_range(const char* what) {
    tarnelo::ThrowFault(what);
}

// The library's formats hold %s, %zu and %% alone ("basic_string::at: __n (which is %zu) >= this->size() (which
// is %zu)").
void __throw_out_of_range_fmt(const char* format, ...) {
    std::string message;
    va_list arguments;
    va_start(arguments, format);
    for (const char* at = format; *at != '\0'; ++at) {
        if (at[0] == '%' && at[1] == 's') {
            message += va_arg(arguments, const char*);
            ++at;
        } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
            message += tarnelo::Decimal(va_arg(arguments, std::size_t));
            at += 2;
        } else if (at[0] == '%' && at[1] == '%') {
            message += '%';
            ++at;
        } else {
            message += *at;
        }
    }
    va_end(arguments);
    tarnelo::ThrowFault(std::move(message));
}

void __throw_runtime_error(const char* what) {
    tarnelo::ThrowFailure(what);
}

void __throw_range_error(const char* what) {
    tarnelo::ThrowFailure(what);
}

void __throw_overflow_error(const char* what) {
    tarnelo::ThrowFailure(what);
}

void __throw_underflow_error(const char* what) {
    tarnelo::ThrowFailure(what);
}

} // namespace std
