// The app's tabs over the demo server's sample content, as the first sample user opens them:
// home, rankings, messages and groups, teachers and lessons, profile, wallet and search each
// find the server's content on their screen; a word the user adds shows in the word book screen,
// and a follow shows in the followed user's fans list screen.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/foundation/style/QMLocalization.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "tests/support/ui/ScreenHarness.h"

namespace {

class DemoTabsWalkTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));
    }
    // Opens the screen and waits until every text shows on it.
    void openAndFind(const std::shared_ptr<UIViewController>& screen, const std::vector<std::string>& texts, const std::string& picture) {
        pushScreen(screen);
        for (const auto& text : texts)
            EXPECT_TRUE(runUntil([&] { return driver().findTextContaining(text) != nullptr; }, 30)) << picture << ": " << text;
        waitUntilQuiet(30);
        driver().runUntilIdle();
        screenshot(picture);
    }
};

}  // namespace

TEST_F(DemoTabsWalkTest, EveryTabFindsTheSampleContent) {
    struct Tab {
        std::string picture;
        std::function<std::shared_ptr<UIViewController>()> make;
        std::vector<std::string> texts;
    };
    const std::vector<Tab> tabs = {
        {"demo_walk_home", [] { return std::make_shared<QMHomeMainViewController>(); }, {"A Rainy Morning", "日常英语"}},
        {"demo_walk_rankings", [] { return std::make_shared<QMMainRankViewController>(); }, {"Lucy"}},
        {"demo_walk_messages", [] { return std::make_shared<QMMyGroupsViewController>(); }, {"云雀配音社", "三年二班英语角"}},
        {"demo_walk_lessons", [] { return std::make_shared<QMMainCourseEntranceViewController>(); }, {"外教课程"}},
        {"demo_walk_profile", [] { return std::make_shared<QMPersonCenterViewController>(); }, {"小云雀", "101001"}},
        {"demo_walk_wallet", [] { return std::make_shared<QMMyWalletNewViewController>(); }, {"12.50"}},
        {"demo_walk_search", [] { return std::make_shared<QMNewSearchViewController>(); }, {"The Lost Key", "At the Station"}},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.picture);
        openAndFind(tab.make(), tab.texts, tab.picture);
    }
}

TEST_F(DemoTabsWalkTest, AnAddedWordShowsInTheWordBookAndAFollowInTheFansList) {
    DemoReply added = call("words_add", DemoRoad::Post,
                           Json{{"word", "[{\"word\": \"umbrella\", \"usphonetic\": \"ʌmˈbrelə\", \"meaning\": \"n. 雨伞\"}]"}});
    ASSERT_EQ(added.status, 1);
    openAndFind(std::make_shared<QMMyWordBookViewController>(), {"umbrella"}, "demo_walk_word_book");

    ASSERT_EQ(call("fans_add", DemoRoad::Post, Json{{"fans_uid", "1006"}}).status, 1);
    openAndFind(std::make_shared<QMUserListViewController>(QMUserListViewController::kFans, "1006"), {"小云雀"}, "demo_walk_fans");
}
