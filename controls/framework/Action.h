#pragma once

// Actions as far as the buttons use them: an action carries a caption, an enabled state, a hint and an image of
// the image list that its action list holds; the controls linked to it follow every change of them.

#include "controls/framework/ChangeLink.h"
#include "controls/framework/Component.h"

#include <string>

namespace tarnelo {

class TCustomImageList;

class TActionList : public TComponent {
public:
    TActionList() = default;
    ~TActionList() { BeginDestruction(); }

    TCustomImageList* Images() const noexcept { return images_.get(); }
    void SetImages(TCustomImageList* images);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponentRef<TCustomImageList> images_{*this};
};

class TCustomAction : public TComponent {
public:
    static constexpr TClassKind kKind{};

    TCustomAction() = default;
    ~TCustomAction() { BeginDestruction(); }

    bool IsKindOf(const TClassKind& kind) const noexcept override {
        return &kind == &kKind || TComponent::IsKindOf(kind);
    }

    TActionList* ActionList() const noexcept { return actionList_.get(); }
    void SetActionList(TActionList* list);

    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(const std::string& value);
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value);
    const std::string& Hint() const noexcept { return hint_; }
    void SetHint(const std::string& value);
    // -1: no image.
    int ImageIndex() const noexcept { return imageIndex_; }
    void SetImageIndex(int value);

    // A linked control hears of every change of the settings above (and of the action list).
    void RegisterChanges(TLinkTo<TCustomAction>* link) { links_.Register(link); }
    void UnRegisterChanges(TLinkTo<TCustomAction>* link) noexcept { links_.Unregister(link); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Changed() { links_.Notify(); }

    TComponentRef<TActionList> actionList_{*this};
    std::string caption_;
    bool enabled_ = true;
    std::string hint_;
    int imageIndex_ = -1;
    TChangeLinks<TCustomAction> links_{*this};
};

// A control's link to its action.
using TActionLink = TLinkTo<TCustomAction>;

} // namespace tarnelo
