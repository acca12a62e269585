#include "src/lessons/QMCoursewarePPTViewController.h"

#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/lessons/cards/QMMCCacheManager.h"
#include "src/lessons/cards/QMMCDownloadFileManager.h"

QMCoursewarePPTCell::QMCoursewarePPTCell(CGRect frame) : UICollectionViewCell(frame) {
    iconView = std::make_shared<UIImageView>(bounds());
    contentView()->addSubview(iconView);
}

void QMCoursewarePPTCell::setPhoto(const std::shared_ptr<UIImage>& image) {
    photo = image;
    iconView->setImage(image);
}

void QMCoursewarePPTCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    iconView->setFrame(contentView()->bounds());
}

void QMCoursewarePPTViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupNavigationbar();
    setupCollectionView();
    setupData();
}

void QMCoursewarePPTViewController::setupNavigationbar() { setTitle("课件"); }

void QMCoursewarePPTViewController::setupCollectionView() {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    const CGFloat side = (UIScreen::mainScreen()->bounds().size.width - 5) * 0.25;
    layout->itemSize = {side, side};
    layout->sectionInset = {1, 1, 1, 1};
    layout->minimumInteritemSpacing = 1;
    layout->minimumLineSpacing = 1;
    auto grid = std::make_shared<UICollectionView>(view()->bounds(), layout);
    grid->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    grid->setBackgroundColor(UIColor::whiteColor());
    markView(*grid, QMLessonSlidesIds::grid);
    grid->registerClass<QMCoursewarePPTCell>("QMCoursewarePPTCell");
    grid->setDataSource(self<QMCoursewarePPTViewController>());
    grid->setDelegate(self<QMCoursewarePPTViewController>());
    view()->addSubview(grid);
    collectionView = grid;
}

void QMCoursewarePPTViewController::setupData() {
    startProgressHUDWithText("下载课件...");
    auto manager = QMMCDownloadFileManager::initWithDownloadPath();
    manager->downloadRecordFile(downloadPath);
    manager->fractionCompleted = guarded(this, [](QMCoursewarePPTViewController& s, double fraction) {
        Log::debug("slides download %f", fraction);
        s.stopProgressHUD();
    });
    manager->success = guarded(this, [](QMCoursewarePPTViewController& s, const std::string& path) { s.showArchive(path); });
    manager->failureError = guarded(this, [](QMCoursewarePPTViewController& s) {
        s.stopProgressHUD();
        s.showHUDHintWithText("课件下载失败,请重新尝试!");
    });
}

void QMCoursewarePPTViewController::showArchive(const std::string& path) {
    QMMCUnzipResult result = QMMCCacheManager::zipArchive(path);
    stopProgressHUD();
    if (result.status != 1) {
        showHUDHintWithText("课件解压失败,请重新尝试!");
        return;
    }
    std::vector<std::shared_ptr<UIImage>> images;
    photosPath.clear();
    for (const auto& file : result.paths) {
        auto image = UIImage::imageWithContentsOfFile(file);
        if (!image) continue;   // not a picture
        images.push_back(image);
        photosPath.push_back(file);
    }
    dataList = std::move(images);
    if (auto grid = collectionView.lock()) grid->reloadData();
}

NSInteger QMCoursewarePPTViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(dataList.size());
}

std::shared_ptr<UICollectionViewCell> QMCoursewarePPTViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                        const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMCoursewarePPTCell>(cv.dequeueReusableCellWithReuseIdentifier("QMCoursewarePPTCell", ip));
    if (cell && ip.item() < NSInteger(dataList.size())) cell->setPhoto(dataList[std::size_t(ip.item())]);
    return cell;
}

void QMCoursewarePPTViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (const auto& file : photosPath) {
        auto model = std::make_shared<QMPhotosViewerModel>();
        model->icon = file;
        photos.push_back(model);
    }
    if (photos.empty()) return;
    auto viewer = std::make_shared<QMPhotosViewerViewController>(std::move(photos), static_cast<unsigned long>(ip.item()));
    if (auto nav = navigationController()) nav->pushViewController(viewer, true);
}
