#pragma once
// A photo library with albums made by the test and a picker presented over a plain screen.
#include "tests/support/ui/ScreenTest.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/routes/QMCommonLibRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/picker/QMAlbumTableViewController.h"
#include "src/foundation/picker/QMAsset.h"
#include "src/foundation/picker/QMImageFlowViewController.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/picker/QMImagePickerSeletedData.h"
#include "src/foundation/picker/QMPhotoBrowser.h"
#include "src/foundation/picker/QMSendButton.h"

#include <memory>
#include <string>
#include <vector>

// Records what the picker tells its caller.
class RecordingPickerDelegate : public QMImagePickerControllerDelegate {
public:
    bool answersSend = true, answersCancel = true;
    std::vector<std::vector<std::string>> sends;   // URLs of each send
    std::vector<bool> fullImageFlags;
    int cancels = 0;
    bool dnImagePickerController(QMImagePickerController&, const std::vector<std::shared_ptr<QMAsset>>& images, bool isFullImage) override {
        if (!answersSend) return false;
        std::vector<std::string> urls;
        for (auto& a : images) urls.push_back(a->url);
        sends.push_back(urls);
        fullImageFlags.push_back(isFullImage);
        return true;
    }
    bool dnImagePickerControllerDidCancel(QMImagePickerController&) override {
        if (!answersCancel) return false;
        ++cancels;
        return true;
    }
};

// The video-call library's texts the picker shows, as its table has them.
class CallLibraryTexts final : public QMCommonLibRoutes {
public:
    std::string text(const std::string& key) override {
        if (key == "UnAuthorizedTip") return "请在iPhone的“设置-隐私-照片”选项中，允许%@访问你的照片";
        if (key == "fullImage") return "原图";
        return "";
    }
};

class PickerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PhotoLibraryTestHandle::reset();
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        QMRouter::registerRoutes<QMCommonLibRoutes>(std::make_shared<CallLibraryTexts>());
        QMImagePickerSeletedData::sharedPickerSelectedData()->deallocData();
        root = std::make_shared<UIViewController>();
        show(root);
        delegate = std::make_shared<RecordingPickerDelegate>();
    }

    // `count` photos dated a minute apart, each a different colour.
    std::vector<std::string> addPhotos(const std::string& album, int count, unsigned seed = 1) {
        std::vector<std::string> urls;
        for (int i = 0; i < count; ++i)
            urls.push_back(PhotoLibraryTestHandle::addPhoto(album, 400, 300, 1'700'000'000 + 60.0 * i, seed + unsigned(i)));
        return urls;
    }

    std::shared_ptr<QMImagePickerController> presentPicker(unsigned long filterType = 0) {
        picker = std::make_shared<QMImagePickerController>();
        picker->filterType = filterType;
        picker->imagePickerDelegate = delegate;
        root->presentViewController(picker, false);
        advance(1);
        return picker;
    }
    std::shared_ptr<QMAlbumTableViewController> albumList() const {
        return std::dynamic_pointer_cast<QMAlbumTableViewController>(picker->viewControllers().front());
    }
    // Taps the album at `row` in the list and waits for the grid to show its items.
    std::shared_ptr<QMImageFlowViewController> openAlbum(NSInteger row) {
        auto list = albumList();
        auto table = driver().find(QMAlbumListIds::list, list);
        table->layoutIfNeeded();
        auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        EXPECT_TRUE(cell && driver().tap(cell)) << "album row " << row;
        advance(1);
        auto grid = std::dynamic_pointer_cast<QMImageFlowViewController>(picker->topViewController());
        EXPECT_TRUE(grid);
        if (!grid) return nullptr;
        const std::size_t expected = std::size_t(list->assetsGroups[std::size_t(row)]->numberOfAssets());
        RunLoop::main().runUntil([&] { return grid->assetsArray.size() == expected; });
        advance(1);
        return grid;
    }
    // The back button of the screen in front.
    void goBack() {
        auto back = picker->topViewController()->navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(back && back->customView);
        ASSERT_TRUE(driver().tap(back->customView));
        advance(1);
    }
    // The grid's cell for an item, scrolled into view.
    std::shared_ptr<QMAssetsViewCell> cellAt(const std::shared_ptr<QMImageFlowViewController>& grid, long item) {
        auto cv = driver().find(QMImageFlowIds::grid, grid);
        auto ip = NSIndexPath::indexPathForItem(item, 0);
        cv->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionCenteredVertically, false);
        cv->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMAssetsViewCell>(cv->cellForItemAtIndexPath(ip));
    }
    // Taps an item's check mark (the top right quarter of its cell).
    void tapCheck(const std::shared_ptr<QMImageFlowViewController>& grid, long item) {
        auto cell = cellAt(grid, item);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(driver().find(QMAssetCellIds::checkButton, cell))) << "check mark of item " << item;
        advance(1);
    }
    // Taps an item's picture away from its check mark, which opens the browser on it.
    std::shared_ptr<QMPhotoBrowser> openBrowser(const std::shared_ptr<QMImageFlowViewController>& grid, long item) {
        auto cell = cellAt(grid, item);
        EXPECT_TRUE(cell);
        if (!cell) return nullptr;
        const CGRect b = cell->bounds();
        driver().tapAt(cell->convertPoint({b.size.width / 4, b.size.height * 3 / 4}, nullptr));
        advance(1);
        return std::dynamic_pointer_cast<QMPhotoBrowser>(picker->topViewController());
    }
    // Swipes the browser's pages by one towards the end (or the start).
    void swipePage(const std::shared_ptr<QMPhotoBrowser>& browser, bool forward = true) {
        driver().dragScrollView(driver().find(QMPhotoBrowserIds::pages, browser), {forward ? -200.0 : 200.0, 0});
        advance(1);
    }
    // A part of the picker: its bars, its toolbar or the screen in front.
    template <class V>
    std::shared_ptr<V> onPicker(const UIViewId<V>& id, CallSite where = CallSite::here()) {
        return driver().find(id, picker->view(), where);
    }
    // The send button and its badge of a send bar (the grid's or the browser's).
    template <class V>
    std::shared_ptr<V> sendPart(const UIViewId<QMSendButton>& bar, const UIViewId<V>& part, CallSite where = CallSite::here()) {
        return driver().find(part, onPicker(bar, where), where);
    }
    static std::shared_ptr<UIAlertView> limitAlert() {
        for (auto& a : UIAlertView::visibleAlertViews())
            if (a->title == "提示") return a;
        return nullptr;
    }
    static void closeAlerts() {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
    }
    static int total() { return QMImagePickerSeletedData::sharedPickerSelectedData()->totalCount; }

    std::shared_ptr<UIViewController> root;
    std::shared_ptr<QMImagePickerController> picker;
    std::shared_ptr<RecordingPickerDelegate> delegate;
};
