#include "text/Function.h"

namespace tarnelo::function_detail {

Holder::Holder(const Holder& other) : invoke_(other.invoke_), manage_(other.manage_) {
    if (manage_ != nullptr) {
        storage_.heap = manage_(&other.storage_, nullptr);
    } else if (invoke_ != nullptr) {
        storage_ = other.storage_;
    }
}

Holder::Holder(Holder&& other) noexcept : invoke_(other.invoke_), manage_(other.manage_) {
    if (invoke_ != nullptr) {
        storage_ = other.storage_;
    }
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
}

Holder& Holder::operator=(const Holder& other) {
    if (this != &other) {
        Holder copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Holder& Holder::operator=(Holder&& other) noexcept {
    if (this != &other) {
        Reset();
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        if (invoke_ != nullptr) {
            storage_ = other.storage_;
        }
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }
    return *this;
}

Holder::~Holder() {
    Reset();
}

void Holder::Reset() noexcept {
    if (manage_ != nullptr) {
        manage_(nullptr, &storage_);
    }
    invoke_ = nullptr;
    manage_ = nullptr;
}

void Holder::ThrowEmpty() {
    throw std::bad_function_call();
}

} // namespace tarnelo::function_detail
