#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Doodle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleWindow.h"
#include "src/CommonLib/api/DrawAction.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/support/ui/Screenshots.h"

#include <filesystem>

namespace {

// The shared whiteboard of lesson calls, with the kit's test peer as the teacher at the other end.
class WhiteboardTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        copyAppImages();
        UIImage::clearNamedCache();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("analytics-test-key", MobClick::REALTIME, "");
    }
    // Colours within one step of each component.
    static bool near(long got, long want) {
        for (int shift : {0, 8, 16})
            if (std::abs(((got >> shift) & 0xFF) - ((want >> shift) & 0xFF)) > 1) return false;
        return true;
    }
    static std::size_t eventCount(const std::string& name) {
        std::size_t n = 0;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) n += e.name == name;
        return n;
    }
    // A card picture of one colour, 300 × 600 pixels.
    std::string card(const std::string& name, const UIColor& colour) {
        UIGraphicsBeginImageContextWithOptions(CGSize{300, 600}, true, 1);
        UIGraphicsGetCurrentContext()->setFillColor(colour);
        UIGraphicsGetCurrentContext()->fillRect(CGRect{0, 0, 300, 600});
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        const std::string path = NSTemporaryDirectory() + name + ".png";
        std::filesystem::remove(path);
        NSFileManager::defaultManager()->createFileAtPath(path, *UIImagePNGRepresentation(image));
        return path;
    }
    std::shared_ptr<BVUserTalkTransferModel> lessonWithCards(int cards) {
        auto model = lessonCall();
        const UIColor colours[] = {UIColor::colorWithRed(0.2, 0.4, 0.8, 1), UIColor::colorWithRed(0.2, 0.6, 0.3, 1),
                                   UIColor::colorWithRed(0.6, 0.3, 0.6, 1)};
        for (int i = 0; i < cards; ++i) model->imagePaths.push_back(card("card" + std::to_string(i), colours[i % 3]));
        return model;
    }
    // Dials a lesson and talks: the whiteboard opens over the cards.
    ZUINT lessonTalking(int cards = 3) {
        const ZUINT sess = dial(lessonWithCards(cards));
        talk(sess);
        advance(0.01);
        return sess;
    }
    // A lesson rung in by the teacher and answered here (this side turns the pages).
    ZUINT lessonAnswered(int cards = 3) {
        auto model = lessonWithCards(cards);
        const ZUINT sess = ringIn("bv_88_3", true, std::string(reinterpret_cast<const char*>(model->courseInfoJsonData().data()),
                                                                model->courseInfoJsonData().size()));
        screen()->answerAction();
        EXPECT_TRUE(runUntil([] { return screen()->sessState == 7; }));
        MtcDoodleManager::StartDoodle(sess, cards, model->imagePaths, true);
        advance(0.01);
        return sess;
    }
    static std::shared_ptr<DoodleWindow> board(ZUINT sess) {
        auto s = MtcDoodleManager::sessionOf(sess);
        return s ? s->window : nullptr;
    }
    static std::vector<std::pair<std::string, std::string>> sent(ZUINT sess) { return MtcTestPeer::call(sess)->streamData; }
    static std::vector<std::string> sentNamed(ZUINT sess, const std::string& name) {
        std::vector<std::string> out;
        for (const auto& [n, v] : sent(sess))
            if (n == name) out.push_back(v);
        return out;
    }
    // A stroke as the teacher's side makes it: board points of a 375 × 667 board, the teacher's colour.
    static std::string peerStroke(int page, const std::vector<CGPoint>& points, int mode = 0, const std::string& colour = "eb0000") {
        DrawAction a(mode, CGSize{375, 667}, page, 4, UIColor_Hex::colorWithHexString(colour));
        for (auto p : points) a.addPoint(p);
        return DoodlePrintAction(a.action);
    }
    static std::string peerClear(int page) {
        DrawAction a(2, CGSize{375, 667}, page, 4, UIColor::blackColor());
        return DoodlePrintAction(a.action);
    }
    void peerSends(ZUINT sess, const std::string& name, const std::string& value) {
        const auto before = MtcTestPeer::logLines().size();
        MtcTestPeer::sendStreamData(sess, name, value);
        ASSERT_TRUE(runUntil([&] { return MtcTestPeer::logLines().size() > before; }));
        advance(0.01);
    }
    // The board's bitmap at a point of the board: 0xAARRGGBB.
    long boardPixel(const std::shared_ptr<DoodleViewController>& page, double x, double y) {
        auto image = driver().find(DoodleIds::board, page)->image;
        if (!image) return 0;
        const int alpha = Screenshots::alphaAt(image, x, y);
        return (static_cast<long>(alpha) << 24) | Screenshots::rgbAt(image, x, y);
    }
    std::shared_ptr<DoodleViewController> shownPage(ZUINT sess) {
        return std::dynamic_pointer_cast<DoodleViewController>(board(sess)->rootViewController());
    }
};

TEST_F(WhiteboardTest, ALessonOpensTheBoardOverItsCardsAndTellsThePeerOnceUntilAStop) {
    const ZUINT sess = lessonTalking(3);
    auto window = board(sess);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->pageCount(), 3);
    EXPECT_EQ(sentNamed(sess, "start_doodle"), std::vector<std::string>{"3"});
    EXPECT_FALSE(MtcDoodleManager::IsHiddenOfDoodleView());
    // The cards stay here: three local page pictures, nothing sent as a file.
    EXPECT_EQ(DoodleSessionGetImageCount(MtcDoodleManager::sessionOf(sess)->session), 3);
    EXPECT_TRUE(MtcTestPeer::call(sess)->streamFiles.empty());
    EXPECT_EQ(driver().find(DoodleIds::pageNumber, shownPage(sess))->text(), "1 / 3");
    ASSERT_TRUE(driver().find(DoodleIds::background, shownPage(sess))->image());

    // A second start only shows the board again; a stop tells the peer and a start after it tells again.
    peerSends(sess, "data_name_action", peerStroke(0, {{50, 300}, {150, 300}, {250, 300}}));
    MtcDoodleManager::StartDoodle(sess, 3, {}, true);
    EXPECT_EQ(sentNamed(sess, "start_doodle").size(), 1u);
    ASSERT_TRUE(driver().tap(shownPage(sess)->closeButton));
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(sentNamed(sess, "stop_doodle"), std::vector<std::string>{""});
    EXPECT_TRUE(MtcDoodleManager::IsHiddenOfDoodleView());
    MtcDoodleManager::StopDoodle(sess);   // already stopped: nothing more to tell
    EXPECT_EQ(sentNamed(sess, "stop_doodle").size(), 1u);
    MtcDoodleManager::StartDoodle(sess, 0, {}, true);
    EXPECT_EQ(sentNamed(sess, "start_doodle"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(board(sess), window);   // the same window, pages and drawings kept
    EXPECT_EQ(window->pageCount(), 3);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(boardPixel(shownPage(sess), 150, 300), 0xFFEB0000);
}

TEST_F(WhiteboardTest, AStrokeDrawnHereTravelsAsOneRecordThatDecodesToItself) {
    const ZUINT sess = lessonTalking(2);
    auto page = shownPage(sess);
    ASSERT_TRUE(driver().find(DoodleIds::brushButton, page)->isSelected());   // a new board starts with the brush
    driver().dragAlong({{100, 300}, {150, 320}, {200, 340}, {250, 360}});
    const auto records = sentNamed(sess, "data_name_action");
    ASSERT_EQ(records.size(), 1u);
    auto action = DoodleParseAction(records[0]);
    ASSERT_TRUE(action);
    EXPECT_EQ(DoodlePrintAction(action), records[0]);
    const Json attributes = Json::parse(DoodleGetActionAttr(action));
    EXPECT_EQ(attributes[MtcDoodleActionTypeKey], 0);
    EXPECT_EQ(attributes[MtcDoodlePageIdKey], 0);
    EXPECT_EQ(attributes[MtcDoodleBrushKey][MtcDoodleColorKey], 0xFFFFD800u);   // the caller's yellow
    const int points = DoodleGetActionPositionCount(action);
    ASSERT_GE(points, 4);
    EXPECT_NEAR(DoodleGetActionPositionX(action, 0), 2 * 100.0 / 375 - 1, 1e-3);
    EXPECT_NEAR(DoodleGetActionPositionY(action, points - 1), 2 * 360.0 / 667 - 1, 1e-3);
    // Drawn on this board in yellow; kept in the call's history as made here.
    EXPECT_EQ(boardPixel(page, 175, 330) & 0xFFFFFFFF, 0xFFFFD800);
    bool local = false;
    ASSERT_EQ(DoodleSessionGetActionCount(MtcDoodleManager::sessionOf(sess)->session), 1);
    DoodleSessionGetAction(MtcDoodleManager::sessionOf(sess)->session, 0, &local);
    EXPECT_TRUE(local);

    // A tap is a stroke of two points, both the tap point.
    driver().tapAt(CGPoint{60, 500});
    const auto after = sentNamed(sess, "data_name_action");
    ASSERT_EQ(after.size(), 2u);
    auto tap = DoodleParseAction(after[1]);
    ASSERT_EQ(DoodleGetActionPositionCount(tap), 2);
    EXPECT_EQ(DoodleGetActionPositionX(tap, 0), DoodleGetActionPositionX(tap, 1));

    // With the brush off the board is idle: a drag sends nothing.
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::brushButton, page)));
    EXPECT_EQ(eventCount("card_outbruch"), 1u);
    driver().dragAlong({{100, 400}, {150, 420}, {200, 440}});
    EXPECT_EQ(sentNamed(sess, "data_name_action").size(), 2u);
}

TEST_F(WhiteboardTest, ThePeersStrokesShowInItsColourWithThisSidesWidthAndTheEraserAtFourTimes) {
    const ZUINT sess = lessonTalking(2);
    auto page = shownPage(sess);
    peerSends(sess, "data_name_action", peerStroke(0, {{50, 200}, {150, 200}, {250, 200}, {350, 200}}));
    EXPECT_EQ(boardPixel(page, 150, 200), 0xFFEB0000);   // the sender's red
    EXPECT_EQ(boardPixel(page, 150, 201), 0xFFEB0000);   // 4 points wide: 2 either side
    EXPECT_EQ(boardPixel(page, 150, 204) >> 24, 0);
    // The eraser clears 16 points (4 × 4) wide, whatever the sender's width.
    peerSends(sess, "data_name_action", peerStroke(0, {{150, 150}, {150, 250}, {150, 350}}, 1));
    EXPECT_EQ(boardPixel(page, 150, 200) >> 24, 0);
    EXPECT_EQ(boardPixel(page, 144, 200) >> 24, 0);
    EXPECT_EQ(boardPixel(page, 250, 200), 0xFFEB0000);
    // A clear wipes the page.
    peerSends(sess, "data_name_clean", peerClear(0));
    EXPECT_EQ(boardPixel(page, 250, 200) >> 24, 0);
    // Everything received is kept in the history as received; the call screen is told each time.
    auto session = MtcDoodleManager::sessionOf(sess)->session;
    ASSERT_EQ(DoodleSessionGetActionCount(session), 3);
    bool local = true;
    DoodleSessionGetAction(session, 2, &local);
    EXPECT_FALSE(local);
    // A stroke of one point draws nothing.
    peerSends(sess, "data_name_action", peerStroke(0, {{200, 300}}));
    EXPECT_EQ(boardPixel(page, 200, 300) >> 24, 0);
}

TEST_F(WhiteboardTest, ClearingHereSendsAPointlessClearForThePage) {
    const ZUINT sess = lessonTalking(2);
    auto page = shownPage(sess);
    driver().dragAlong({{100, 300}, {200, 300}, {300, 300}});
    ASSERT_NE(boardPixel(page, 200, 300) >> 24, 0);
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::clearButton, page)));
    EXPECT_EQ(boardPixel(page, 200, 300) >> 24, 0);
    EXPECT_EQ(eventCount("card_empty"), 1u);
    const auto clears = sentNamed(sess, "data_name_clean");
    ASSERT_EQ(clears.size(), 1u);
    auto clear = DoodleParseAction(clears[0]);
    ASSERT_TRUE(clear);
    EXPECT_EQ(DoodleGetActionPositionCount(clear), 0);
    const Json attributes = Json::parse(DoodleGetActionAttr(clear));
    EXPECT_EQ(attributes[MtcDoodleActionTypeKey], 2);
    EXPECT_EQ(attributes[MtcDoodlePageIdKey], 0);

    // The eraser: its own analytics events, four times the width, and its stroke is type 1.
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::eraserButton, page)));
    EXPECT_EQ(eventCount("card_ineraser"), 1u);
    EXPECT_FALSE(driver().find(DoodleIds::brushButton, page)->isSelected());
    EXPECT_EQ(driver().find(DoodleIds::board, page)->lineWidth, 16);
    driver().dragAlong({{100, 400}, {200, 400}});
    auto erase = DoodleParseAction(sentNamed(sess, "data_name_action").back());
    EXPECT_EQ(Json::parse(DoodleGetActionAttr(erase))[MtcDoodleActionTypeKey], 1);
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::eraserButton, page)));
    EXPECT_EQ(eventCount("card_outeraser"), 1u);
    EXPECT_EQ(driver().find(DoodleIds::board, page)->mode, 4);
}

TEST_F(WhiteboardTest, AWindowOpenedLateReplaysWhatThePeerSentBefore) {
    // The call talks, the teacher draws and sends a picture for page 1, then the board opens.
    auto model = lessonWithCards(2);
    const ZUINT sess = dial(model);
    auto kept = model->imagePaths;
    model->imagePaths.clear();   // no board at talking
    talk(sess);
    ASSERT_TRUE(MtcDoodleManager::sessionOf(sess));
    ASSERT_FALSE(board(sess));
    peerSends(sess, "data_name_action", peerStroke(0, {{50, 300}, {150, 300}, {250, 300}}));
    peerSends(sess, "data_name_action", peerStroke(1, {{50, 500}, {150, 500}, {250, 500}}));
    const std::string picture = card("teacher-photo", UIColor::colorWithRed(0.9, 0.8, 0.1, 1));
    MtcTestPeer::sendStreamFile(sess, "backImg_1", picture, R"({"MtcDoodlePageIdKey":1})");
    ASSERT_TRUE(runUntil([&] { return DoodleSessionGetImageCount(MtcDoodleManager::sessionOf(sess)->session) == 1; }));

    MtcDoodleManager::StartDoodle(sess, 2, kept, true);
    advance(0.01);
    EXPECT_EQ(boardPixel(shownPage(sess), 150, 300), 0xFFEB0000);
    // Page 1 has not been shown yet: its stroke and picture come when it is.
    board(sess)->selectPage(1);
    advance(0.6);
    auto second = shownPage(sess);
    ASSERT_EQ(second->pageId(), 1);
    EXPECT_EQ(boardPixel(second, 150, 500), 0xFFEB0000);
    ASSERT_TRUE(driver().find(DoodleIds::background, second)->image());
    EXPECT_TRUE(near(Screenshots::rgbAt(driver().find(DoodleIds::background, second)->image(), 10, 10), 0xE6CC1A));
}

TEST_F(WhiteboardTest, PagesTurnOnlyOnTheAnsweringSideAndFollowThePeerOnTheDiallingSide) {
    // Dialled here: no arrows, swipes do nothing; the teacher's page turns are followed.
    const ZUINT out = lessonTalking(3);
    auto page = shownPage(out);
    EXPECT_TRUE(driver().findAll(DoodleIds::previousButton, page->view()).empty());
    EXPECT_TRUE(driver().findAll(DoodleIds::nextButton, page->view()).empty());
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::brushButton, page)));   // idle, so swipes could start
    driver().swipe(page->view(), UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(board(out)->currentPageId(), 0);
    EXPECT_TRUE(sentNamed(out, "data_name_select").empty());
    peerSends(out, "data_name_select", "2");
    advance(0.6);
    EXPECT_EQ(board(out)->currentPageId(), 2);
    EXPECT_EQ(driver().find(DoodleIds::pageNumber, shownPage(out))->text(), "3 / 3");
    EXPECT_TRUE(sentNamed(out, "data_name_select").empty());   // nothing sent back
}

TEST_F(WhiteboardTest, TheAnsweringSideTurnsPagesAndTellsThePeer) {
    const ZUINT in = lessonAnswered(3);
    auto page = shownPage(in);
    ASSERT_TRUE(driver().find(DoodleIds::previousButton, page) && driver().find(DoodleIds::nextButton, page));
    screenshot("whiteboard_answered_first_page");
    EXPECT_TRUE(driver().find(DoodleIds::previousButton, page)->isHidden());
    EXPECT_FALSE(driver().find(DoodleIds::nextButton, page)->isHidden());
    // The brush is on: the swipe waits until the board is idle.
    driver().swipe(page->view(), UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(board(in)->currentPageId(), 0);
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::brushButton, page)));
    driver().swipe(page->view(), UISwipeGestureRecognizerDirectionLeft);
    advance(0.6);
    EXPECT_EQ(board(in)->currentPageId(), 1);
    EXPECT_EQ(sentNamed(in, "data_name_select"), std::vector<std::string>{"1"});
    // The new page starts idle, as the last choice was; the arrow turns on to the last page.
    auto second = shownPage(in);
    EXPECT_EQ(driver().find(DoodleIds::board, second)->mode, 4);
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::nextButton, second)));
    advance(0.6);
    auto last = shownPage(in);
    EXPECT_EQ(last->pageId(), 2);
    EXPECT_TRUE(driver().find(DoodleIds::nextButton, last)->isHidden());
    // On the last page a next gesture sends nothing.
    driver().swipe(last->view(), UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(sentNamed(in, "data_name_select"), (std::vector<std::string>{"1", "2"}));
    // Back one page.
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::previousButton, last)));
    advance(0.6);
    EXPECT_EQ(sentNamed(in, "data_name_select").back(), "1");
    EXPECT_EQ(board(in)->currentPageId(), 1);
    // The received call's brush is red.
    EXPECT_EQ(driver().find(DoodleIds::board, shownPage(in))->lineColor, UIColor_Hex::colorWithHexString("eb0000"));
}

// Mend: every page the peer names is checked against the pages before one is touched, and a
// picture that names no page, or a negative one, is ignored.
TEST_F(WhiteboardTest, BadPagesAndRecordsFromThePeerAreIgnored) {
    const ZUINT sess = lessonTalking(2);
    auto window = board(sess);
    auto session = MtcDoodleManager::sessionOf(sess)->session;
    const std::string good = peerStroke(0, {{50, 300}, {150, 300}});
    struct Case {
        const char* name;
        std::string value;
    };
    const std::string shortRecord = good.substr(0, good.size() / 2);
    const Case cases[] = {
        {"data_name_action", peerStroke(2, {{50, 300}, {150, 300}})},   // page 3 of 2
        {"data_name_action", peerStroke(255, {{50, 300}, {150, 300}})},
        {"data_name_clean", peerClear(7)},
        {"data_name_action", shortRecord},                               // cut short
        {"data_name_action", "not base64 !"},
        {"data_name_action", ""},
        {"data_name_select", "-1"},
        {"data_name_select", "2"},
        {"data_name_select", "abc"},
        {"data_name_select", "1x"},
        {"start_doodle", "9"},
        {"stop_doodle", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        peerSends(sess, c.name, c.value);
        EXPECT_EQ(window->currentPageId(), 0);
        EXPECT_EQ(DoodleSessionGetActionCount(session), 0);
        EXPECT_FALSE(window->isHidden());
    }
    EXPECT_EQ(sentNamed(sess, "start_doodle").size(), 1u);
    // Pictures without a page, with a negative one or one past the pages.
    const std::string picture = card("stray", UIColor::redColor());
    for (const char* userData : {"", "{}", R"({"MtcDoodlePageIdKey":-1})", R"({"MtcDoodlePageIdKey":2})",
                                 R"({"MtcDoodlePageIdKey":"1"})", "[1]"}) {
        SCOPED_TRACE(userData);
        MtcTestPeer::sendStreamFile(sess, "backImg_x", picture, userData);
        advance(0.05);
        runUntil([] { return false; }, 0.05);
        EXPECT_EQ(DoodleSessionGetImageCount(session), 2);   // the two cards only
    }
    // The right page is taken.
    MtcTestPeer::sendStreamFile(sess, "backImg_1", picture, R"({"MtcDoodlePageIdKey":1})");
    ASSERT_TRUE(runUntil([&] { return DoodleSessionGetImageCount(session) == 2 &&
                                      Json::parse(DoodleGetImageAttr(DoodleSessionGetImage(session, 1)))[MtcDoodleImageUriKey] == picture; }));
    // Two pictures for a page leave one, the later.
    const std::string later = card("later", UIColor::blueColor());
    MtcTestPeer::sendStreamFile(sess, "backImg_1", later, R"({"MtcDoodlePageIdKey":1})");
    ASSERT_TRUE(runUntil([&] { return Json::parse(DoodleGetImageAttr(DoodleSessionGetImage(session, 1)))[MtcDoodleImageUriKey] == later; }));
    EXPECT_EQ(DoodleSessionGetImageCount(session), 2);
}

// Mend: texts from the peer that are not valid UTF-8 (a record's content, a picture's file name)
// keep the call and the board alive: they are kept with the bad bytes replaced.
TEST_F(WhiteboardTest, PeerTextsThatAreNotUtf8AreKeptWithTheBadBytesReplaced) {
    const ZUINT sess = lessonTalking(2);
    auto page = shownPage(sess);
    auto session = MtcDoodleManager::sessionOf(sess)->session;
    // A record of the kit's version 1 ends with its content: four bytes of length, then the bytes.
    auto withContent = [](const std::string& record, const std::string& content) {
        Bytes bytes = *Base64::decode(record);
        bytes.resize(bytes.size() - 4);
        for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<std::uint8_t>(content.size() >> (8 * k)));
        bytes.insert(bytes.end(), content.begin(), content.end());
        return Base64::encode(bytes);
    };
    const std::string bad = "\xff\xfe\xc3(";
    peerSends(sess, "data_name_action", withContent(peerStroke(0, {{50, 200}, {150, 200}, {250, 200}}), bad));
    EXPECT_EQ(boardPixel(page, 150, 200), 0xFFEB0000);
    ASSERT_EQ(DoodleSessionGetActionCount(session), 1);
    const Json stroke = Json::parse(DoodleGetActionAttr(DoodleSessionGetAction(session, 0)));
    EXPECT_EQ(stroke[MtcDoodleContentKey], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD(");
    peerSends(sess, "data_name_clean", withContent(peerClear(0), bad));
    EXPECT_EQ(boardPixel(page, 150, 200) >> 24, 0);
    EXPECT_EQ(DoodleSessionGetActionCount(session), 2);

    const std::string picture = card("odd-name", UIColor::colorWithRed(0.95, 0.9, 0.8, 1));
    MtcTestPeer::sendStreamFile(sess, "backImg_\xff" + bad, picture, R"({"MtcDoodlePageIdKey":0})");
    ASSERT_TRUE(runUntil([&] { return near(Screenshots::rgbAt(driver().find(DoodleIds::background, shownPage(sess))->image(), 5, 5), 0xF2E6CC); }));
    const Json image = Json::parse(DoodleGetImageAttr(DoodleSessionGetImage(session, 1)));
    EXPECT_EQ(image[MtcDoodleImageUriKey], picture);
    EXPECT_EQ(image[MtcDoodleImageNameKey].get<std::string>().rfind("backImg_\xEF\xBF\xBD", 0), 0u);

    // The call goes on.
    peerSends(sess, "data_name_action", peerStroke(0, {{50, 400}, {150, 400}, {250, 400}}));
    EXPECT_EQ(boardPixel(page, 150, 400), 0xFFEB0000);
    EXPECT_EQ(screen()->sessState, 7);
}

TEST_F(WhiteboardTest, APhotoOnAPageIsSentAsAFileNamedAfterThePage) {
    const ZUINT sess = lessonTalking(5);
    auto window = board(sess);
    window->selectPage(4);
    advance(0.6);
    auto page = shownPage(sess);
    ASSERT_EQ(page->pageId(), 4);
    ASSERT_TRUE(driver().tap(driver().find(DoodleIds::pictureButton, page)));
    // A video call offers the library only.
    EXPECT_FALSE(driver().findText("Photo Camera"));
    ASSERT_TRUE(driver().tapText("Photo Library"));
    advance(0.5);
    auto picker = std::dynamic_pointer_cast<UIImagePickerController>(page->presentedViewController());
    ASSERT_TRUE(picker);
    UIGraphicsBeginImageContextWithOptions(CGSize{2160, 1000}, true, 1);
    UIGraphicsGetCurrentContext()->setFillColor(UIColor::orangeColor());
    UIGraphicsGetCurrentContext()->fillRect(CGRect{0, 0, 2160, 1000});
    auto photo = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    picker->userPicksImage(photo);
    advance(0.5);
    const auto files = MtcTestPeer::call(sess)->streamFiles;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "backImg_4");
    EXPECT_EQ(files[0].path, NSTemporaryDirectory() + "backImg_4");
    EXPECT_EQ(files[0].userData, R"({"MtcDoodlePageIdKey":4})");
    // Scaled to fit 1080 × 1920, shown on the page.
    auto shown = UIImage::imageWithContentsOfFile(files[0].path);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), (CGSize{1080, 500}));
    EXPECT_EQ(driver().find(DoodleIds::background, page)->image()->size(), (CGSize{1080, 500}));
    EXPECT_FALSE(page->presentedViewController());
}

TEST_F(WhiteboardTest, TheBoardShowsTheLessonsTimeAndLooksRight) {
    const ZUINT sess = lessonTalking(2);
    MtcDoodleManager::updateRemainingTimeString("下课时间到58", sess);
    EXPECT_EQ(driver().find(DoodleWindowIds::lessonTime, board(sess))->text(), "下课时间到58");
    peerSends(sess, "data_name_action", peerStroke(0, {{60, 250}, {120, 200}, {200, 260}, {280, 220}, {330, 300}}));
    driver().dragAlong({{80, 450}, {140, 420}, {200, 470}, {260, 430}});
    screenshot("whiteboard_page_with_strokes");
    const std::string picture = card("teacher-photo", UIColor::colorWithRed(0.95, 0.9, 0.8, 1));
    MtcTestPeer::sendStreamFile(sess, "backImg_0", picture, R"({"MtcDoodlePageIdKey":0})");
    ASSERT_TRUE(runUntil([&] { return near(Screenshots::rgbAt(driver().find(DoodleIds::background, shownPage(sess))->image(), 5, 5), 0xF2E6CC); }));
    screenshot("whiteboard_page_with_picture");
}

// Mend: a call's whiteboard goes with the call, also a plain call ended with the hang-up button.
TEST_F(WhiteboardTest, TheWhiteboardGoesWithItsCall) {
    const ZUINT sess = dial();
    talk(sess);
    ASSERT_TRUE(MtcDoodleManager::sessionOf(sess));
    screen()->declineAction();
    advance(4);
    EXPECT_FALSE(MtcDoodleManager::sessionOf(sess));

    const ZUINT lesson = lessonTalking(2);
    ASSERT_TRUE(board(lesson));
    MtcTestPeer::terminate(lesson, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    advance(4);
    EXPECT_FALSE(MtcDoodleManager::sessionOf(lesson));
}

}  // namespace
