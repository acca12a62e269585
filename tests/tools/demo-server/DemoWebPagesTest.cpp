// The demo server's web pages, as the app's web screens open them: every page the basic pages
// reply names has words worth reading, and the help, about and activity screens draw them.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/net/HTTPClient.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebPageView.h"
#include "src/activities/talent/QMTalentInfoScreens.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/profile/settings/QMUserHelpViewController.h"
#include "tests/support/ui/ScreenHarness.h"

namespace {

class DemoWebPagesTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));
    }
    std::string get(const std::string& path) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(server_->baseURL() + path));
        EXPECT_TRUE(result.ok()) << path;
        return std::string(result.response.data.begin(), result.response.data.end());
    }
    // Waits until a visible view of the web page shows a text containing `words`.
    bool pageShows(const std::shared_ptr<UIWebView>& web, const std::string& words) {
        return runUntil(
            [&] {
                auto page = web ? web->pageView() : nullptr;
                if (!page) return false;
                for (auto& v : page->blockViews()) {
                    auto label = std::dynamic_pointer_cast<UILabel>(v);
                    if (label && label->text().find(words) != std::string::npos) return driver().isVisible(label);
                }
                return false;
            },
            30);
    }
};

}  // namespace

TEST_F(DemoWebPagesTest, EveryNamedPageAndSamplePageHasItsOwnWords) {
    auto pages = call("basic_html5", DemoRoad::Get, Json::object());
    ASSERT_EQ(pages.status, 1);
    const Json& data = pages.data.jsonValue();
    ASSERT_TRUE(data.is_object());
    std::vector<std::string> paths;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string url = it.value().get<std::string>();
        paths.push_back(url.substr(server_->baseURL().size()));
    }
    for (const char* sample : {"/web/activity/1", "/web/contest/1", "/web/advert/2", "/web/ugc", "/web/show/1",
                               "/web/course/1", "/web/report/show/1", "/web/feedback/course/1", "/web/deposit/0"})
        paths.push_back(sample);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        const std::string html = get(path);
        auto document = WebPage::read(html);
        EXPECT_EQ(html.find("这是演示服务器的网页"), std::string::npos);
        ASSERT_GE(document.blocks.size(), 2u);
        EXPECT_EQ(document.blocks[0].heading, 1);
        std::size_t words = 0;
        for (auto& b : document.blocks) words += b.text().size();
        EXPECT_GT(words, 90u);   // a few lines of Chinese at least
    }
}

TEST_F(DemoWebPagesTest, TheHelpScreenDrawsTheHelpPage) {
    auto help = std::make_shared<QMUserHelpViewController>();
    pushScreen(help);
    ASSERT_TRUE(runUntil([&] { return help->webView != nullptr; }, 30));
    ASSERT_TRUE(pageShows(help->webView, "如何开始配音"));
    EXPECT_TRUE(driver().isVisible(driver().findText("帮助中心")));
    EXPECT_GT(help->webView->scrollView()->contentSize().height, help->webView->bounds().size.height);
    screenshot("demo_web_help");
}

TEST_F(DemoWebPagesTest, TheAboutAndActivityPagesDrawTheirWordsAndPicture) {
    auto about = std::make_shared<QMCommonWebViewController>();
    about->urlString = server_->baseURL() + "/web/about_url";
    pushScreen(about);
    ASSERT_TRUE(pageShows(about->webView, "模仿是学好口语最自然的方式"));
    screenshot("demo_web_about");

    auto activity = std::make_shared<QMCommonWebViewController>();
    activity->urlString = server_->baseURL() + "/web/activity/1";
    pushScreen(activity);
    ASSERT_TRUE(pageShows(activity->webView, "一周内发布三个作品即可参加抽奖"));
    ASSERT_TRUE(runUntil(
        [&] {
            for (auto& v : activity->webView->pageView()->blockViews())
                if (auto image = std::dynamic_pointer_cast<UIImageView>(v); image && image->image()) return true;
            return false;
        },
        30));
    waitUntilQuiet(30);
    screenshot("demo_web_activity");
}

TEST_F(DemoWebPagesTest, TheTalentHelpPageDraws) {
    auto talent = std::make_shared<QMTalentAboutViewController>();
    pushScreen(talent);
    ASSERT_TRUE(runUntil([&] { return talent->webView != nullptr; }, 30));
    ASSERT_TRUE(pageShows(talent->webView, "申请条件"));
    screenshot("demo_web_talent_help");
}
