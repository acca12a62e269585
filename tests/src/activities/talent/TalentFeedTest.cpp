// A talent's card picture: what it shows, a tap closing it, and saving it to the album, said
// saved only when the album took it.
#include "platform/core/Json.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/talent/QMTalentInfoScreens.h"
#include "src/foundation/style/QMLocalization.h"
#include "tests/support/app/ApiTest.h"

namespace {

class TalentFeedTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();
        PhotoLibraryTestHandle::reset();
    }
    std::shared_ptr<QMTalentFeedViewController> open() {
        auto card = present<QMTalentFeedViewController>("", "小明", "8086", "配音达人");
        driver().runUntilIdle();
        return card;
    }
    void save(const std::shared_ptr<QMTalentFeedViewController>& card) {
        driver().longPress(card->contentView);
        driver().runUntilIdle();
        ASSERT_TRUE(card->actionSheetHasShown);
        ASSERT_TRUE(driver().tapText("保存到相册"));
        driver().runUntilIdle();
    }
};

TEST_F(TalentFeedTest, TheCardSaysSavedOnlyWhenTheAlbumTookThePicture) {
    auto card = open();
    EXPECT_EQ(card->nameLabel->text(), "小明");
    EXPECT_EQ(card->tvmIDLabel->text(), "ID：8086");
    EXPECT_EQ(card->titleLabel->text(), "配音达人");
    screenshot("talent_feed_card");
    // A second long press while the sheet is open opens no second sheet.
    driver().longPress(card->contentView);
    driver().runUntilIdle();
    driver().longPress(card->contentView);
    driver().runUntilIdle();
    EXPECT_EQ(driver().findAllOf<UIActionSheet>().size(), 1u);
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_FALSE(card->actionSheetHasShown);

    // Refused by the system: the failure text, never "saved".
    PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusDenied);
    save(card);
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("common_saveImageFailure")) != nullptr; }));
    EXPECT_FALSE(driver().findText(QMLocalization::stringForKey("common_saveImageSuccess")));
    advance(3);
    PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
    save(card);
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("common_saveImageSuccess")) != nullptr; }));
    advance(3);
    // A tap on the card closes it.
    ASSERT_TRUE(driver().tap(card->contentView));
    advance(1);
    expectReleasedAfterPop(card);
}

}  // namespace
