#include "src/people/album/QMPhotoCollectionViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMEndpoint.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMOtherPersonHomeService.h"
#include "src/people/api/QMPhotoModel.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

constexpr NSInteger kAlbumAddSheetTag = 301;
constexpr NSInteger kAlbumDeleteAlertTag = 302;


}  // namespace

// ---- cell

QMPhotoCollectionViewCell::QMPhotoCollectionViewCell() {
    photoImageView = std::make_shared<UIImageView>();
    photoImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    photoImageView->setClipsToBounds(true);
    contentView()->addSubview(photoImageView);
    enditButton = std::make_shared<UIButton>();
    enditButton->setHidden(true);
    enditButton->userInteractionEnabled = false;
    contentView()->addSubview(enditButton);
}

void QMPhotoCollectionViewCell::setSelectedPhoto(bool notSelected, bool isEdit) {
    enditButton->setHidden(!isEdit);
    enditButton->setImage(UIImage::imageNamed(notSelected ? "未选中" : "选中"));
}

void QMPhotoCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    photoImageView->setFrame(b);
    enditButton->setFrame({b.size.width - 28, 4, 24, 24});
}

// ---- screen

QMPhotoCollectionViewController::QMPhotoCollectionViewController(std::string memberId) : uid(std::move(memberId)) {}

bool QMPhotoCollectionViewController::isPhoto(const std::shared_ptr<QMPhotoModel>& item) {
    return item && !item->photo_id.empty();
}

std::shared_ptr<QMPhotoModel> QMPhotoCollectionViewController::makeAddTile() const {
    auto tile = std::make_shared<QMPhotoModel>();
    tile->photo = kAddTileImage;
    return tile;
}

bool QMPhotoCollectionViewController::usesCloudStoreRoute(const std::string& shortVersion) {
    return std::strtod(shortVersion.c_str(), nullptr) >= 4.4;
}

void QMPhotoCollectionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    const CGRect b = view()->bounds();
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    const CGFloat side = (UIScreen::mainScreen()->bounds().size.width - 3) / 3;
    layout->itemSize = {side, side};
    layout->minimumInteritemSpacing = 1;
    layout->minimumLineSpacing = 1;
    layout->spreadsLoneLine = false;
    collectionView = std::make_shared<UICollectionView>(CGRect{0, 5, b.size.width, b.size.height - 5}, layout);
    markView(*collectionView, QMPhotoCollectionIds::photos);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    collectionView->registerClass<QMPhotoCollectionViewCell>("cell");
    collectionView->setDataSourceAndDelegate(self<QMPhotoCollectionViewController>());
    view()->insertSubview(collectionView, 0);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& album) { album.PullUpFreshLoadMorePhotos(); }));
    markView(*refreshFooter, QMPhotoCollectionIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);
    photoStart = 0;
    photoRow = kPhotoRows;
    canRefreshFlag = true;

    if (isCreateRightItem) {
        showLoadingViewWithCompletedBlock(nullptr);
        loadingView->clickButtonBlock = guarded(this, [](auto& album, const std::shared_ptr<Object>&) {
            if (album.loadingView->status == QMLoadingView::kStatusEmpty) {
                if (QMLoginManager::sharedManager().hasLogin()) album.photoSelectActionSheet();
                else QMLoginManager::sharedManager().showLoginViewSinceController(album.template self<QMPhotoCollectionViewController>());
                return;
            }
            album.showLoadingViewWithCompletedBlock(nullptr);
            album.getPhotosDataSource(0, kPhotoRows);
        });
        getPhotosDataSource(0, kPhotoRows);
        editItem = std::make_shared<UIBarButtonItem>(QMLocalization::stringForKey("person_mysave_edit"), UIBarButtonItemStyle::Done,
                                                     TargetAction::withSender(shared_from_this(), guarded(this, [](auto& album, const std::shared_ptr<Object>& sender) {
                                                         album.message(sender);
                                                     })));
        navigationItem()->setRightBarButtonItem(editItem);
        bottomView = std::make_shared<UIView>(CGRect{0, b.size.height - 44, b.size.width, 44});
        markView(*bottomView, QMPhotoCollectionIds::bottomBar);
        bottomView->setBackgroundColor(UIColor_Hex::colorWithHex(0xF5F5F5));
        bottomView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
        deleteButton = std::make_shared<UIButton>(CGRect{0, 0, b.size.width, 44});
        markView(*deleteButton, QMPhotoCollectionIds::deleteButton);
        deleteButton->autoresizingMask = UIViewAutoresizingFlexibleWidth;
        deleteButton->setTitle("删除");
        deleteButton->setTitleColor(UIColor::redColor());
        deleteButton->addAction(guarded(this, [](auto& album) { album.mutliDelete(); }), UIControlEventTouchUpInside);
        bottomView->addSubview(deleteButton);
        bottomView->setHidden(true);
        view()->addSubview(bottomView);
    }
    if (headerRefreshViewHidden_) {
        refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& album) { album.dropDownFreshLoadMorePhotos(); }));
        UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    }
}

void QMPhotoCollectionViewController::setHeaderRefreshViewHidden(bool hidden) {
    headerRefreshViewHidden_ = hidden;
    if (!isViewLoaded() || !collectionView) return;
    if (!hidden) {
        refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& album) { album.dropDownFreshLoadMorePhotos(); }));
        UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
        refreshHeader->setHidden(false);
    } else if (refreshHeader) {
        refreshHeader->setHidden(true);
    }
}

void QMPhotoCollectionViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    MobClick::event("Personalpage", std::map<std::string, std::string>{{"Tap", "pictue"}});
    if (!isCreateRightItem && collectionView) {
        auto inset = collectionView->contentInset();
        inset.bottom = 80;
        collectionView->setContentInset(inset);
    }
}

void QMPhotoCollectionViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!isCreateRightItem && collectionView) {
        auto inset = collectionView->contentInset();
        inset.bottom = 80;
        collectionView->setContentInset(inset);
    }
}

void QMPhotoCollectionViewController::setPhotosCount(long count) {
    photosCount = count;
    setTitle(format("我的相册%@", count > 0 ? format("(%ld)", count) : std::string()));
}

// ---- pages

void QMPhotoCollectionViewController::getPhotosDataSource(long start, long rows) {
    // The page's reply keeps the screen until it arrives.
    auto album = self<QMPhotoCollectionViewController>();
    auto finish = [album] {
        album->stopProgressHUD();
        album->hideLoadingView();
        if (album->refreshHeader) album->refreshHeader->endRefreshing();
        album->refreshFooter->endRefreshing();
    };
    QMOtherPersonHomeService::queryPhotosWithMemberId(
        uid, start, rows,
        [album, finish, start, rows](const QMReply<QMPhotoDataModel>& reply) {
            finish();
            if (reply.ok()) {
                if (start == 0) {
                    album->photosCount = 0;
                    album->photoCollectionViewArray.clear();
                }
                auto page = reply.model;
                const auto photos = page ? page->lists : std::vector<std::shared_ptr<QMPhotoModel>>{};
                const long n = static_cast<long>(photos.size());
                album->setPhotosCount(album->photosCount + n);
                album->photoCollectionViewArray.insert(album->photoCollectionViewArray.end(), photos.begin(), photos.end());
                if (n < rows) album->refreshFooter->endRefreshingWithNoMoreData();
                else album->refreshFooter->resetNoMoreData();
                album->setCollectionDataSource();
                if (album->isCreateRightItem && start == 0 && album->photoCollectionViewArray.size() < 2) album->showEmptyState();
                album->photoStart = start == 0 ? n : album->photoStart + n;
            } else {
                album->restoreAddTile();
                if (std::none_of(album->photoCollectionViewArray.begin(), album->photoCollectionViewArray.end(), &isPhoto))
                    album->failedLoadingViewWithTitle(std::nullopt);
            }
            album->canRefreshFlag = true;
        },
        [album, finish](const QMNetReply&) {
            finish();
            album->restoreAddTile();
            if (std::none_of(album->photoCollectionViewArray.begin(), album->photoCollectionViewArray.end(), &isPhoto))
                album->failedLoadingViewWithTitle(std::nullopt);
            album->canRefreshFlag = true;
        });
}

void QMPhotoCollectionViewController::showEmptyState() {
    loadingView->emptyWithTitle("没有照片哦!", std::nullopt, UIImage::imageNamed("common_dataempty"), false);
    loadingView->button->setTitle(QMLocalization::stringForKey("person_addPhotos"));
}

void QMPhotoCollectionViewController::setCollectionDataSource() {
    addTileTaken_ = false;
    if (isCreateRightItem) photoCollectionViewArray.push_back(makeAddTile());
    collectionView->reloadData();
}

// A page appends the add tile after its photos, so the tile leaves while a page loads. Only
// the tile leaves: a second pull while the first is under way finds a photo last.
void QMPhotoCollectionViewController::takeAddTile() {
    if (!isCreateRightItem || photoCollectionViewArray.empty() || isPhoto(photoCollectionViewArray.back())) return;
    photoCollectionViewArray.pop_back();
    addTileTaken_ = true;
}

// A page that failed brings back the tile its request took away.
void QMPhotoCollectionViewController::restoreAddTile() {
    if (!addTileTaken_) return;
    addTileTaken_ = false;
    if (!isCreateRightItem || (!photoCollectionViewArray.empty() && !isPhoto(photoCollectionViewArray.back()))) return;
    photoCollectionViewArray.push_back(makeAddTile());
    collectionView->reloadData();
}

void QMPhotoCollectionViewController::PullUpFreshLoadMorePhotos() {
    takeAddTile();
    getPhotosDataSource(photoStart, photoRow);
}

void QMPhotoCollectionViewController::dropDownFreshLoadMorePhotos() {
    takeAddTile();
    photoStart = 0;
    photoRow = kPhotoRows;
    if (!canRefreshFlag) return;
    canRefreshFlag = false;
    getPhotosDataSource(0, kPhotoRows);
}

// ---- grid

NSInteger QMPhotoCollectionViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(photoCollectionViewArray.size());
}

std::shared_ptr<UICollectionViewCell> QMPhotoCollectionViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                         const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMPhotoCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier("cell", ip));
    const auto& item = photoCollectionViewArray[static_cast<std::size_t>(ip.item())];
    if (isPhoto(item))
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(cell->photoImageView, item->photo,
                                                             UIImage::imageNamed("common_default_photo"), [](auto&&...) {});
    else
        cell->photoImageView->setImage(UIImage::imageNamed(item->photo));
    cell->setSelectedPhoto(!item->isSelected, editing);
    return cell;
}

void QMPhotoCollectionViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    // Outside edit mode a tap opens something and leaves no item selected: otherwise the
    // next tap elsewhere would deselect this one and be taken for a tap on it.
    if (!editing) cv.deselectItemAtIndexPath(ip, false);
    handleItemTap(ip.item());
}

// In edit mode the grid selects several items: a second tap on a selected item deselects it
// and counts as a tap too. Outside edit mode a deselection is no tap.
void QMPhotoCollectionViewController::collectionViewDidDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (editing) handleItemTap(ip.item());
}

void QMPhotoCollectionViewController::handleItemTap(NSInteger index) {
    auto item = NSArray_Extension::mr_objectAtIndex(photoCollectionViewArray, index);
    if (!item) return;
    if (isCreateRightItem && static_cast<std::size_t>(index) == photoCollectionViewArray.size() - 1) {
        if (QMLoginUser::isUserType(0)) {
            QMCommonTool::bindCellPhoneWithSuccessBlock(guarded(this, [](auto& album) { album.photoSelectActionSheet(); }),
                                                        navigationController(), "亲，绑定手机号才能添加照片哦！", "暂不添加", "立即绑定");
            return;
        }
        MobClick::event("me_my_picture", std::map<std::string, std::string>{{"click", "add"}});
        photoSelectActionSheet();
        return;
    }
    if (editing) {
        if (integerValue(item->isavatar) == 1) {
            showHUDHintWithText("此照片是头像,不能删除!");
        } else {
            item->isSelected = !item->isSelected;
            updateDeleteTitle();
        }
        collectionView->reloadItemsAtIndexPaths({NSIndexPath::indexPathForItem(index, 0)});
        return;
    }
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (const auto& photo : photoCollectionViewArray) {
        if (!isPhoto(photo)) continue;
        auto model = std::make_shared<QMPhotosViewerModel>();
        model->icon = !photo->big_photo.empty() ? photo->big_photo : photo->photo;
        model->isavatar = photo->isavatar;
        photos.push_back(model);
    }
    auto viewer = std::make_shared<QMPhotosViewerViewController>(std::move(photos), static_cast<unsigned long>(index));
    viewer->showSetPhotoLongPress = true;
    viewer->setPhotoBlock = guarded(this, [](auto& album, std::shared_ptr<UIImage> image, bool isAvatar) {
        if (image) album.setAvatarImage(image, isAvatar);
    });
    if (auto nav = navigationController()) nav->pushViewController(viewer, true);
}

void QMPhotoCollectionViewController::updateDeleteTitle() {
    const long selected = std::count_if(photoCollectionViewArray.begin(), photoCollectionViewArray.end(),
                                        [](const auto& p) { return p && p->isSelected; });
    selectedCount_ = selected;
    deleteButton->setTitle(selected > 0 ? format("删除(%d)", selected) : std::string("删除"));
}

// ---- edit mode and deleting

void QMPhotoCollectionViewController::message(const std::shared_ptr<Object>&) {
    MobClick::event("me_my_picture", std::map<std::string, std::string>{{"click", "edit"}});
    editing = !editing;
    if (editing) {
        editItem->title = "取消";
        bottomView->setHidden(false);
        isScalePhoto = true;
        collectionView->allowsMultipleSelection = true;
        if (photoCollectionViewArray.empty() || !isPhoto(photoCollectionViewArray.back())) {
            if (!photoCollectionViewArray.empty()) photoCollectionViewArray.pop_back();
            collectionView->reloadData();
            isCreateRightItem = false;
        }
        setHeaderRefreshViewHidden(true);
        refreshFooter->setHidden(true);
        hideLoadingView();
    } else {
        bottomView->setHidden(true);
        editItem->title = "编辑";
        for (const auto& item : photoCollectionViewArray)
            if (item) item->isSelected = false;
        selectedCollectionViewIndexArray.clear();
        isScalePhoto = false;
        collectionView->allowsMultipleSelection = false;
        if (photoCollectionViewArray.empty() || isPhoto(photoCollectionViewArray.back())) {
            photoCollectionViewArray.push_back(makeAddTile());
            isCreateRightItem = true;
        }
        collectionView->reloadData();
        setHeaderRefreshViewHidden(false);
        if (photoCollectionViewArray.size() < 2) showEmptyState();
        refreshFooter->setHidden(false);
        deleteButton->setTitle("删除");
    }
    navigationItem()->setRightBarButtonItem(editItem);
}

void QMPhotoCollectionViewController::mutliDelete() {
    MobClick::event("me_my_picture", std::map<std::string, std::string>{{"click", "delete"}});
    selectedCollectionViewIndexArray.clear();
    for (const auto& item : photoCollectionViewArray)
        if (item && item->isSelected) selectedCollectionViewIndexArray.push_back(item);
    if (selectedCollectionViewIndexArray.empty()) {
        std::make_shared<UIAlertView>("提示", "您还没有选择任何内容", nullptr, "确定")->show();
        return;
    }
    auto alert = std::make_shared<UIAlertView>("删除照片？", "", self<QMPhotoCollectionViewController>(), "取消",
                                               std::vector<std::string>{"确定"});
    alert->tag = kAlbumDeleteAlertTag;
    alert->show();
}

void QMPhotoCollectionViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (alertView.tag == kAlbumDeleteAlertTag && buttonIndex != alertView.cancelButtonIndex) deletePhoto();
}

std::vector<std::string> QMPhotoCollectionViewController::arrayWithMemberIsOnly(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& item : items)
        if (seen.insert(item).second) out.push_back(item);
    return out;
}

void QMPhotoCollectionViewController::deletePhoto() {
    std::vector<std::string> ids;
    for (const auto& item : selectedCollectionViewIndexArray) ids.push_back(item->photo_id);
    deleteMutablePhoto(arrayWithMemberIsOnly(ids));
}

void QMPhotoCollectionViewController::deleteMutablePhoto(const std::vector<std::string>& ids) {
    startProgressHUDWithText("删除中...");
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    auto album = self<QMPhotoCollectionViewController>();
    const std::set<std::string> deleted(ids.begin(), ids.end());
    QMOtherPersonHomeService::deletePhotosWithPhotoIds(
        joined,
        [album, deleted](const QMReply<QMPhotoDataModel>& reply) {
            album->stopProgressHUD();
            if (!reply.ok()) {
                album->showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg : std::string("删除失败!"));
                return;
            }
            auto& list = album->photoCollectionViewArray;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const auto& item) { return isPhoto(item) && deleted.count(item->photo_id); }),
                       list.end());
            album->setPhotosCount(static_cast<long>(std::count_if(list.begin(), list.end(), &isPhoto)));
            album->selectedCollectionViewIndexArray.clear();
            album->collectionView->reloadData();
            album->deleteButton->setTitle("删除");
        },
        [album](const QMNetReply&) {
            album->stopProgressHUD();
            album->showHUDHintWithText("删除失败,请检查网络!");
        });
}

// ---- adding photos

void QMPhotoCollectionViewController::photoSelectActionSheet() {
    auto sheet = std::make_shared<UIActionSheet>(
        QMLocalization::stringForKey("person_addPhotos"), self<QMPhotoCollectionViewController>(), "取消", std::nullopt,
        std::vector<std::string>{QMLocalization::stringForKey("person_choosePhoto"), QMLocalization::stringForKey("person_takePhoto")});
    sheet->tag = kAlbumAddSheetTag;
    sheet->showInView(view());
}

void QMPhotoCollectionViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (sheet.tag != kAlbumAddSheetTag) return;
    if (buttonIndex == 0) LocalPhotoForPhotoAlbum();
    else if (buttonIndex == 1) takePhotoForPhotoAlbum();
}

void QMPhotoCollectionViewController::LocalPhotoForPhotoAlbum() { presentPicker(UIImagePickerControllerSourceTypePhotoLibrary); }

void QMPhotoCollectionViewController::takePhotoForPhotoAlbum() {
    if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) return;
    presentPicker(UIImagePickerControllerSourceTypeCamera);
}

void QMPhotoCollectionViewController::presentPicker(UIImagePickerControllerSourceType type) {
    auto pickerController = UIImagePickerController::create();
    pickerController->setSourceType(type);
    pickerController->allowsEditing = false;
    pickerController->setPickerTitle("上传相册");
    pickerController->setDelegate(self<QMPhotoCollectionViewController>());
    picker = pickerController;
    presentViewController(pickerController, true);
}

bool QMPhotoCollectionViewController::imagePickerControllerDidCancel(UIImagePickerController& pickerController) {
    pickerController.dismissViewControllerAnimated(true);
    return true;
}

void QMPhotoCollectionViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& pickerController,
                                                                                       const UIImagePickerMediaInfo& info) {
    pickerController.dismissViewControllerAnimated(true);
    auto image = info.editedImage ? info.editedImage : info.originalImage;
    if (!image) return;
    const std::string version = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
    if (usesCloudStoreRoute(version)) {
        auto uploader = std::make_shared<QMImageUploadUtils>("");
        uploader->setToUploadImage(QMImageUploadUtils::compressedImage(image, 750));
        uploader->setUploadFileName("avatar_" + QMImageUploadUtils::dateString());
        startProgressHUDWithText("正上传服务器,请稍候...");
        uploader->uploadImageToQiNiuWithInstallData(
            nullptr, nullptr,
            guarded(this, [](auto& album, const std::string& key, const Json&) { album.uploadImageNewWithImageKey(key); }),
            guarded(this, [](auto& album, const std::string&, const Json&) {
                RunLoop::main().post(guarded(&album, [](auto& screen) {
                    screen.stopProgressHUD();
                    screen.showHUDHintWithText("上传失败,请尝试重新上传!");
                }));
            }));
        return;
    }
    auto jpeg = UIImageJPEGRepresentation(QMImageUploadUtils::compressedImage(image, 750), 0.4);
    if (!jpeg || jpeg->empty()) {
        std::make_shared<UIAlertView>("提示", "图片格式错误！", nullptr, "确定")->show();
        return;
    }
    uploadImageForPhptoAlbum(*jpeg);
}

void QMPhotoCollectionViewController::uploadImageNewWithImageKey(const std::string& key) {
    QMPeopleEndpoints::photoAdd.send(
        QMPeopleEndpoints::ImageKeyParams{key},
        guarded(this, [](auto& album, const QMReply<QMRawData>& reply) {
            album.stopProgressHUD();
            if (reply.ok()) {
                album.showHUDHintWithText(reply.msg.value_or(""));
                album.getPhotosDataSource(0, kPhotoRows);
                album.hideLoadingView();
            } else {
                album.showHUDHintWithText("上传失败!");
            }
        }),
        guarded(this, [](auto& album, const QMNetReply&) {
            album.stopProgressHUD();
            album.showHUDHintWithText("上传失败,请检查网络!");
        }));
}

void QMPhotoCollectionViewController::uploadImageForPhptoAlbum(const Bytes& jpeg) {
    startProgressHUDWithText("正上传服务器，请稍候...");
    const std::string folder = Sandbox::cachesPath() + "/ImageFile";
    NSFileManager::defaultManager()->createDirectoryAtPath(folder, true);
    const std::string path = folder + "/image.jpg";
    FileIO::writeFileAtomically(path, jpeg);
    QMOtherPersonHomeService::addPhotoWithPhotoData(
        jpeg, path,
        guarded(this, [](auto& album, const QMReply<QMRawData>& reply) {
            album.stopProgressHUD();
            if (reply.ok()) {
                album.showHUDHintWithText("上传成功!");
                album.getPhotosDataSource(0, kPhotoRows);
                album.hideLoadingView();
            } else {
                album.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg : std::string("上传失败,请尝试重新上传!"));
            }
        }),
        guarded(this, [](auto& album, const QMNetReply&) {
            album.stopProgressHUD();
            album.showHUDHintWithText("上传失败,请检查网络!");
        }));
}

// ---- avatar and cover

void QMPhotoCollectionViewController::setAvatarImage(const std::shared_ptr<UIImage>& image, bool isAvatar) {
    currentImage = image;
    auto uploader = std::make_shared<QMImageUploadUtils>("");
    uploader->setToUploadImage(image);
    uploader->setUploadFileName("avatar_" + QMImageUploadUtils::dateString());
    startProgressHUDWithText("正上传服务器,请稍候...");
    auto album = self<QMPhotoCollectionViewController>();
    uploader->uploadImageToQiNiuWithInstallData(
        nullptr, nullptr,
        [album, isAvatar](const std::string& key, const Json&) {
            if (isAvatar) album->uploadAvatarImageNewWithImageKey(key);
            else album->uploadCoverImageNewWithImageKey(key);
        },
        [album](const std::string&, const Json&) {
            RunLoop::main().post([album] {
                album->stopProgressHUD();
                album->showHUDHintWithText("上传失败,请尝试重新上传!");
            });
        });
}

void QMPhotoCollectionViewController::uploadAvatarImageNewWithImageKey(const std::string& key) {
    auto album = self<QMPhotoCollectionViewController>();
    QMPeopleEndpoints::changeAvatar.send(
        QMPeopleEndpoints::ImageKeyParams{key},
        [album](const QMReply<QMRawData>& answer) {
            album->stopProgressHUD();
            if (!answer.ok()) {
                album->showHUDHintWithText("上传失败!");
                StatusHUD::showErrorWithStatus("设置失败");
                return;
            }
            album->showHUDHintWithText("上传成功!");
            StatusHUD::showSuccessWithStatus("设置成功");
            const Json& reply = answer.json();
            if (reply.is_object()) {
                const Json& avatar = jsonAt(reply, "avatar");
                QMLoginUser::setAvatar(avatar);
                if (album->avatarDidChangeBlock)
                    album->avatarDidChangeBlock(album->currentImage,
                                                avatar.is_string() ? std::optional<std::string>(avatar.get<std::string>()) : std::nullopt);
            }
        },
        [album](const QMNetReply&) {
            album->stopProgressHUD();
            album->showHUDHintWithText("上传失败,请检查网络!");
        });
}

// The whole reply is handed over: its "status" and its top-level "cover". A reply without a
// top-level "cover" (one that carries it only inside its data) leaves the stored cover as it
// was; the change block still hears of the new picture.
void QMPhotoCollectionViewController::uploadCoverImageNewWithImageKey(const std::string& key) {
    auto album = self<QMPhotoCollectionViewController>();
    QMPeopleEndpoints::changeCover.send(
        QMPeopleEndpoints::ImageKeyParams{key},
        [album](const QMReply<QMRawData>& answer) {
            album->stopProgressHUD();
            const Json& reply = answer.json();
            if (!answer.ok()) {
                album->showHUDHintWithText("上传失败!");
                StatusHUD::showErrorWithStatus("设置失败");
                return;
            }
            album->showHUDHintWithText("上传成功!");
            StatusHUD::showSuccessWithStatus("设置成功");
            const Json& cover = jsonAt(reply, "cover");
            std::optional<std::string> url;
            if (cover.is_string()) {
                QMLoginUser::setCover(cover);
                url = cover.get<std::string>();
            }
            if (album->coverDidChangeBlock) album->coverDidChangeBlock(album->currentImage, url);
        },
        [album](const QMNetReply&) {
            album->stopProgressHUD();
            album->showHUDHintWithText("上传失败,请检查网络!");
        });
}
