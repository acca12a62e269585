#include "src/groups/discovery/QMTeamSelectTypeViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMTeamCreateCommitViewController.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/api/QMGroupEndpoints.h"

namespace {
std::shared_ptr<UILabel> selectTypeHintLine(const QMStyleSheet& css, CGFloat width) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
    label->setText("  " + QMLocalization::stringForKey("use_default_type"));
    label->setFont(css.fontOfH4);
    label->setBackgroundColor(css.colorOfBackground);
    label->setTextColor(css.colorOfLessDarkText);
    return label;
}
}  // namespace

std::shared_ptr<QMCreateGroupInfoModel> QMTeamRegisterInfo::createGroupInfo() const {
    auto info = std::make_shared<QMCreateGroupInfoModel>();
    info->groupName = groupName;
    info->categoryID = categoryID;
    info->categoryName = groupType;
    std::string ids, names;
    for (const auto& tag : tagArray) {
        ids += (ids.empty() ? "" : ",") + tag->identifier;
        names += (names.empty() ? "" : ",") + tag->name;
    }
    info->tagID = ids;
    info->tagName = names;
    return info;
}

// ---- category grid ------------------------------------------------------------------------

void QMTeamSelectTypeViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    setTitle(QMLocalization::stringForKey("select_group_type"));
    const CGRect b = view()->bounds();
    titleLabel = selectTypeHintLine(*css, b.size.width);
    view()->addSubview(titleLabel);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = CGSize{50, 80};
    layout->minimumLineSpacing = 20;
    collectionView = std::make_shared<UICollectionView>(CGRectMake(20, 50, b.size.width - 40, b.size.height - 50), layout);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->registerClass<QMTeamTypeCollectionViewCell>(kQMTeamTypeCollectionViewCellIdentifier);
    collectionView->setDataSourceAndDelegate(self<QMTeamSelectTypeViewController>());
    view()->addSubview(collectionView);

    teamService_ = std::make_shared<QMTeamTaskService>();
    teamService_->getGroupTagsWithParams(
        {},
        guarded(this, [](QMTeamSelectTypeViewController& screen, const QMReply<QMList<QMTeamTypeModel>>& reply) {
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            screen.teamTypes = reply.rows();
            screen.collectionView->reloadData();
        }),
        guarded(this, [](QMTeamSelectTypeViewController& screen, const QMNetReply&) {
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

NSInteger QMTeamSelectTypeViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(teamTypes.size());
}

std::shared_ptr<UICollectionViewCell> QMTeamSelectTypeViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                         const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTeamTypeCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTeamTypeCollectionViewCellIdentifier, ip));
    cell->setModel(teamTypes[std::size_t(ip.item())]);
    return cell;
}

void QMTeamSelectTypeViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (ip.item() >= NSInteger(teamTypes.size())) return;
    const auto& category = teamTypes[std::size_t(ip.item())];
    if (!registerInfo) registerInfo = std::make_shared<QMTeamRegisterInfo>();
    registerInfo->groupType = category->name;
    registerInfo->categoryID = category->identifier;
    auto next = std::make_shared<QMTeamSelectTypeDetailViewController>();
    next->model = category;
    next->registerInfo = registerInfo;
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

// ---- tag picker ---------------------------------------------------------------------------

void QMTeamSelectTypeDetailViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    setTitle(model ? model->name : std::string());
    const CGRect b = view()->bounds();
    titleLabel = selectTypeHintLine(*css, b.size.width);
    view()->addSubview(titleLabel);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->minimumLineSpacing = 10;
    layout->minimumInteritemSpacing = 10;
    collectionView = std::make_shared<UICollectionView>(CGRectMake(10, 50, b.size.width - 20, b.size.height - 50), layout);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->allowsMultipleSelection = true;
    collectionView->registerClass<QMTeamTypeDetailCollectionViewCell>(kQMTeamTypeDetailCollectionViewCellIdentifier);
    collectionView->setDataSourceAndDelegate(self<QMTeamSelectTypeDetailViewController>());
    view()->addSubview(collectionView);

    const bool commitMode = nextType == 1;
    rightButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightButton, QMTeamSelectTypeDetailIds::doneButton);
    rightButton->setFrame(CGRectMake(0, 0, 50, 45));
    rightButton->setTitleColor(css->colorOfMainTint);
    rightButton->setTitleColor(css->colorOfLessDarkText, UIControlStateDisabled);
    rightButton->titleLabel()->setFont(css->fontOfH3);
    rightButton->setTitle(QMLocalization::stringForKey(commitMode ? "commit" : "next_step"));
    if (commitMode) {
        rightButton->addTarget(self<QMTeamSelectTypeDetailViewController>(), &QMTeamSelectTypeDetailViewController::commitChange,
                               UIControlEventTouchUpInside);
    } else {
        rightButton->addTarget(self<QMTeamSelectTypeDetailViewController>(), &QMTeamSelectTypeDetailViewController::nextStep,
                               UIControlEventTouchUpInside);
    }
    rightButton->setEnabled(false);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightButton));
}

void QMTeamSelectTypeDetailViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    selectDefaultSeletedTags();
}

void QMTeamSelectTypeDetailViewController::selectDefaultSeletedTags() {
    if (!model) return;
    collectionView->layoutIfNeeded();
    for (const auto& wanted : selectedTags) {
        for (const auto& ip : collectionView->indexPathsForVisibleItems()) {
            if (ip.item() < NSInteger(model->tagArray.size()) &&
                model->tagArray[std::size_t(ip.item())]->identifier == wanted->identifier) {
                collectionView->selectItemAtIndexPath(ip, false, UICollectionViewScrollPositionNone);
            }
        }
    }
}

std::vector<std::shared_ptr<QMTeamTagModel>> QMTeamSelectTypeDetailViewController::chosenTags() const {
    std::vector<std::shared_ptr<QMTeamTagModel>> tags;
    if (!model || !collectionView) return tags;
    for (const auto& ip : collectionView->indexPathsForSelectedItems()) {
        if (ip.item() < NSInteger(model->tagArray.size())) tags.push_back(model->tagArray[std::size_t(ip.item())]);
    }
    return tags;
}

void QMTeamSelectTypeDetailViewController::updateRightButton() {
    rightButton->setEnabled(!collectionView->indexPathsForSelectedItems().empty());
}

void QMTeamSelectTypeDetailViewController::nextStep() {
    const auto tags = chosenTags();
    if (tags.size() > 3) {
        showHUDHintWithText(kTooManyTags);
        return;
    }
    if (!registerInfo) registerInfo = std::make_shared<QMTeamRegisterInfo>();
    registerInfo->tagArray = tags;
    auto confirm = std::make_shared<QMTeamCreateCommitViewController>();
    confirm->setTitle("确认小组信息");
    confirm->model = registerInfo->createGroupInfo();
    if (auto nav = navigationController()) nav->pushViewController(confirm, true);
}

void QMTeamSelectTypeDetailViewController::commitChange() {
    const auto tags = chosenTags();
    if (tags.size() > 3) {
        showHUDHintWithText(kTooManyTags);
        return;
    }
    std::string ids;
    for (const auto& tag : tags) ids += (ids.empty() ? "" : ",") + tag->identifier;
    if (getNewTagsParamsBlock) getNewTagsParamsBlock(ids);
    if (newTagsArrayBlock) newTagsArrayBlock(tags);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

NSInteger QMTeamSelectTypeDetailViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return model ? NSInteger(model->tagArray.size()) : 0;
}

std::shared_ptr<UICollectionViewCell> QMTeamSelectTypeDetailViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTeamTypeDetailCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTeamTypeDetailCollectionViewCellIdentifier, ip));
    cell->setModel(model->tagArray[std::size_t(ip.item())]);
    return cell;
}

void QMTeamSelectTypeDetailViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {
    updateRightButton();
}

void QMTeamSelectTypeDetailViewController::collectionViewDidDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {
    updateRightButton();
}

std::optional<CGSize> QMTeamSelectTypeDetailViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                                     UICollectionViewLayout&,
                                                                                                     const NSIndexPath& ip) {
    if (!model || ip.item() >= NSInteger(model->tagArray.size())) return std::nullopt;
    const CGSize size = model->tagArray[std::size_t(ip.item())]->textSize;
    return CGSize{size.width + 20, size.height + 10};
}
