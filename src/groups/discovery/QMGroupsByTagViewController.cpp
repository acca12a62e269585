#include "src/groups/discovery/QMGroupsByTagViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMGroupTagsTableViewCell.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <cmath>

namespace {
std::string byTagWithoutShi(std::string city) {
    const std::string shi = "市";
    for (auto at = city.find(shi); at != std::string::npos; at = city.find(shi)) city.erase(at, shi.size());
    return city;
}
}  // namespace

void QMGroupsByTagViewController::setModel(const std::shared_ptr<QMTeamTypeModel>& value) {
    model = value;
    createAllTagsArray();
    calculateTagsCellHeight();
}

void QMGroupsByTagViewController::createAllTagsArray() {
    if (!model) return;
    if (!model->tagArray.empty() && model->tagArray.front()->identifier == "0") {
        model->tagArray.front()->isSelected = true;
        return;
    }
    auto all = std::make_shared<QMTeamTagModel>();
    all->identifier = "0";
    all->setName("全部");
    all->isSelected = true;
    all->textSize = CGSize{42.0, 16.707};
    model->tagArray.insert(model->tagArray.begin(), all);
}

void QMGroupsByTagViewController::calculateTagsCellHeight() {
    const float rows = std::ceil(float(model ? model->tagArray.size() : 0) * 0.25f);
    tagCellHeight = rows * 30 + (rows - 1) * 5 + 30;
}

void QMGroupsByTagViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    teamTaskService = std::make_shared<QMTeamTaskService>();
    css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle(model ? model->name : std::string());

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMGroupsByTagIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // fills the view below the bar
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_9);
    tableView->registerClass<QMHotGroupTableViewCell>(kQMHotGroupTableViewCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMGroupsByTagViewController>());
    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMGroupsByTagViewController& screen) {
        screen.getGroupsWithCategory(screen.model ? screen.model->identifier : std::string(), screen.selectedTagId, false);
    }));
    markView(*footer, QMGroupsByTagIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
    view()->addSubview(tableView);

    headerView = QMGroupTagsTableViewCell::loadFromLayout();
    markView(*headerView, QMGroupsByTagIds::tags);
    headerView->setModel(model);
    headerView->setTagSelectBlock(guarded(this, [](QMGroupsByTagViewController& screen, const std::string& categoryId,
                                                   const std::string&, const std::string& tagId, const std::string& tagName) {
        screen.tagChosen(categoryId, tagId, tagName, false);
    }));
    headerView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, tagCellHeight));
    headerView->contentView()->setBackgroundColor(UIColor::whiteColor());
    tableView->setTableHeaderView(headerView);
    setupNoticeView();

    selectedTagId = model && !model->tagArray.empty() ? model->tagArray.front()->identifier : std::string("0");
    if (type == 1) {
        locateForNearby();
    } else {
        getGroupsWithCategory(model ? model->identifier : std::string(), selectedTagId, true);
    }
}

void QMGroupsByTagViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
    conditionPopup.startObserving(self<QMGroupsByTagViewController>());
}

void QMGroupsByTagViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    conditionPopup.stopObserving();
}

void QMGroupsByTagViewController::createMakeGroup() {
    startProgressHUDWithText(QMLocalization::stringForKey("query_auth"));
    teamTaskService->getGroupCreatePermissionWithSuccess(
        guarded(this, [](QMGroupsByTagViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.ok()) {
                auto form = std::make_shared<QMCreateGroupViewController>();
                form->hidesBottomBarWhenPushed = true;
                if (auto nav = screen.navigationController()) nav->pushViewController(form, true);
                return;
            }
            if (integerValue(jsonAt(reply.json(), "errcode")) == 101) {
                screen.conditionPopup.show(std::make_shared<NotInCondition>());
                return;
            }
            screen.showHUDErrorMessage(reply.msg.value_or(""));
        }),
        networkFailure());
}

void QMGroupsByTagViewController::locateForNearby() {
    // Whichever of the city and the city list comes last sends the first request, with the tag
    // chosen by then.
    auto loadNow = [](QMGroupsByTagViewController& screen) {
        screen.getGroupsWithCategory(screen.model ? screen.model->identifier : std::string(), screen.selectedTagId, true);
    };
    lbsService = std::make_shared<QMLBSService>();
    lbsService->appleCountryCity(
        guarded(this, [loadNow](QMGroupsByTagViewController& screen, const std::string&, const std::optional<std::string>& city) {
            screen.cityName = byTagWithoutShi(city.value_or(""));
            screen.getLocationSuccess = true;
            loadNow(screen);
        }),
        [] {});
    switchLocationService = std::make_shared<QMSwitchLocationService>();
    switchLocationService->queryLocationDataWithSuccessBlock(
        guarded(this, [loadNow](QMGroupsByTagViewController& screen, std::shared_ptr<QMSwitchLocationModel> list) {
            screen.locationModel = std::move(list);
            screen.getLocationListSuccess = true;
            loadNow(screen);
        }),
        [] {});
}

std::optional<std::string> QMGroupsByTagViewController::getAreaIdWithCityName(const std::string& city) const {
    if (!locationModel) return std::nullopt;
    for (const auto& location : locationModel->dataArray) {
        if (location && location->areaName == city) return location->locationId;
    }
    return std::nullopt;
}

void QMGroupsByTagViewController::getGroupsWithCategory(const std::string& categoryId, const std::string& tagId, bool refresh) {
    const long start = refresh ? 0 : long(groupsArray.size());
    QMGroupEndpoints::GroupListParams params{.categoryId = categoryId, .tagId = tagId, .start = start, .rows = kPageSize};
    if (type == 1) {
        if (!getLocationSuccess || !getLocationListSuccess) {
            footer->endRefreshing();
            return;
        }
        const auto area = getAreaIdWithCityName(cityName);
        if (!area || area->empty()) {
            footer->endRefreshing();
            return;
        }
        params.areaId = *area;
    }
    teamTaskService->getGroupsWithParams(
        params,
        guarded(this, [refresh](QMGroupsByTagViewController& screen, const QMReply<QMList<QMHotGroupModel>>& reply) {
            screen.footer->endRefreshing();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto groups = reply.rows();
            if (refresh) {
                screen.groupsArray.clear();
                screen.footer->resetNoMoreData();
            }
            screen.groupsArray.insert(screen.groupsArray.end(), groups.begin(), groups.end());
            screen.tableView->reloadData();
            if (long(groups.size()) < kPageSize) screen.footer->endRefreshingWithNoMoreData();
        }),
        guarded(this, [](QMGroupsByTagViewController& screen, const QMNetReply&) {
            screen.footer->endRefreshing();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

// ---- the bar and the dropped-down grid ---------------------------------------------------

void QMGroupsByTagViewController::setupNoticeView() {
    const CGFloat width = view()->bounds().size.width;
    noticeView = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    markView(*noticeView, QMGroupsByTagIds::notice);
    noticeView->setBackgroundColor(UIColor::whiteColor());
    noticeView->setAlpha(0);
    noticelabel = std::make_shared<UILabel>(CGRectMake(13, 0, 100, 39.5));
    markView(*noticelabel, QMGroupsByTagIds::noticeLabel);
    noticelabel->setTextAlignment(NSTextAlignment::Left);
    noticelabel->setFont(css->fontOfH2);
    noticelabel->setTextColor(css->color_1);
    noticelabel->userInteractionEnabled = true;
    noticeView->addSubview(noticelabel);
    noticeImageView = std::make_shared<UIImageView>(CGRectMake(QMUtils::GetScreeWidth() - 33, 10, 20, 20));
    markView(*noticeImageView, QMGroupsByTagIds::noticeIcon);
    noticeView->addSubview(noticeImageView);
    auto line = std::make_shared<UIView>(CGRectMake(0, 39.5, width, 0.5));
    line->setBackgroundColor(css->color_7);
    noticeView->addSubview(line);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMGroupsByTagViewController>(), &QMGroupsByTagViewController::tapNoticeLabel);
    noticeView->addGestureRecognizer(tap);
    view()->addSubview(noticeView);
    setNoticeLabelTitle("全部", true);
    noticeTitle = "全部";
}

void QMGroupsByTagViewController::setNoticeLabelTitle(const std::string& title, bool down) {
    noticelabel->setText(title);
    noticeImageName = down ? "public_icon_open" : "dropup_menu_icon";
    noticeImageView->setImage(UIImage::imageNamed(noticeImageName));
}

void QMGroupsByTagViewController::tapNoticeLabel() {
    isUnfold = !isUnfold;
    if (isUnfold) {
        showUnfoldView();
    } else {
        hidenUnfoldView();
    }
}

std::shared_ptr<QMGroupTagsTableViewCell> QMGroupsByTagViewController::createUnfoldView(CGRect frame) {
    auto grid = QMGroupTagsTableViewCell::loadFromLayout();
    grid->setBackgroundColor(UIColor::whiteColor());
    grid->contentView()->setBackgroundColor(UIColor::whiteColor());
    grid->setModel(model);
    grid->setFrame(frame);
    grid->setTagSelectBlock(guarded(this, [](QMGroupsByTagViewController& screen, const std::string& categoryId,
                                             const std::string&, const std::string& tagId, const std::string& tagName) {
        screen.tagChosen(categoryId, tagId, tagName, true);
    }));
    return grid;
}

void QMGroupsByTagViewController::showUnfoldView() {
    if (unfoldView) unfoldView->removeFromSuperview();
    setNoticeLabelTitle(noticeTitle, false);
    const CGFloat width = view()->bounds().size.width;
    unfoldView = createUnfoldView(CGRectMake(0, -(tagCellHeight + 30), width, tagCellHeight + 30));
    markView(*unfoldView, QMGroupsByTagIds::unfoldedTags);
    view()->addSubview(unfoldView);
    UIView::animateWithDuration(0.4, guarded(this, [](QMGroupsByTagViewController& screen) {
        if (!screen.unfoldView) return;
        screen.view()->bringSubviewToFront(screen.unfoldView);
        screen.unfoldView->setFrame(CGRectMake(0, 0, QMUtils::GetScreeWidth(), screen.tagCellHeight));
    }));
}

void QMGroupsByTagViewController::hidenUnfoldView() {
    isUnfold = false;
    setNoticeLabelTitle(noticeTitle, true);
    UIView::animateWithDuration(0.3, guarded(this, [](QMGroupsByTagViewController& screen) {
        CGRect bar = screen.noticeView->frame();
        bar.origin.y = 0;
        screen.noticeView->setFrame(bar);
        if (screen.unfoldView) {
            const CGFloat width = screen.view()->bounds().size.width;
            screen.unfoldView->setFrame(CGRectMake(0, -(screen.tagCellHeight + 30), width, screen.tagCellHeight + 30));
        }
        screen.view()->bringSubviewToFront(screen.noticeView);
    }));
}

void QMGroupsByTagViewController::tagChosen(const std::string& categoryId, const std::string& tagId, const std::string& tagName,
                                            bool dropped) {
    noticeTitle = tagName;
    setNoticeLabelTitle(tagName, false);
    if (dropped) headerView->setModel(model);
    selectedTagId = tagId;
    tableView->setContentOffset(CGPointMake(0, 0), false);
    getGroupsWithCategory(categoryId, tagId, true);
}

void QMGroupsByTagViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!noticeView) return;
    hidenUnfoldView();
    const CGFloat y = scrollView.contentOffset().y;
    if (y > 0) {
        const CGFloat alpha = y >= tagCellHeight ? 1 : 0;
        UIView::animateWithDuration(0.3, guarded(this, [alpha](QMGroupsByTagViewController& screen) {
            screen.noticeView->setAlpha(alpha);
        }));
    } else {
        if (unfoldView) {
            unfoldView->removeFromSuperview();
            unfoldView.reset();
        }
        noticeView->setAlpha(0);
    }
}

// ---- table -------------------------------------------------------------------------------

NSInteger QMGroupsByTagViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(groupsArray.size());
}

std::shared_ptr<UITableViewCell> QMGroupsByTagViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMHotGroupTableViewCellIdentifier, indexPath));
    cell->setModel(groupsArray[std::size_t(indexPath.row)]);
    cell->weekRankLabel->setHidden(false);
    cell->weekRankLabel->setText(std::to_string(indexPath.row + 1));
    return cell;
}

std::optional<CGFloat> QMGroupsByTagViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 70; }

std::optional<CGFloat> QMGroupsByTagViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 10; }

std::optional<CGFloat> QMGroupsByTagViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0; }

void QMGroupsByTagViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row >= NSInteger(groupsArray.size())) return;
    auto profile = std::make_shared<QMGroupJoinApplyViewController>();
    profile->model = groupsArray[std::size_t(indexPath.row)];
    if (auto nav = navigationController()) nav->pushViewController(profile, true);
}
