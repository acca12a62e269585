// The chat's bubbles, row heights and time headers, measured with fixed text advances so the
// geometry follows the formulas whatever the fonts.
#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatTableViewCell.h"
#include "src/teacherchat/BVTextChatView.h"
#include "tests/src/teacherchat/ChatTestSupport.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ChatCellsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>());
        QMVideoTalkSDKLocalization::loadWithProjectType(2);
        BVChatCache::setCurrentAppUserID("1001");
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        ScreenTest::TearDown();
    }
    static BVChatMessageModel message(int type, bool mine, const std::string& content, int status = 1, bool failed = false) {
        return chatMessage(1000, type, mine, content, failed, "", status);
    }
    static std::shared_ptr<BVTextChatTableViewCell> cellFor(const BVChatMessageModel& m, bool videoPush = false) {
        auto cell = std::make_shared<BVTextChatTableViewCell>(UITableViewCellStyle::Default, "textChatCell");
        cell->isVideoPush = videoPush;
        cell->setMessageModel(m);
        return cell;
    }
    // A picture of the pixel size in the chat's picture folder, as the transport stores it.
    static std::string storePicture(const std::string& file, int w, int h) {
        BVChatMessageModel m;
        m.messagePicFileName = file;
        std::filesystem::create_directories(std::filesystem::path(m.thumbnailPicPath()).parent_path());
        UIGraphicsBeginImageContextWithOptions(CGSize{double(w), double(h)}, true, 1);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::blueColor());
        UIRectFill(CGRect{0, 0, double(w), double(h)});
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        FileIO::writeFileAtomically(m.thumbnailPicPath(), *UIImageJPEGRepresentation(image, 0.9));
        return m.thumbnailPicPath();
    }
};

TEST_F(ChatCellsTest, TextBubblesSitSixtyFivePointsFromTheirSideWithTheMarkLeftOfThem) {
    const double width = 375;
    for (bool mine : {true, false}) {
        auto cell = cellFor(message(1, mine, "hello there"));
        const CGRect r = BVTextChatTableViewCell::getRectwithString("hello there", 14, width - 150);
        auto bubbleBox = driver().find(BVTextChatCellIds::textBubble, cell);
        ASSERT_TRUE(bubbleBox) << mine;
        auto bubble = driver().find(BVTextChatCellIds::bubble, cell);
        auto mark = driver().find(BVTextChatCellIds::failureMark, cell);
        const CGRect box = bubbleBox->frame();
        const CGRect label = driver().find(BVTextChatCellIds::message, cell)->frame();
        EXPECT_EQ(label.size.width, r.size.width);
        EXPECT_DOUBLE_EQ(label.size.height, r.size.height + 3.3);
        EXPECT_EQ(label.origin.x, mine ? 12.5 : 17.5);
        EXPECT_EQ(bubble->frame(), (CGRect{0, 0, label.size.width + 30, label.size.height + 20}));
        // The bubble picture ends (mine) or starts (the teacher's) 65 points from the screen's edge.
        if (mine) EXPECT_DOUBLE_EQ(box.origin.x + bubble->frame().size.width, width - 65);
        else EXPECT_EQ(box.origin.x, 65);
        EXPECT_EQ(box.size, (CGSize{label.size.width + 10, label.size.height + 10}));
        EXPECT_EQ(mark->frame(), (CGRect{box.origin.x - 32.5, box.origin.y + box.size.height - 21.5, 22.5, 22.5}));
        EXPECT_EQ(bubble->image()->name(), mine ? "group_chatbox_right_my" : "group_chatbox_left");
        EXPECT_TRUE(driver().findAll(BVTextChatCellIds::spinner, cell).empty());
        EXPECT_FALSE(mark->currentBackgroundImage());
    }
    // A text taller than the measuring limit is cut at it.
    auto tall = cellFor(message(1, true, std::string(4000, 'w')));
    EXPECT_DOUBLE_EQ(driver().find(BVTextChatCellIds::message, tall)->frame().size.height, 1003.3);
}

TEST_F(ChatCellsTest, TheSendingStateShowsASpinnerOrTheFailureMarkThatResends) {
    struct Case {
        int status;
        bool failed, videoPush;
        bool spinner, mark;
    } cases[] = {{0, false, false, true, false}, {0, false, true, true, false}, {1, false, false, false, false},
                 {2, true, false, false, true}};
    for (const auto& c : cases)
        for (int type : {1, 2}) {
            auto cell = cellFor(message(type, true, type == 1 ? "hi" : "", c.status, c.failed), c.videoPush);
            SCOPED_TRACE(std::to_string(c.status) + (c.videoPush ? " over a call" : "") + " type " + std::to_string(type));
            const auto spinners = driver().findAll(BVTextChatCellIds::spinner, cell);
            ASSERT_EQ(spinners.size(), c.spinner ? 1u : 0u);
            auto failureMark = driver().find(BVTextChatCellIds::failureMark, cell);
            if (c.spinner) {
                EXPECT_EQ(spinners[0]->frame(), failureMark->frame());
                EXPECT_TRUE(spinners[0]->isAnimating());
                EXPECT_EQ(spinners[0]->activityIndicatorViewStyle,
                          c.videoPush ? UIActivityIndicatorViewStyle::White : UIActivityIndicatorViewStyle::Gray);
            }
            auto mark = failureMark->currentBackgroundImage();
            EXPECT_EQ(bool(mark), c.mark);
            int resent = 0;
            cell->tapSendImage = [&] { ++resent; };
            failureMark->sendActionsForControlEvents(UIControlEventTouchUpInside);
            EXPECT_EQ(resent, c.mark ? 1 : 0);
            if (mark) { EXPECT_EQ(mark->name(), "msg_error.png"); }
        }
    // Stopping the spinner takes it away.
    auto sending = cellFor(message(1, true, "hi", 0));
    auto spinner = driver().find(BVTextChatCellIds::spinner, sending);
    ASSERT_TRUE(spinner);
    sending->stopLoadingView();
    EXPECT_TRUE(driver().findAll(BVTextChatCellIds::spinner, sending).empty());
    EXPECT_FALSE(spinner->superview());
    EXPECT_FALSE(spinner->isAnimating());
}

TEST_F(ChatCellsTest, PictureBubblesTakeThePicturesOwnSize) {
    storePicture("p1.jpg", 60, 40);   // 30 x 20 points on a screen of scale 2
    for (bool mine : {true, false}) {
        auto m = message(2, mine, "");
        m.messagePicFileName = "p1.jpg";
        auto cell = cellFor(m);
        SCOPED_TRACE(mine ? "mine" : "the teacher's");
        auto picture = driver().find(BVTextChatCellIds::picture, cell);
        ASSERT_TRUE(picture);
        const double x = mine ? 375 - 65 - 30 - 10 : 75;
        EXPECT_EQ(picture->frame(), (CGRect{x, 3, 30, 20}));
        EXPECT_EQ(driver().find(BVTextChatCellIds::failureMark, cell)->frame(), (CGRect{x - 32.5, 3 + 20 - 31.5, 22.5, 22.5}));
        EXPECT_EQ(driver().find(BVTextChatCellIds::bubble, cell)->frame(), (CGRect{mine ? x - 3 : x - 9, 0, 41, 26}));
        // The picture is drawn above its bubble.
        EXPECT_EQ(cell->subviews().back(), picture);
        int taps = 0;
        cell->tapChatBlock = [&] { ++taps; };
        cell->oneChatMessageTapGesture();
        EXPECT_EQ(taps, 1);
    }
    // A picture whose file is gone is an empty picture.
    auto gone = message(2, true, "");
    gone.messagePicFileName = "gone.jpg";
    EXPECT_EQ(driver().find(BVTextChatCellIds::picture, cellFor(gone))->frame().size, (CGSize{0, 0}));
}

TEST_F(ChatCellsTest, CallRecordsAreBlueOrTheWhiteMissedLook) {
    struct Case {
        std::string text;
        bool mine;
        std::string bubble, icon;
        bool missed;
    } cases[] = {
        {"通话时长 3m 2s", true, "text_box_blue_bg", "msg_title_video", false},
        {"通话时长 3m 2s", false, "text_boxleft_blue_bg", "call_duration", false},
        {"Call Missed", true, "text_box_white_bg", "call_missed", true},
        {QMVideoTalkSDKLocalizedString(std::string("kCallMissed")), false, "text_box_white_bg", "call_missed", true},
    };
    ASSERT_EQ(cases[3].text, "未接通话");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + (c.mine ? " mine" : " the teacher's"));
        auto cell = cellFor(message(3, c.mine, c.text));
        auto record = driver().find(BVTextChatCellIds::callRecord, cell);
        ASSERT_TRUE(record);
        const CGRect r = BVTextChatTableViewCell::getRectwithString(c.text, 14, 375 - 162);
        const double w = r.size.width, h = r.size.height + 20;
        EXPECT_EQ(record->frame(), c.mine ? (CGRect{375 - w - 65 - 15, 0, w, h}) : (CGRect{65, 0, w, h}));
        auto bubble = driver().find(BVTextChatCellIds::bubble, record);
        EXPECT_EQ(bubble->frame(), c.mine ? (CGRect{-40, 0, w + 54, h}) : (CGRect{0, 0, w + 55, h}));
        EXPECT_EQ(bubble->image()->name(), c.bubble);
        auto icon = driver().find(BVTextChatCellIds::callIcon, record);
        EXPECT_EQ(icon->image()->name(), c.icon);
        EXPECT_EQ(icon->frame(), (CGRect{c.mine ? -30.0 : 15.0, (h - 15.5) / 2, 24, 15.5}));
        EXPECT_EQ(driver().find(BVTextChatCellIds::message, record)->textColor(), c.missed ? UIColor::redColor() : UIColor::whiteColor());
        int taps = 0;
        cell->tapChatBlock = [&] { ++taps; };
        record->sendActionsForControlEvents(UIControlEventTouchUpInside);
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(ChatCellsTest, OtherTypesDrawNothing) {
    for (int type : {0, 4, 7}) {
        auto cell = cellFor(message(type, true, "draft"));
        EXPECT_TRUE(driver().findAll(BVTextChatCellIds::textBubble, cell).empty()) << type;
        EXPECT_TRUE(driver().findAll(BVTextChatCellIds::picture, cell).empty()) << type;
        EXPECT_TRUE(driver().findAll(BVTextChatCellIds::callRecord, cell).empty()) << type;
        EXPECT_TRUE(driver().findAll(BVTextChatCellIds::bubble, cell).empty()) << type;
        ASSERT_TRUE(cell->messageModel());
        EXPECT_EQ(cell->messageModel()->messageType, type);
        EXPECT_TRUE(cell->canBecomeFirstResponder());
    }
}

TEST_F(ChatCellsTest, RowHeightsAndTimeHeaders) {
    storePicture("short.jpg", 60, 60);    // 30 points high
    storePicture("tall.jpg", 200, 200);   // 100 points high
    struct Row {
        int type;
        std::string content, picture;
        double height;
    } rows[] = {
        {1, "hello", "", BVTextChatTableViewCell::getRectwithString("hello", 14, 225).size.height + 34},
        {9, "hello", "", BVTextChatTableViewCell::getRectwithString("hello", 14, 225).size.height + 34},
        {3, "Call Missed", "", BVTextChatTableViewCell::getRectwithString("Call Missed", 14, 205).size.height + 34},
        {2, "", "short.jpg", 50},
        {2, "", "tall.jpg", 110},
        {2, "", "missing.jpg", 50},
    };
    for (const auto& r : rows) {
        auto m = message(r.type, true, r.content);
        m.messagePicFileName = r.picture;
        EXPECT_DOUBLE_EQ(BVTextChatDetailManager::rowHeightForMessage(m), r.height) << r.type << " " << r.picture;
    }
    // A time header for the first message and after every gap of a minute or more.
    std::vector<BVChatMessageModel> messages;
    for (long long t : {1000, 1059, 1119, 1200}) {
        messages.push_back(message(1, true, "x"));
        messages.back().timestamp = t;
    }
    std::vector<double> headers;
    for (long s = 0; s < 4; ++s) headers.push_back(BVTextChatDetailManager::headerHeightForMessages(messages, s));
    EXPECT_EQ(headers, (std::vector<double>{25, 0, 25, 25}));
}

TEST_F(ChatCellsTest, TheChatViewHoldsAPlainTableWithoutLines) {
    auto view = std::make_shared<BVTextChatView>(CGRect{0, 0, 375, 667});
    auto table = driver().find(BVTextChatViewIds::table, view);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->frame(), (CGRect{0, 0, 375, 667 - 64 - 44}));
    EXPECT_EQ(table->style(), UITableViewStyle::Plain);
    EXPECT_EQ(table->separatorStyle, UITableViewCellSeparatorStyle::None);
    EXPECT_FALSE(table->showsVerticalScrollIndicator);
    EXPECT_EQ(table->superview().get(), view.get());
}

}  // namespace
