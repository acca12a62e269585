// The photo viewer and its zoomable and fading image views.
#include "tests/support/ui/ScreenTest.h"
#include "platform/core/Json.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/foundation/web/QMTransitonAnimationImageView.h"
#include "src/foundation/web/QMUIImageScrollView.h"

#include <cmath>

namespace {

class PhotosViewerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PhotoLibraryTestHandle::reset();
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        QMLocalization::loadLanguageFiles();
    }
    // `count` photos kept as local PNG files of different colours.
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos(int count) {
        std::vector<std::shared_ptr<QMPhotosViewerModel>> list;
        for (int i = 0; i < count; ++i) {
            auto image = UIImage_Color::imageWithColor(UIColor::colorWithHue(i / double(count), 0.7, 0.8, 1), {300, 200});
            auto photo = file("photo" + std::to_string(i) + ".png");
            EXPECT_TRUE(ViewRenderer::writePNG(image, photo));
            auto model = std::make_shared<QMPhotosViewerModel>();
            model->icon = photo;
            list.push_back(model);
        }
        return list;
    }
    // The viewer pushed over a plain screen in a navigation controller.
    std::shared_ptr<QMPhotosViewerViewController> pushViewer(std::shared_ptr<QMPhotosViewerViewController> viewer) {
        auto first = std::make_shared<UIViewController>();
        nav = UINavigationController::create(first);
        show(nav);
        nav->pushViewController(viewer, false);
        advance(1);
        window->layoutIfNeeded();
        return viewer;
    }
    // Swipes the pages one at a time, as a finger does, until `page` shows.
    void swipeToPage(const std::shared_ptr<QMPhotosViewerViewController>& viewer, NSInteger page) {
        for (int swipes = 0; swipes < 12 && NSInteger(viewer->currentIndex) != page; ++swipes) {
            driver().dragScrollView(driver().find(QMPhotosViewerIds::pages, viewer), {NSInteger(viewer->currentIndex) < page ? -200.0 : 200.0, 0});
            advance(1);
        }
        EXPECT_EQ(NSInteger(viewer->currentIndex), page);
        EXPECT_DOUBLE_EQ(driver().find(QMPhotosViewerIds::pages, viewer)->contentOffset().x, 375.0 * CGFloat(page));
    }
    // The colour of photo `i` of `count`, as photos() makes it, as 0xRRGGBB.
    static long photoColour(int i, int count) {
        const UIColor c = UIColor::colorWithHue(i / double(count), 0.7, 0.8, 1);
        return (long(std::lround(c.red() * 255)) << 16) | (long(std::lround(c.green() * 255)) << 8) | long(std::lround(c.blue() * 255));
    }
    static bool nearRGB(long a, long b) {
        for (int shift : {16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
        return a >= 0 && b >= 0;
    }
    // The action sheet on screen, in whichever window shows it.
    std::shared_ptr<UIActionSheet> visibleSheet() { return driver().findOf<UIActionSheet>(); }
    std::shared_ptr<UINavigationController> nav;
};

TEST_F(PhotosViewerTest, PageTextFollowsThePagesWithItsTrailingSpace) {
    auto viewer = pushViewer(std::make_shared<QMPhotosViewerViewController>(photos(10), 3));
    EXPECT_EQ(driver().find(QMPhotosViewerIds::pageNumber, viewer)->text(), "4/10 ");
    EXPECT_FALSE(driver().find(QMPhotosViewerIds::pageNumber, viewer)->isHidden());
    EXPECT_DOUBLE_EQ(driver().find(QMPhotosViewerIds::pages, viewer)->contentOffset().x, 375 * 3);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(driver().find(QMPhotosViewerIds::pageNumberShadow, viewer)->frame(), (CGRect{160.5, 667 - 12.5 - 33.5, 54, 33.5}));
    EXPECT_FALSE(screenshot("photo-viewer").empty());
    // The fourth photo in the middle of the screen, on black.
    auto image = snapshot();
    ASSERT_TRUE(image);
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, 187, 333), photoColour(3, 10))) << std::hex << Screenshots::rgbAt(image, 187, 333);
    EXPECT_EQ(Screenshots::rgbAt(image, 187, 100), 0x000000);

    swipeToPage(viewer, 9);
    image = snapshot();
    EXPECT_TRUE(nearRGB(Screenshots::rgbAt(image, 187, 333), photoColour(9, 10)));
    EXPECT_EQ(viewer->currentIndex, 9u);
    EXPECT_EQ(driver().find(QMPhotosViewerIds::pageNumber, viewer)->text(), "10/10 ");
    // The swipe back works on the first photo only.
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
    swipeToPage(viewer, 0);
    EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(PhotosViewerTest, OnePhotoShowsNoPageNumberAndAHiddenNumberStaysHidden) {
    auto single = pushViewer(std::make_shared<QMPhotosViewerViewController>(photos(1), 0));
    EXPECT_TRUE(driver().find(QMPhotosViewerIds::pageNumber, single)->isHidden());
    EXPECT_TRUE(driver().find(QMPhotosViewerIds::pageNumberShadow, single)->isHidden());
    EXPECT_EQ(driver().find(QMPhotosViewerIds::pageNumber, single)->text(), "");

    auto hidden = std::make_shared<QMPhotosViewerViewController>(photos(3), 0);
    hidden->setPageNumberHidden(true);
    nav->pushViewController(hidden, false);
    advance(1);
    EXPECT_TRUE(driver().find(QMPhotosViewerIds::pageNumber, hidden)->isHidden());
    EXPECT_TRUE(driver().find(QMPhotosViewerIds::pageNumberShadow, hidden)->isHidden());
    swipeToPage(hidden, 2);
    EXPECT_EQ(hidden->currentIndex, 2u);
    EXPECT_EQ(driver().find(QMPhotosViewerIds::pageNumber, hidden)->text(), "1/3 ");   // not updated while hidden
    EXPECT_TRUE(driver().find(QMPhotosViewerIds::pageNumber, hidden)->isHidden());
}

TEST_F(PhotosViewerTest, StartIndexBeyondThePhotosOpensTheFirst) {
    EXPECT_EQ(QMPhotosViewerViewController(photos(4), 4).currentIndex, 0u);
    EXPECT_EQ(QMPhotosViewerViewController(photos(4), 3).currentIndex, 3u);
    auto empty = pushViewer(std::make_shared<QMPhotosViewerViewController>(std::vector<std::shared_ptr<QMPhotosViewerModel>>{}, 2));
    EXPECT_EQ(driver().find(QMPhotosViewerIds::pages, empty)->numberOfItemsInSection(0), 0);
}

TEST_F(PhotosViewerTest, ATapLeavesAPushedViewerByPopAndAPresentedOneByDismissal) {
    auto pushed = pushViewer(std::make_shared<QMPhotosViewerViewController>(photos(2), 0));
    driver().tapAt({187, 333});
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(nav->isNavigationBarHidden());

    auto presented = std::make_shared<QMPhotosViewerViewController>(photos(2), 1);
    nav->presentViewController(presented, false);
    advance(1);
    presented->setControlHidden(true);
    advance(1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PhotosViewerTest, LongPressOffersSavingAndSaveReportsTheResult) {
    auto viewer = pushViewer(std::make_shared<QMPhotosViewerViewController>(photos(2), 0));
    driver().longPressAt({187, 333}, 1.0);
    advance(0.1);
    auto sheet = visibleSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "保存图片");
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex), "取消");
    ASSERT_TRUE(viewer->currentImage);
    sheet->dismissWithClickedButtonIndex(0, false);
    advance(0.5);
    EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 1);
    auto hud = ProgressHUD::HUDForView(viewer->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->detailsLabelText(), "已保存到相册");
    advance(3);
    EXPECT_FALSE(ProgressHUD::HUDForView(viewer->view()));
}

TEST_F(PhotosViewerTest, AlbumSheetInEnglishKeepsItsChineseActionsAndSetsThePhoto) {
    auto viewer = std::make_shared<QMPhotosViewerViewController>(photos(2), 0);
    viewer->isEnglish = true;
    viewer->showSetPhotoLongPress = true;
    std::vector<bool> asAvatar;
    viewer->setPhotoBlock = [&](std::shared_ptr<UIImage> image, bool avatar) {
        EXPECT_TRUE(image);
        asAvatar.push_back(avatar);
    };
    pushViewer(viewer);
    for (NSInteger button : {0, 1}) {
        driver().longPressAt({187, 333}, 1.0);
        auto sheet = visibleSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->tag, 1010);
        EXPECT_EQ(sheet->buttonTitleAtIndex(0), "设置为头像");
        EXPECT_EQ(sheet->buttonTitleAtIndex(1), "设置为背景");
        EXPECT_EQ(sheet->buttonTitleAtIndex(2), "保存图片");
        EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex), "Cancel");
        sheet->dismissWithClickedButtonIndex(button, false);
        advance(0.5);
    }
    EXPECT_EQ(asAvatar, (std::vector<bool>{true, false}));
    driver().longPressAt({187, 333}, 1.0);
    visibleSheet()->dismissWithClickedButtonIndex(2, false);
    advance(0.5);
    EXPECT_EQ(ProgressHUD::HUDForView(viewer->view())->detailsLabelText(), "Saved to album.");
}

TEST_F(PhotosViewerTest, FailedDownloadKeepsTheDefaultPictureForSaving) {
    auto model = std::make_shared<QMPhotosViewerModel>();
    model->icon = "http://127.0.0.1:9/missing.png";
    auto viewer = pushViewer(std::make_shared<QMPhotosViewerViewController>(std::vector{model}, 0));
    auto cell = std::dynamic_pointer_cast<QMPhotosViewerCollectionViewCell>(
        driver().find(QMPhotosViewerIds::pages, viewer)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(cell);
    RunLoop::main().runUntil([&] { return bool(cell->blurSourceImage); });
    ASSERT_TRUE(cell->blurSourceImage);
    EXPECT_EQ(cell->blurSourceImage->name(), "common_default_image");
}

TEST_F(PhotosViewerTest, ModelReadsItsJSONKeys) {
    auto viewer = QMPhotosViewerViewController::createWithEntryParams(
        Json::parse(R"({"images":[{"url":"http://x/a.png","desc":"d","isavatar":"1"},{"url":"b.png"}]})"));
    ASSERT_EQ(viewer->photosArray.size(), 2u);
    EXPECT_EQ(viewer->photosArray[0]->icon, "http://x/a.png");
    EXPECT_EQ(viewer->photosArray[0]->desc, "d");
    EXPECT_EQ(viewer->photosArray[0]->isavatar, "1");
    EXPECT_EQ(viewer->photosArray[1]->icon, "b.png");
}

TEST_F(PhotosViewerTest, PageParametersWithoutUsablePhotosOpenAnEmptyViewer) {
    // What a page may send: the member missing, null, of another kind, or a list that does not fit.
    for (const char* params : {R"({})", R"({"images":null})", R"({"images":"a.png"})", R"({"images":{"url":"a"}})",
                               R"({"images":[{"url":"a"},2]})", R"([])", R"("images")", R"(null)"}) {
        auto viewer = QMPhotosViewerViewController::createWithEntryParams(Json::parse(params));
        ASSERT_TRUE(viewer) << params;
        EXPECT_TRUE(viewer->photosArray.empty()) << params;
    }
}

// --- zoomable image view ---------------------------------------------------------------

class ImageScrollViewTest : public ScreenTest {
protected:
    std::shared_ptr<QMUIImageScrollView> scrollWith(CGSize pictureSize, double maxImageZoom) {
        auto vc = std::make_shared<UIViewController>();
        show(vc);
        auto view = QMUIImageScrollView::create({0, 0, 375, 667});
        vc->view()->addSubview(view);
        view->setMaxImageZoomScale(maxImageZoom);
        view->setImageWithURL("", UIImage_Color::imageWithColor(UIColor::redColor(), pictureSize), {});
        advance(0.1);
        return view;
    }
};

TEST_F(ImageScrollViewTest, SmallPictureShowsAtItsSizeCentredAndZoomsToTheImageLimit) {
    auto view = scrollWith({200, 100}, 2);
    EXPECT_EQ(driver().find(QMImageScrollIds::picture, view)->frame(), (CGRect{87.5, 283.5, 200, 100}));
    EXPECT_EQ(view->maximumZoomScale, 2);
}

TEST_F(ImageScrollViewTest, LargePictureIsFittedAndItsLimitGrowsWithTheShrink) {
    auto view = scrollWith({3000, 2000}, 2);
    EXPECT_EQ(driver().find(QMImageScrollIds::picture, view)->frame().size, (CGSize{375, 250}));
    EXPECT_DOUBLE_EQ(view->maxViewZoomScale, 16);
    EXPECT_DOUBLE_EQ(view->maximumZoomScale, 16);
    EXPECT_EQ(view->zoomRectForScale(2, {100, 100}), (CGRect{100 - 93.75, 100 - 166.75, 187.5, 333.5}));
}

TEST_F(ImageScrollViewTest, DoubleTapZoomsInAndBackButNotAnUnshrunkPictureAtLimitOne) {
    auto still = scrollWith({200, 100}, 1);
    still->handleDoubleTap(nullptr);
    EXPECT_EQ(still->status(), 0u);

    auto view = scrollWith({3000, 2000}, 2);
    int singles = 0;
    view->singleTapBlock = [&] { ++singles; };
    driver().tapAt({187, 333});
    driver().tapAt({187, 333});
    advance(1);
    EXPECT_EQ(view->status(), 1u);
    EXPECT_GT(view->zoomScale(), 1);
    EXPECT_EQ(singles, 0);
    view->handleDoubleTap(nullptr);
    advance(1);
    EXPECT_EQ(view->status(), 0u);
    EXPECT_EQ(view->zoomScale(), 1);
}

TEST_F(ImageScrollViewTest, SingleTapIsReportedAfterTheDoubleTapIntervalUnlessSwitchedOff) {
    auto view = scrollWith({200, 100}, 2);
    int singles = 0;
    view->singleTapBlock = [&] { ++singles; };
    driver().tapAt({187, 333});
    EXPECT_EQ(singles, 0);
    advance(1);
    EXPECT_EQ(singles, 1);
    view->setSingleTapEanble(false);
    driver().tapAt({100, 100});
    advance(1);
    EXPECT_EQ(singles, 1);
}

TEST_F(ImageScrollViewTest, PinchEndDecidesTheStatusAndAZoomedPictureKeepsItsPlace) {
    auto view = scrollWith({3000, 2000}, 2);
    view->scrollViewDidEndZooming(*view, driver().find(QMImageScrollIds::picture, view), 1.0);
    EXPECT_EQ(view->status(), 0u);
    view->setZoomScale(1.5);
    view->scrollViewDidEndZooming(*view, driver().find(QMImageScrollIds::picture, view), 1.5);
    EXPECT_EQ(view->status(), 1u);
    const CGRect zoomed = driver().find(QMImageScrollIds::picture, view)->frame();
    view->setFrame({0, 0, 300, 600});
    EXPECT_EQ(driver().find(QMImageScrollIds::picture, view)->frame(), zoomed);
}

TEST_F(ImageScrollViewTest, FadingImageViewFadesEachNewImageOnlyWhenAsked) {
    auto view = std::make_shared<QMTransitonAnimationImageView>(CGRect{0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(view->animationDuration, 0.6);
    auto image = UIImage_Color::imageWithColor(UIColor::blueColor(), {10, 10});
    view->setImage(image);
    EXPECT_TRUE(view->layer().animationKeys().empty());
    view->transitonAnimation = true;
    view->setImage(image);
    view->setImage(image);
    EXPECT_EQ(view->layer().animationKeys().size(), 2u);
}

}  // namespace
