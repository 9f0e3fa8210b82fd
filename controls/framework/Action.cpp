#include "controls/framework/Action.h"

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
}

void TCustomAction::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    actionList_.Removed(component, operation);
}

} // namespace tarnelo
