// The word book and the word lookup pop-up: pages of words, grasp and delete that remove the
// word asked for only once the server has done it, the lookup's signed request, the add
// notices, and a pronunciation fetched from the dictionary's voice service.
#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "platform/core/Value.h"
#include "src/net/QMLoginUser.h"
#include "src/search/api/QMFanYIManger.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/search/api/QMWordModel.h"
#include "src/studio/TranslationView.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"

namespace {

Json wordRows(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"word", "word" + std::to_string(i)}, {"meaning", i % 5 == 0 ? "" : "意思" + std::to_string(i)},
                        {"usphonetic", "wɜːd"}, {"uploaded", 0}});
    return rows;
}

class WordBookTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        ASSERT_TRUE(voice.start());
        FileIO::writeFileAtomically(bundlePath() + "/QMSearchSettings.json",
                                    Json{{"translationBaseURL", api().baseURL()}, {"dictionaryVoiceBaseURL", voice.baseURL()}}.dump());
    }
    void TearDown() override {
        voice.stop();
        ScreenTest::TearDown();
    }
    FakeApiServer voice{FakeApiServer::Scheme::HTTP};

    std::shared_ptr<QMMyWordTableViewCell> row(const std::shared_ptr<QMMyWordBookViewController>& page, long index) {
        page->view()->layoutIfNeeded();
        auto words = driver().find(QMMyWordBookIds::words, page);
        words->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<QMMyWordTableViewCell>(words->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
        if (cell) cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(WordBookTest, TheTwoPagesListTheirWordsTwentyAtATime) {
    api().on("words_index", [](const RecordedRequest& request, LoopbackResponse& response) {
        const int start = std::stoi(request.query("start"));
        const int count = request.query("type") == "1" ? std::min(20, 25 - start) : 3;
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", wordRows(start + 1, count)));
    });
    auto book = push<QMCommonWordViewController>();
    auto learning = book->viewControllers[0];
    ASSERT_TRUE(runUntil([&] { return learning->WholeArray.size() == 20; }));
    EXPECT_EQ(api().last("words_index").query("type"), "1");
    EXPECT_EQ(api().last("words_index").query("rows"), "20");
    EXPECT_NE(learning->refreshFooter->state(), RefreshFooterState::NoMoreData);
    ASSERT_TRUE(driver().tap(row(learning, 1)->showMeanButton));
    driver().advance(0.5);
    EXPECT_FALSE(learning->WholeArray[1]->isHidden);
    EXPECT_FALSE(row(learning, 1)->actionButton->isHidden());
    EXPECT_EQ(row(learning, 4)->meaning->text(), "暂时没有相关释义");
    screenshot("word_book_learning");

    learning->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return learning->WholeArray.size() == 25; }));
    EXPECT_EQ(api().last("words_index").query("start"), "20");
    EXPECT_EQ(learning->refreshFooter->state(), RefreshFooterState::NoMoreData);

    book->tabControlView->setTabControlViewSelectedIndex(1);
    book->selectPage(1);
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return book->remberVC->WholeArray.size() == 3; }));
    EXPECT_EQ(api().last("words_index").query("type"), "2");
    driver().advance(RefreshComponent::kWatchInterval);   // the footer follows the rows
    screenshot("word_book_grasped");
}

TEST_F(WordBookTest, GraspAndDeleteRemoveTheWordAskedForOnlyWhenTheServerDidIt) {
    api().on("words_index", [](const RecordedRequest& request, LoopbackResponse& response) {
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", wordRows(request.query("type") == "1" ? 1 : 51, 4)));
    });
    auto book = push<QMCommonWordViewController>();
    auto learning = book->viewControllers[0];
    ASSERT_TRUE(runUntil([&] { return learning->WholeArray.size() == 4; }));

    // Refused: the row stays and the server's message shows.
    api().onEnvelope("words_grasp", 0, "稍后再试");
    ASSERT_TRUE(driver().tap(row(learning, 1)->showMeanButton));
    driver().advance(0.5);   // the row fades to its revealed look
    driver().tapAt(row(learning, 1)->actionButton->convertPoint({40, 16}, nullptr));
    ASSERT_TRUE(waitForRequest("words_grasp"));
    EXPECT_EQ(api().last("words_grasp").param("word"), "word2");
    ASSERT_TRUE(runUntil([&] { return driver().findText("稍后再试") != nullptr; }));
    EXPECT_EQ(learning->WholeArray.size(), 4u);

    // Accepted while the list changed under the button: the word asked for goes, not the row
    // now at its index, and the grasped page reloads.
    api().onEnvelope("words_grasp", 1, "ok");
    driver().advance(2.5);   // the hint goes
    driver().tapAt(row(learning, 1)->actionButton->convertPoint({40, 16}, nullptr));
    learning->WholeArray.erase(learning->WholeArray.begin());   // the list moved meanwhile
    ASSERT_TRUE(waitForRequest("words_grasp", 2));
    ASSERT_TRUE(runUntil([&] { return learning->WholeArray.size() == 2; }));
    EXPECT_EQ(learning->WholeArray[0]->word, "word3");
    EXPECT_EQ(learning->WholeArray[1]->word, "word4");

    // Delete on the grasped page.
    book->selectPage(1);
    driver().runUntilIdle();
    auto grasped = book->remberVC;
    ASSERT_TRUE(runUntil([&] { return grasped->WholeArray.size() == 4; }));
    api().onEnvelope("words_delete", 1, "ok");
    ASSERT_TRUE(driver().tap(row(grasped, 0)->showMeanButton));
    driver().advance(0.5);
    driver().tapAt(row(grasped, 0)->actionButton->convertPoint({40, 16}, nullptr));
    ASSERT_TRUE(waitForRequest("words_delete"));
    EXPECT_EQ(api().last("words_delete").query("word"), "word51");
    EXPECT_EQ(api().last("words_delete").query("isclear"), "0");
    ASSERT_TRUE(runUntil([&] { return grasped->WholeArray.size() == 3; }));
}

TEST_F(WordBookTest, AFailedFirstLoadCanBeRetriedAndAFailedPullKeepsTheWords) {
    api().fail("words_index", 500);
    auto page = std::make_shared<QMMyWordBookViewController>();
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    api().clearFaults("words_index");
    api().onEnvelope("words_index", 1, "ok", wordRows(1, 3));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
    ASSERT_TRUE(runUntil([&] { return page->WholeArray.size() == 3; }));
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    api().fail("words_index", 500);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("words_index", 3));
    ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing(); }));
    EXPECT_EQ(page->WholeArray.size(), 3u);
}

TEST_F(WordBookTest, TheLookupIsSignedWithoutTheCommonParameters) {
    api().on("/words/api", Json{{"data", {{"meaning", "n. 单词"}, {"usphonetic", "wɜːd"}}}});
    std::optional<Json> reply;
    QMFanYIManger::QMFanYi({"word"}, [&](const QMReply<QMRawData>& r) { reply = r.json(); }, nullptr);
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
    const auto sent = api().last("/words/api");
    EXPECT_EQ(sent.query("word"), "word");
    EXPECT_EQ(sent.query("appid"), "1001");
    EXPECT_TRUE(sent.hasQuery("timestamp"));
    EXPECT_TRUE(sent.hasQuery("sign"));
    EXPECT_FALSE(sent.hasQuery("uid"));
    EXPECT_EQ(stringValue(jsonAt(jsonAt(*reply, "data"), "meaning")), "n. 单词");
}

TEST_F(WordBookTest, ThePopUpPronouncesTheWordAndTellsHowTheAddWent) {
    const std::string sound = file("word.wav");
    media_fixtures::writeAudio(sound, "wav", {0.5, 16000, 1, media_fixtures::Signal::Tone, 440, 0.3});
    const auto bytes = *FileIO::readFile(sound);
    voice.on("/dictvoice", [bytes](const RecordedRequest&, LoopbackResponse& response) {
        response.contentType = "audio/wav";
        response.body.assign(bytes.begin(), bytes.end());
    });
    // A small host, as the recording screen holds the pop-up.
    auto host = push<QMCommonViewController>();
    auto popUp = TranslationView::create();
    popUp->setBackgroundColor(UIColor::whiteColor());
    popUp->wordLabel->setText("hello world");
    // Filled as the recording screen fills it: the meaning shown and kept for the word book.
    popUp->resultTextView->setText("int. 你好");
    popUp->explain = "int. 你好";
    popUp->phonetic = "həˈləʊ";
    popUp->phoneticSymbol->setText("/həˈləʊ/");
    popUp->setCenter({host->view()->bounds().size.width / 2, host->view()->bounds().size.height - 100});
    host->view()->addSubview(popUp);
    popUp->playPronunciation();
    ASSERT_TRUE(voice.count("/dictvoice") > 0 || runUntil([&] { return voice.count("/dictvoice") > 0; }));
    EXPECT_EQ(voice.last("/dictvoice").query("audio"), "hello world");
    screenshot("word_lookup_popup");

    struct Case {
        const char* name;
        std::function<void()> serve;
        std::string notice;
        bool selected;
    };
    const std::vector<Case> cases = {
        {"added", [&] { api().onEnvelope("words_add", 1, "添加成功"); }, "添加成功", true},
        {"already there", [&] { api().onEnvelope("words_add", 0, "操作失败，请重试"); }, "已存在生词本中!", true},
        {"refused", [&] { api().onEnvelope("words_add", 0, "单词太多了"); }, "单词太多了", false},
        {"failed", [&] { api().fail("words_add", 500); }, "加入失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults("words_add");
        c.serve();
        popUp->addWordButton->setSelected(false);
        const auto before = api().count("words_add");
        api().hold("words_add");
        ASSERT_TRUE(driver().tap(popUp->addWordButton));
        EXPECT_TRUE(popUp->addWordButton->isSelected());   // at once
        ASSERT_TRUE(waitForRequest("words_add", before + 1));
        api().release("words_add");
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.notice) != nullptr; }));
        EXPECT_EQ(popUp->addWordButton->isSelected(), c.selected);
        const Json entry = *parseJSON(api().last("words_add").param("word"));
        EXPECT_EQ(entry, (Json::array({{{"word", "hello world"}, {"usphonetic", "həˈləʊ"}, {"meaning", "int. 你好"}}})));
        driver().advance(2.5);
    }

    // Logged out: the login block, nothing sent.
    QMLoginUser::setAuthToken(nullptr);
    int logins = 0;
    popUp->enterLoginVCBlock = [&] { ++logins; };
    const auto before = api().count("words_add");
    ASSERT_TRUE(driver().tap(popUp->addWordButton));
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(api().count("words_add"), before);
}

}  // namespace
