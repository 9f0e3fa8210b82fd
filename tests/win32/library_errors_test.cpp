// The program's own definitions of libstdc++'s throwing functions (app/LibraryErrors.cpp), linked into these tests
// as into the program: what a misused string or container throws, and where it is caught. A logic error must stay
// out of the handlers of Failure (they would show a library's English as if the file were unreadable), a runtime
// error must reach them, and the memory errors must stay the standard ones.

#include "text/Failure.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace tarnelo {
namespace {

enum class Caught { Nothing, Failure, Fault, BadArrayNewLength, BadAlloc, BadCast, BadTypeid, BadException, Other };

struct Outcome {
    Caught kind = Caught::Nothing;
    std::string what;
};

Outcome CatchOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Failure& error) {
        return {Caught::Failure, error.what()};
    } catch (const Fault& error) {
        return {Caught::Fault, error.what()};
    } catch (const std::bad_array_new_length&) {
        return {Caught::BadArrayNewLength, {}};
    } catch (const std::bad_alloc&) {
        return {Caught::BadAlloc, {}};
    } catch (const std::bad_cast&) {
        return {Caught::BadCast, {}};
    } catch (const std::bad_typeid&) {
        return {Caught::BadTypeid, {}};
    } catch (const std::bad_exception&) {
        return {Caught::BadException, {}};
    } catch (const std::exception& error) {
        return {Caught::Other, error.what()};
    }
    return {};
}

// Sizes the compiler cannot see through, so that it neither warns of nor folds the misuse.
std::size_t Opaque(std::size_t value) {
    volatile std::size_t kept = value;
    return kept;
}

TEST(LibraryErrors, EachKindEndsWhereTheStandardOneEnded) {
    struct Case {
        const char* name;
        std::function<void()> operation;
        Caught kind;
        std::string what; // for the program's types: the library's message, formatted
    };
    const Case cases[] = {
        {"string::at past the end", [] { (void)std::string("abc").at(Opaque(7)); }, Caught::Fault,
         "basic_string::at: __n (which is 7) >= this->size() (which is 3)"},
        {"string::substr past the end", [] { (void)std::string("abc").substr(Opaque(9)); }, Caught::Fault,
         "basic_string::substr: __pos (which is 9) > this->size() (which is 3)"},
        {"vector::at past the end", [] { (void)std::vector<int>(2).at(Opaque(5)); }, Caught::Fault,
         "vector::_M_range_check: __n (which is 5) >= this->size() (which is 2)"},
        {"string larger than its largest", [] { std::string().reserve(Opaque(std::string().max_size()) + 1); },
         Caught::Fault, "basic_string::_M_create"},
        {"vector larger than its largest",
         [] { std::vector<int>().reserve(Opaque(std::vector<int>().max_size()) + 1); }, Caught::Fault,
         "vector::reserve"},
        {"stoull of no number", [] { (void)std::stoull(std::string("x")); }, Caught::Fault, "stoull"},
        {"stoull out of range", [] { (void)std::stoull(std::string("99999999999999999999")); }, Caught::Fault,
         "stoull"},
        {"allocation of more bytes than there are",
         [] { (void)std::allocator<int>().allocate(Opaque(SIZE_MAX / 2)); },
         Caught::BadArrayNewLength,
         {}},
        {"allocation past the largest object",
         [] { (void)std::allocator<int>().allocate(Opaque(SIZE_MAX / 4)); },
         Caught::BadAlloc,
         {}},
        // The rest, which no container of the program reaches, straight from the functions.
        {"logic_error", [] { std::__throw_logic_error("logic"); }, Caught::Fault, "logic"},
        {"domain_error", [] { std::__throw_domain_error("domain"); }, Caught::Fault, "domain"},
        {"invalid_argument", [] { std::__throw_invalid_argument("argument"); }, Caught::Fault, "argument"},
        {"length_error", [] { std::__throw_length_error("length"); }, Caught::Fault, "length"},
        {"out_of_range", [] { std::__throw_out_of_range("range"); }, Caught::Fault, "range"},
        {"out_of_range_fmt with %s and %%",
         [] { std::__throw_out_of_range_fmt("%s: 100%% of %zu", "f", std::size_t{8}); }, Caught::Fault, "f: 100% of 8"},
        {"runtime_error", [] { std::__throw_runtime_error("runtime"); }, Caught::Failure, "runtime"},
        {"range_error", [] { std::__throw_range_error("range"); }, Caught::Failure, "range"},
        {"overflow_error", [] { std::__throw_overflow_error("overflow"); }, Caught::Failure, "overflow"},
        {"underflow_error", [] { std::__throw_underflow_error("underflow"); }, Caught::Failure, "underflow"},
        {"bad_alloc", [] { std::__throw_bad_alloc(); }, Caught::BadAlloc, {}},
        {"bad_array_new_length", [] { std::__throw_bad_array_new_length(); }, Caught::BadArrayNewLength, {}},
        {"bad_cast", [] { std::__throw_bad_cast(); }, Caught::BadCast, {}},
        {"bad_typeid", [] { std::__throw_bad_typeid(); }, Caught::BadTypeid, {}},
        {"bad_exception", [] { std::__throw_bad_exception(); }, Caught::BadException, {}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = CatchOf(c.operation);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.what, c.what) << c.name;
    }
}

} // namespace
} // namespace tarnelo
