// The gender editor: marks, what a tap sends, and each reply's effect on the user store and
// the screen (403 is never a saved value).
#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/edit/GenderSelectViewController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class GenderEditorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        QMLoginUser::setSex(2);
    }
    std::shared_ptr<GenderSelectViewController> open(const std::string& value) {
        auto screen = std::make_shared<GenderSelectViewController>();
        screen->valueString = value;
        pushScreen(screen);
        return screen;
    }
};

TEST_F(GenderEditorTest, TheStoredGenderIsMarked) {
    struct Case {
        const char* value;
        bool male, female;
    } cases[] = {{"男", true, false}, {"女", false, true}, {"", false, false}};
    for (const auto& c : cases) {
        auto screen = open(c.value);
        EXPECT_EQ(driver().find(QMGenderSelectIds::male, screen)->accessoryType == UITableViewCellAccessoryType::Checkmark, c.male) << c.value;
        EXPECT_EQ(driver().find(QMGenderSelectIds::female, screen)->accessoryType == UITableViewCellAccessoryType::Checkmark, c.female) << c.value;
        if (std::string(c.value) == "女") screenshot("gender_editor");
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(GenderEditorTest, EachReplyAsATable) {
    struct Case {
        long status;   // -1: the request fails
        long storedSex;
        bool leaves;
        const char* shown;
    } cases[] = {{1, 1, true, nullptr}, {2, 1, true, nullptr}, {0, 2, false, "不能修改"}, {403, 2, false, nullptr}, {-1, 2, false, nullptr}};
    for (const auto& c : cases) {
        QMLoginUser::setSex(2);
        if (c.status < 0) api().fail(QMProfileEndpoints::editMember);
        else api().onEnvelope(QMProfileEndpoints::editMember, c.status, c.shown ? c.shown : "", nullptr);
        const auto asked = api().count(QMProfileEndpoints::editMember);
        auto screen = open("女");
        ASSERT_TRUE(driver().tapText("男"));
        ASSERT_TRUE(waitForRequest("user_edit_member", asked + 1));
        waitUntilQuiet();
        runUntilIdle();
        EXPECT_EQ(api().last(QMProfileEndpoints::editMember).method, "POST");
        EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("sex"), "1");
        EXPECT_EQ(QMLoginUser::sex(), c.storedSex) << c.status;
        EXPECT_EQ(top() != screen, c.leaves) << c.status;
        if (c.status == 403 || c.status < 0) { EXPECT_NE(StatusHUD::sharedView()->style(), StatusHUDStyle::Success) << c.status; }
        if (c.status == 403) { EXPECT_FALSE(StatusHUD::isVisible()); }
        if (c.shown) { EXPECT_EQ(StatusHUD::sharedView()->status(), c.shown); }
        if (!c.leaves) { EXPECT_EQ(driver().find(QMGenderSelectIds::male, screen)->accessoryType, UITableViewCellAccessoryType::Checkmark) << c.status; }
        driver().advance(3);
        while (navigation()->viewControllers().size() > 1) navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
}

}  // namespace
