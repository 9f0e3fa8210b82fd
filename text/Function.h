#pragma once

// The program's std::function: a handler or a piece of work held by value, with std::function's behaviour (copied
// with what it holds, empty until given something, std::bad_function_call when called empty). It differs in what it
// costs. std::function gives each kind of callable it holds a function of its own to copy and destroy it, and the
// program holds some forty kinds, most of them lambdas that keep a pointer or two; Function keeps such a callable
// (trivially copyable, no larger than two pointers) in place and copies its bytes, and needs that function only for
// the others, which it keeps on the heap as std::function does. 2.5 KB of the release program.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace tarnelo {

namespace function_detail {

// What a Function holds: a callable of two pointers at most in place, or a pointer to one on the heap.
union Storage {
    void* heap;
    alignas(void*) unsigned char local[2 * sizeof(void*)];
};

template <typename F>
inline constexpr bool kInPlace = std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(Storage) &&
                                 alignof(F) <= alignof(Storage);

// Copies the callable on the heap at `from` and answers the copy, or destroys the one at `destroy`.
using Manager = void* (*)(const Storage* from, Storage* destroy);

// What every Function holds, and the copies, moves and destruction, which do not depend on the signature and
// stand out of the line once for all (Function.cpp). `invoke` is the signature's call function, kept as any
// function pointer is; empty, it is null.
class Holder {
protected:
    Holder() noexcept = default;
    Holder(const Holder& other);
    Holder(Holder&& other) noexcept;
    Holder& operator=(const Holder& other);
    Holder& operator=(Holder&& other) noexcept;
    ~Holder();

    // Lets go of the callable: empty afterwards.
    void Reset() noexcept;
    // Throws std::bad_function_call: a call of an empty one.
    [[noreturn]] static void ThrowEmpty();

    mutable Storage storage_;
    void (*invoke_)() = nullptr;
    Manager manage_ = nullptr;
};

} // namespace function_detail

template <typename Signature> class Function;

template <typename R, typename... Args> class Function<R(Args...)> : private function_detail::Holder {
public:
    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Function> &&
                                                      std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Function(F&& callable) {
        using Held = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Held> || std::is_member_pointer_v<Held>) {
            if (callable == nullptr) {
                return; // as std::function: a null pointer makes an empty one
            }
        }
        if constexpr (function_detail::kInPlace<Held>) {
            ::new (static_cast<void*>(storage_.local)) Held(std::forward<F>(callable));
            invoke_ = reinterpret_cast<void (*)()>(&InvokeInPlace<Held>);
        } else {
            storage_.heap = new Held(std::forward<F>(callable));
            invoke_ = reinterpret_cast<void (*)()>(&InvokeOnHeap<Held>);
            manage_ = &Manage<Held>;
        }
    }

    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Function> &&
                                                      std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Function& operator=(F&& callable) {
        return *this = Function(std::forward<F>(callable));
    }

    explicit operator bool() const noexcept { return invoke_ != nullptr; }

    R operator()(Args... args) const {
        if (invoke_ == nullptr) {
            ThrowEmpty();
        }
        return reinterpret_cast<Call>(invoke_)(storage_, std::forward<Args>(args)...);
    }

private:
    using Storage = function_detail::Storage;
    using Call = R (*)(Storage&, Args&&...);

    template <typename Held> static R InvokeInPlace(Storage& storage, Args&&... args) {
        Held& held = *std::launder(reinterpret_cast<Held*>(storage.local));
        if constexpr (std::is_void_v<R>) {
            std::invoke(held, std::forward<Args>(args)...);
        } else {
            return std::invoke(held, std::forward<Args>(args)...);
        }
    }

    template <typename Held> static R InvokeOnHeap(Storage& storage, Args&&... args) {
        Held& held = *static_cast<Held*>(storage.heap);
        if constexpr (std::is_void_v<R>) {
            std::invoke(held, std::forward<Args>(args)...);
        } else {
            return std::invoke(held, std::forward<Args>(args)...);
        }
    }

    template <typename Held> static void* Manage(const Storage* from, Storage* destroy) {
        if (destroy != nullptr) {
            delete static_cast<Held*>(destroy->heap);
            return nullptr;
        }
        return new Held(*static_cast<const Held*>(from->heap));
    }
};

} // namespace tarnelo
