#include "src/albums/QMMyTeachingMaterialsViewController.h"

#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMAlbumsViewKit.h"
#include "src/albums/api/QMMyTeachingMaterialService.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMHomeRoutes.h"
#include "src/model/QMHomeCourseModel.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr const char* kShelfCellId = "QMHomeAlbumCollectionViewCell";

}  // namespace

// --- set-up ---

void QMMyTeachingMaterialsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("我的教材");
    setupData();
    setupCollectionView();
    setupBottomContentView();
    if (addToGroupTask) {
        addButton->setHidden(true);
        editButton->setHidden(true);
    }
    loadingView->clickButtonBlock = guarded(this, [](auto& shelf, const std::shared_ptr<Object>&) { shelf.queryData(); });
    showLoadingViewWithCompletedBlock(nullptr);
    queryData();
    addedToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kQMHomeMyAlblumDidAddSuccessNotification,
        guarded(this, [](auto& shelf, const NSNotification&) { shelf.myAlblumDidAddSuccessNotification(); }));
}

void QMMyTeachingMaterialsViewController::setupData() {
    items.clear();
    start = 0;
    selectedIndexPaths.clear();
}

void QMMyTeachingMaterialsViewController::setupCollectionView() {
    flowLayout = QMAlbumsViewKit::albumGridLayout(QMAlbumsViewKit::screenWidth());
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), flowLayout);
    markView(*collectionView, QMMyTeachingMaterialsIds::grid);
    collectionView->allowsMultipleSelection = true;
    collectionView->canCancelContentTouches = false;
    collectionView->setBackgroundColor(UIColor::whiteColor());
    if (QMRouter::has<QMHomeRoutes>())
        collectionView->registerClass(kShelfCellId, [](const std::string& id) { return QMRouter::to<QMHomeRoutes>()->courseTile(id); });
    collectionView->setDataSourceAndDelegate(self<QMMyTeachingMaterialsViewController>());
    view()->addSubview(collectionView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& shelf) {
        shelf.start = 0;
        shelf.queryListData(true);
    }));
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& shelf) { shelf.queryListData(true); }));
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);

    const auto css = QMStyleSheet::currentStyleSheet();
    auto barButton = [&](const char* image, CGSize size, void (QMMyTeachingMaterialsViewController::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame({0, 0, size.width, size.height});
        button->setImage(UIImage::imageNamed(image));
        button->titleLabel()->setFont(css->fontOfH3);
        button->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
        button->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
        button->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
        button->addTarget(self<QMMyTeachingMaterialsViewController>(), action, UIControlEventTouchUpInside);
        return button;
    };
    editButton = barButton("study_icon_edit", {40, 26}, &QMMyTeachingMaterialsViewController::onEditButton);
    addButton = barButton("study_icon_add", {26, 26}, &QMMyTeachingMaterialsViewController::onAddButton);
    markView(*editButton, QMMyTeachingMaterialsIds::editButton);
    markView(*addButton, QMMyTeachingMaterialsIds::addButton);
    // From the right edge inwards: a slight pull to the edge, edit, add.
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(editButton),
                                              std::make_shared<UIBarButtonItem>(addButton)});
}

void QMMyTeachingMaterialsViewController::setupBottomContentView() {
    const auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat W = QMAlbumsViewKit::screenWidth();
    bottomBgView = std::make_shared<UIView>();
    markView(*bottomBgView, QMMyTeachingMaterialsIds::bottomBar);
    bottomBgView->setBackgroundColor(css->color_9);
    bottomBgView->setClipsToBounds(true);
    view()->addSubview(bottomBgView);
    auto topRule = std::make_shared<UIView>(CGRect{0, 0, W, 0.5});
    topRule->setBackgroundColor(css->color_7);
    topRule->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    bottomBgView->addSubview(topRule);
    auto barButton = [&](const char* title, CGRect frame, void (QMMyTeachingMaterialsViewController::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->setTitle(std::string(title));
        button->titleLabel()->setFont(css->fontOfH1);
        button->setTitleColor(css->color_1, UIControlStateNormal);
        button->setTitleColor(css->color_7, UIControlStateDisabled);
        button->addTarget(self<QMMyTeachingMaterialsViewController>(), action, UIControlEventTouchUpInside);
        bottomBgView->addSubview(button);
        return button;
    };
    const CGFloat half = W * 0.5;
    deleteButton = barButton("移除", {0, 0, half, kBarHeight}, &QMMyTeachingMaterialsViewController::onDeleteButton);
    markView(*deleteButton, QMMyTeachingMaterialsIds::deleteButton);
    auto divider = std::make_shared<UIView>(CGRect{half, 10, 0.5, kBarHeight - 20});
    divider->setBackgroundColor(css->color_7);
    bottomBgView->addSubview(divider);
    setStudyButton = barButton("设置为正在学习", {W - (half - 1), 0, half - 1, kBarHeight},
                               &QMMyTeachingMaterialsViewController::onSetStudyButton);
    markView(*setStudyButton, QMMyTeachingMaterialsIds::setStudyButton);
    setViewEditing(false);
}

void QMMyTeachingMaterialsViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    bottomBgView->setFrame({0, b.size.height - barHeight_, b.size.width, barHeight_});
    collectionView->setFrame({0, 0, b.size.width, b.size.height - barHeight_});
}

// --- loading ---

void QMMyTeachingMaterialsViewController::queryData() {
    start = 0;
    queryListData(false);
}

void QMMyTeachingMaterialsViewController::showEmptyShelf() {
    loadingView->emptyWithTitle(std::string("你还没有添加教材"), std::nullopt, UIImage::imageNamed("home_img_textbook_bg"), true);
}

void QMMyTeachingMaterialsViewController::queryListData(bool fromPull) {
    QMMyTeachingMaterialService::getMyAlbumListStrart(
        start,
        guarded(this, [fromPull](auto& shelf, const QMReply<QMList<QMHomeCourseModel>>& reply) {
            shelf.refreshHeader->endRefreshing();
            shelf.refreshFooter->endRefreshing();
            if (!fromPull) shelf.hideLoadingView();
            if (reply.ok() && reply.list) {
                const auto page = reply.rows();
                if (!fromPull || shelf.start == 0) shelf.items.clear();
                shelf.start += static_cast<long>(page.size());
                shelf.items.insert(shelf.items.end(), page.begin(), page.end());
                shelf.refreshFooter->setHidden(page.empty());
                if (!page.empty()) shelf.refreshFooter->resetNoMoreData();
                // A page shorter than the rows asked for was the last one.
                if (!page.empty() && long(page.size()) < QMMyTeachingMaterialService::kRows) shelf.refreshFooter->endRefreshingWithNoMoreData();
                if (page.empty() && shelf.start == 0) shelf.showEmptyShelf();
                shelf.collectionView->reloadData();
                return;
            }
            shelf.showHUDError();
            if (fromPull && shelf.start == 0) shelf.showEmptyShelf();
            if (!fromPull) shelf.failedLoadingViewWithTitle(reply.msg);
        }),
        guarded(this, [fromPull](auto& shelf, const QMNetReply&) {
            shelf.refreshHeader->endRefreshing();
            shelf.refreshFooter->endRefreshing();
            shelf.showHUDError();
            if (!fromPull) shelf.loadingView->failed();
        }));
}

void QMMyTeachingMaterialsViewController::myAlblumDidAddSuccessNotification() { queryData(); }

// --- grid ---

std::shared_ptr<QMHomeCourseModel> QMMyTeachingMaterialsViewController::itemAt(const NSIndexPath& ip) const {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(ip.item())];
}

NSInteger QMMyTeachingMaterialsViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UICollectionViewCell> QMMyTeachingMaterialsViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                               const NSIndexPath& ip) {
    auto cell = cv.dequeueReusableCellWithReuseIdentifier(kShelfCellId, ip);
    auto tile = std::dynamic_pointer_cast<QMCourseTile>(cell);
    auto album = itemAt(ip);
    if (!tile || !album) return cell;
    tile->setCheckButtonHidden(!isMultiSelectStatus);
    tile->setIndexPath(ip);
    tile->setDelegate(self<QMMyTeachingMaterialsViewController>());
    tile->updateCellInfo(album);
    tile->setTitle(album->albumTitle);
    tile->showMark(album->isLearn == 1 ? std::optional<std::string>(" 正在学习 ") : std::nullopt);
    return cell;
}

void QMMyTeachingMaterialsViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    cv.deselectItemAtIndexPath(ip, false);
    auto album = itemAt(ip);
    auto nav = navigationController();
    if (!album || !nav) return;
    auto page = std::make_shared<QMSpecialViewController>();
    page->setAlbum_id(album->identifier);
    page->allowMultiAlbumSelectItem = addToGroupTask;
    page->groupID = groupID;
    page->isFromMyAlbum = true;
    page->previewVideoWhenEditing = isMultiSelectStatus;
    page->addToDubCompetition = addToDubCompetition;
    nav->pushViewController(page, true);
}

// --- editing ---

void QMMyTeachingMaterialsViewController::onEditButton() {
    MobClick::event("home_my_course_edit");
    selectedIndexPaths.clear();
    if (!isMultiSelectStatus) {
        setViewEditing(true);
        updateBottomContentViewWithSelectedCount(0);
    } else {
        for (const auto& album : items) album->isSelected = false;
        setViewEditing(false);
    }
}

void QMMyTeachingMaterialsViewController::setViewEditing(bool editing) {
    isMultiSelectStatus = editing;
    if (editing) {
        addButton->setHidden(true);
        editButton->setTitle(std::string("取消"));
        editButton->setImage(nullptr);
        barHeight_ = kBarHeight;
        bottomBgView->setHidden(false);
    } else {
        addButton->setHidden(addToGroupTask);
        editButton->setTitle(std::nullopt);
        editButton->setImage(UIImage::imageNamed("study_icon_edit"));
        barHeight_ = 0;
        bottomBgView->setHidden(true);
    }
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
    collectionView->reloadData();
}

void QMMyTeachingMaterialsViewController::updateBottomContentViewWithSelectedCount(long count) {
    setStudyButton->setEnabled(count == 1);
    deleteButton->setEnabled(count > 0);
    deleteButton->setTitle("移除（" + std::to_string(count) + "）");
}

void QMMyTeachingMaterialsViewController::albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    auto album = itemAt(ip);
    if (!album) return;
    album->isSelected = true;
    selectedIndexPaths.push_back(ip);
    updateBottomContentViewWithSelectedCount(static_cast<long>(selectedIndexPaths.size()));
    if (album->isLearn == 1) setStudyButton->setEnabled(false);
}

void QMMyTeachingMaterialsViewController::albumCollectionViewCellDeselectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    if (auto album = itemAt(ip)) album->isSelected = false;
    selectedIndexPaths.erase(std::remove(selectedIndexPaths.begin(), selectedIndexPaths.end(), ip), selectedIndexPaths.end());
    updateBottomContentViewWithSelectedCount(static_cast<long>(selectedIndexPaths.size()));
}

// The marks change at once; a refused or failed call puts every mark back, so the grid never
// shows a textbook as being learned that the server did not take.
void QMMyTeachingMaterialsViewController::onSetStudyButton() {
    MobClick::event("home_my_course_edit_learning");
    if (selectedIndexPaths.empty()) return;
    auto chosen = itemAt(selectedIndexPaths.front());
    if (!chosen) return;
    startProgressHUD();
    std::vector<std::pair<std::weak_ptr<QMHomeCourseModel>, long>> before;
    for (const auto& album : items) {
        before.emplace_back(album, album->isLearn);
        album->isLearn = 0;
    }
    chosen->isLearn = 1;
    auto restore = [before](QMMyTeachingMaterialsViewController& shelf) {
        for (const auto& [weak, mark] : before)
            if (auto album = weak.lock()) album->isLearn = mark;
        shelf.collectionView->reloadData();
    };
    QMMyTeachingMaterialService::setMyAlbumIsLearning(
        chosen->identifier,
        guarded(this, [restore](auto& shelf, const QMReply<QMRawData>& reply) {
            shelf.stopProgressHUD();
            shelf.showHUDHintWithText(reply.msg.value_or(""));
            if (reply.ok()) shelf.collectionView->reloadData();
            else restore(shelf);
        }),
        guarded(this, [restore](auto& shelf, const QMNetReply&) {
            shelf.stopProgressHUD();
            shelf.showHUDError();
            restore(shelf);
        }));
}

std::string QMMyTeachingMaterialsViewController::removalIdsText(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += id + ", ";
    return text;
}

// The albums removed are the ones whose ids were sent, found by id when the server agrees:
// a reload while the request was out must not make the removal hit other rows.
void QMMyTeachingMaterialsViewController::onDeleteButton() {
    MobClick::event("home_my_course_edit_remove");
    startProgressHUD();
    std::vector<std::string> ids;
    for (const auto& ip : selectedIndexPaths)
        if (auto album = itemAt(ip)) ids.push_back(album->identifier);
    const std::set<std::string> sent(ids.begin(), ids.end());
    QMMyTeachingMaterialService::removeMyAlbum(
        removalIdsText(ids),
        guarded(this, [sent](auto& shelf, const QMReply<QMRawData>& reply) {
            shelf.stopProgressHUD();
            shelf.showHUDHintWithText(reply.msg.value_or(""));
            if (!reply.ok()) return;
            std::erase_if(shelf.items, [&](const auto& album) { return sent.count(album->identifier) > 0; });
            shelf.selectedIndexPaths.clear();
            for (const auto& album : shelf.items) album->isSelected = false;
            shelf.setViewEditing(false);
        }),
        guarded(this, [](auto& shelf, const QMNetReply&) {
            shelf.stopProgressHUD();
            shelf.showHUDError();
        }));
}

void QMMyTeachingMaterialsViewController::onAddButton() {
    MobClick::event("home_my_course_add");
    auto nav = navigationController();
    if (!nav) return;
    QMMoreCourseListOpening opening{.albums = true, .title = "选择教材", .categoryId = categoryId, .addToMyAlbum = true};
    opening.didAddToMyAlbum = guarded(this, [](auto& shelf, bool) {
        if (auto navigation = shelf.navigationController())
            navigation->popToViewController(shelf.template self<QMMyTeachingMaterialsViewController>(), true);
    });
    if (auto list = QMRouter::to<QMHomeRoutes>()->moreCourseList(opening)) nav->pushViewController(list, true);
}
