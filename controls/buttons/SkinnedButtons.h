#pragma once

// The buttons that share one skinner, in the order they registered. The skinner tells each of them when one of its
// settings changes. From the moment the skinner begins to be destroyed the list stands still: it is freed with the
// skinner, and the buttons learn of the skinner's end through their removal notice instead.

#include "controls/framework/Component.h"

#include <algorithm>
#include <vector>

namespace tarnelo {

template <typename Button> class TSkinnedButtons {
public:
    // The skinner whose destruction the list watches.
    explicit TSkinnedButtons(const TComponent& skinner) noexcept : skinner_(skinner) {}

    // A button listed already, or none, is ignored.
    void Register(Button* button) {
        if (skinner_.Destroying() || button == nullptr || Contains(button)) {
            return;
        }
        buttons_.push_back(button);
    }

    // An unlisted button, or none, is ignored.
    void Unregister(Button* button) {
        if (skinner_.Destroying() || button == nullptr) {
            return;
        }
        buttons_.erase(std::ranges::remove(buttons_, button).begin(), buttons_.end());
    }

    // Calls tell(button) for every listed button in the order they registered. The walk goes over the list as it
    // was when it began, and a button that has left the list meanwhile (unregistered, or destroyed by what an
    // earlier one did) is passed over, so no button is missed and none is told after it went.
    template <typename Tell> void Notify(Tell&& tell) const {
        if (skinner_.Destroying()) {
            return;
        }
        const std::vector<Button*> listed = buttons_;
        for (Button* button : listed) {
            if (Contains(button)) {
                tell(*button);
            }
        }
    }

    bool Contains(const Button* button) const { return std::ranges::find(buttons_, button) != buttons_.end(); }
    const std::vector<Button*>& Items() const noexcept { return buttons_; }

private:
    const TComponent& skinner_;
    std::vector<Button*> buttons_;
};

} // namespace tarnelo
