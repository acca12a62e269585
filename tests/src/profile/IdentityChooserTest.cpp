// The identity chooser: marks at display, what a tap posts, and where it leads.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/places/QMChooseIdenViewController.h"
#include "src/profile/places/QMChooseSchoolController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class IdentityChooserTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();
        logIn();
        api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", Json::array());
        api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", Json::array());
        stationToken = NSNotificationCenter::defaultCenter().addObserver(
            "kNewUserInfoupdateUserStationInfo", [this](const NSNotification& n) { posted.push_back({"station", n.userInfo()}); });
        schoolToken = NSNotificationCenter::defaultCenter().addObserver(
            "kNewUserInfoupdateUserSchoolInfo", [this](const NSNotification& n) { posted.push_back({"school", n.userInfo()}); });
    }
    std::shared_ptr<QMChooseIdenViewController> open(long type, bool fromUserInfo) {
        auto chooser = std::make_shared<QMChooseIdenViewController>();
        chooser->chooseType = type;
        chooser->fromUserInfo = fromUserInfo;
        chooser->setTitle(type == 0 ? "选择身份" : "学习阶段");
        pushScreen(chooser);
        driver().runUntilIdle();
        return chooser;
    }
    std::shared_ptr<QMChooseIdenCollectionCell> item(const std::shared_ptr<QMChooseIdenViewController>& chooser, NSInteger index) {
        return std::dynamic_pointer_cast<QMChooseIdenCollectionCell>(
            driver().find(QMIdentityChooserIds::choices, chooser)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(index, 0)));
    }
    std::vector<bool> marks(const std::shared_ptr<QMChooseIdenViewController>& chooser) {
        std::vector<bool> out;
        for (NSInteger i = 0; i < 4; ++i) out.push_back(item(chooser, i)->isMarked());
        return out;
    }
    std::vector<std::pair<std::string, Json>> posted;
    NSNotificationToken stationToken, schoolToken;
};

TEST_F(IdentityChooserTest, MarksAtDisplayAsATable) {
    struct Case {
        long type, identity, stage;
        bool fromUserInfo;
        std::vector<bool> marked;
    } cases[] = {{0, 2, 0, true, {false, true, false, false}}, {0, 0, 0, false, {false, false, false, false}},
                 {1, 1, 3, true, {false, false, true, false}}, {1, 1, 0, true, {false, false, false, true}},
                 {1, 1, 0, false, {false, false, false, false}}, {1, 0, 0, true, {false, false, false, false}}};
    for (const auto& c : cases) {
        QMLoginUser::setUserStationInfoUserIdentity(c.identity);
        QMLoginUser::setUserSchoolInfoUserIdentity(c.stage);
        auto chooser = open(c.type, c.fromUserInfo);
        EXPECT_EQ(marks(chooser), c.marked) << c.type << c.identity << c.stage << c.fromUserInfo;
        if (c.type == 0 && c.identity == 2) screenshot("identity_chooser");
        if (c.type == 1 && c.stage == 3) screenshot("stage_chooser");
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(IdentityChooserTest, TapsPostLeadOnOrReturnAsATable) {
    struct Case {
        long type, identity, stage;
        bool fromUserInfo;
        NSInteger tapped;
        const char* posted;   // nullptr: nothing
        const char* next;     // "back", "stage", "school", "worker school"
    } cases[] = {{0, 2, 0, true, 1, nullptr, "back"},          {0, 2, 0, true, 0, "station", "back"},
                 {0, 0, 0, false, 2, "station", "stage"},      {0, 0, 0, false, 3, "station", "worker school"},
                 {1, 1, 0, false, 3, nullptr, "school"},       {1, 1, 0, false, 0, "school", "school"},
                 {1, 1, 2, true, 1, nullptr, "back"}};
    for (const auto& c : cases) {
        QMLoginUser::setUserStationInfoUserIdentity(c.identity);
        QMLoginUser::setUserSchoolInfoUserIdentity(c.stage);
        posted.clear();
        auto chooser = open(c.type, c.fromUserInfo);
        ASSERT_TRUE(driver().tap(item(chooser, c.tapped)->identifyImageButton));
        driver().advance(1);
        ASSERT_EQ(posted.size(), c.posted ? 1u : 0u) << c.tapped;
        if (c.posted) { EXPECT_EQ(posted[0].first, c.posted); }
        const std::string next = c.next;
        if (next == "back") {
            EXPECT_NE(top(), chooser);
            EXPECT_FALSE(top<QMChooseIdenViewController>());
        } else if (next == "stage") {
            auto stages = top<QMChooseIdenViewController>();
            ASSERT_TRUE(stages && stages != chooser);
            EXPECT_EQ(stages->chooseType, 1);
            EXPECT_FALSE(stages->fromUserInfo);
            EXPECT_EQ(stages->title(), "选择学习阶段");
        } else {
            auto school = top<QMChooseSchoolController>();
            ASSERT_TRUE(school) << c.tapped;
            EXPECT_EQ(school->userIdentifier, next == "school" ? 0 : 4);
            EXPECT_EQ(school->needChooseArea, next != "school");
        }
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
    // The notices' contents.
    QMLoginUser::setUserStationInfoUserIdentity(0);
    posted.clear();
    auto chooser = open(0, false);
    driver().tap(item(chooser, 0)->identifyLabelButton);
    driver().advance(1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, (Json{{"userStation", 1}, {"schoolIdentifier", ""}, {"identifier", ""}, {"schoolName", ""}}));
    navigation()->popToRootViewControllerAnimated(false);
    runUntilIdle();
    QMLoginUser::setUserStationInfoUserIdentity(3);
    QMLoginUser::setUserSchoolInfoUserIdentity(1);
    posted.clear();
    chooser = open(1, true);
    driver().tap(item(chooser, 2)->identifyImageButton);
    driver().advance(1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, (Json{{"schoolIdentifier", 3}, {"identifier", ""}, {"schoolName", ""}, {"userStation", 3}}));
}

TEST_F(IdentityChooserTest, ASecondTapUnmarksAndOpensNothingAThirdOpensAgain) {
    QMLoginUser::setUserStationInfoUserIdentity(0);
    auto chooser = open(0, false);
    auto student = item(chooser, 0);
    driver().tap(student->identifyImageButton);
    driver().advance(1);
    ASSERT_TRUE(top<QMChooseIdenViewController>() != chooser);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    driver().tap(student->identifyImageButton);
    driver().advance(1);
    EXPECT_EQ(top(), chooser);
    EXPECT_FALSE(student->isMarked());
    driver().tap(student->identifyImageButton);
    driver().advance(1);
    EXPECT_NE(top(), chooser);
    // Another item unmarks the remembered one.
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    driver().tap(item(chooser, 1)->identifyImageButton);
    driver().advance(1);
    EXPECT_FALSE(student->isMarked());
    EXPECT_TRUE(item(chooser, 1)->isMarked());
}

}  // namespace
