// The program's std::function (text/Function.h): what it holds is called, copied and destroyed as std::function
// does it, whether it keeps the callable in place (a lambda of a pointer or two) or on the heap (anything else).

#include "text/Function.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarnelo {
namespace {

// A callable that counts its living copies, too large and not trivially copyable: held on the heap.
struct Counted {
    static int living;
    std::string text = "a text longer than the string keeps in place";
    Counted() { ++living; }
    Counted(const Counted& other) : text(other.text) { ++living; }
    ~Counted() { --living; }
    std::size_t operator()() const { return text.size(); }
};
int Counted::living = 0;

TEST(FunctionTest, AnEmptyOneSaysSoAndThrowsWhenCalled) {
    int (*none)(int) = nullptr;
    const Function<int(int)> empties[] = {Function<int(int)>(), Function<int(int)>(nullptr), Function<int(int)>(none)};
    for (const auto& empty : empties) {
        EXPECT_FALSE(empty);
        EXPECT_THROW(empty(1), std::bad_function_call);
    }
}

TEST(FunctionTest, ACopyHoldsACopyOfTheCallable) {
    // In place: the copy has the state of the moment it was made, and goes on with its own.
    Function<int()> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    Function<int()> copy = counter;
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(counter(), 2);

    // On the heap: the same, and every copy is destroyed once.
    {
        Function<std::size_t()> held = Counted();
        Function<std::size_t()> second = held;
        Function<std::size_t()> third;
        third = second;
        EXPECT_EQ(Counted::living, 3);
        EXPECT_EQ(third(), Counted().text.size());
        third = held; // over a callable of its own
        third = third;
        EXPECT_EQ(Counted::living, 3);
        EXPECT_EQ(third(), held());
    }
    EXPECT_EQ(Counted::living, 0);
}

TEST(FunctionTest, AMoveTakesTheCallableAndNullptrLetsItGo) {
    Function<std::size_t()> held = Counted();
    Function<std::size_t()> taken = std::move(held);
    EXPECT_FALSE(held); // NOLINT(bugprone-use-after-move): what a move leaves is what is checked
    EXPECT_EQ(Counted::living, 1);
    EXPECT_EQ(taken(), Counted().text.size());
    held = std::move(taken);
    EXPECT_TRUE(held);
    held = nullptr;
    EXPECT_FALSE(held);
    EXPECT_EQ(Counted::living, 0);

    int calls = 0;
    Function<void()> small = [&calls] { ++calls; };
    Function<void()> other = std::move(small);
    other();
    EXPECT_EQ(calls, 1);
}

struct Reading {
    int value;
    int Value() const { return value; }
};

TEST(FunctionTest, CallsAsStdInvokeAndConvertsTheResult) {
    const Function<int(const Reading&)> member = &Reading::Value;
    EXPECT_EQ(member(Reading{7}), 7);

    const Function<long long(int)> widened = [](int x) { return x * 2; };
    EXPECT_EQ(widened(21), 42);

    int seen = 0;
    const Function<void(int)> discarding = [&seen](int x) { return seen = x; };
    discarding(5);
    EXPECT_EQ(seen, 5);

    const Function<int(std::unique_ptr<int>)> moveOnly = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(moveOnly(std::make_unique<int>(3)), 3);

    const Function<void()> throwing = [] { throw std::runtime_error("thrown"); };
    EXPECT_THROW(throwing(), std::runtime_error);
}

} // namespace
} // namespace tarnelo
