// The picker's selection across albums: the limit of six from the grid and from the browser,
// what is kept when an album is left, and what a send hands the caller.
#include "PickerTestSupport.h"

namespace {

class PickerSelectionTest : public PickerTest {
protected:
    // Camera roll with 8 photos, user album "A" with 8, user album "B" with 8. The list shows
    // the camera roll first, then A and B.
    void SetUp() override {
        PickerTest::SetUp();
        roll = addPhotos(PhotoLibraryTestHandle::cameraRoll(), 8, 10);
        albumA = PhotoLibraryTestHandle::addAlbum("A", ALAssetsGroupAlbum);
        albumB = PhotoLibraryTestHandle::addAlbum("B", ALAssetsGroupAlbum);
        a = addPhotos(albumA, 8, 100);
        b = addPhotos(albumB, 8, 200);
        presentPicker();
    }
    std::string albumA, albumB;
    std::vector<std::string> roll, a, b;
};

TEST_F(PickerSelectionTest, GridAllowsSixSelectionsInAllAlbumsTogether) {
    auto gridA = openAlbum(1);
    for (long i : {0, 1, 2, 3, 4}) tapCheck(gridA, i);
    EXPECT_EQ(total(), 5);
    goBack();

    auto gridB = openAlbum(2);
    tapCheck(gridB, 0);
    EXPECT_EQ(total(), 6);
    EXPECT_TRUE(cellAt(gridB, 0)->isSelected());
    EXPECT_EQ(limitAlert(), nullptr);

    tapCheck(gridB, 1);
    EXPECT_EQ(total(), 6);
    EXPECT_FALSE(cellAt(gridB, 1)->isSelected());
    auto alert = limitAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "你最多只能选择6张照片");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "我知道了");
    closeAlerts();
    EXPECT_EQ(gridB->selectedAssetsArray.size(), 1u);
}

TEST_F(PickerSelectionTest, BrowserLimitCountsOnlyTheAlbumOnScreen) {
    // Six in album A: one more from A's browser is refused.
    auto gridA = openAlbum(1);
    for (long i = 0; i < 6; ++i) tapCheck(gridA, i);
    auto browser = openBrowser(gridA, 6);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(driver().tap(onPicker(QMPhotoBrowserIds::checkButton)));
    advance(1);
    EXPECT_TRUE(limitAlert());
    EXPECT_FALSE(onPicker(QMPhotoBrowserIds::checkButton)->isSelected());
    EXPECT_EQ(total(), 6);
    closeAlerts();
}

TEST_F(PickerSelectionTest, BrowserOfAnotherAlbumSelectsSixMoreBeyondTheGridLimit) {
    auto gridA = openAlbum(1);
    for (long i : {0, 1, 2}) tapCheck(gridA, i);
    goBack();

    auto gridB = openAlbum(2);
    auto browser = openBrowser(gridB, 0);
    ASSERT_TRUE(browser);
    for (long page = 0; page < 6; ++page) {
        if (page > 0) swipePage(browser);
        EXPECT_EQ(browser->currentIndex, page);
        EXPECT_TRUE(driver().tap(onPicker(QMPhotoBrowserIds::checkButton)));
        advance(1);
        EXPECT_TRUE(onPicker(QMPhotoBrowserIds::checkButton)->isSelected()) << "page " << page;
    }
    EXPECT_EQ(total(), 9);
    EXPECT_EQ(limitAlert(), nullptr);
    EXPECT_EQ(browser->title(), "6/8");
    // The seventh of this album is refused.
    swipePage(browser);
    EXPECT_TRUE(driver().tap(onPicker(QMPhotoBrowserIds::checkButton)));
    advance(1);
    EXPECT_TRUE(limitAlert());
    EXPECT_EQ(total(), 9);
    closeAlerts();
}

TEST_F(PickerSelectionTest, LeavingAnAlbumKeepsItsPositionsForTheNextVisit) {
    auto grid = openAlbum(1);
    tapCheck(grid, 3);
    tapCheck(grid, 5);
    goBack();
    EXPECT_EQ((*QMImagePickerSeletedData::sharedPickerSelectedData()->selectedImageArray)[1], (std::vector<long>{3, 5}));

    grid = openAlbum(1);
    EXPECT_TRUE(cellAt(grid, 3)->isSelected());
    EXPECT_TRUE(cellAt(grid, 5)->isSelected());
    tapCheck(grid, 5);
    goBack();

    grid = openAlbum(1);
    EXPECT_EQ(grid->childSeletedArray, (std::vector<long>{3}));
    EXPECT_TRUE(cellAt(grid, 3)->isSelected());
    EXPECT_FALSE(cellAt(grid, 5)->isSelected());
    EXPECT_EQ(total(), 1);
}

TEST_F(PickerSelectionTest, BackSwipeStoresTheSelectionAsTheBackButtonDoes) {
    auto grid = openAlbum(2);
    tapCheck(grid, 7);
    tapCheck(grid, 2);
    // A finger from the left edge, at the bar's height, across most of the screen.
    EXPECT_TRUE(picker->gestureRecognizerShouldBegin(*picker->interactivePopGestureRecognizer()));
    driver().dragFrom({2, 40}, {340, 40}, 0.3, 10);
    advance(1);
    ASSERT_EQ(picker->viewControllers().size(), 1u);
    auto data = QMImagePickerSeletedData::sharedPickerSelectedData();
    EXPECT_EQ((*data->selectedImageArray)[2], (std::vector<long>{7, 2}));
    ASSERT_EQ((*data->sendAssetArray)[2].size(), 2u);
    EXPECT_EQ((*data->sendAssetArray)[2][0]->url, b[7]);
}

TEST_F(PickerSelectionTest, SendHandsTheSelectionsOfAllAlbumsInAlbumOrderAndDismisses) {
    auto gridA = openAlbum(1);
    tapCheck(gridA, 4);
    tapCheck(gridA, 1);
    goBack();
    auto gridB = openAlbum(2);
    tapCheck(gridB, 6);
    ASSERT_TRUE(driver().tap(sendPart(QMImageFlowIds::sendBar, QMSendButtonIds::button)));
    advance(1);

    ASSERT_EQ(delegate->sends.size(), 1u);
    EXPECT_EQ(delegate->sends[0], (std::vector<std::string>{a[4], a[1], b[6]}));
    EXPECT_FALSE(delegate->fullImageFlags[0]);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The visit's selection ended with the picker.
    EXPECT_EQ(total(), 0);
    EXPECT_FALSE(QMImagePickerSeletedData::sharedPickerSelectedData()->selectedImageArray);
}

TEST_F(PickerSelectionTest, SendButtonWithNothingSelectedDoesNothing) {
    auto grid = openAlbum(0);
    driver().tap(sendPart(QMImageFlowIds::sendBar, QMSendButtonIds::button));   // a disabled button may not even take the touch
    advance(1);
    EXPECT_TRUE(delegate->sends.empty());
    EXPECT_EQ(root->presentedViewController(), picker);
}

TEST_F(PickerSelectionTest, BrowserSendFromAnAlbumWithoutSelectionSendsThePhotoOnScreen) {
    auto grid = openAlbum(2);
    auto browser = openBrowser(grid, 3);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "4/8");
    EXPECT_TRUE(driver().tap(sendPart(QMPhotoBrowserIds::sendBar, QMSendButtonIds::button)));
    advance(1);
    ASSERT_EQ(delegate->sends.size(), 1u);
    EXPECT_EQ(delegate->sends[0], (std::vector<std::string>{b[3]}));
}

TEST_F(PickerSelectionTest, FullImageToggleSelectsThePhotoOnScreenAndTravelsWithTheSend) {
    auto grid = openAlbum(1);
    auto browser = openBrowser(grid, 2);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(driver().tap(driver().find(QMFullImageButtonIds::button, onPicker(QMPhotoBrowserIds::fullImage))));
    advance(1);
    EXPECT_TRUE(browser->isFullImage());
    EXPECT_TRUE(grid->isFullImage);
    EXPECT_TRUE(onPicker(QMPhotoBrowserIds::checkButton)->isSelected());
    EXPECT_EQ(total(), 1);
    EXPECT_FALSE(onPicker(QMPhotoBrowserIds::fullImage)->text().empty());

    // Off again: the selection stays.
    EXPECT_TRUE(driver().tap(driver().find(QMFullImageButtonIds::button, onPicker(QMPhotoBrowserIds::fullImage))));
    EXPECT_EQ(total(), 1);
    EXPECT_TRUE(driver().tap(driver().find(QMFullImageButtonIds::button, onPicker(QMPhotoBrowserIds::fullImage))));
    EXPECT_EQ(total(), 1);   // already selected: not counted twice
    ASSERT_TRUE(driver().tap(sendPart(QMPhotoBrowserIds::sendBar, QMSendButtonIds::button)));
    advance(1);
    ASSERT_EQ(delegate->sends.size(), 1u);
    EXPECT_EQ(delegate->sends[0], (std::vector<std::string>{a[2]}));
    EXPECT_TRUE(delegate->fullImageFlags[0]);
}

TEST_F(PickerSelectionTest, PreviewIsEnabledFromTheFirstSelectionUntilTheTotalDropsToZero) {
    auto grid = openAlbum(1);
    ASSERT_TRUE(grid->previewItem());
    EXPECT_FALSE(grid->previewItem()->enabled);
    tapCheck(grid, 0);
    EXPECT_TRUE(grid->previewItem()->enabled);
    tapCheck(grid, 0);
    EXPECT_FALSE(grid->previewItem()->enabled);
    EXPECT_EQ(total(), 0);
}

TEST_F(PickerSelectionTest, CancelInformsTheDelegateWhichDismisses) {
    openAlbum(0);
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(delegate->cancels, 1);
    // The picker does not dismiss itself on cancel.
    EXPECT_EQ(root->presentedViewController(), picker);
    delegate->answersCancel = false;
    goBack();
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_EQ(root->presentedViewController(), picker);
}

}  // namespace
