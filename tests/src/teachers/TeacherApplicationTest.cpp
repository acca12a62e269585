// The application to become a voice teacher against the fake API server: the condition rows
// from the server's counts, the two shortcuts, a refused or failed load, and the submission
// with its success view.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/account/QMAccountScreens.h"
#include "src/teachers/api/QMApplyForTeacherService.h"
#include "src/teachers/voice/QMApplyForTeacherTableViewCell.h"
#include "src/teachers/voice/QMApplyForTeacherViewController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeachersFixture.h"

#include <algorithm>

namespace teacher_application_test {

Json counts(bool phone, long needShows, long totalShows, long needFans, long totalFans) {
    return Json{{"is_mobile", phone}, {"need_shows", needShows}, {"total_shows", totalShows}, {"need_fans", needFans}, {"total_fans", totalFans}};
}
const Json kAllMet = counts(true, 10, 10, 5, 5);

// What one condition row shows.
struct RowLook {
    std::string title, subtitle;   // subtitle "" when hidden
    std::string shortcut;          // "" when the button is hidden
    bool tick = false;
    bool operator==(const RowLook&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RowLook& r) {
    return out << "{" << r.title << " | " << r.subtitle << " | " << r.shortcut << " | " << (r.tick ? "tick" : "no tick") << "}";
}

class TeacherApplicationTest : public TeachersScreenTest {
protected:
    void SetUp() override {
        TeachersScreenTest::SetUp();
        if (HasFatalFailure()) return;
        registerAccountRoutes();   // the phone shortcut opens the phone binding
        AppDelegate::registerRoutes();   // the dubbing shortcut selects the root tab bar's home tab
    }
    void TearDown() override {
        UIApplication::sharedApplication().setDelegate(nullptr);
        TeachersScreenTest::TearDown();
    }
    std::shared_ptr<QMApplyForTeacherViewController> open(const Json& data, long status = 1, const std::string& msg = "ok") {
        const auto before = api().count(QMTeacherEndpoints::applyPrivilege);
        api().onEnvelope(QMTeacherEndpoints::applyPrivilege, status, msg, data);
        auto screen = push<QMApplyForTeacherViewController>();
        EXPECT_TRUE(waitForRequest("voiceTeacher_apply_privilege", before + 1));
        EXPECT_TRUE(waitUntilQuiet());
        driver().runUntilIdle();
        return screen;
    }
    std::shared_ptr<QMApplyForTeacherTableViewCell> row(QMApplyForTeacherViewController& screen, NSInteger index) {
        return std::dynamic_pointer_cast<QMApplyForTeacherTableViewCell>(
            driver().find(QMApplyForTeacherIds::table, screen.view())->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    std::vector<RowLook> looks(QMApplyForTeacherViewController& screen) {
        std::vector<RowLook> out;
        for (NSInteger i = 0; i < driver().find(QMApplyForTeacherIds::table, screen.view())->numberOfRowsInSection(0); ++i) {
            auto cell = row(screen, i);
            RowLook look;
            look.title = driver().find(QMApplyForTeacherCellIds::title, cell)->text();
            auto subtitle = driver().find(QMApplyForTeacherCellIds::subtitle, cell);
            if (driver().isVisible(subtitle)) look.subtitle = subtitle->text();
            auto shortcut = driver().find(QMApplyForTeacherCellIds::taskButton, cell);
            if (driver().isVisible(shortcut)) look.shortcut = shortcut->titleForState(UIControlStateNormal).value_or("");
            look.tick = driver().isVisible(driver().find(QMApplyForTeacherCellIds::tick, cell));
            out.push_back(look);
        }
        return out;
    }
    std::shared_ptr<UIButton> submit(QMApplyForTeacherViewController& screen) {
        return driver().find(QMApplyForTeacherIds::applyButton, screen.view());
    }
    bool successShown(QMApplyForTeacherViewController& screen) {
        const auto& subviews = screen.view()->subviews();
        return std::any_of(subviews.begin(), subviews.end(),
                           [](const auto& v) { return std::dynamic_pointer_cast<QMApplyForTeacherSuccessView>(v) != nullptr; });
    }
};

TEST_F(TeacherApplicationTest, RowsFollowTheServersCountsAndSubmitNeedsEveryCondition) {
    const RowLook phoneMet{"绑定手机号", "", "", true}, phoneMissing{"绑定手机号", "", "立刻绑定", false};
    struct Case {
        const char* name;
        Json data;
        std::vector<RowLook> rows;
        bool enabled;
    };
    const Case cases[] = {
        {"equal counts meet both minimums", kAllMet,
         {phoneMet, {"配音量达到10篇", "", "", true}, {"粉丝量达到5人", "", "", true}}, true},
        {"no phone keeps submit disabled whatever the counts", counts(false, 10, 99, 5, 99),
         {phoneMissing, {"配音量达到10篇", "", "", true}, {"粉丝量达到5人", "", "", true}}, false},
        {"too few dubbings offer the dubbing shortcut", counts(true, 10, 7, 5, 5),
         {phoneMet, {"配音量达到10篇", "(还差3篇哦!)", "我要配音", false}, {"粉丝量达到5人", "", "", true}}, false},
        {"too few fans never offer a shortcut", counts(true, 10, 12, 5, 3),
         {phoneMet, {"配音量达到10篇", "", "", true}, {"粉丝量达到5人", "(还差2人哦!)", "", false}}, false},
        {"nothing met", counts(false, 3, 0, 100, 0),
         {phoneMissing, {"配音量达到3篇", "(还差3篇哦!)", "我要配音", false}, {"粉丝量达到100人", "(还差100人哦!)", "", false}}, false},
    };
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(c.data);
        EXPECT_EQ(screen->title(), "申请成为老师");
        EXPECT_EQ(api().last(QMTeacherEndpoints::applyPrivilege).method, "GET");
        EXPECT_EQ(looks(*screen), c.rows);
        ASSERT_TRUE(driver().isVisible(submit(*screen)));
        EXPECT_EQ(submit(*screen)->isEnabled(), c.enabled);
        if (shot < 2 && (c.enabled || c.name == std::string("nothing met"))) screenshot("teacher_application_" + std::to_string(shot++));
        if (!c.enabled) {
            // A disabled submit sends nothing.
            driver().tap(submit(*screen));
            driver().runUntilIdle();
            EXPECT_EQ(api().count(QMTeacherEndpoints::applyAdd), 0u);
        }
        expectReleasedAfterPop(screen);
    }
}

TEST_F(TeacherApplicationTest, ARefusedOrFailedLoadShowsWhyAndNoRows) {
    struct Case {
        const char* name;
        std::function<void()> reply;
        const char* hint;
    };
    const Case cases[] = {
        {"refused", [&] { api().onEnvelope(QMTeacherEndpoints::applyPrivilege, 0, "暂未开放申请"); }, "暂未开放申请"},
        {"failed", [&] { api().fail(QMTeacherEndpoints::applyPrivilege); }, "加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reply();
        auto screen = push<QMApplyForTeacherViewController>();
        ASSERT_TRUE(waitForRequest("voiceTeacher_apply_privilege"));
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; }));
        EXPECT_EQ(driver().find(QMApplyForTeacherIds::table, screen)->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(submit(*screen)->isHidden());
        advance(3);
        EXPECT_FALSE(driver().findText(c.hint));
        expectReleasedAfterPop(screen);
        api().clearLog();
    }
}

TEST_F(TeacherApplicationTest, ThePhoneShortcutPushesTheBindingScreenAndComingBackDoesNotReload) {
    auto screen = open(counts(false, 1, 1, 1, 1));
    ASSERT_TRUE(driver().tapText("立刻绑定"));
    advance(1);
    auto binding = std::dynamic_pointer_cast<CellPhoneViewController>(navigation()->topViewController());
    ASSERT_TRUE(binding);
    EXPECT_EQ(binding->title(), "绑定手机号");
    EXPECT_TRUE(binding->hideCustomNavigationView());
    ASSERT_TRUE(driver().goBack());
    advance(1);
    EXPECT_EQ(navigation()->topViewController(), screen);
    EXPECT_EQ(api().count(QMTeacherEndpoints::applyPrivilege), 1u);
    expectReleasedAfterPop(screen);
}

TEST_F(TeacherApplicationTest, TheDubbingShortcutSelectsTheHomeTabAndEmptiesTheScreensStack) {
    auto app = std::make_shared<AppDelegate>();
    auto tabs = std::make_shared<QMTabBarController>();
    auto home = QMNavigationController::create(std::make_shared<QMCommonViewController>());
    auto teachers = QMNavigationController::create(std::make_shared<QMCommonViewController>());
    tabs->setViewControllers({home, teachers});
    app->tabBarController = tabs;
    app->navigationController = home;
    app->navigationController2 = teachers;
    UIApplication::sharedApplication().setDelegate(app);
    show(tabs);
    tabs->setSelectedIndex(1);
    teachers->pushViewController(std::make_shared<QMCommonViewController>(), false);
    api().onEnvelope(QMTeacherEndpoints::applyPrivilege, 1, "ok", counts(true, 10, 4, 5, 5));
    auto screen = std::make_shared<QMApplyForTeacherViewController>();
    teachers->pushViewController(screen, false);
    ASSERT_TRUE(waitForRequest("voiceTeacher_apply_privilege"));
    ASSERT_TRUE(waitUntilQuiet());
    driver().runUntilIdle();

    ASSERT_TRUE(driver().tapText("我要配音"));
    advance(1);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(tabs->selectedViewController(), home);
    EXPECT_EQ(teachers->viewControllers().size(), 1u);
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(eventCount("teacher_chineseteacher_apply_teacher"), 1u);
    EXPECT_NE(eventDetail("teacher_chineseteacher_apply_teacher").find("dubbing"), std::string::npos);
}

TEST_F(TeacherApplicationTest, ASuccessfulSubmissionCoversTheScreenAnythingElseShowsNothing) {
    struct Case {
        const char* name;
        std::function<void()> reply;
        bool success;
    };
    const Case cases[] = {
        {"refused", [&] { api().onEnvelope(QMTeacherEndpoints::applyAdd, 0, "已经申请过了"); }, false},
        {"no status", [&] { api().on(QMTeacherEndpoints::applyAdd, Json{{"msg", "ok"}}); }, false},
        {"failed", [&] { api().fail(QMTeacherEndpoints::applyAdd); }, false},
        {"accepted", [&] { api().clearFaults(QMTeacherEndpoints::applyAdd); api().onEnvelope(QMTeacherEndpoints::applyAdd, 1, "ok"); }, true},
    };
    auto screen = open(kAllMet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reply();
        const auto sent = api().count(QMTeacherEndpoints::applyAdd);
        ASSERT_TRUE(driver().tap(submit(*screen)));
        ASSERT_TRUE(waitForRequest("voiceTeacher_add", sent + 1));
        ASSERT_TRUE(waitUntilQuiet());
        driver().runUntilIdle();
        EXPECT_EQ(api().last(QMTeacherEndpoints::applyAdd).method, "POST");
        EXPECT_EQ(successShown(*screen), c.success);
        // Nothing but the busy HUD going: no hint, the reply's message unseen.
        EXPECT_FALSE(driver().findText("已经申请过了"));
        EXPECT_FALSE(driver().findText("加载失败"));
        if (!c.success) { EXPECT_TRUE(submit(*screen)->isEnabled()); }
    }
    EXPECT_EQ(eventCount("teacher_chineseteacher_apply_teacher"), 4u);
    EXPECT_NE(eventDetail("teacher_chineseteacher_apply_teacher").find("Submitapplications"), std::string::npos);
    auto cover = screen->view()->subviews().back();
    ASSERT_TRUE(std::dynamic_pointer_cast<QMApplyForTeacherSuccessView>(cover));
    EXPECT_EQ(cover->frame(), screen->view()->bounds());
    EXPECT_TRUE(driver().isVisible(cover));
    EXPECT_FALSE(driver().tap(submit(*screen)));
    screenshot("teacher_application_success");
    // The bar's back button still leaves.
    ASSERT_TRUE(driver().goBack());
    advance(1);
    EXPECT_NE(navigation()->topViewController(), screen);
    expectReleasedAfterPop(screen);
}

TEST_F(TeacherApplicationTest, TheServiceSendsOnlyTheCommonParametersAndTheSuccessScreenHasItsTitle) {
    api().onEnvelope(QMTeacherEndpoints::applyPrivilege, 1, "ok", kAllMet);
    api().onEnvelope(QMTeacherEndpoints::applyAdd, 1, "ok");
    auto service = std::make_shared<QMApplyForTeacherService>();
    int answered = 0;
    service->queryQualificationWithSuccess([&](const QMReply<QMRawData>& reply) { answered += reply.ok(); },
                                           [](auto&&...) {});
    service->queryToApplyForTeacherWithSuccessBlock([&](const QMReply<QMRawData>& reply) { ++answered; }, [](auto&&...) {});
    service->queryQualificationWithSuccessBlock([&](const QMReply<QMRawData>& reply) { ++answered; }, [](auto&&...) {});
    ASSERT_TRUE(runUntil([&] { return answered == 3; }));
    // The three go out together and may arrive in any order.
    std::vector<std::string> sent;
    for (const auto& r : api().requests()) {
        sent.push_back(r.method + " " + r.path);
        const auto& items = r.method == "GET" ? r.queryItems : r.formItems;
        for (const auto& [name, value] : items)
            EXPECT_TRUE(name == "uid" || name == "uc_id" || name == "auth_token" || name == "timestamp" || name == "sign") << name;
    }
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"GET " + path("voiceTeacher_apply_privilege"), "POST " + path("voiceTeacher_add"),
                                              "POST " + path("voiceTeacher_apply_privilege")}));

    auto done = push<QMSuccessApplyTeacherController>();
    EXPECT_EQ(done->title(), "提交申请成功");
}

}  // namespace teacher_application_test
