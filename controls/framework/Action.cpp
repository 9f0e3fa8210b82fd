#include "controls/framework/Action.h"

#include "controls/framework/ImageList.h"

namespace tarnelo {

void TActionList::SetImages(TCustomImageList* images) {
    images_ = images;
    if (images != nullptr) {
        FreeNotification(images);
    }
}

void TActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
    }
}

void TCustomAction::SetActionList(TActionList* list) {
    actionList_ = list;
    if (list != nullptr) {
        FreeNotification(list);
    }
}

void TCustomAction::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == actionList_) {
        actionList_ = nullptr;
    }
}

} // namespace tarnelo
