#include "src/groups/discovery/QMHotGroupsViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMAdInsertTableViewCell.h"
#include "src/ads/api/QMAdvertWebPage.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVDateString.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMGroupMainViewController.h"
#include "src/groups/discovery/QMGroupsByTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/groups/discovery/QMHotGroupTypeTableViewCell.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/discovery/SearchGroupViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/routes/QMRouter.h"

#include <algorithm>

namespace {
const std::string kAdvertCellIdentifier = "insertCell";
}  // namespace

void QMHotGroupsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    styleSheet = QMStyleSheet::defaultStyleSheet();
    teamTaskService = std::make_shared<QMTeamTaskService>();
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    advert = QMRouter::to<QMAdsRoutes>()->hotGroupsAdvert(self<QMHotGroupsViewController>());
    if (advert) advert->view()->setFrame(CGRectMake(0, 0, screenWidth, 90));

    setTitle(QMLocalization::stringForKey("search_group_title"));
    view()->setBackgroundColor(css->colorOfLighterText);

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMHotGroupsIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass<QMHotGroupTableViewCell>(kQMHotGroupTableViewCellIdentifier);
    tableView->registerClass<QMHotGroupTypeTableViewCell>(kQMHotGroupTypeTableViewCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMHotGroupsViewController>());
    view()->addSubview(tableView);
    addTableViewHeaderAndFooter();

    sectionOneHeaderView = std::make_shared<UIView>(CGRectMake(0, 0, screenWidth, 50));
    markView(*sectionOneHeaderView, QMHotGroupsIds::typesHeader);
    sectionOneHeaderView->setBackgroundColor(css->colorOfLighterText);
    auto ranking = std::make_shared<UILabel>(CGRectMake(15, 10, 70, 20));
    ranking->setText("小组排行");
    ranking->setTextColor(css->colorOfDarkerText);
    ranking->setFont(css->fontOfH2);
    sectionOneHeaderView->addSubview(ranking);
    auto info = UIButton::buttonWithType(UIButtonType::Custom);
    info->setFrame(CGRectMake(CGRectGetMaxX(ranking->frame()) + 10, ranking->frame().origin.y, 20, 20));
    info->setImage(UIImage::imageNamed("common_ico_info"));
    info->addTarget(self<QMHotGroupsViewController>(), &QMHotGroupsViewController::introductionGroup, UIControlEventTouchUpInside);
    sectionOneHeaderView->addSubview(info);

    createSearchHeader();
    setupConstraints();
}

void QMHotGroupsViewController::addTableViewHeaderAndFooter() {
    header = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMHotGroupsViewController& screen) {
        screen.footer->setHidden(false);
        // Types that never came are asked for again, or the lists could never show.
        if (screen.typesArray.empty()) screen.getGroupTypes();
        screen.getHotGroups(true);
    }));
    markView(*header, QMHotGroupsIds::refreshHeader);
    UIScrollView_Refresh::setHeader(tableView, header);
    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMHotGroupsViewController& screen) { screen.getHotGroups(false); }));
    markView(*footer, QMHotGroupsIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
}

void QMHotGroupsViewController::createSearchHeader() {
    const CGFloat width = view()->bounds().size.width;
    auto holder = std::make_shared<UIView>(CGRectMake(0, 0, width, 44));
    holder->setBackgroundColor(UIColor::whiteColor());
    searchButton = std::make_shared<QMDirectionButton>(CGRectMake(15, 7, width - 30, 32));
    markView(*searchButton, QMHotGroupsIds::searchButton);
    searchButton->layer().cornerRadius = 16;
    searchButton->setBackgroundColor(styleSheet->colorOfBackground);
    searchButton->setImage(UIImage::imageNamed("search_icon"));
    searchButton->setTitle(std::string("搜索小组号或小组名称"));
    searchButton->titleLabel()->setFont(css->fontOfBoldH3);
    searchButton->setTitleColor(css->color_5);
    searchButton->addTarget(self<QMHotGroupsViewController>(), &QMHotGroupsViewController::didClickSearchButton,
                            UIControlEventTouchUpInside);
    holder->addSubview(searchButton);
    tableView->setTableHeaderView(holder);
}

void QMHotGroupsViewController::setupConstraints() {
    // The table fills the view.
    tableView->setFrame(view()->bounds());
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
}

void QMHotGroupsViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (!appeared_) {
        appeared_ = true;
        getGroupTypes();
        getHotGroups(true);
    }
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

std::size_t QMHotGroupsViewController::groupCount() const {
    return std::size_t(std::count_if(groupsArray.begin(), groupsArray.end(), [](const auto& g) { return g != nullptr; }));
}

bool QMHotGroupsViewController::holdsAdvertRow() const {
    return std::find(groupsArray.begin(), groupsArray.end(), nullptr) != groupsArray.end();
}

void QMHotGroupsViewController::endRefreshing() {
    header->endRefreshing();
    footer->endRefreshing();
}

void QMHotGroupsViewController::getHotGroups(bool firstPage) {
    const std::size_t held = groupCount();
    if (!firstPage && held >= kMaxGroups) {
        // The ranking ends at 200 groups.
        endRefreshing();
        footer->setHidden(true);
        return;
    }
    const QMGroupEndpoints::GroupListParams params{.start = firstPage ? 0L : long(held),
                                                   .rows = kPageRows,
                                                   .uid = QMLoginUser::userID().value_or(""),
                                                   .authToken = QMLoginUser::authToken().value_or("")};
    teamTaskService->getHotGroupsWithParams(
        params,
        guarded(this, [firstPage](QMHotGroupsViewController& screen, const QMReply<QMList<QMHotGroupModel>>& reply) {
            screen.endRefreshing();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            const auto groups = reply.rows();
            if (firstPage) {
                screen.groupsArray.clear();   // the advert row with the old groups
                screen.footer->resetNoMoreData();
            }
            screen.groupsArray.insert(screen.groupsArray.end(), groups.begin(), groups.end());
            if (firstPage) screen.checkAdvert();
            if (!screen.typesArray.empty()) screen.tableView->reloadData();
            if (long(groups.size()) < kPageRows) screen.footer->endRefreshingWithNoMoreData();
        }),
        guarded(this, [](QMHotGroupsViewController& screen, const QMNetReply&) {
            screen.endRefreshing();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMHotGroupsViewController::checkAdvert() {
    const Json hidden = NSUserDefaults::standardUserDefaults()->objectForKey(kAdvertHiddenDateKey);
    // A closed advert stays away for the rest of the day it was closed.
    if (!hidden.is_number() || BVDateString::isDateDiffer24HourSinceNowWithLateDate(doubleValue(hidden)))
        if (advert) advert->loadAdvertWithType(kAdvertType);
}

void QMHotGroupsViewController::getGroupTypes() {
    teamTaskService->getGroupTagsWithParams(
        {},
        guarded(this, [](QMHotGroupsViewController& screen, const QMReply<QMList<QMTeamTypeModel>>& reply) {
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.typesArray = reply.rows();
            if (!screen.groupsArray.empty()) screen.tableView->reloadData();
        }),
        guarded(this, [](QMHotGroupsViewController& screen, const QMNetReply&) {
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMHotGroupsViewController::introductionGroup() {
    auto alert = std::make_shared<UIAlertView>("", kWeeklyRule, nullptr, std::string("确定"));
    alert->show();
}

void QMHotGroupsViewController::didClickSearchButton() { searchButtonTaped(); }

void QMHotGroupsViewController::searchButtonTaped() {
    auto search = std::make_shared<SearchGroupViewController>();
    search->setTitle("搜索小组");
    pushViewController(search, true);
}

bool QMHotGroupsViewController::searchBarShouldBeginEditing() {
    MobClick::event("group_findgroup_parameter");
    searchButtonTaped();
    return false;
}

void QMHotGroupsViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool) {
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void QMHotGroupsViewController::groupTagTapedFun() { pushViewController(std::make_shared<QMGroupsByTagViewController>(), true); }

void QMHotGroupsViewController::footerRereshing() {
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](QMHotGroupsViewController& screen) { screen.footer->endRefreshing(); }));
}

CGRect QMHotGroupsViewController::getRectwithtext(const std::string& text) {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(15);
    return NSStringDrawing::boundingRectWithSize(text, CGSizeMake(285, 10000), NSStringDrawingUsesLineFragmentOrigin, attributes);
}

// ---- advert ----

void QMHotGroupsViewController::topAdvertViewShowWithView(const std::shared_ptr<UIView>&) {
    // One advert row at most, even when a second load answers.
    if (!holdsAdvertRow()) {
        if (groupsArray.size() < kAdvertIndex + 2) groupsArray.push_back(nullptr);
        else groupsArray.insert(groupsArray.begin() + long(kAdvertIndex), nullptr);
    }
    tableView->reloadData();
}

void QMHotGroupsViewController::topAdvertViewHideWithView(const std::shared_ptr<UIView>&) {
    NSUserDefaults::standardUserDefaults()->setObject(Json(Clock::now()), kAdvertHiddenDateKey);
    auto marker = std::find(groupsArray.begin(), groupsArray.end(), nullptr);
    if (marker == groupsArray.end()) return;
    const NSInteger row = NSInteger(marker - groupsArray.begin());
    groupsArray.erase(marker);
    tableView->deleteRowsAtIndexPaths({NSIndexPath{1, row}}, UITableViewRowAnimation::Automatic);
}

void QMHotGroupsViewController::topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                                       const std::shared_ptr<QMAdvertModel>& advert) {
    if (url) pushViewController(webPageForAdvert(*url, title, advert), true);
}

// ---- table ----

NSInteger QMHotGroupsViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger QMHotGroupsViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : NSInteger(groupsArray.size());
}

std::shared_ptr<UITableViewCell> QMHotGroupsViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
    if (groupsArray.empty() || typesArray.empty()) {
        // Nothing is shown until both lists have come.
        auto plain = table.dequeueReusableCellWithIdentifier("plain");
        return plain ? plain : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "plain");
    }
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<QMHotGroupTypeTableViewCell>(
            table.dequeueReusableCellWithIdentifier(kQMHotGroupTypeTableViewCellIdentifier, indexPath));
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->setTypesArray(typesArray);
        cell->typeSelectBlock = guarded(this, [](QMHotGroupsViewController& screen, const std::shared_ptr<QMTeamTypeModel>& type) {
            auto byTag = std::make_shared<QMGroupsByTagViewController>();
            byTag->setModel(type);
            screen.pushViewController(byTag, true);
        });
        return cell;
    }
    const auto& group = groupsArray[std::size_t(indexPath.row)];
    if (!group) {
        if (!advertCell_) {
            const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
            advertCell_ = std::make_shared<QMAdInsertTableViewCell>(UITableViewCellStyle::Default, kAdvertCellIdentifier, advert ? advert->view() : nullptr);
            auto line = std::make_shared<UIView>(CGRectMake(40, 89, width - 40, 1));
            line->setBackgroundColor(css->colorOfBackground);
            advertCell_->contentView()->addSubview(line);
        }
        return advertCell_;
    }
    auto cell = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMHotGroupTableViewCellIdentifier, indexPath));
    cell->setModel(group);
    // The place among the groups; the advert row takes none.
    long place = 0;
    for (long i = 0; i <= indexPath.row; ++i)
        if (groupsArray[std::size_t(i)]) ++place;
    if (place <= 3) {
        cell->orderImageView->setHidden(false);
        cell->orderImageView->setImage(UIImage::imageNamed("ranklist_ico_top" + std::to_string(place)));
        cell->weekRankLabel->setHidden(true);
    } else {
        cell->orderImageView->setHidden(true);
        cell->weekRankLabel->setHidden(false);
        cell->weekRankLabel->setText(std::to_string(place));
    }
    return cell;
}

std::optional<CGFloat> QMHotGroupsViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    // Every line of types is counted, a last one of fewer than four too: rounding down would
    // cut those types off with no way to reach them.
    if (indexPath.section == 0) return CGFloat((long(typesArray.size()) + 3) / 4 * 100 + 10);
    return 90;
}

std::optional<CGFloat> QMHotGroupsViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0.1 : 40;
}

std::optional<CGFloat> QMHotGroupsViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == 0 ? 20 : 0.1;
}

std::shared_ptr<UIView> QMHotGroupsViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    return section == 1 ? sectionOneHeaderView : nullptr;
}

void QMHotGroupsViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section != 1 || indexPath.row >= NSInteger(groupsArray.size())) return;
    const auto& group = groupsArray[std::size_t(indexPath.row)];
    if (group) {
        auto profile = std::make_shared<QMGroupJoinApplyViewController>();
        profile->model = group;
        pushViewController(profile, true);
        return;
    }
    table.deselectRowAtIndexPath(indexPath, true);
    MobClick::event("group_adbanner");
    if (advert) advert->didClickImageView();
}

void QMHotGroupsViewController::scrollViewDidScroll(UIScrollView&) {
    // The create pop-up of the groups home closes while the list moves.
    auto container = parentViewController();
    auto home = std::dynamic_pointer_cast<QMGroupMainViewController>(container ? container->parentViewController() : nullptr);
    if (home) home->removeCreateView();
}
