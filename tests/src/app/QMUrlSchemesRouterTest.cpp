#include "src/app/QMUrlSchemesRouter.h"

#include "platform/core/Json.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/ranks/QMBestShowViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "tests/src/app/ShellTabs.h"
#include "tests/support/ui/ScreenTest.h"

#include <functional>

namespace {

class RouterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        show(shell.tabs);
        shell.tabs->setSelectedIndex(1);   // links open on whatever tab is selected
        advance(1);
    }
    static QMUrlSchemesRouter& router() { return *QMUrlSchemesRouter::sharedUrlSchemesRouterManager(); }
    ShellTabs shell;
};

// What a link opens: the screen on the selected tab, what it read, the tab bar hidden.
struct LinkCase {
    const char* url;
    std::function<std::string(const std::shared_ptr<UIViewController>&)> read;   // empty text: not that class
    const char* expected;
};

template <class T> std::function<std::string(const std::shared_ptr<UIViewController>&)> as(std::function<std::string(T&)> f) {
    return [f](const std::shared_ptr<UIViewController>& screen) {
        auto typed = std::dynamic_pointer_cast<T>(screen);
        return typed ? f(*typed) : std::string("<another screen>");
    };
}

TEST_F(RouterTest, KnownActionsPushTheirScreenWithItsParametersOnTheSelectedTab) {
    const LinkCase cases[] = {
        {"larkwell://play_course?couserId=77", as<QMDubbingPublicViewController>([](auto& s) { return s.courseId(); }), "77"},
        {"larkwell://play_album_course?couserId=8", as<QMDubbingPublicViewController>([](auto& s) { return s.courseId(); }), "8"},
        {"larkwell://goto_lesson?lessonId=15", as<QMCoursewareDetailViewController>([](auto& s) { return s.lessonID; }), "15"},
        {"larkwell://play_dubbing_art?dubbingArtId=123",
         as<QMDubbingCommentViewController>([](auto& s) { return std::to_string(s.dubbingID()); }), "123"},
        {"larkwell://foreign_teacher?tch_id=9",
         as<BVForeignTeacherInfoViewController>([](auto& s) { return std::to_string(s.teacherId); }), "9"},
        {"larkwell://best_dubbing_show", as<QMBestShowViewController>([](auto&) { return std::string("best"); }), "best"},
        {"larkwell://goto_album_strate?albumId=31", as<QMDubbingStrategyViewController>([](auto& s) { return s.albumID; }), "31"},
        {"larkwell://dubmatch_detail?contestId=4", as<QMDubMatchInfoViewController>([](auto& s) { return s.matchId; }), "4"},
        {"larkwell://goto_album?albumId=12", as<QMSpecialViewController>([](auto& s) { return s.album_id(); }), "12"},
        {"larkwell://album_list?cateId=5&type=album&title=%E8%8B%B1%E8%AF%AD",
         as<QMHomeMoreCourseListViewController>(
             [](auto& s) { return s.categoryId + "/" + (s.moreCourseType == 1 ? "albums" : "courses") + "/" + s.title(); }),
         "5/albums/英语"},
        {"larkwell://album_list?cateId=6&type=course",
         as<QMHomeMoreCourseListViewController>([](auto& s) { return s.categoryId + "/" + (s.moreCourseType == 1 ? "albums" : "courses"); }),
         "6/courses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        shell.stacks[1]->popToRootViewControllerAnimated(false);
        advance(1);
        EXPECT_TRUE(router().handleUrlSchemaMap(c.url, shell.tabs));
        advance(1);
        auto pushed = shell.top(1);
        EXPECT_EQ(c.read(pushed), c.expected);
        EXPECT_TRUE(pushed->hidesBottomBarWhenPushed);
        EXPECT_EQ(shell.tabs->selectedIndex(), 1u);
    }
}

TEST_F(RouterTest, AnUnknownActionReturnsToTheHomeTabsRootAndIsStillConsumed) {
    shell.stacks[1]->pushViewController(std::make_shared<QMCommonViewController>(), false);
    advance(1);
    EXPECT_TRUE(router().handleUrlSchemaMap("larkwell://nosuchaction?x=1", shell.tabs));
    advance(1);
    EXPECT_EQ(shell.stacks[1]->viewControllers().size(), 1u);
    EXPECT_EQ(shell.tabs->selectedIndex(), 0u);
}

TEST_F(RouterTest, OtherSchemesAreNotTaken) {
    // Alipay's answer comes back on the scheme the app hands it, "Larkwell": it is not a link.
    for (const char* url : {"wx1234://oauth?code=1", "https://larkwell.example.com/play_course", "not a url",
                            "Larkwell://safepay?payload=e30", "LARKWELL://play_course?couserId=77"}) {
        EXPECT_FALSE(router().handleUrlSchemaMap(url, shell.tabs)) << url;
    }
    advance(1);
    EXPECT_EQ(shell.stacks[1]->viewControllers().size(), 1u);
    EXPECT_EQ(shell.tabs->selectedIndex(), 1u);
}

TEST_F(RouterTest, UniversalLinksOnTheOpenAppHostCarryTheActionInTheQuery) {
    QMAppSettings::setValueForTests("openAppWebHost", "open.example.com");
    EXPECT_TRUE(router().handleUrlUniversalLinks("https://open.example.com/any/path?action=goto_album&albumId=44", shell.tabs));
    advance(1);
    auto album = std::dynamic_pointer_cast<QMSpecialViewController>(shell.top(1));
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "44");
    EXPECT_EQ(router().paramterDic, (Json{{"action", "goto_album"}, {"albumId", "44"}}));

    // Without an action: the home tab.
    EXPECT_TRUE(router().handleUrlUniversalLinks("https://open.example.com/", shell.tabs));
    advance(1);
    EXPECT_EQ(shell.tabs->selectedIndex(), 0u);
    // Another host: not taken.
    EXPECT_FALSE(router().handleUrlUniversalLinks("https://elsewhere.example.com/?action=goto_album", shell.tabs));
    QMAppSettings::resetForTests();
}

TEST_F(RouterTest, QueriesSplitAtAmpersandsAndTheFirstEqualsSign) {
    struct Case { const char* query; Json parsed; };
    const Case cases[] = {
        {"a=b=c", {{"a", "b=c"}}},
        {"k=1&k=2", {{"k", "2"}}},
        {"flag", {{"flag", ""}}},
        {"t=%E8%8B%B1+x", {{"t", "英+x"}}},
        {"", Json::object()},
        {"bad=%E8%8&good=1", {{"good", "1"}}},   // an undecodable piece is skipped, the rest kept
        {"%ZZ=1&ok=2", {{"ok", "2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(QMUrlSchemesRouter::parseParmters(c.query), c.parsed) << c.query;
}

TEST_F(RouterTest, ALinkBeforeTheTabBarExistsIsConsumedAndOpensNothing) {
    EXPECT_TRUE(router().handleUrlSchemaMap("larkwell://play_course?couserId=1", nullptr));
}

}  // namespace
