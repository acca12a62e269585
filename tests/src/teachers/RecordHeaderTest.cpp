// The header of a voice call record's detail page: the user strip's texts and money, the
// playback strip's elapsed and remaining times, and the callbacks its owner hears.
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/teachers/records/QMChattingRecordDetailHeaderView.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/app/ApiTest.h"

namespace record_header_test {

class RecordHeaderTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        copyAppImages();
    }

    static std::shared_ptr<QMChattingRecordModel> record(long seconds, long fundType = 2, const std::string& price = "3.50") {
        auto r = std::make_shared<QMChattingRecordModel>();
        r->cid = 9;
        r->nickname = "Lily老师";
        r->minutes = seconds;
        r->fundType = fundType;
        r->price = price;
        r->createTime = static_cast<long>(kStartDate) - 3600;
        return r;
    }
    // A header in the front screen, laid out at the top of its view.
    std::shared_ptr<QMChattingRecordDetailHeaderView> hostedHeader() {
        auto header = QMChattingRecordDetailHeaderView::create();
        HomeTestSupport::host(topScreen(), header, {0, 80, 375, header->preferredHeight()});
        return header;
    }
    std::pair<std::string, std::string> times(const std::shared_ptr<QMChattingRecordDetailHeaderView>& header) {
        return {driver().find(QMChattingRecordHeaderIds::played, header)->text(),
                driver().find(QMChattingRecordHeaderIds::left, header)->text()};
    }
    static std::optional<UIColor> colourAt(const NSAttributedString& text, unsigned long index) {
        return text.attributesAtIndex(index).foregroundColor;
    }
    static UIColor hex(int value) { return UIColor_Hex::colorWithHex(value); }
};

using Times = std::pair<std::string, std::string>;

TEST_F(RecordHeaderTest, ElapsedAndRemainingTimesFollowThePosition) {
    auto header = QMChattingRecordDetailHeaderView::create();
    header->updateRecordInfo(record(125));
    // A record starts at the beginning.
    EXPECT_EQ(times(header), (Times{"00:00:00", "00:02:05"}));
    EXPECT_FLOAT_EQ(driver().find(QMChattingRecordHeaderIds::progress, header)->value(), 0);

    struct Step {
        const char* what;
        std::function<void(QMChattingRecordDetailHeaderView&)> act;
        float slider;
        Times shown;
    } steps[] = {
        {"half way: 62.5 s rounds up on both sides", [](auto& h) { h.setProgressValue(0.5); }, 0.5f, {"00:01:03", "00:01:03"}},
        {"the start", [](auto& h) { h.setProgressValue(0); }, 0, {"00:00:00", "00:02:05"}},
        {"1.2 goes to the slider and leaves the texts", [](auto& h) { h.setProgressValue(1.2); }, 1, {"00:00:00", "00:02:05"}},
        {"a negative position leaves the texts", [](auto& h) { h.updateRecordProgress(-0.1); }, 1, {"00:00:00", "00:02:05"}},
        {"playing ends: the stop picture and the end", [](auto& h) { h.setPlayButtonStatus(false); }, 1, {"00:02:05", "00:00:00"}},
        {"the play picture leaves the position", [](auto& h) { h.setPlayButtonStatus(true); }, 1, {"00:02:05", "00:00:00"}},
        {"a fifth", [](auto& h) { h.updateRecordProgress(0.2); }, 1, {"00:00:25", "00:01:40"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*header);
        EXPECT_FLOAT_EQ(driver().find(QMChattingRecordHeaderIds::progress, header)->value(), step.slider);
        EXPECT_EQ(times(header), step.shown);
    }
    header->setPlayButtonStatus(false);
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::playButton, header)->imageForState(UIControlStateNormal)->name(), "call_call-history_stop");
    header->setPlayButtonStatus(true);
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::playButton, header)->imageForState(UIControlStateNormal)->name(), "call_call-history_play");

    // Hours run on past two digits' worth of minutes; another record starts at 0 again.
    header->updateRecordInfo(record(3725));
    EXPECT_EQ(times(header), (Times{"00:00:00", "01:02:05"}));
    EXPECT_FLOAT_EQ(driver().find(QMChattingRecordHeaderIds::progress, header)->value(), 0);
    header->setProgressValue(0.5);
    EXPECT_EQ(times(header), (Times{"00:31:03", "00:31:03"}));
    // No record changes nothing.
    header->updateRecordInfo(nullptr);
    EXPECT_EQ(header->recordModel->minutes, 3725);
    EXPECT_EQ(times(header), (Times{"00:31:03", "00:31:03"}));
}

TEST_F(RecordHeaderTest, TheUserStripShowsTheCallAndItsMoney) {
    auto header = QMChattingRecordDetailHeaderView::create();
    struct Case {
        long fundType;
        const char* price;
        const char* text;
        int colour;   // of the label, and of the money after the black first three characters
        bool attributed;
    } cases[] = {
        {1, "12.50", "收入：￥12.50", 0x2EA457, true},
        {0, "5.00", "未接电话", 0xFC504D, false},
        {2, "3.00", "消费：￥3.00", 0xFC504D, true},
        {7, "1.00", "未接电话", 0xFC504D, false},
        {1, "0.80", "收入：￥0.80", 0x2EA457, true},
    };
    // One header shows every case in turn, as a reused header does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        header->updateRecordInfo(record(61, c.fundType, c.price));
        auto consume = driver().find(QMChattingRecordHeaderIds::consume, header);
        EXPECT_EQ(consume->text(), c.text);
        EXPECT_EQ(consume->textColor(), hex(c.colour));
        ASSERT_EQ(consume->attributedText().has_value(), c.attributed);
        if (c.attributed) {
            const auto& money = *consume->attributedText();
            for (unsigned long i = 0; i < 3; ++i) EXPECT_EQ(colourAt(money, i), UIColor::blackColor()) << i;
            for (unsigned long i = 3; i < money.length(); ++i) EXPECT_EQ(colourAt(money, i), hex(c.colour)) << i;
        }
    }
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::name, header)->text(), "Lily老师");
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::duration, header)->text(), "00:01:01");
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::time, header)->text(),
              NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(static_cast<long long>(kStartDate) - 3600));
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::time, header)->text(), "09:00");
}

TEST_F(RecordHeaderTest, TheOwnerHearsThePlayButtonTheSliderTheStripAndThePortrait) {
    FakeApiServer pictures(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(pictures.start());
    auto r = record(125, 1, "12.50");
    r->avatar = HomeTestSupport::servePicture(pictures, "/avatar.png", UIColor::colorWithRed(0.3, 0.6, 0.9, 1), {88, 88});
    auto header = hostedHeader();

    // Nothing set: touches do nothing harmful.
    ASSERT_TRUE(driver().tap(driver().find(QMChattingRecordHeaderIds::playButton, header)));
    ASSERT_TRUE(driver().tap(driver().find(QMChattingRecordHeaderIds::name, header)));

    std::vector<std::shared_ptr<UIButton>> plays;
    std::vector<double> moves;
    int stripTaps = 0;
    std::vector<std::shared_ptr<UIImage>> portraits;
    header->playButtonBlock = [&](const std::shared_ptr<UIButton>& button) { plays.push_back(button); };
    header->progressChangedBlock = [&](double value) { moves.push_back(value); };
    header->iconImageActionBlock = [&] { ++stripTaps; };
    header->iconImageCompletedBlcok = [&](const std::shared_ptr<UIImage>& image) { portraits.push_back(image); };
    header->updateRecordInfo(r);
    ASSERT_TRUE(runUntil([&] { return !portraits.empty(); }));
    EXPECT_EQ(portraits.front()->size().width, 88);

    ASSERT_TRUE(driver().tap(driver().find(QMChattingRecordHeaderIds::playButton, header)));
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays.front(), driver().find(QMChattingRecordHeaderIds::playButton, header));
    ASSERT_TRUE(driver().tap(driver().find(QMChattingRecordHeaderIds::name, header)));
    ASSERT_TRUE(driver().tap(driver().find(QMChattingRecordHeaderIds::avatar, header)));
    EXPECT_EQ(stripTaps, 2);

    // Dragging the thumb to the middle of the track reports each position and shows its times.
    const auto slider = driver().find(QMChattingRecordHeaderIds::progress, header);
    const auto track = slider->bounds();
    const CGPoint from = slider->convertPoint({track.origin.x + 2, track.size.height / 2}, nullptr);
    const CGPoint to = slider->convertPoint({track.size.width / 2, track.size.height / 2}, nullptr);
    driver().dragFrom(from, to);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back(), 0.5, 0.02);
    EXPECT_FLOAT_EQ(float(moves.back()), slider->value());
    const auto elapsed = std::llround(125 * moves.back());
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::played, header)->text(), NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(elapsed));
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::left, header)->text(),
              NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(std::llround(125 - 125 * moves.back())));
    screenshot("call_record_header_income");

    // A portrait that fails to load is not reported.
    portraits.clear();
    auto missing = record(30, 2);
    missing->avatar = pictures.url("/missing.png");
    pictures.fail("/missing.png", 404, "none");
    header->updateRecordInfo(missing);
    ASSERT_TRUE(runUntil([&] { return pictures.count("/missing.png") == 1; }));
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_TRUE(portraits.empty());
    screenshot("call_record_header_expense");
}

TEST_F(RecordHeaderTest, ThePlaybackStripHidesToNothingAndShowsSixtyFiveHigh) {
    auto header = hostedHeader();
    header->updateRecordInfo(record(0, 0));
    EXPECT_EQ(times(header), (Times{"00:00:00", "00:00:00"}));
    EXPECT_FALSE(header->recordAudioHidden());
    EXPECT_DOUBLE_EQ(driver().find(QMChattingRecordHeaderIds::recording, header)->frame().size.height, 65);
    header->setRecordAudioHidden(true);
    header->layoutIfNeeded();
    EXPECT_TRUE(header->recordAudioHidden());
    EXPECT_TRUE(driver().find(QMChattingRecordHeaderIds::recording, header)->isHidden());
    EXPECT_DOUBLE_EQ(header->recordAudioHeightConstrait, 0);
    EXPECT_DOUBLE_EQ(driver().find(QMChattingRecordHeaderIds::recording, header)->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(header->preferredHeight(), 70.5);
    EXPECT_DOUBLE_EQ(driver().find(QMChattingRecordHeaderIds::separator, header)->frame().size.height, 0.5);
    header->setFrame({0, 80, 375, header->preferredHeight()});
    screenshot("call_record_header_missed_without_playback");
    header->setRecordAudioHidden(false);
    header->layoutIfNeeded();
    EXPECT_FALSE(driver().find(QMChattingRecordHeaderIds::recording, header)->isHidden());
    EXPECT_DOUBLE_EQ(driver().find(QMChattingRecordHeaderIds::recording, header)->frame().size.height, 65);
    // The strip's looks.
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::recording, header)->backgroundColor(), hex(0xF8F8F8));
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::played, header)->textColor(), hex(0x888888));
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::progress, header)->thumbImageForState(UIControlStateHighlighted)->name(), "call_call-history_btn_progressbar_dot");
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::avatar, header)->iconStyle(), QMIconImageView::Circle);
    EXPECT_EQ(driver().find(QMChattingRecordHeaderIds::avatar, header)->borderWidth(), 0);
}

}  // namespace record_header_test
