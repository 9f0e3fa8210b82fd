#include "controls/buttons/ZelCaptionStyle.h"

#include <gtest/gtest.h>

namespace tarnelo {
namespace {

// A caption style whose change events are counted.
class CaptionStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        style_.OnChanged = [this](TZelCaptionStyle& sender) {
            EXPECT_EQ(&sender, &style_);
            ++changes_;
        };
    }

    TZelCaptionStyle style_;
    int changes_ = 0;
};

TEST_F(CaptionStyleTest, StartsWithTheDefaults) {
    EXPECT_EQ(style_.Angle(), 0);
    EXPECT_EQ(style_.TextStyle(), TZelTextStyle::ztsNormal);
    EXPECT_EQ(style_.ShadowColor(), clBtnShadow);
    EXPECT_EQ(style_.ShadowColor(), -16777200);
    EXPECT_EQ(style_.ShadowDepth(), 2);
    EXPECT_EQ(style_.ShadowDirection(), TZelShadowDirection::zsdBottomRight);
    EXPECT_TRUE(style_.AllowRotation());
    EXPECT_FALSE(style_.RightAnglesOnly());
    EXPECT_EQ(style_.OutlineFillColor(), clWindow);
    EXPECT_EQ(style_.OutlineFillColor(), -16777211);
    EXPECT_EQ(style_.OutlineWidth(), 1);
}

TEST_F(CaptionStyleTest, SetAngleAlwaysRaisesChanged) {
    struct Case {
        int value;
        int expected;
    };
    const Case cases[] = {{30, 30}, {360, 0}, {359, 359}, {-5, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        style_.SetAngle(45);
        changes_ = 0;
        style_.SetAngle(c.value);
        EXPECT_EQ(style_.Angle(), c.expected) << c.value;
        EXPECT_EQ(changes_, 1) << c.value;
    }
    style_.SetAngle(0);
    changes_ = 0;
    style_.SetAngle(0); // unchanged, raised all the same
    EXPECT_EQ(changes_, 1);
}

TEST_F(CaptionStyleTest, RightAnglesOnlySnapsToTheNearestRightAngle) {
    style_.SetRightAnglesOnly(true);
    const int cases[][2] = {{1, 0},     {45, 0},    {46, 90}, {135, 90}, {136, 180}, {225, 180},
                            {226, 270}, {315, 270}, {316, 0}, {359, 0},  {90, 90}};
    for (const auto& [value, expected] : cases) {
        style_.SetAngle(value);
        EXPECT_EQ(style_.Angle(), expected) << value;
    }
}

TEST_F(CaptionStyleTest, RotationSwitchesGoThroughSetAngle) {
    // Right angles on while the angle is 100: snapped to 90 with one event.
    style_.SetAngle(100);
    changes_ = 0;
    style_.SetRightAnglesOnly(true);
    EXPECT_EQ(style_.Angle(), 90);
    EXPECT_EQ(changes_, 1);
    // Switching it off, or on again when on, raises nothing.
    style_.SetRightAnglesOnly(false);
    style_.SetRightAnglesOnly(false);
    EXPECT_EQ(changes_, 1);

    // Rotation off while the angle is 30: the angle becomes 0 with one event.
    style_.SetAngle(30);
    changes_ = 0;
    style_.SetAllowRotation(false);
    EXPECT_EQ(style_.Angle(), 0);
    EXPECT_EQ(changes_, 1);
    // Without rotation a new angle is refused but still raises the event.
    style_.SetAngle(30);
    EXPECT_EQ(style_.Angle(), 0);
    EXPECT_EQ(changes_, 2);
    // On again: nothing to raise.
    style_.SetAllowRotation(true);
    EXPECT_EQ(changes_, 2);
    // Off while the angle is 0 raises nothing either.
    style_.SetAllowRotation(false);
    EXPECT_EQ(changes_, 2);
}

TEST_F(CaptionStyleTest, EffectSettingsRaiseChangedOnlyWhereTheyShow) {
    struct Case {
        const char* what;
        void (*set)(TZelCaptionStyle&, int);
        TZelTextStyle showsIn;
    };
    const Case cases[] = {
        {"ShadowDepth", [](TZelCaptionStyle& s, int v) { s.SetShadowDepth(v); }, TZelTextStyle::ztsShadow},
        {"ShadowColor", [](TZelCaptionStyle& s, int v) { s.SetShadowColor(v); }, TZelTextStyle::ztsShadow},
        {"ShadowDirection",
         [](TZelCaptionStyle& s, int v) { s.SetShadowDirection(static_cast<TZelShadowDirection>(v % 4)); },
         TZelTextStyle::ztsShadow},
        {"OutlineFillColor", [](TZelCaptionStyle& s, int v) { s.SetOutlineFillColor(v); }, TZelTextStyle::ztsOutline},
        {"OutlineWidth", [](TZelCaptionStyle& s, int v) { s.SetOutlineWidth(v); }, TZelTextStyle::ztsOutline},
    };
    const TZelTextStyle styles[] = {TZelTextStyle::ztsNormal, TZelTextStyle::ztsRaisedHeavy,
                                    TZelTextStyle::ztsSunkenHeavy, TZelTextStyle::ztsShadow, TZelTextStyle::ztsOutline};
    for (const auto& c : cases) {
        for (const auto textStyle : styles) {
            style_.SetTextStyle(textStyle);
            c.set(style_, 1);
            changes_ = 0;
            c.set(style_, 1); // the value it has
            EXPECT_EQ(changes_, 0) << c.what;
            c.set(style_, 2);
            EXPECT_EQ(changes_, textStyle == c.showsIn ? 1 : 0) << c.what << " in style " << int(textStyle);
        }
    }
    EXPECT_EQ(style_.ShadowDepth(), 2);
    EXPECT_EQ(style_.OutlineWidth(), 2);
}

TEST_F(CaptionStyleTest, SetTextStyleRaisesChangedWhenItDiffers) {
    style_.SetTextStyle(TZelTextStyle::ztsNormal);
    EXPECT_EQ(changes_, 0);
    style_.SetTextStyle(TZelTextStyle::ztsOutline);
    EXPECT_EQ(style_.TextStyle(), TZelTextStyle::ztsOutline);
    EXPECT_EQ(changes_, 1);
}

TEST_F(CaptionStyleTest, AssignCopiesSevenSettingsAndRaisesOnce) {
    TZelCaptionStyle source;
    source.SetRightAnglesOnly(true);
    source.SetAngle(200);
    source.SetAllowRotation(false); // the angle goes to 0 with it
    source.SetTextStyle(TZelTextStyle::ztsShadow);
    source.SetShadowColor(Rgb(1, 2, 3));
    source.SetShadowDepth(-4);
    source.SetShadowDirection(TZelShadowDirection::zsdTopRight);
    source.SetOutlineFillColor(Rgb(9, 9, 9));
    source.SetOutlineWidth(5);
    int sourceChanges = 0;
    source.OnChanged = [&](TZelCaptionStyle&) { ++sourceChanges; };

    style_.SetOutlineFillColor(Rgb(7, 7, 7));
    style_.SetOutlineWidth(3);
    changes_ = 0;
    style_.Assign(&source);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(sourceChanges, 0);
    EXPECT_EQ(style_.Angle(), 0);
    EXPECT_EQ(style_.TextStyle(), TZelTextStyle::ztsShadow);
    EXPECT_EQ(style_.ShadowColor(), Rgb(1, 2, 3));
    EXPECT_EQ(style_.ShadowDepth(), -4);
    EXPECT_EQ(style_.ShadowDirection(), TZelShadowDirection::zsdTopRight);
    EXPECT_FALSE(style_.AllowRotation());
    EXPECT_TRUE(style_.RightAnglesOnly());
    EXPECT_EQ(style_.OutlineFillColor(), Rgb(7, 7, 7));
    EXPECT_EQ(style_.OutlineWidth(), 3);
}

TEST_F(CaptionStyleTest, AssignCopiesTheAngleFieldAsItStands) {
    TZelCaptionStyle source;
    source.SetAngle(123);
    style_.SetRightAnglesOnly(true); // not consulted: fields are copied, not set
    style_.Assign(&source);
    EXPECT_EQ(style_.Angle(), 123);
    EXPECT_FALSE(style_.RightAnglesOnly());
}

// Another settings class, to assign from.
class TOtherSettings : public TPersistent {
public:
    std::string ClassName() const override { return "TOtherSettings"; }
};

TEST_F(CaptionStyleTest, AssignFromAnythingElseRefusesAndChangesNothing) {
    style_.SetTextStyle(TZelTextStyle::ztsRaised);
    changes_ = 0;
    TOtherSettings other;
    try {
        style_.Assign(&other);
        ADD_FAILURE() << "assigned from another class";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TOtherSettings to a TZelCaptionStyle");
    }
    EXPECT_THROW(style_.Assign(nullptr), EConvertError);
    EXPECT_EQ(style_.TextStyle(), TZelTextStyle::ztsRaised);
    EXPECT_EQ(changes_, 0);
}

} // namespace
} // namespace tarnelo
