#include "src/activities/QMDCVideoListViewController.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMHomeRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kCardId = "QMHomeAlbumCollectionViewCell";
}  // namespace

void QMDCVideoListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    // The rows shown start as the contest's materials (none when the form opened the list).
    items = dataItems;
    start = 0;
    selectedIndexPaths.clear();
    taskService = std::make_shared<QMTeamTaskService>();

    const CGFloat W = view()->bounds().size.width;
    flowLayout = std::make_shared<UICollectionViewFlowLayout>();
    flowLayout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    const CGFloat w = std::floor((W - 1) * 0.5) - 1;
    flowLayout->itemSize = {w, w * 0.53125 + 45};
    flowLayout->minimumLineSpacing = 1;
    flowLayout->minimumInteritemSpacing = 1;
    flowLayout->sectionInset = {0, 0, 0, 0};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), flowLayout);
    markView(*collectionView, QMDCVideoListIds::grid);
    collectionView->allowsMultipleSelection = true;
    collectionView->alwaysBounceVertical = true;
    collectionView->canCancelContentTouches = false;
    collectionView->setBackgroundColor(UIColor::whiteColor());
    if (QMRouter::has<QMHomeRoutes>())
        collectionView->registerClass(kCardId, [](const std::string& id) { return QMRouter::to<QMHomeRoutes>()->courseTile(id); });
    collectionView->setDataSourceAndDelegate(self<QMDCVideoListViewController>());
    view()->addSubview(collectionView);

    editButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*editButton, QMDCVideoListIds::editButton);
    editButton->setFrame(CGRectMake(0, 0, 40, 26));
    editButton->setImage(UIImage::imageNamed("study_icon_edit"), UIControlStateNormal);
    UIButton_QMGreenButton::applyGreenTitleColor(editButton);
    editButton->titleLabel()->setFont(css->fontOfH2);
    editButton->addTarget(self<QMDCVideoListViewController>(), &QMDCVideoListViewController::onEditButton, UIControlEventTouchUpInside);
    addButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*addButton, QMDCVideoListIds::addButton);
    addButton->setFrame(CGRectMake(0, 0, 26, 26));
    addButton->setImage(UIImage::imageNamed("study_icon_add"), UIControlStateNormal);
    UIButton_QMGreenButton::applyGreenTitleColor(addButton);
    addButton->titleLabel()->setFont(css->fontOfH2);
    addButton->addTarget(self<QMDCVideoListViewController>(), &QMDCVideoListViewController::onAddButton, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(editButton),
                                              std::make_shared<UIBarButtonItem>(addButton)});

    bottomBgView = std::make_shared<UIView>();
    markView(*bottomBgView, QMDCVideoListIds::bottomBar);
    bottomBgView->setBackgroundColor(css->color_9);
    bottomBgView->setClipsToBounds(true);
    auto line = std::make_shared<UIView>(CGRectMake(0, 0, W, 0.5));
    line->setBackgroundColor(css->color_7);
    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*deleteButton, QMDCVideoListIds::deleteButton);
    deleteButton->setTitle(std::string("移除视频"));
    deleteButton->setTitleColor(css->color_10, UIControlStateNormal);
    deleteButton->setTitleColor(css->color_7, UIControlStateDisabled);
    deleteButton->titleLabel()->setFont(css->fontOfH2);
    deleteButton->addTarget(self<QMDCVideoListViewController>(), &QMDCVideoListViewController::onDeleteButton,
                            UIControlEventTouchUpInside);
    bottomBgView->addSubview(deleteButton);
    bottomBgView->addSubview(line);
    view()->addSubview(bottomBgView);
    setViewEditing(false);

    editButton->setHidden(!addToDubCompetition);
    addButton->setHidden(!addToDubCompetition);
}

void QMDCVideoListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    layoutBottomBar();
}

void QMDCVideoListViewController::layoutBottomBar() {
    if (!bottomBgView) return;
    const CGRect b = view()->bounds();
    const CGFloat h = isMultiSelectStatus ? kBottomBarHeight : 0;
    bottomBgView->setFrame(CGRectMake(0, b.size.height - h, b.size.width, h));
    deleteButton->setFrame(CGRectMake(0, 0, b.size.width, kBottomBarHeight));
    collectionView->setFrame(CGRectMake(0, 0, b.size.width, b.size.height - h));
}

void QMDCVideoListViewController::takeBasket(bool clearTicks) {
    items = *QMSpecialTaskTools::specialTask();
    if (clearTicks)
        for (const auto& row : items) row->isSelected = false;
}

void QMDCVideoListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (fromCreateDC) {
        fromCreateDC = false;
        if (!addToDubCompetition || !items.empty()) return;
        if (QMSpecialTaskTools::lengthWithSpecialTaskArray() == 0) {
            // Nothing picked yet: straight on to picking; back from there lands on the form.
            showAddVideoListVCAnimated(false, true);
            return;
        }
        takeBasket(true);
        collectionView->reloadData();
        return;
    }
    // A contest page's list keeps the contest's materials whatever the basket holds.
    if (!addToDubCompetition || QMSpecialTaskTools::lengthWithSpecialTaskArray() == 0) return;
    takeBasket(false);
    collectionView->reloadData();
}

void QMDCVideoListViewController::showAddVideoListVCAnimated(bool animated, bool fromNull) {
    auto chooser = QMRouter::to<QMGroupsRoutes>()->taskVideoChooser(true, fromNull);
    if (auto nav = navigationController(); nav && chooser) nav->pushViewController(chooser, animated);
}

void QMDCVideoListViewController::setViewEditing(bool editing) {
    isMultiSelectStatus = editing;
    addButton->setHidden(editing || !addToDubCompetition);
    if (editing) {
        editButton->setTitle(std::string("取消"));
        editButton->setImage(nullptr, UIControlStateNormal);
    } else {
        editButton->setTitle(std::string());
        editButton->setImage(UIImage::imageNamed("study_icon_edit"), UIControlStateNormal);
    }
    bottomBgView->setHidden(!editing);
    layoutBottomBar();
    collectionView->reloadData();
}

void QMDCVideoListViewController::onEditButton() {
    MobClick::event("home_my_course_edit");
    selectedIndexPaths.clear();
    if (!isMultiSelectStatus) {
        setViewEditing(true);
        updateBottomContentViewWithSelectedCount(0);
        return;
    }
    for (const auto& row : items) row->isSelected = false;
    setViewEditing(false);
}

void QMDCVideoListViewController::onAddButton() { showAddVideoListVCAnimated(true, false); }

void QMDCVideoListViewController::onDeleteButton() {
    UIAlertView_Blocks::showWithTitle("", "是否确认从比赛视频中移除？", std::string("取消"), {"确定"},
                                      guarded(this, [](QMDCVideoListViewController& screen, UIAlertView&, NSInteger index) {
                                          if (index == 1) screen.removeVideoFromList();
                                      }));
}

void QMDCVideoListViewController::removeVideoFromList() {
    setViewEditing(false);
    for (const auto& ip : selectedIndexPaths) {
        const auto at = static_cast<std::size_t>(ip.item());
        if (at < items.size()) QMSpecialTaskTools::removeSpecialTask(items[at], items[at]->identifier);
    }
    selectedIndexPaths.clear();
    items.clear();
    if (QMSpecialTaskTools::lengthWithSpecialTaskArray() > 0) takeBasket(true);
    collectionView->reloadData();
}

void QMDCVideoListViewController::previewCourseWithID(const std::string& courseID) {
    QMRouter::to<QMHomeRoutes>()->previewCourse(*this, *taskService, courseID);
}

void QMDCVideoListViewController::updateBottomContentViewWithSelectedCount(long count) {
    deleteButton->setEnabled(count > 0);
    deleteButton->setTitle(format("移除视频（%ld）", count));
}

NSInteger QMDCVideoListViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UICollectionViewCell> QMDCVideoListViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                       const NSIndexPath& ip) {
    auto cell = cv.dequeueReusableCellWithReuseIdentifier(kCardId, ip);
    auto tile = std::dynamic_pointer_cast<QMCourseTile>(cell);
    if (!tile || ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return cell;
    const auto& row = items[static_cast<std::size_t>(ip.item())];
    tile->setIndexPath(ip);
    tile->setDelegate(self<QMDCVideoListViewController>());
    tile->updateCellInfo(row);
    tile->setTitle(row->title);
    tile->setAlbumMarkHidden(true);
    tile->setCheckButtonHidden(!isMultiSelectStatus);
    return cell;
}

void QMDCVideoListViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    cv.deselectItemAtIndexPath(ip, false);
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    const auto& row = items[static_cast<std::size_t>(ip.item())];
    if (isMultiSelectStatus) {
        previewCourseWithID(row->identifier);
        return;
    }
    QMMaterialEntry entry(row->identifier);
    entry.session.contestId = contestId;
    auto material = QMRouter::to<QMStudioRoutes>()->material(entry);
    auto nav = navigationController();
    if (material && nav) nav->pushViewController(material, true);
}

void QMDCVideoListViewController::albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    items[static_cast<std::size_t>(ip.item())]->isSelected = true;
    if (std::find(selectedIndexPaths.begin(), selectedIndexPaths.end(), ip) == selectedIndexPaths.end()) selectedIndexPaths.push_back(ip);
    updateBottomContentViewWithSelectedCount(static_cast<long>(selectedIndexPaths.size()));
}

void QMDCVideoListViewController::albumCollectionViewCellDeselectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    items[static_cast<std::size_t>(ip.item())]->isSelected = false;
    selectedIndexPaths.erase(std::remove(selectedIndexPaths.begin(), selectedIndexPaths.end(), ip), selectedIndexPaths.end());
    updateBottomContentViewWithSelectedCount(static_cast<long>(selectedIndexPaths.size()));
}
