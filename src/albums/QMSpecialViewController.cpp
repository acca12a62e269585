#include "src/albums/QMSpecialViewController.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/api/QMAlbumsChatShare.h"
#include "src/albums/QMDialogView.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMPayAlbumViewController.h"
#include "src/albums/api/QMMyTeachingMaterialService.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialHeaderView.h"
#include "src/albums/api/QMSpecialServer.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/net/QMNetKeys.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/foundation/routes/QMHomeRoutes.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/people/api/QMULUserModel.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/profile/api/QMMyCollectService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kCourseCellId = "QMHomeAlbumCollectionViewCell";
constexpr const char* kHeaderId = "QMSpecialHeaderView";
constexpr CGFloat kNextHeight = 45;
constexpr long kPageRows = 20;



}  // namespace

const char* const kQMHomeMyAlblumDidAddSuccessNotification = "kQMHomeMyAlblumDidAddSuccessNotification";

void QMSpecialViewController::initControllerWithParameters(const Json& parameters) {
    album_id_ = stringValue(jsonAt(parameters, "albumId"));
}

void QMSpecialViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    album_id_ = stringValue(jsonAt(parameters, "tyid"));
}

// --- set-up ---

void QMSpecialViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("");
    // The grid runs under the bars; the cover shows through the clear bar.
    edgesForExtendedLayout = UIRectEdgeAll;
    automaticallyAdjustsScrollViewInsets = false;
    taskService = std::make_shared<QMTeamTaskService>();
    items.clear();
    specialDetailData = std::make_shared<QMSpecialDetailDataModel>();
    setupGrid();
    setupButtons();
    startProgressHUD();
    queryDetail();
    queryCourses();
    if (didDoBackBlock) {
        setLeftBarButtonItemWithGrayPopGestureEnable(false);
        if (auto nav = navigationController())
            if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
    }
    loginToken_ = NSNotificationCenter::defaultCenter().addObserver(kQMUserLoginDidSuccessNotification,
                                                                    guarded(this, [](auto& page, const NSNotification&) {
                                                                        page.startProgressHUD();
                                                                        page.queryDetail();
                                                                    }));
}

void QMSpecialViewController::setupGrid() {
    const CGFloat W = QMAlbumsViewKit::screenWidth();
    flowLayout = QMAlbumsViewKit::albumGridLayout(W);
    flowLayout->sectionInset = {0, 0, 15, 0};
    flowLayout->headerReferenceSize = {W, W * 0.5 + 100};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), flowLayout);
    markView(*collectionView, QMSpecialIds::grid);
    collectionView->alwaysBounceVertical = true;
    collectionView->setBackgroundColor(UIColor::whiteColor());
    if (QMRouter::has<QMHomeRoutes>())
        collectionView->registerClass(kCourseCellId, [](const std::string& id) { return QMRouter::to<QMHomeRoutes>()->courseTile(id); });
    collectionView->registerSupplementaryClass(UICollectionElementKindSectionHeader, kHeaderId,
                                               [](const std::string&) { return QMSpecialHeaderView::create(); });
    collectionView->setDataSourceAndDelegate(self<QMSpecialViewController>());
    view()->addSubview(collectionView);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryCourses(); }));
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);
}

void QMSpecialViewController::setupButtons() {
    const auto style = QMStyleSheet::currentStyleSheet();
    nextButton = std::make_shared<QMDirectionButton>();
    markView(*nextButton, QMSpecialIds::nextButton);
    UIButton_QMGreenButton::applyGreenBackgroundColorNoCorner(nextButton);
    nextButton->titleLabel()->setFont(style->fontOfH1);
    view()->addSubview(nextButton);
    if (allowMultiAlbumSelectItem) {
        nextButton->addTarget(self<QMSpecialViewController>(), &QMSpecialViewController::onNextButton, UIControlEventTouchUpInside);
        updateNextButtonTitle();
        nextButtonShown = true;
    } else if (isAddToMyAlbum) {
        nextButton->setTitle(std::string("添加此教材"));
        nextButton->addTarget(self<QMSpecialViewController>(), &QMSpecialViewController::onAddToMyAlbum, UIControlEventTouchUpInside);
        nextButtonShown = true;
    }
    nextButton->setHidden(!nextButtonShown);

    collectionBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*collectionBtn, QMSpecialIds::collectButton);
    collectionBtn->setFrame({0, 0, 40, 30});
    collectionBtn->setImage(UIImage::imageNamed("my_icon_collection"));
    collectionBtn->addTarget(self<QMSpecialViewController>(), &QMSpecialViewController::onCollectButton, UIControlEventTouchUpInside);
    collectionBtn->setHidden(true);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(collectionBtn));
}

void QMSpecialViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    nextButton->setFrame({0, b.size.height - kNextHeight, b.size.width, kNextHeight});
    // Pickers and the add-to-textbooks mode end the grid at the button; a button shown later
    // lies over the grid's bottom.
    const bool reserve = allowMultiAlbumSelectItem || isAddToMyAlbum;
    collectionView->setFrame({0, 0, b.size.width, b.size.height - (reserve ? kNextHeight : 0)});
}

// --- album detail ---

void QMSpecialViewController::queryDetail() {
    QMSpecialServer::getSpecialDetailInfo(
        QMAlbumEndpoints::AlbumParams{album_id_},
        guarded(this, [](auto& page, const QMReply<QMSpecialDetailDataModel>& reply) {
            page.stopProgressHUD();
            auto model = reply.model;
            if (!reply.ok() || !model) return;
            if (page.allowMultiAlbumSelectItem) model->isStrategy = 0;
            page.specialDetailData = model;
            if (page.headerView) {
                page.headerView->setSpecialDetailData(model);
                const CGFloat W = QMAlbumsViewKit::screenWidth();
                const CGFloat h = page.headerView->descHeight;
                const bool strategy = page.headerView->showStrategyEntrance;
                if (h < 32) page.setHeaderHeight(W * 0.5 + h + 68 + (strategy ? 85 : 0));
                else if (strategy) page.setHeaderHeight(W * 0.5 + 185);
            }
            page.albumInfoRule();
            page.collectionView->reloadData();
        }),
        guarded(this, [](auto& page, const QMNetReply&) { page.stopProgressHUD(); }));
}

void QMSpecialViewController::albumInfoRule() {
    const auto& album = *specialDetailData;
    if (allowMultiAlbumSelectItem) {
        collectionBtn->setHidden(true);
        if (headerView) headerView->setShowStrategyEntrance(false);
    } else {
        collectionBtn->setHidden(false);
    }
    if (!album.isTextbook()) {
        if (QMAlbumsViewKit::loggedIn()) queryCollectState();
        return;
    }
    // A textbook album is shared rather than collected.
    collectionBtn->setHidden(!album.isShare);
    collectionBtn->setImage(UIImage::imageNamed("tabbar_icon_share_white"));
    collectionBtn->removeTarget(nullptr, UIControlEventTouchUpInside);
    collectionBtn->addTarget(self<QMSpecialViewController>(), &QMSpecialViewController::onShareButtonAction, UIControlEventTouchUpInside);
    if (!allowMultiAlbumSelectItem) showAddButtonAdded(album.isMyAlbum != 0);
    if (allowMultiAlbumSelectItem) {
        updateNextButtonTitle();
        nextButtonShown = true;
    } else if (isFromMyAlbum || !QMAlbumsViewKit::loggedIn()) {
        nextButtonShown = false;
    } else {
        nextButtonShown = true;
        if (!isAddToMyAlbum) {
            nextButton->removeTarget(nullptr, UIControlEventTouchUpInside);
            nextButton->addTarget(self<QMSpecialViewController>(), &QMSpecialViewController::onAddToMyAlbum, UIControlEventTouchUpInside);
        }
    }
    nextButton->setHidden(!nextButtonShown);
}

void QMSpecialViewController::showAddButtonAdded(bool added) {
    nextButton->setTitle(std::string(added ? "已添加到我的教材" : "添加到我的教材"));
    nextButton->setImage(added ? nullptr : UIImage::imageNamed("other_icon_add_white"));
    nextButton->setEnabled(!added);
}

void QMSpecialViewController::setHeaderHeight(CGFloat height) {
    flowLayout->headerReferenceSize = {QMAlbumsViewKit::screenWidth(), height};
    flowLayout->invalidateLayout();
}

CGFloat QMSpecialViewController::headerHeight() const { return flowLayout->headerReferenceSize.height; }

// --- course pages ---

void QMSpecialViewController::queryCourses() {
    QMSpecialServer::getSpecialList(
        QMAlbumEndpoints::AlbumPageParams{album_id_, long(start), long(kPageRows)},
        guarded(this, [](auto& page, const QMReply<QMList<QMHomeCourseModel>>& reply) {
            page.refreshFooter->endRefreshing();
            if (!reply.ok()) {
                page.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const auto rows = reply.rows();
            if (rows.empty()) {
                page.refreshFooter->endRefreshingWithNoMoreData();
                return;
            }
            page.items.insert(page.items.end(), rows.begin(), rows.end());
            page.start += static_cast<long>(rows.size());
            // A page shorter than the rows asked for was the last one.
            if (static_cast<long>(rows.size()) < kPageRows) page.refreshFooter->endRefreshingWithNoMoreData();
            page.collectionView->reloadData();
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.refreshFooter->endRefreshing();
            page.stopProgressHUD();
            page.showHUDError();
        }));
}

// --- collect ---

void QMSpecialViewController::queryCollectState() {
    QMMyCollectService::queryCourseIsCollectionWithSuccess(
        guarded(this, [](auto& page, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            page.isCollected = intValue(jsonAt(reply.json(), "is_collect")) == 1;
            page.collectionBtn->setImage(UIImage::imageNamed(page.collectIconName()));
        }),
        nullptr, album_id_, std::nullopt);
}

std::string QMSpecialViewController::collectIconName() const {
    if (isCollected) return isNavigationBarClear ? "my_icon_collection2_selected" : "my_icon_collection_selected";
    return isNavigationBarClear ? "my_icon_collection2" : "my_icon_collection";
}

// The flag flips at once; a refused or failed call puts it back, so icon and flag agree and the
// next tap asks for the same change again.
void QMSpecialViewController::onCollectButton() {
    if (!QMAlbumsViewKit::loggedIn()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMSpecialViewController>());
        return;
    }
    isCollected = !isCollected;
    const bool wanted = isCollected;
    QMMyCollectService::queryCollectionActionWithSuccess(
        guarded(this, [wanted](auto& page, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                page.showHUDHintWithText(reply.msg.value_or(""));
                page.isCollected = !wanted;
            }
            page.collectionBtn->setImage(UIImage::imageNamed(page.collectIconName()));
        }),
        guarded(this, [wanted](auto& page, const QMNetReply&) {
            page.isCollected = !wanted;
            page.collectionBtn->setImage(UIImage::imageNamed(page.collectIconName()));
        }),
        wanted, album_id_, std::nullopt);
}

// --- navigation bar ---

CGFloat QMSpecialViewController::barAlphaForOffset(CGFloat y) {
    if (y <= 40) return 0;
    return std::min<CGFloat>(1, 1 - (104 - y) / 64);
}

void QMSpecialViewController::applyNavigationBarForOffset(CGFloat y) {
    setBarOverlayAlpha(barAlphaForOffset(y));
    auto nav = navigationController();
    if (y >= 64) {
        setTitle(specialDetailData ? specialDetailData->album_title : std::string());
        isNavigationBarClear = true;
        if (nav) nav->navigationBar()->shadowImage = nullptr;
        if (didDoBackBlock) setLeftBarButtonItemWithGrayPopGestureEnable(false);
        else setLeftBarButtonItemWithGray();
    } else {
        setTitle("");
        isNavigationBarClear = false;
        if (nav) nav->navigationBar()->shadowImage = std::make_shared<UIImage>();
        if (didDoBackBlock) setLeftBarButtonItemWithVideoPopGestureEnable(false);
        else setLeftBarButtonItemWithVideo();
    }
    if (specialDetailData && specialDetailData->isTextbook())
        collectionBtn->setImage(UIImage::imageNamed(isNavigationBarClear ? "tabbar_icon_share_gray" : "tabbar_icon_share_white"));
    else
        collectionBtn->setImage(UIImage::imageNamed(collectIconName()));
    if (didDoBackBlock && nav)
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
}

void QMSpecialViewController::setBarOverlayAlpha(CGFloat alpha) { barOverlay_.setAlpha(navigationController().get(), alpha); }

void QMSpecialViewController::resetBarOverlay() {
    if (barOverlay_.isOverlaid()) barOverlay_.reset(navigationController().get());
}

void QMSpecialViewController::scrollViewDidScroll(UIScrollView& scrollView) { applyNavigationBarForOffset(scrollView.contentOffset().y); }

void QMSpecialViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    applyNavigationBarForOffset(collectionView ? collectionView->contentOffset().y : 0);
    if (auto nav = navigationController()) {
        nav->navigationBar()->shadowImage = std::make_shared<UIImage>();
        nav->setNavigationBarHidden(false);
    }
}

void QMSpecialViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    resetBarOverlay();
    setNavgationbarBackGray();
}

void QMSpecialViewController::doBack() {
    auto nav = navigationController();
    if (nav)
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(true);
    if (!didDoBackBlock) {
        QMCommonViewController::doBack();
        return;
    }
    auto block = didDoBackBlock;
    if (nav) nav->popViewControllerAnimated(false);
    block();
}

// --- grid ---

NSInteger QMSpecialViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UICollectionViewCell> QMSpecialViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    auto cell = cv.dequeueReusableCellWithReuseIdentifier(kCourseCellId, ip);
    auto tile = std::dynamic_pointer_cast<QMCourseTile>(cell);
    if (!tile || ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return cell;
    const auto& course = items[static_cast<std::size_t>(ip.item())];
    tile->setDelegate(self<QMSpecialViewController>());
    tile->setIndexPath(ip);
    tile->setAlbumMarkHidden(true);
    tile->setCheckButtonHidden(!allowMultiAlbumSelectItem);
    if (allowMultiAlbumSelectItem) course->isSelected = QMSpecialTaskTools::isExistSpecialTask(course, groupID);
    course->isNeedBuy = specialDetailData->isNeedBuy;
    tile->setSpecialCourseData(course);
    tile->updateCellInfo(course);
    return cell;
}

std::shared_ptr<UICollectionReusableView> QMSpecialViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& cv, const std::string& kind, const NSIndexPath& ip) {
    if (kind != UICollectionElementKindSectionHeader) return nullptr;
    auto header = std::dynamic_pointer_cast<QMSpecialHeaderView>(cv.dequeueReusableSupplementaryViewOfKind(kind, kHeaderId, ip));
    if (!header) return header;
    header->setSpecialDetailData(specialDetailData);
    if (allowMultiAlbumSelectItem) header->setShowStrategyEntrance(false);
    header->expandButtonBlock = guarded(this, [](auto& page, bool expanded, const std::shared_ptr<UIButton>&) {
        page.albumDescIsExpand = expanded;
        const CGFloat W = QMAlbumsViewKit::screenWidth();
        CGFloat height = W * 0.5 + (expanded ? page.headerView->descHeight + 68 : 100);
        if (page.headerView->showStrategyEntrance) height += 85;
        page.setHeaderHeight(height);
        page.collectionView->reloadData();
    });
    header->touchStrategyEntranceBlock = guarded(this, [](auto& page) {
        auto strategy = std::make_shared<QMDubbingStrategyViewController>();
        strategy->albumID = page.album_id_;
        if (auto nav = page.navigationController()) nav->pushViewController(strategy, true);
    });
    headerView = header;
    return header;
}

void QMSpecialViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    const auto course = items[static_cast<std::size_t>(ip.item())];
    if (allowMultiAlbumSelectItem || isAddToMyAlbum || previewVideoWhenEditing) {
        previewCourse(course);
        return;
    }
    if (specialDetailData->isPaid()) {
        if (!QMAlbumsViewKit::loggedIn()) {
            QMLoginManager::sharedManager().showLoginViewSinceController(self<QMSpecialViewController>());
            return;
        }
        if (!specialDetailData->isBought()) {
            if (!buyDialogView) {
                buyDialogView = QMDialogView::initWithStyle(1);
                buyDialogView->touchConfirmButtonBlock = guarded(this, [](auto& page) { page.showPayAlbum(); });
            }
            buyDialogView->showInView(view());
            return;
        }
    }
    openCourse(course);
}

void QMSpecialViewController::openCourse(const std::shared_ptr<QMHomeCourseModel>& course) {
    QMMaterialEntry entry(course->identifier);
    entry.albumId = album_id_;
    entry.isVoxcast = isVoxcast_;
    entry.voxcastUrl = voxcastUrl;
    auto material = QMRouter::to<QMStudioRoutes>()->material(entry);
    auto nav = navigationController();
    if (material && nav) nav->pushViewController(material, true);
}

void QMSpecialViewController::previewCourse(const std::shared_ptr<QMHomeCourseModel>& course) {
    QMRouter::to<QMHomeRoutes>()->previewCourse(*this, *taskService, course->identifier);
}

void QMSpecialViewController::albumCollectionViewCellPreviewVideoInfoItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    openCourse(items[static_cast<std::size_t>(ip.item())]);
}

// --- picking ---

void QMSpecialViewController::albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    if (QMRouter::to<QMHomeRoutes>()->pickCourse(*this, cell, items[static_cast<std::size_t>(ip.item())], groupID, addToDubCompetition))
        updateNextButtonTitle();
}

void QMSpecialViewController::albumCollectionViewCellDeselectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    QMSpecialTaskTools::removeSpecialTask(items[static_cast<std::size_t>(ip.item())], groupID);
    updateNextButtonTitle();
}

void QMSpecialViewController::updateNextButtonTitle() {
    if (!allowMultiAlbumSelectItem) return;
    QMSpecialTaskTools::updateNextButton(*nextButton);
}

void QMSpecialViewController::onNextButton() {
    auto nav = navigationController();
    if (!nav) return;
    QMRouter::to<QMGroupsRoutes>()->continueTaskFromPicker(*nav, addToDubCompetition, groupID, guarded(this, [](auto& page, const std::shared_ptr<QMHomeCourseModel>& removed) {
            QMSpecialTaskTools::removeSpecialTask(removed, page.groupID);
            page.collectionView->reloadData();
            page.updateNextButtonTitle();
        }));
}

// --- my textbooks ---

void QMSpecialViewController::onAddToMyAlbum() {
    const bool addMode = isAddToMyAlbum;
    if (!addMode) showAddButtonAdded(true);
    startProgressHUD();
    QMMyTeachingMaterialService::addMyAlbum(
        album_id_,
        guarded(this, [addMode](auto& page, const QMReply<QMRawData>& reply) {
            page.stopProgressHUD();
            if (!addMode && !reply.ok()) page.showAddButtonAdded(false);
            page.showHUDHintWithText(reply.msg.value_or(""));
            if (addMode && reply.ok()) {
                NSNotificationCenter::defaultCenter().post(kQMHomeMyAlblumDidAddSuccessNotification);
                if (page.didAddToMyAlbumBlock) page.didAddToMyAlbumBlock(true);
            }
        }),
        guarded(this, [addMode](auto& page, const QMNetReply&) {
            page.stopProgressHUD();
            page.showHUDError();
            if (!addMode) page.showAddButtonAdded(false);
        }));
}

// --- buying ---

void QMSpecialViewController::showPayAlbum() {
    auto pay = std::make_shared<QMPayAlbumViewController>();
    pay->albumID = album_id_;
    pay->specialDetailData = specialDetailData;
    pay->paySuccessBlock = guarded(this, [](auto& page) {
        if (page.specialDetailData) page.specialDetailData->albumIsBuy = 1;
    });
    if (auto nav = navigationController()) nav->pushViewController(pay, true);
}

// --- sharing into chats ---

void QMSpecialViewController::onShareButtonAction() {
    if (buyDialogView) buyDialogView->setHidden(true);
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const char* name : {"share_group", "share_icon_fans", "share_icon_like"}) pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"", {"小组", "粉丝", "关注"}, pictures};
    items.columns = 3;
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, nullptr, guarded(this, [](auto& page, long index) {
        page.shareView = nullptr;
        if (index == 0) {
            page.showGroupViewController();
            return;
        }
        if (index != 1 && index != 2) return;
        const bool fans = index == 1;
        QMUserListOptions list;
        list.listType = fans ? QMUserListType::kFans : QMUserListType::kFollows;
        list.userID = QMLoginUser::userID().value_or("");
        list.title = fans ? "粉丝" : "关注";
        list.didSelectUsers = guarded(&page, [](auto& again, const std::vector<std::shared_ptr<QMULUserModel>>& users) {
            again.shareAlbumToUserslist(users);
        });
        if (auto nav = page.navigationController()) nav->pushViewController(QMRouter::to<QMPeopleRoutes>()->userList(list), true);
    }));
}

void QMSpecialViewController::showGroupViewController() {
    auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMSpecialViewController>(), .multiple = true});
    if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
}

std::shared_ptr<QMMessageBaseModel> QMSpecialViewController::albumMessageTo(const std::string& targetId, const std::string& name,
                                                                            const std::string& avatar) const {
    const auto& album = *specialDetailData;
    return QMAlbumsChatShare::messageTo(targetId, name, avatar,
                                        {9, album.identifier, album.pic_url, "我分享了一个很棒的专辑，快来配音吧！", format("《%@》", album.album_title)});
}

void QMSpecialViewController::groupsSelectViewControllerDidSelectGroupArray(QMMyGroupsSelectViewController&,
                                                                           const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    std::vector<std::shared_ptr<QMMessageBaseModel>> messages;
    for (const auto& group : groups)
        if (group) messages.push_back(albumMessageTo(group->identifier, group->groupName, group->imageUrlString));
    sendAlbumMessages(std::move(messages), 3);
}

void QMSpecialViewController::shareAlbumToUserslist(const std::vector<std::shared_ptr<QMULUserModel>>& users) {
    std::vector<std::shared_ptr<QMMessageBaseModel>> messages;
    for (const auto& user : users)
        if (user) messages.push_back(albumMessageTo(std::to_string(user->ulUid), user->ulNickname, user->ulAvatar));
    sendAlbumMessages(std::move(messages), 1);
}

// One message, then a pause of a second on the clock (after the last one too); the busy
// indicator stays up until the pause after the last send. The page is not blocked meanwhile.
void QMSpecialViewController::sendAlbumMessages(std::vector<std::shared_ptr<QMMessageBaseModel>> messages,
                                                unsigned long conversationType) {
    startProgressHUDWithText("正在分享...");
    if (messages.empty()) {
        stopProgressHUD();
        return;
    }
    auto queue = std::make_shared<std::vector<std::shared_ptr<QMMessageBaseModel>>>(std::move(messages));
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    std::weak_ptr<QMSpecialViewController> weakPage = self<QMSpecialViewController>();
    std::weak_ptr<std::function<void(std::size_t)>> weakStep = step;
    *step = [queue, conversationType, weakPage, weakStep](std::size_t index) {
        const auto& message = (*queue)[index];
        QMIMManager::shareManager()->sendMessage(message->imMessage, conversationType, [target = message->imMessage->targetId](long code, long, const std::string&) {
            if (code == 0) Log::info("album shared to %@", target);
            else Log::info("album share to %@ failed: %ld", target, code);
        });
        auto next = weakStep.lock();
        dispatch_after(1.0, dispatch_get_main_queue(), [queue, index, weakPage, next] {
            if (index + 1 < queue->size()) {
                if (next) (*next)(index + 1);
                return;
            }
            if (auto page = weakPage.lock()) page->stopProgressHUD();
        });
    };
    (*step)(0);
}
