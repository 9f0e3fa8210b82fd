#pragma once

// The base of the library's components: removal notices between components that refer to one another without
// owning each other (a button and its image list, menu or skinner), and the two states the controls look at.

#include "controls/framework/ClassKind.h"

#include <vector>

namespace tarnelo {

enum class TOperation { opInsert, opRemove };

class TComponent {
public:
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Both components learn when the other goes away: the notice is mutual, as a reference usually is.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Designing: laid out in a designer rather than running (the buttons paint a little differently).
    bool Designing() const { return designing_; }
    void SetDesigning(bool value) { designing_ = value; }
    // Set from the first step of the destruction on; what a component does for others stops then.
    bool Destroying() const { return destroying_; }

    // Whether this component is of the class of `kind` or derives from it (ClassKind.h); the base is of none.
    virtual bool IsKindOf(const TClassKind& kind) const noexcept {
        (void)kind;
        return false;
    }

protected:
    TComponent() = default;
    // Tells every component that asked for a removal notice (either way round) that this one goes. Components are
    // destroyed as what they are, never through this: not virtual, which spares every derived class two entries
    // of its table.
    ~TComponent();

    // A component this one asked about is going (opRemove): forget every reference to it. Called during that
    // component's destruction, so only its address and its TComponent part are left.
    virtual void Notification(TComponent* component, TOperation operation);

    // For the first line of a derived destructor, so that its own clean-up already sees the state.
    void BeginDestruction() { destroying_ = true; }

private:
    void Forget(TComponent* component);

    std::vector<TComponent*> freeNotifies_;
    bool designing_ = false;
    bool destroying_ = false;
};

// A reference to a component that its holder does not own. Setting it asks for the removal notice; the holder
// hands each notice on to Removed, which clears the reference when it names the component that goes.
template <typename T> class TComponentRef {
public:
    explicit TComponentRef(TComponent& holder) noexcept : holder_(holder) {}
    TComponentRef(const TComponentRef&) = delete;
    TComponentRef& operator=(const TComponentRef&) = delete;

    T* get() const noexcept { return value_; }
    void Set(T* value) {
        value_ = value;
        holder_.FreeNotification(value);
    }
    void Removed(const TComponent* component, TOperation operation) noexcept {
        if (operation == TOperation::opRemove && value_ != nullptr && component == value_) {
            value_ = nullptr;
        }
    }

private:
    TComponent& holder_;
    T* value_ = nullptr;
};

} // namespace tarnelo
