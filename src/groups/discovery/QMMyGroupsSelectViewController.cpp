#include "src/groups/discovery/QMMyGroupsSelectViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/net/QMLoginManager.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <algorithm>
#include <cctype>

namespace {
std::string groupPickerFolded(std::string text) {
    for (auto& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

// --- row ---

QMGroupSelectTableViewCell::QMGroupSelectTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->setBackgroundColor(css->color_8);
    iconImageView->layer().cornerRadius = 4;
    iconImageView->setClipsToBounds(true);
    contentView()->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_4);
    contentView()->addSubview(titleLabel);
    tickView = std::make_shared<UIView>(CGRect{0, 0, 22, 22});
    tickView->layer().cornerRadius = 11;
    tickView->layer().borderWidth = 1;
    tickView->setHidden(true);
    tickMark = std::make_shared<UILabel>(CGRect{0, 0, 22, 22});
    tickMark->setText("✓");
    tickMark->setFont(UIFont::boldSystemFontOfSize(13));
    tickMark->setTextColor(UIColor::whiteColor());
    tickMark->setTextAlignment(NSTextAlignment::Center);
    tickView->addSubview(tickMark);
    addSubview(tickView);
}

void QMGroupSelectTableViewCell::updateCellInfo(const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(iconImageView, group->imageUrlString,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    titleLabel->setText(group->groupName);
}

void QMGroupSelectTableViewCell::setSelected(bool selected, bool animated) {
    UITableViewCell::setSelected(selected, animated);
    updateTick();
}

void QMGroupSelectTableViewCell::setEditing(bool editing, bool animated) {
    UITableViewCell::setEditing(editing, animated);
    updateTick();
}

void QMGroupSelectTableViewCell::updateTick() {
    const UIColor tint = tintColor().value_or(QMStyleSheet::currentStyleSheet()->color_1);
    tickView->setHidden(!isEditing());
    tickView->layer().borderColor = isSelected() ? tint : QMStyleSheet::currentStyleSheet()->color_7;
    tickView->setBackgroundColor(isSelected() ? tint : UIColor::clearColor());
    tickMark->setHidden(!isSelected());
}

void QMGroupSelectTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect c = contentView()->bounds();
    iconImageView->setFrame({15, (c.size.height - 50) / 2, 50, 50});
    titleLabel->setFrame({80, 0, std::max<CGFloat>(0, c.size.width - 95), c.size.height});
    tickView->setFrame({10, (bounds().size.height - 22) / 2, 22, 22});
    updateTick();
}

// --- picker ---

QMMyGroupsSelectViewController::QMMyGroupsSelectViewController() = default;
QMMyGroupsSelectViewController::~QMMyGroupsSelectViewController() = default;

void QMMyGroupsSelectViewController::setIsMultiSelected(bool multiSelected) {
    isMultiSelected_ = multiSelected;
    if (confirmButton) confirmButton->setHidden(!multiSelected);
}

void QMMyGroupsSelectViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("选择小组");
    auto styles = QMStyleSheet::currentStyleSheet();
    model = std::make_shared<QMMyGroupsModel>();
    service = std::make_shared<QMTeamTaskService>();
    auto page = self<QMMyGroupsSelectViewController>();

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMMyGroupsSelectIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->rowHeight = 73;
    tableView->allowsMultipleSelectionDuringEditing = true;
    tableView->setTintColor(styles->color_1);
    tableView->registerClass<QMGroupSelectTableViewCell>(QMGroupSelectTableViewCell::kIdentifier);
    tableView->setDataSourceAndDelegate(page);
    view()->addSubview(tableView);

    searchBar = std::make_shared<UISearchBar>(CGRect{0, 0, view()->bounds().size.width, 40});
    markView(*searchBar, QMMyGroupsSelectIds::searchBar);
    searchBar->setPlaceholder(QMLocalization::stringForKey("search_group_name"));
    searchBar->delegate = page;
    tableView->setTableHeaderView(searchBar);

    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.getMyGroups(false); }));
    footer->automaticallyRefresh = false;
    UIScrollView_Refresh::setFooter(tableView, footer);

    confirmButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*confirmButton, QMMyGroupsSelectIds::confirmButton);
    confirmButton->setFrame({0, 0, 70, 26});
    confirmButton->setTitle(std::string("确定"));
    confirmButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    confirmButton->setTitleColor(styles->color_1, UIControlStateNormal);
    confirmButton->setTitleColor(styles->color_2, UIControlStateHighlighted);
    confirmButton->setTitleColor(styles->color_7, UIControlStateDisabled);
    confirmButton->titleLabel()->setFont(styles->fontOfH2);
    confirmButton->addAction(guarded(this, [](auto& screen) { screen.onConfirmButtonAction(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(confirmButton));

    if (isMultiSelected_) tableView->setEditing(true);
    confirmButton->setHidden(!isMultiSelected_);
    confirmButton->setEnabled(true);

    getMyGroups(true);
}

void QMMyGroupsSelectViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
}

void QMMyGroupsSelectViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (auto nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(true);
}

void QMMyGroupsSelectViewController::getMyGroups(bool refresh) {
    showLoadingViewWithCompletedBlock(nullptr);
    // The groups service stays silent without a user; say so instead of loading forever.
    if (!QMLoginManager::sharedManager().hasLogin()) {
        footer->endRefreshing();
        showLoadFailure(refresh);
        return;
    }
    const long start = refresh ? 0 : long(myGroupsArray.size());
    const QMPageParams params{start, kPageRows};
    service->getMyGroupListWithParams(
        params,
        guarded(this, [refresh](auto& screen, const QMReply<QMMyGroupsModel>& answer) {
            screen.footer->endRefreshing();
            screen.stopProgressHUD();
            if (!answer.ok()) {
                screen.showHUDError();
                screen.showLoadFailure(refresh);
                return;
            }
            auto reply = answer.model;
            if (!reply) reply = std::make_shared<QMMyGroupsModel>();
            screen.model = reply;
            if (refresh) {
                screen.myGroupsArray.clear();
                screen.footer->resetNoMoreData();
            }
            screen.myGroupsArray.insert(screen.myGroupsArray.end(), reply->myGroupsArray.begin(), reply->myGroupsArray.end());
            screen.reloadShownGroups();
            if (long(reply->myGroupsArray.size()) < kPageRows) screen.footer->endRefreshingWithNoMoreData();
            if (screen.myGroupsArray.empty()) screen.emptyLoadingViewWithTitle(std::string("还没有加入小组，快去加入小组吧"));
            else screen.hideLoadingView();
        }),
        guarded(this, [refresh](auto& screen, const QMNetReply&) {
            screen.footer->endRefreshing();
            screen.showHUDError();
            screen.showLoadFailure(refresh);
        }));
}

void QMMyGroupsSelectViewController::showLoadFailure(bool refresh) {
    failedLoadingViewWithTitle(std::nullopt);
    // The retry asks for the same page again; the held groups stay as they are meanwhile.
    loadingView->clickButtonBlock = guarded(this, [refresh](auto& screen, const std::shared_ptr<Object>&) { screen.getMyGroups(refresh); });
}

void QMMyGroupsSelectViewController::reloadShownGroups() {
    const auto typed = NSString_Enhanced::stringToTrimWhiteSpace(searchBar ? searchBar->text() : std::string());
    const std::string needle = groupPickerFolded(typed.value_or(""));
    shownGroups_.clear();
    for (const auto& group : myGroupsArray)
        if (needle.empty() || groupPickerFolded(group->groupName).find(needle) != std::string::npos) shownGroups_.push_back(group);
    tableView->reloadData();
    // Ticks belong to the groups, not to the rows: put them back on the rows now shown.
    if (!isMultiSelected_) return;
    for (std::size_t row = 0; row < shownGroups_.size(); ++row)
        if (std::find(selectedGroups.begin(), selectedGroups.end(), shownGroups_[row]) != selectedGroups.end())
            tableView->selectRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(row), 0), false, UITableViewScrollPosition::None);
}

void QMMyGroupsSelectViewController::updateConfirmTitleWithCount(long count) {
    if (count >= 1) {
        confirmButton->setTitle(format("确定(%ld)", count));
        confirmButton->setEnabled(true);
    } else {
        confirmButton->setTitle(std::string("确定"));
        confirmButton->setEnabled(false);
    }
}

void QMMyGroupsSelectViewController::onConfirmButtonAction() {
    auto keep = self<QMMyGroupsSelectViewController>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (auto d = delegate.lock()) d->groupsSelectViewControllerDidSelectGroupArray(*this, selectedGroups);
}

void QMMyGroupsSelectViewController::chooseGroup(const std::shared_ptr<QMHotGroupModel>& group) {
    auto keep = self<QMMyGroupsSelectViewController>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (auto d = delegate.lock()) d->groupsSelectViewControllerDidSelectGroup(*this, group);
}

void QMMyGroupsSelectViewController::doBack() {
    if (!isFromDubbing) {
        QMCommonViewController::doBack();
        return;
    }
    // After publishing, going back leads to the home tab's second page rather than to the
    // share screen of a work that is already out.
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(0);
    QMRouter::to<QMAppRoutes>()->backToHomeToIndex(2);
}

// --- list ---

NSInteger QMMyGroupsSelectViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(shownGroups_.size());
}

std::shared_ptr<UITableViewCell> QMMyGroupsSelectViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMGroupSelectTableViewCell>(table.dequeueReusableCellWithIdentifier(QMGroupSelectTableViewCell::kIdentifier, ip));
    const auto row = std::size_t(ip.row);
    if (row < shownGroups_.size()) cell->updateCellInfo(shownGroups_[row]);
    return cell;
}

std::optional<CGFloat> QMMyGroupsSelectViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> QMMyGroupsSelectViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMMyGroupsSelectViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    const auto row = std::size_t(ip.row);
    if (row >= shownGroups_.size()) return;
    auto group = shownGroups_[row];
    if (isMultiSelected_) {
        selectedGroups.push_back(group);
        updateConfirmTitleWithCount(long(selectedGroups.size()));
        return;
    }
    chooseGroup(group);
}

void QMMyGroupsSelectViewController::tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    if (!isMultiSelected_) return;
    const auto row = std::size_t(ip.row);
    if (row >= shownGroups_.size()) return;
    auto group = shownGroups_[row];
    selectedGroups.erase(std::remove(selectedGroups.begin(), selectedGroups.end(), group), selectedGroups.end());
    updateConfirmTitleWithCount(long(selectedGroups.size()));
}

void QMMyGroupsSelectViewController::searchBarTextDidChange(UISearchBar&, const std::string&) { reloadShownGroups(); }

void QMMyGroupsSelectViewController::searchBarSearchButtonClicked(UISearchBar& bar) {
    bar.resignFirstResponder();
}
