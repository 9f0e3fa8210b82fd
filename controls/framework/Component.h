#pragma once

// The base of the library's components: removal notices between components that refer to one another without
// owning each other (a button and its image list, menu or skinner), and the two states the controls look at.

#include <vector>

namespace tarnelo {

enum class TOperation { opInsert, opRemove };

class TComponent {
public:
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Tells every component that asked for a removal notice (either way round) that this one goes.
    virtual ~TComponent();

    // Both components learn when the other goes away: the notice is mutual, as a reference usually is.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Designing: laid out in a designer rather than running (the buttons paint a little differently).
    bool Designing() const { return designing_; }
    void SetDesigning(bool value) { designing_ = value; }
    // Set from the first step of the destruction on; what a component does for others stops then.
    bool Destroying() const { return destroying_; }

protected:
    TComponent() = default;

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

} // namespace tarnelo
