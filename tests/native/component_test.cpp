#include "controls/framework/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tarnelo {
namespace {

// Records the removal notices it hears and drops its reference, as a button does.
class Holder : public TComponent {
public:
    TComponent* reference = nullptr;
    std::vector<TComponent*> removed;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == TOperation::opRemove) {
            removed.push_back(component);
            if (component == reference) {
                reference = nullptr;
            }
        }
    }
};

class Part : public TComponent {};

TEST(ComponentTest, AComponentThatGoesTellsThoseThatAskedOnce) {
    Holder a;
    Holder b;
    auto part = std::make_unique<Part>();
    a.reference = part.get();
    a.FreeNotification(part.get());
    a.FreeNotification(part.get()); // asked twice, told once
    b.FreeNotification(part.get());
    const TComponent* gone = part.get();
    part.reset();
    EXPECT_EQ(a.reference, nullptr);
    ASSERT_EQ(a.removed.size(), 1u);
    EXPECT_EQ(a.removed[0], gone);
    EXPECT_EQ(b.removed.size(), 1u);
}

TEST(ComponentTest, TheNoticeIsMutualAndEndsWithEitherSide) {
    Part part;
    {
        Holder holder;
        holder.FreeNotification(&part);
    } // the holder goes first: the part must not tell it later
    Holder other;
    {
        Part second;
        other.FreeNotification(&second);
        other.RemoveFreeNotification(&second);
    }
    EXPECT_TRUE(other.removed.empty());
}

TEST(ComponentTest, DestroyingIsSetWhileTheNoticesGoOut) {
    struct Watcher : Holder {
        bool sawDestroying = false;

    protected:
        void Notification(TComponent* component, TOperation operation) override {
            sawDestroying = component->Destroying();
            Holder::Notification(component, operation);
        }
    };
    Watcher watcher;
    auto part = std::make_unique<Part>();
    watcher.FreeNotification(part.get());
    part.reset();
    EXPECT_TRUE(watcher.sawDestroying);
}

// A reference held through TComponentRef, as the actions hold theirs.
class RefHolder : public TComponent {
public:
    TComponentRef<Part> part{*this};

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        part.Removed(component, operation);
    }
};

TEST(ComponentTest, AReferenceClearsWhenItsComponentGoesAndOnlyThen) {
    RefHolder holder;
    auto first = std::make_unique<Part>();
    auto second = std::make_unique<Part>();
    holder.part.Set(first.get());
    holder.part.Set(second.get()); // the first still sends its notice
    first.reset();
    EXPECT_EQ(holder.part.get(), second.get());
    second.reset();
    EXPECT_EQ(holder.part.get(), nullptr);

    Part kept;
    holder.part.Set(&kept);
    holder.part.Removed(&kept, TOperation::opInsert);
    EXPECT_EQ(holder.part.get(), &kept);
    holder.part.Set(nullptr);
    EXPECT_EQ(holder.part.get(), nullptr);
}

} // namespace
} // namespace tarnelo
