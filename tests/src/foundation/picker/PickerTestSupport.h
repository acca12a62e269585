#pragma once
// A photo library with albums made by the test and a picker presented over a plain screen.
#include "tests/support/ui/ScreenTest.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/screens/QMAppRoutes.h"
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

class PickerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PhotoLibraryTestHandle::reset();
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        // The video-call library's texts the picker shows, as its table has them.
        QMAppRoutes::shared().videoTalkText = [](const std::string& key) -> std::string {
            if (key == "UnAuthorizedTip") return "请在iPhone的“设置-隐私-照片”选项中，允许%@访问你的照片";
            if (key == "fullImage") return "原图";
            return "";
        };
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
    // Opens the album at `row` as a tap on its row does, and waits for its items. The row is
    // selected through the table's delegate: the album list's table has no top inset under
    // the translucent bar yet, so its first row lies under the bar where no touch reaches it.
    std::shared_ptr<QMImageFlowViewController> openAlbum(NSInteger row) {
        auto list = albumList();
        list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(row, 0));
        advance(1);
        auto grid = std::dynamic_pointer_cast<QMImageFlowViewController>(picker->topViewController());
        EXPECT_TRUE(grid);
        if (!grid) return nullptr;
        const std::size_t expected = std::size_t(list->assetsGroups[std::size_t(row)]->numberOfAssets());
        RunLoop::main().runUntil([&] { return grid->assetsArray.size() == expected; });
        advance(1);
        return grid;
    }
    void goBack() {
        picker->popViewControllerAnimated(true);
        advance(1);
    }
    // The grid's cell for an item, as the grid shows it.
    std::shared_ptr<QMAssetsViewCell> cellAt(const std::shared_ptr<QMImageFlowViewController>& grid, long item) {
        auto cv = grid->imageFlowCollectionView();
        auto ip = NSIndexPath::indexPathForItem(item, 0);
        cv->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionCenteredVertically, false);
        cv->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMAssetsViewCell>(cv->cellForItemAtIndexPath(ip));
    }
    // Taps an item's check mark. The mark is sent its touch-up directly: its height follows
    // its width through a chained constraint the platform's layout leaves at 0, so no touch
    // lands on it yet.
    void tapCheck(const std::shared_ptr<QMImageFlowViewController>& grid, long item) {
        auto cell = cellAt(grid, item);
        ASSERT_TRUE(cell);
        cell->checkButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        advance(1);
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
