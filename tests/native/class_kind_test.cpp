// The library's own answer to "is this a T?" (controls/framework/ClassKind.h), which takes the place of dynamic_cast
// in the release build without run-time type information. Built here with it, the test holds it to what
// dynamic_cast answers, for the class that is asked about, a class derived from it and another. (Actions, which
// are asked about too, are Win32's: the button contract test tells a button of a change from one and from another
// component.)

#include "controls/buttons/ZelCaptionStyle.h"
#include "controls/framework/ClassKind.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnelo {
namespace {

class DerivedCaptionStyle : public TZelCaptionStyle {};
class OtherSettings : public TPersistent {
public:
    std::string ClassName() const override { return "OtherSettings"; }
};

TEST(ClassKindTest, KindCastAnswersAsDynamicCast) {
    TZelCaptionStyle style;
    DerivedCaptionStyle derived;
    OtherSettings other;
    const TPersistent* objects[] = {&style, &derived, &other, nullptr};
    for (const TPersistent* object : objects) {
        EXPECT_EQ(KindCast<TZelCaptionStyle>(object), dynamic_cast<const TZelCaptionStyle*>(object))
            << (object != nullptr ? object->ClassName() : "nullptr");
    }
    EXPECT_NE(KindCast<TZelCaptionStyle>(&derived), nullptr);
}

} // namespace
} // namespace tarnelo
