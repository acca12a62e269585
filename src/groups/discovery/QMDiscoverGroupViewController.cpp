#include "src/groups/discovery/QMDiscoverGroupViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMAllRecommondedGroupsViewController.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMDiscoverGroupSeeAllFooterView.h"
#include "src/groups/discovery/QMDiscoverListPieces.h"
#include "src/groups/discovery/QMGroupByTagMainViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/net/QMLoginManager.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMSearchRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"

void QMDiscoverGroupViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    setupConstraints();
    // A retry from the failed state asks for both lists again.
    loadingView->clickButtonBlock = guarded(this, [](QMDiscoverGroupViewController& screen, const std::shared_ptr<Object>&) {
        screen.loadBoth();
    });
    loadBoth();
}

void QMDiscoverGroupViewController::loadBoth() {
    pending_ = 2;
    anySucceeded_ = false;
    showLoadingViewWithCompletedBlock(guarded(this, [](QMDiscoverGroupViewController& screen, bool) {
        screen.queryTags();
        screen.queryRecommondedGroup();
    }));
}

void QMDiscoverGroupViewController::setupData() {
    service = std::make_shared<QMTeamTaskService>();
    css = QMStyleSheet::currentStyleSheet();
}

void QMDiscoverGroupViewController::setupView() {
    setTitle("发现群组");
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMDiscoverGroupIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_9);
    tableView->registerClass<QMDiscoverTeamSearchTableViewCell>(kQMDiscoverTeamSearchTableViewCellIdentifier);
    tableView->registerClass<QMHotGroupTableViewCell>(kQMHotGroupTableViewCellIdentifier);
    tableView->registerHeaderFooterClass(kQMDiscoverGroupHeaderViewIdentifier,
                                         [](const std::string& id) { return std::make_shared<QMDiscoverGroupHeaderView>(id); });
    tableView->registerHeaderFooterClass(kQMDiscoverGroupSeeAllFooterViewIdentifier,
                                         [](const std::string& id) { return QMDiscoverGroupSeeAllFooterView::create(id); });
    tableView->setDataSourceAndDelegate(self<QMDiscoverGroupViewController>());
    view()->addSubview(tableView);

    createButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*createButton, QMDiscoverGroupIds::createButton);
    createButton->setFrame(CGRectMake(0, 0, 62, 40));
    createButton->setTitle("创建小组");
    createButton->setTitleColor(css->color_1);
    createButton->titleLabel()->setFont(css->fontOfH2);
    createButton->addTarget(self<QMDiscoverGroupViewController>(), &QMDiscoverGroupViewController::createGroupButtonClickAction,
                            UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(createButton));
}

void QMDiscoverGroupViewController::setupConstraints() {
    tableView->setFrame(view()->bounds());
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
}

void QMDiscoverGroupViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMDiscoverGroupViewController::requestFailed() {
    if (--pending_ > 0 || anySucceeded_) return;
    // Neither list came: rather than a loading picture that never ends, the failed state with
    // its retry button.
    failedLoadingViewWithTitle(std::nullopt);
}

void QMDiscoverGroupViewController::queryTags() {
    service->getGroupTagsWithParams(
        {},
        guarded(this, [](QMDiscoverGroupViewController& screen, const QMReply<QMList<QMTeamTypeModel>>& reply) {
            if (!reply.ok()) {
                Log::info("group_tag refused: %s", reply.msg.value_or("").c_str());
                screen.requestFailed();
                return;
            }
            --screen.pending_;
            screen.anySucceeded_ = true;
            screen.hideLoadingView();
            screen.typesArray = reply.rows();
            screen.tableView->reloadSections({0}, UITableViewRowAnimation::None);
        }),
        guarded(this, [](QMDiscoverGroupViewController& screen, const QMNetReply&) {
            Log::info("group_tag failed");
            screen.requestFailed();
        }));
}

void QMDiscoverGroupViewController::queryRecommondedGroup() {
    service->getRecommondedGroupsWithSuccess(
        guarded(this, [](QMDiscoverGroupViewController& screen, const QMReply<QMList<QMRecommondedGroupSectionModel>>& reply) {
            if (!reply.ok()) {
                Log::info("groupModule_lists refused: %s", reply.msg.value_or("").c_str());
                screen.requestFailed();
                return;
            }
            --screen.pending_;
            screen.anySucceeded_ = true;
            screen.hideLoadingView();
            std::vector<std::shared_ptr<QMRecommondedGroupSectionModel>> kept;
            for (const auto& section : reply.rows()) {
                if (section && !section->groupsArray.empty()) kept.push_back(section);
            }
            screen.recommondedGroupsArray = kept;
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMDiscoverGroupViewController& screen, const QMNetReply&) {
            Log::info("groupModule_lists failed");
            screen.requestFailed();
        }));
}

const QMRecommondedGroupSectionModel* QMDiscoverGroupViewController::sectionModel(NSInteger section) const {
    if (section < 1 || section > NSInteger(recommondedGroupsArray.size())) return nullptr;
    return recommondedGroupsArray[std::size_t(section - 1)].get();
}

unsigned long QMDiscoverGroupViewController::typeForModule(const std::string& module) {
    if (module == "categoryGroup") return 1;
    if (module == "userTagGroup") return 2;
    if (module == "backstageGroup") return 3;
    return 0;
}

// ---- table

NSInteger QMDiscoverGroupViewController::numberOfSectionsInTableView(UITableView&) {
    return 1 + NSInteger(recommondedGroupsArray.size());
}

NSInteger QMDiscoverGroupViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return 1;
    auto s = sectionModel(section);
    return s ? NSInteger(s->groupsArray.size()) : 0;
}

std::shared_ptr<UITableViewCell> QMDiscoverGroupViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<QMDiscoverTeamSearchTableViewCell>(
            table.dequeueReusableCellWithIdentifier(kQMDiscoverTeamSearchTableViewCellIdentifier, indexPath));
        cell->updateCellWithTypeArray(typesArray);
        cell->selectTypeBlock = guarded(this, [](QMDiscoverGroupViewController& screen, const std::shared_ptr<QMTeamTypeModel>& type,
                                                 NSInteger index) {
            MobClick::event("group_group_types", std::map<std::string, std::string>{{"click", format("group_group_type_%ld", long(index))}});
            if (!type) return;
            for (const auto& tag : type->tagArray) {
                if (tag) tag->isSelected = false;
            }
            auto page = std::make_shared<QMGroupByTagMainViewController>();
            page->model = type;
            if (auto nav = screen.navigationController()) nav->pushViewController(page, true);
        });
        cell->searchViewBlock = guarded(this, [](QMDiscoverGroupViewController& screen) {
            MobClick::event("group_search_groups");
            auto search = QMRouter::to<QMSearchRoutes>()->groupSearch();
            if (auto nav = screen.navigationController(); nav && search) nav->pushViewController(search, true);
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMHotGroupTableViewCellIdentifier, indexPath));
    auto s = sectionModel(indexPath.section);
    if (s && indexPath.row < NSInteger(s->groupsArray.size())) {
        cell->updateCellWithGroupModel(s->groupsArray[std::size_t(indexPath.row)]);
        // The last row's separator runs the full width.
        cell->setSeperatorFullWidth(indexPath.row + 1 == NSInteger(s->groupsArray.size()));
    }
    return cell;
}

std::optional<CGFloat> QMDiscoverGroupViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section == 0) return QMDiscoverTeamSearchTableViewCell::heightForTypeCount(typesArray.size());
    return 70;
}

std::optional<CGFloat> QMDiscoverGroupViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    auto s = sectionModel(section);
    return s && !s->groupsArray.empty() ? 50 : 0.1;
}

std::optional<CGFloat> QMDiscoverGroupViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    auto s = sectionModel(section);
    return s && s->groupsArray.size() >= 3 ? 45 : 0.1;
}

std::shared_ptr<UIView> QMDiscoverGroupViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    auto s = sectionModel(section);
    if (!s || s->groupsArray.empty()) return nullptr;
    auto header = std::dynamic_pointer_cast<QMDiscoverGroupHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(kQMDiscoverGroupHeaderViewIdentifier));
    header->updateTitle(s->name);
    return header;
}

std::shared_ptr<UIView> QMDiscoverGroupViewController::tableViewViewForFooterInSection(UITableView& table, NSInteger section) {
    auto s = sectionModel(section);
    if (!s || s->groupsArray.size() < 3) return nullptr;
    auto footer = std::dynamic_pointer_cast<QMDiscoverGroupSeeAllFooterView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(kQMDiscoverGroupSeeAllFooterViewIdentifier));
    footer->clickBlock = guarded(this, [section](QMDiscoverGroupViewController& screen) { screen.openSection(section); });
    return footer;
}

void QMDiscoverGroupViewController::openSection(NSInteger section) {
    auto s = sectionModel(section);
    if (!s) return;
    MobClick::event("group_check_more_groups");
    auto list = std::make_shared<QMAllRecommondedGroupsViewController>();
    list->type = typeForModule(s->module);
    list->categoryID = s->categoryID;
    list->setTitle(s->name);
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}

void QMDiscoverGroupViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto s = sectionModel(indexPath.section);
    if (!s || indexPath.row >= NSInteger(s->groupsArray.size())) return;
    auto profile = std::make_shared<QMGroupJoinApplyViewController>();
    profile->model = s->groupsArray[std::size_t(indexPath.row)]->placeholderGroupRecord();
    if (auto nav = navigationController()) nav->pushViewController(profile, true);
}

// ---- creation

void QMDiscoverGroupViewController::createGroupButtonClickAction() {
    MobClick::event("group_establish_goups");
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    startProgressHUDWithText(QMLocalization::stringForKey("query_auth"));
    service->getGroupCreatePermissionWithSuccess(
        guarded(this, [](QMDiscoverGroupViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            auto form = std::make_shared<QMCreateGroupViewController>();
            if (auto nav = screen.navigationController()) nav->pushViewController(form, true);
        }),
        networkFailure());
}
