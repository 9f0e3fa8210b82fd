#pragma once

// Actions as far as the buttons use them: an action may name an image of the image list that its action list
// holds, and a button without a glyph of its own takes that image.

#include "controls/framework/Component.h"

namespace tarnelo {

class TCustomImageList;

class TActionList : public TComponent {
public:
    TActionList() = default;
    ~TActionList() override { BeginDestruction(); }

    TCustomImageList* Images() const noexcept { return images_.get(); }
    void SetImages(TCustomImageList* images);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponentRef<TCustomImageList> images_{*this};
};

class TCustomAction : public TComponent {
public:
    TCustomAction() = default;
    ~TCustomAction() override { BeginDestruction(); }

    TActionList* ActionList() const noexcept { return actionList_.get(); }
    void SetActionList(TActionList* list);
    // -1: no image.
    int ImageIndex = -1;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponentRef<TActionList> actionList_{*this};
};

} // namespace tarnelo
