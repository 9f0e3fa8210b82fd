#include "controls/framework/Component.h"

#include <algorithm>

namespace tarnelo {

TComponent::~TComponent() {
    destroying_ = true;
    // Each one is taken off the list before it hears of it, so that what it does in its handler cannot reach us.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        other->Forget(this);
        other->Notification(this, TOperation::opRemove);
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (component == nullptr || component == this) {
        return;
    }
    if (std::ranges::find(freeNotifies_, component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
    }
    if (std::ranges::find(component->freeNotifies_, this) == component->freeNotifies_.end()) {
        component->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (component == nullptr) {
        return;
    }
    Forget(component);
    component->Forget(this);
}

void TComponent::Notification(TComponent* /*component*/, TOperation /*operation*/) {}

void TComponent::Forget(TComponent* component) {
    freeNotifies_.erase(std::ranges::remove(freeNotifies_, component).begin(), freeNotifies_.end());
}

} // namespace tarnelo
