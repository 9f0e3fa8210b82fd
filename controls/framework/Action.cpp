#include "controls/framework/Action.h"

#include "controls/framework/Change.h"
#include "controls/framework/ImageList.h"

namespace tarnelo {

void TActionList::SetImages(TCustomImageList* images) {
    images_.Set(images);
}

void TActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    images_.Removed(component, operation);
}

void TCustomAction::SetActionList(TActionList* list) {
    actionList_.Set(list);
    Changed();
}

void TCustomAction::SetCaption(const std::string& value) {
    if (Change(caption_, value)) {
        Changed();
    }
}

void TCustomAction::SetEnabled(bool value) {
    if (Change(enabled_, value)) {
        Changed();
    }
}

void TCustomAction::SetHint(const std::string& value) {
    if (Change(hint_, value)) {
        Changed();
    }
}

void TCustomAction::SetImageIndex(int value) {
    if (Change(imageIndex_, value)) {
        Changed();
    }
}

void TCustomAction::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    actionList_.Removed(component, operation);
}

} // namespace tarnelo
