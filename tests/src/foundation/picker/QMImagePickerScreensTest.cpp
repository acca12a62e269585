// The picker's screens one by one: album list, grid, browser, send button and the frame.
#include "PickerTestSupport.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/picker/QMImagePickerStrings.h"
#include "src/foundation/picker/UIViewController+QMImagePicker.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISearchBar.h"

#include <cmath>

namespace {

bool sameColour(const UIColor& a, const UIColor& b) {
    return std::abs(a.red() - b.red()) < 1e-3 && std::abs(a.green() - b.green()) < 1e-3 && std::abs(a.blue() - b.blue()) < 1e-3;
}

// Whether two 0xRRGGBB colours differ by at most `tolerance` in each channel.
bool nearRGB(long a, long b, int tolerance = 3) {
    if (a < 0 || b < 0) return false;
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The colour in the middle of a picture (the test's photos are one colour each).
long middleColour(const std::shared_ptr<UIImage>& picture) {
    return picture ? Screenshots::rgbAt(picture, picture->size().width / 2, picture->size().height / 2) : -1;
}

// A point of a view (in its own coordinates) on the screen.
CGPoint onScreen(const std::shared_ptr<UIView>& view, CGPoint point) { return view->convertPoint(point, nullptr); }

// --- album list -------------------------------------------------------------------------

TEST_F(PickerTest, AlbumListShowsTheCameraRollFirstThenUserAlbumsInLibraryOrder) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 3);
    addPhotos(PhotoLibraryTestHandle::addAlbum("Trip", ALAssetsGroupAlbum), 2);
    PhotoLibraryTestHandle::addAlbum("Empty", ALAssetsGroupAlbum);
    addPhotos(PhotoLibraryTestHandle::addAlbum("Cats", ALAssetsGroupAlbum), 1);
    presentPicker();
    auto list = albumList();
    ASSERT_EQ(list->assetsGroups.size(), 3u);
    EXPECT_EQ(list->assetsGroups[0]->type(), ALAssetsGroupSavedPhotos);
    EXPECT_EQ(list->assetsGroups[1]->name(), "Trip");
    EXPECT_EQ(list->assetsGroups[2]->name(), "Cats");
    EXPECT_EQ(list->title(), "相册");
    // Every listed album has its empty selection entries.
    auto data = QMImagePickerSeletedData::sharedPickerSelectedData();
    EXPECT_EQ(data->selectedImageArray->size(), 3u);
    EXPECT_EQ(data->sendAssetArray->size(), 3u);

    // A row: the name in black, two blanks and the count in grey, and the last item's thumbnail.
    driver().find(QMAlbumListIds::list, list)->layoutIfNeeded();
    auto cell = driver().find(QMAlbumListIds::list, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(cell);
    auto title = *cell->textLabel()->attributedText();
    EXPECT_EQ(title.string(), "Trip  (2)");
    EXPECT_TRUE(sameColour(*title.attributesAtIndex(0).foregroundColor, UIColor::blackColor()));
    EXPECT_TRUE(sameColour(*title.attributesAtIndex(5).foregroundColor, UIColor::grayColor()));
    EXPECT_EQ(cell->accessoryType, UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_TRUE(cell->imageView()->image());
    EXPECT_EQ(driver().find(QMAlbumListIds::list, list)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).size.height, 64);

    // The first row shows in full below the translucent bar: its thumbnail is on screen there.
    EXPECT_FALSE(screenshot("photo-albums.png").empty());
    auto image = snapshot();
    ASSERT_TRUE(image);
    auto first = driver().find(QMAlbumListIds::list, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(first);
    auto thumbnail = first->imageView();
    const CGPoint middle = onScreen(thumbnail, {thumbnail->bounds().size.width / 2, thumbnail->bounds().size.height / 2});
    EXPECT_GT(onScreen(first, {0, 0}).y, 63.5);
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, middle.x, middle.y), middleColour(thumbnail->image())));
}

TEST_F(PickerTest, PhotosOnlyFilterLeavesOutAVideoAlbum) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 1);
    auto clips = PhotoLibraryTestHandle::addAlbum("Clips", ALAssetsGroupAlbum);
    const std::string video = file("clip.mp4");
    PhotoLibraryTestHandle::addVideo(clips, video, 3.0, 1'700'000'000);
    for (unsigned long filter : {0ul, 1ul}) {
        SCOPED_TRACE(filter);
        presentPicker(filter);
        std::vector<std::string> names;
        for (auto& g : albumList()->assetsGroups) names.push_back(g->name());
        const bool listed = std::find(names.begin(), names.end(), "Clips") != names.end();
        EXPECT_EQ(listed, filter == 0);
        picker->dismissViewControllerAnimated(false);
        advance(1);
    }
}

TEST_F(PickerTest, TappingTheThirdRowOpensThatAlbumWithIndexTwo) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 1);
    addPhotos(PhotoLibraryTestHandle::addAlbum("One", ALAssetsGroupAlbum), 1);
    addPhotos(PhotoLibraryTestHandle::addAlbum("Two", ALAssetsGroupAlbum), 2);
    presentPicker();
    auto grid = openAlbum(2);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->seletedIndex, 2);
    EXPECT_EQ(grid->title(), "Two");
}

TEST_F(PickerTest, RefusedPhotoAccessShowsTheNoticeAndCancelStillWorks) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 2);
    PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusDenied);
    presentPicker();
    auto list = albumList();
    EXPECT_TRUE(list->assetsGroups.empty());
    ASSERT_TRUE(driver().find(QMAlbumListIds::list, list)->backgroundView);
    auto notice = driver().findTextContaining("允许Larkwell访问你的照片");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->frame().origin.x, 33);
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(delegate->cancels, 1);
}

// --- grid ------------------------------------------------------------------------------

TEST_F(PickerTest, GridShowsItemsOldestFirstInFourColumnsScrolledToTheBottom) {
    auto urls = addPhotos(PhotoLibraryTestHandle::cameraRoll(), 30);
    presentPicker();
    auto grid = openAlbum(0);
    ASSERT_EQ(grid->assetsArray.size(), 30u);
    EXPECT_EQ(grid->assetsArray.front()->assetURL(), urls.front());
    EXPECT_EQ(grid->assetsArray.back()->assetURL(), urls.back());
    auto cv = driver().find(QMImageFlowIds::grid, grid);
    auto first = cv->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0));
    auto second = cv->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0));
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->frame.size.width, 91.25);
    EXPECT_DOUBLE_EQ(first->frame.size.height, 91.25);
    EXPECT_DOUBLE_EQ(first->frame.origin.x, 2);
    EXPECT_DOUBLE_EQ(first->frame.origin.y, 2);
    EXPECT_DOUBLE_EQ(second->frame.origin.x, 2 + 91.25 + 2);
    // The last row rests at the bottom edge.
    EXPECT_NEAR(cv->contentOffset().y + cv->bounds().size.height - cv->contentInset().bottom, cv->contentSize().height, 0.5);
    EXPECT_GT(cv->contentOffset().y, 0);

    tapCheck(grid, 29);
    tapCheck(grid, 27);
    EXPECT_FALSE(screenshot("photo-grid.png").empty());
    auto image = snapshot();
    ASSERT_TRUE(image);
    // Each cell shows its own photo, and the mark of a chosen one is the green tick.
    for (long item : {26l, 27l, 29l}) {
        SCOPED_TRACE(item);
        auto cell = cellAt(grid, item);
        ASSERT_TRUE(cell);
        const long photo = middleColour(grid->assetsArray[std::size_t(item)]->thumbnail());
        const CGRect b = cell->bounds();
        EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, onScreen(cell, {b.size.width / 4, b.size.height * 3 / 4}).x,
                                               onScreen(cell, {b.size.width / 4, b.size.height * 3 / 4}).y),
                            photo));
        const CGPoint mark = onScreen(driver().find(QMAssetCellIds::checkMark, cell), {12.5, 12.5});
        const long markColour = Screenshots::rgbAt(image, mark.x, mark.y);
        const bool green = ((markColour >> 8) & 0xFF) > 150 && ((markColour >> 16) & 0xFF) < 100;
        EXPECT_EQ(green, item != 26) << std::hex << markColour;
    }
    // The toolbar along the bottom, with the send button's green count of two.
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, 187, 667 - 3), 0xF7F7F7));
    auto badge = sendPart(QMImageFlowIds::sendBar, QMSendButtonIds::badgeCircle);
    ASSERT_FALSE(badge->isHidden());
    const CGPoint badgeMiddle = onScreen(badge, {badge->bounds().size.width / 2, 3});
    EXPECT_GT(badgeMiddle.y, 667 - 44);
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, badgeMiddle.x, badgeMiddle.y), 0x1FB823, 8));
    EXPECT_EQ(sendPart(QMImageFlowIds::sendBar, QMSendButtonIds::badge)->text(), "2");
}

// A few photos, fewer than a screen holds: the grid rests at its top, the whole first row below
// the navigation bar.
TEST_F(PickerTest, GridShorterThanTheScreenRestsAtItsTopBelowTheBar) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 3);
    presentPicker();
    auto grid = openAlbum(0);
    ASSERT_EQ(grid->assetsArray.size(), 3u);
    auto cv = driver().find(QMImageFlowIds::grid, grid);
    EXPECT_EQ(cv->contentInset().top, 64);
    EXPECT_EQ(cv->contentOffset().y, -64);
    auto cell = cellAt(grid, 0);
    ASSERT_TRUE(cell);
    EXPECT_NEAR(onScreen(cell, {0, 0}).y, 64 + 2, 0.5);
}

TEST_F(PickerTest, GridOfAVanishedAlbumStaysEmptyAndUntitled) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 3);
    presentPicker();
    auto grid = std::make_shared<QMImageFlowViewController>("assets-library://group/?id=gone");
    picker->pushViewController(grid, false);
    advance(1);
    EXPECT_TRUE(grid->assetsArray.empty());
    EXPECT_EQ(grid->title(), "");
    // Resting at the top, just below the bar.
    auto cv = driver().find(QMImageFlowIds::grid, grid);
    EXPECT_EQ(cv->contentInset().top, 64);
    EXPECT_EQ(cv->contentOffset().y, -64);
}

TEST_F(PickerTest, StoredPositionsBeyondTheAlbumAreSkipped) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 3);
    presentPicker();
    auto data = QMImagePickerSeletedData::sharedPickerSelectedData();
    (*data->selectedImageArray)[0] = {2, 9};
    auto grid = openAlbum(0);
    ASSERT_EQ(grid->selectedAssetsArray.size(), 1u);
    EXPECT_EQ(grid->selectedAssetsArray[0], grid->assetsArray[2]);
}

TEST_F(PickerTest, CellShowsThePlaceholderForAnItemWithoutThumbnailAndResetsOnReuse) {
    auto cell = QMAssetsViewCell::create({0, 0, 91.25, 91.25});
    cell->fillWithAsset(std::make_shared<ALAsset>(), true);
    ASSERT_TRUE(driver().find(QMAssetCellIds::picture, cell)->image());
    EXPECT_EQ(driver().find(QMAssetCellIds::picture, cell)->image()->name(), "assets_placeholder_picture");
    EXPECT_TRUE(driver().find(QMAssetCellIds::checkButton, cell)->isSelected());
    EXPECT_EQ(driver().find(QMAssetCellIds::checkMark, cell)->image()->name(), "common_btn_checkbox_sel");
    advance(1);   // the mark's bounce ends
    cell->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMAssetCellIds::checkMark, cell)->frame(), (CGRect{63.25, 3, 25, 25}));
    EXPECT_DOUBLE_EQ(driver().find(QMAssetCellIds::checkButton, cell)->frame().size.width, 91.25 / 2);
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->asset);
    EXPECT_FALSE(driver().find(QMAssetCellIds::picture, cell)->image());
    // The mark is not redrawn by the reset.
    EXPECT_EQ(driver().find(QMAssetCellIds::checkMark, cell)->image()->name(), "common_btn_checkbox_sel");
}

// --- browser ---------------------------------------------------------------------------

TEST(QMPhotoBrowserSizeText, KilobytesBelow1025KiBElseMegabytesWithOneDecimal) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "(0K)"}, {1023, "(0K)"}, {2048, "(2K)"}, {1'049'599, "(1024K)"}, {1'049'600, "(1.0M)"}, {3'670'016, "(3.5M)"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(QMPhotoBrowser::sizeText(bytes), text) << bytes;
}

TEST_F(PickerTest, BrowserOpensOnTheGivenPageAndFollowsAPageSwipe) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 12);
    presentPicker();
    auto grid = openAlbum(0);
    auto browser = openBrowser(grid, 4);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "5/12");
    auto pages = driver().find(QMPhotoBrowserIds::pages, browser);
    EXPECT_EQ(pages->frame(), (CGRect{-10, 0, 395, 668}));
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, 395 * 4);

    swipePage(browser, false);
    EXPECT_EQ(browser->title(), "4/12");
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, 395 * 3);
    EXPECT_FALSE(onPicker(QMPhotoBrowserIds::fullImage)->isBusy());
    EXPECT_FALSE(screenshot("photo-browser.png").empty());
    auto image = snapshot();
    ASSERT_TRUE(image);
    // The fourth photo fills the width in the middle, black above and below it.
    auto photo = grid->assetsArray[3]->defaultRepresentation()->fullScreenImage();
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, 187, 333), middleColour(photo)));
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, 187, 120), 0x000000));
    // The toolbar is black, with the send button's text on it.
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, 187, 667 - 3), 0x000000, 40));
    auto send = sendPart(QMPhotoBrowserIds::sendBar, QMSendButtonIds::button);
    EXPECT_TRUE(driver().isVisible(send));
    EXPECT_GT(onScreen(send, {0, 0}).y, 667 - 44);
}

TEST_F(PickerTest, HidingTheControlsSlidesTheToolbarDownAndLeavingShowsThemAgain) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 2);
    presentPicker();
    auto grid = openAlbum(0);
    auto browser = openBrowser(grid, 0);
    ASSERT_TRUE(browser);
    browser->toggleControls();   // nothing on the screen toggles them yet
    advance(1);
    EXPECT_TRUE(browser->areControlsHidden());
    EXPECT_TRUE(browser->prefersStatusBarHidden());
    EXPECT_EQ(browser->toolbar()->frame(), (CGRect{0, 667 - 44 + 20, 375, 44}));
    EXPECT_EQ(picker->navigationBar()->alpha(), 0);
    // With the bar faded out no back button shows, and the pages take a swipe from the edge:
    // the screen is left as the app leaves it.
    picker->popViewControllerAnimated(true);
    advance(1);
    EXPECT_EQ(picker->navigationBar()->alpha(), 1);
}

// --- send button -----------------------------------------------------------------------

TEST_F(PickerTest, SendButtonBadgeWidthColoursAndPop) {
    auto grid = QMSendButton::create(CGRectZero, false);
    auto review = QMSendButton::create(CGRectZero, true);
    EXPECT_EQ(grid->frame().size, (CGSize{58, 26}));
    EXPECT_TRUE(driver().find(QMSendButtonIds::badge, grid)->isHidden());
    EXPECT_TRUE(driver().find(QMSendButtonIds::badgeCircle, grid)->isHidden());
    EXPECT_EQ(driver().find(QMSendButtonIds::badge, grid)->text(), "0");
    EXPECT_TRUE(sameColour(*driver().find(QMSendButtonIds::button, grid)->titleColorForState(UIControlStateNormal), UIColor::lightGrayColor()));
    EXPECT_TRUE(sameColour(*driver().find(QMSendButtonIds::button, review)->titleColorForState(UIControlStateNormal), UIColor_Hex::colorWithHex(0x2BC329)));
    EXPECT_EQ(driver().find(QMSendButtonIds::button, grid)->titleForState(UIControlStateNormal), QMImagePickerLocalizedString("send"));

    QMImagePickerSeletedData::sharedPickerSelectedData()->totalCount = 12;
    grid->setBadgeValue("12");
    const CGFloat labelWidth = driver().find(QMSendButtonIds::badge, grid)->frame().size.width;
    EXPECT_GE(labelWidth, 20);
    EXPECT_DOUBLE_EQ(grid->frame().size.width, labelWidth + 38);
    EXPECT_EQ(driver().find(QMSendButtonIds::badgeCircle, grid)->bounds().size, driver().find(QMSendButtonIds::badge, grid)->frame().size);
    EXPECT_FALSE(driver().find(QMSendButtonIds::badge, grid)->isHidden());
    EXPECT_TRUE(sameColour(*driver().find(QMSendButtonIds::button, grid)->titleColorForState(UIControlStateNormal), UIColor_Hex::colorWithHex(0x2BC329)));

    // Every count set pops the circle, the same one too.
    advance(1);
    for (int round = 0; round < 2; ++round) {
        grid->setBadgeValue("3");
        EXPECT_EQ(driver().find(QMSendButtonIds::badgeCircle, grid)->transform(), CGAffineTransformMakeScale(1.1, 1.1)) << round;
        advance(0.2);
        advance(0.1);
        EXPECT_TRUE(CGAffineTransformIsIdentity(driver().find(QMSendButtonIds::badgeCircle, grid)->transform()));
    }
    QMImagePickerSeletedData::sharedPickerSelectedData()->totalCount = 0;
}

// --- frame -----------------------------------------------------------------------------

TEST(QMAssetEquality, SchemeAndHostIgnoreCaseButQueryCounts) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"assets-library://asset/asset.JPG?id=1&ext=JPG", "ASSETS-LIBRARY://ASSET/asset.JPG?id=1&ext=JPG", true},
        {"assets-library://asset/asset.JPG?id=1&ext=JPG", "assets-library://asset/asset.JPG?id=2&ext=JPG", false},
        {"assets-library://asset/asset.JPG?id=1", "assets-library://asset/ASSET.JPG?id=1", false},
        {"http://h:80/p", "http://h:81/p", false},
    };
    for (const auto& c : cases) {
        auto a = std::make_shared<QMAsset>(c.a);
        auto b = std::make_shared<QMAsset>(c.b);
        EXPECT_EQ(a->isEqual(b), c.equal) << c.a << " vs " << c.b;
    }
    auto a = std::make_shared<QMAsset>("x://y/z");
    EXPECT_TRUE(a->isEqual(a));
    EXPECT_FALSE(a->isEqualToAsset(std::make_shared<Object>()));
}

TEST(QMImagePickerSeletedDataTest, DeallocEndsTheVisitAndTheFilterMapsTypes) {
    auto data = QMImagePickerSeletedData::sharedPickerSelectedData();
    data->addChildArrayWithGroup({nullptr, nullptr});
    data->totalCount = 4;
    data->deallocData();
    EXPECT_EQ(data->totalCount, 0);
    EXPECT_FALSE(data->selectedImageArray);
    EXPECT_FALSE(data->sendAssetArray);
    EXPECT_EQ(QMAssetsFilterFromFilterType(1), ALAssetsFilter::allPhotos);
    EXPECT_EQ(QMAssetsFilterFromFilterType(2), ALAssetsFilter::allVideos);
    EXPECT_EQ(QMAssetsFilterFromFilterType(0), ALAssetsFilter::allAssets);
    EXPECT_EQ(QMAssetsFilterFromFilterType(7), ALAssetsFilter::allAssets);
}

class CountingNavDelegate : public UINavigationControllerDelegate {
public:
    int willShow = 0, didShow = 0;
    bool pushFlagAtDidShow = true;
    std::weak_ptr<QMImagePickerController> picker;
    void navigationControllerWillShowViewController(UINavigationController&, const std::shared_ptr<UIViewController>&, bool) override {
        ++willShow;
    }
    void navigationControllerDidShowViewController(UINavigationController&, const std::shared_ptr<UIViewController>&, bool) override {
        ++didShow;
        if (auto p = picker.lock()) pushFlagAtDidShow = p->isDuringPushAnimation;
    }
};

TEST_F(PickerTest, NavigationDelegateIsKeptAsideAndHearsWhatThePickerPassesOn) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 1);
    picker = std::make_shared<QMImagePickerController>();
    picker->setDelegate(picker);
    EXPECT_TRUE(picker->navDelegate.expired());

    auto other = std::make_shared<CountingNavDelegate>();
    other->picker = picker;
    picker->setDelegate(other);
    EXPECT_EQ(picker->navDelegate.lock(), other);
    EXPECT_EQ(picker->UINavigationController::delegate.lock().get(), static_cast<UINavigationControllerDelegate*>(picker.get()));
    picker->imagePickerDelegate = delegate;
    root->presentViewController(picker, false);
    advance(1);
    openAlbum(0);
    EXPECT_GE(other->willShow, 1);
    EXPECT_GE(other->didShow, 1);
    // The picker's own bookkeeping runs before the call is passed on.
    EXPECT_FALSE(other->pushFlagAtDidShow);
}

TEST_F(PickerTest, BackSwipeWaitsForAPushedScreenAndForThePushToEnd) {
    addPhotos(PhotoLibraryTestHandle::cameraRoll(), 1);
    presentPicker();
    auto& swipe = *picker->interactivePopGestureRecognizer();
    EXPECT_FALSE(picker->gestureRecognizerShouldBegin(swipe));   // only the album list
    auto list = albumList();
    ASSERT_TRUE(driver().tap(driver().find(QMAlbumListIds::list, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))));
    EXPECT_TRUE(picker->isDuringPushAnimation);
    EXPECT_FALSE(picker->gestureRecognizerShouldBegin(swipe));   // the push is still running
    advance(1);
    EXPECT_FALSE(picker->isDuringPushAnimation);
    EXPECT_TRUE(picker->gestureRecognizerShouldBegin(swipe));
    UITapGestureRecognizer other;
    EXPECT_TRUE(picker->gestureRecognizerShouldBegin(other));
}

TEST_F(PickerTest, BarButtonAtAnUnknownPositionSetsNoItem) {
    auto vc = std::make_shared<UIViewController>();
    int taps = 0;
    auto button = UIViewController_QMImagePicker::createQMBarButtonItemAtPosition(*vc, 2, "x", TargetAction::block([&] { ++taps; }));
    ASSERT_TRUE(button);
    EXPECT_FALSE(vc->navigationItem()->leftBarButtonItem());
    EXPECT_FALSE(vc->navigationItem()->rightBarButtonItem());
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
    auto left = UIViewController_QMImagePicker::createQMBarButtonItemAtPosition(*vc, 0, nullptr, nullptr, TargetAction());
    EXPECT_EQ(left->frame().size, (CGSize{44, 44}));
    EXPECT_EQ(left->imageEdgeInsets(), (UIEdgeInsets{0, -20, 0, 20}));
    EXPECT_EQ(vc->navigationItem()->leftBarButtonItem()->customView, left);
}

TEST(QMImagePickerStringsTest, MissingKeyShowsTheKeyItself) {
    EXPECT_EQ(QMImagePickerLocalizedString("cancel"), "取消");
    EXPECT_EQ(QMImagePickerLocalizedString("noSuchKey"), "noSuchKey");
}

}  // namespace
