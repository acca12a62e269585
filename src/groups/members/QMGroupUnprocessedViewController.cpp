#include "src/groups/members/QMGroupUnprocessedViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/members/QMGroupDetailViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"

namespace {
std::string todoText(const char* key) { return QMLocalization::stringForKey(key); }
std::shared_ptr<UILabel> todoLabel(const UIFontPtr& font, const UIColor& color) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(color);
    return label;
}
std::string todoJoined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}
}  // namespace

// ---- incomplete group cell ----

QMIncompleteGroupTableViewCell::QMIncompleteGroupTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "kQMIncompleteGroupTableViewCellIdentifier") {
    auto sheet = QMStyleSheet::currentStyleSheet();
    groupImageView = std::make_shared<UIImageView>();
    groupImageView->layer().cornerRadius = 25;
    groupImageView->setClipsToBounds(true);
    groupNameLabel = todoLabel(sheet->fontOfH3, sheet->color_3);
    incompleteLabel = todoLabel(sheet->fontOfH6, sheet->color_5);
    completeButton = UIButton::buttonWithType(UIButtonType::Custom);
    completeButton->setTitle("去完善");
    completeButton->setBackgroundImage(UIImage_Color::imageWithColor(sheet->colorOfMainTint));
    completeButton->titleLabel()->setFont(sheet->fontOfH3);
    completeButton->layer().cornerRadius = 4;
    completeButton->setClipsToBounds(true);
    for (const std::shared_ptr<UIView>& v : std::vector<std::shared_ptr<UIView>>{groupImageView, groupNameLabel, incompleteLabel, completeButton}) {
        contentView()->addSubview(v);
    }
}

void QMIncompleteGroupTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (!targetAdded_) {
        targetAdded_ = true;
        completeButton->addTarget(self<QMIncompleteGroupTableViewCell>(), &QMIncompleteGroupTableViewCell::completeTapped,
                                  UIControlEventTouchUpInside);
    }
    const CGRect b = contentView()->bounds();
    groupImageView->setFrame(CGRectMake(15, 10, 50, 50));
    groupNameLabel->setFrame(CGRectMake(75, 14, b.size.width - 165, 20));
    incompleteLabel->setFrame(CGRectMake(75, 38, b.size.width - 165, 16));
    completeButton->setFrame(CGRectMake(b.size.width - 80, 20, 65, 30));
}

void QMIncompleteGroupTableViewCell::setModel(const std::shared_ptr<QMHotGroupModel>& model) {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(groupImageView, model->imageUrlString,
                                                        UIImage::imageNamed("group_default_avatar"), nullptr);
    groupNameLabel->setText(model->groupName);
    const double percent = double(4 - model->missingProfileItemCount()) * 25;
    incompleteLabel->setText(format(todoText("complete_percent"), percent));
}

void QMIncompleteGroupTableViewCell::completeTapped() {
    if (completeProfileBlock) completeProfileBlock();
}

// ---- matter cell ----

QMUnprocessMatterTableViewCell::QMUnprocessMatterTableViewCell()
    : SwipeableTableViewCell(UITableViewCellStyle::Default, "kQMUnprocessMatterTableViewCellIdentifier") {
    auto sheet = QMStyleSheet::currentStyleSheet();
    groupImageView = std::make_shared<UIImageView>();
    groupImageView->setClipsToBounds(true);
    groupImageView->userInteractionEnabled = true;
    groupNameLabel = todoLabel(sheet->fontOfH3, sheet->color_3);
    inviteTypeLabel = todoLabel(sheet->fontOfH4, sheet->color_3);
    memberCountLabel = todoLabel(sheet->fontOfH6, sheet->color_5);
    memberCountLabel->setNumberOfLines(0);
    timeLabel = todoLabel(sheet->fontOfH6, sheet->color_5);
    submitButton = UIButton::buttonWithType(UIButtonType::Custom);
    submitButton->setTitle(todoText("agree"));
    submitButton->setBackgroundImage(UIImage_Color::imageWithColor(sheet->color_1));
    submitButton->titleLabel()->setFont(sheet->fontOfH4);
    submitButton->layer().cornerRadius = 4;
    submitButton->setClipsToBounds(true);
    ignoreButton = UIButton::buttonWithType(UIButtonType::Custom);
    ignoreButton->setTitle("忽略");
    ignoreButton->setTitleColor(sheet->color_1);
    ignoreButton->setBackgroundImage(UIImage_Color::imageWithColor(sheet->colorOfLighterText));
    ignoreButton->titleLabel()->setFont(sheet->fontOfH4);
    ignoreButton->layer().cornerRadius = 4;
    ignoreButton->layer().borderWidth = 1;
    ignoreButton->layer().borderColor = sheet->color_1;
    ignoreButton->setClipsToBounds(true);
    for (const std::shared_ptr<UIView>& v : std::vector<std::shared_ptr<UIView>>{
             groupImageView, groupNameLabel, inviteTypeLabel, memberCountLabel, timeLabel, submitButton, ignoreButton}) {
        contentView()->addSubview(v);
    }
}

void QMUnprocessMatterTableViewCell::layoutSubviews() {
    SwipeableTableViewCell::layoutSubviews();
    if (!targetsAdded_) {
        targetsAdded_ = true;
        submitButton->addTarget(self<QMUnprocessMatterTableViewCell>(), &QMUnprocessMatterTableViewCell::submitTapped,
                                UIControlEventTouchUpInside);
        ignoreButton->addTarget(self<QMUnprocessMatterTableViewCell>(), &QMUnprocessMatterTableViewCell::ignoreTapped,
                                UIControlEventTouchUpInside);
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(shared_from_this(), [this](const std::shared_ptr<Object>&) {
            if (toDetailBlock) toDetailBlock(model_);
        });
        groupImageView->addGestureRecognizer(tap);
    }
    const CGRect b = contentView()->bounds();
    groupImageView->setFrame(CGRectMake(15, 15, 40, 40));
    groupNameLabel->setFrame(CGRectMake(65, 15, b.size.width - 160, 20));
    timeLabel->setFrame(CGRectMake(b.size.width - 95, 15, 80, 20));
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    inviteTypeLabel->setFrame(CGRectMake(65, 40, b.size.width - 80, 20));
    const CGFloat infoHeight = std::max<CGFloat>(20, memberCountLabel->sizeThatFits(CGSizeMake(b.size.width - 90, 10000)).height + 5);
    memberCountLabel->setFrame(CGRectMake(65, 62, b.size.width - 90, infoHeight));
    submitButton->setFrame(CGRectMake(65, b.size.height - 45, 70, 30));
    ignoreButton->setFrame(CGRectMake(145, b.size.height - 45, 70, 30));
}

std::string QMUnprocessMatterTableViewCell::typeLine(const QMUnprocessMatterModel& matter) {
    const std::string prefix = "申请加入";
    if (matter.content.rfind(prefix, 0) == 0) return prefix + ":" + matter.content.substr(prefix.size());
    return matter.content;
}

void QMUnprocessMatterTableViewCell::setModel(const std::shared_ptr<QMUnprocessMatterModel>& model) {
    model_ = model;
    if (rightUtilityButtons().empty()) {
        // The swipe buttons need the cell owned, so they come with its first matter.
        auto sheet = QMStyleSheet::currentStyleSheet();
        std::vector<std::shared_ptr<UIButton>> buttons;
        addUtilityButton(buttons, sheet->color_5, todoText("already_read"));
        addUtilityButton(buttons, sheet->color_10, todoText("delete"));
        setRightUtilityButtons(buttons);
    }
    if (!model) return;
    const bool invitation = model->type.value_or(0) == 2;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(groupImageView, model->groupImageUrlString,
                                                        UIImage::imageNamed("group_default_avatar"), nullptr);
    groupImageView->layer().cornerRadius = invitation ? 5 : 20;
    groupNameLabel->setText(model->title);
    if (invitation) {
        inviteTypeLabel->setText("邀请您加入小组");
        memberCountLabel->setText(model->info);
    } else {
        inviteTypeLabel->setText(typeLine(*model));
        memberCountLabel->setText(format("附言：%@", model->remark));
    }
    timeLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(integerValue(Json(model->createTime))));
    setNeedsLayout();
}

void QMUnprocessMatterTableViewCell::submitTapped() {
    MobClick::event("group_Mygroup_pending_matters", {{"click", "Apply"}});
    if (submitBlock) submitBlock();
}

void QMUnprocessMatterTableViewCell::ignoreTapped() {
    if (ignoreBlock) ignoreBlock();
}

// ---- screen ----

void QMGroupUnprocessedViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto sheet = QMStyleSheet::currentStyleSheet();
    service = std::make_shared<QMGroupMemberService>();
    teamTaskService = std::make_shared<QMTeamTaskService>();
    setTitle(todoText("wait_to_do"));
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMGroupUnprocessedIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->allowsMultipleSelectionDuringEditing = true;
    tableView->setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, view()->bounds().size.width, 40)));
    tableView->setDataSourceAndDelegate(self<QMGroupUnprocessedViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMGroupUnprocessedViewController& s) {
        s.getUnprocessedMatters(true);
    })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMGroupUnprocessedViewController& s) {
        s.getUnprocessedMatters(false);
    })));

    const CGRect b = view()->bounds();
    bottomView = std::make_shared<UIView>(CGRectMake(0, b.size.height - 40, b.size.width, 40));
    bottomView->setBackgroundColor(sheet->color_9);
    bottomView->setHidden(true);
    allReadButton = UIButton::buttonWithType(UIButtonType::Custom);
    allReadButton->setFrame(CGRectMake(0, 0, b.size.width / 2, 40));
    allReadButton->setTitle(todoText("mark_as_read"));
    allReadButton->setTitleColor(sheet->color_10);
    allReadButton->setHidden(true);
    allReadButton->addTarget(self<QMGroupUnprocessedViewController>(), &QMGroupUnprocessedViewController::markAllMattersAsReadAction,
                             UIControlEventTouchUpInside);
    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton->setFrame(CGRectMake(b.size.width / 2, 0, b.size.width / 2, 40));
    deleteButton->setTitle(todoText("delete"));
    deleteButton->setTitleColor(sheet->color_10);
    deleteButton->setTitleColor(sheet->color_7, UIControlStateDisabled);
    deleteButton->setEnabled(false);
    deleteButton->addTarget(self<QMGroupUnprocessedViewController>(), &QMGroupUnprocessedViewController::deleteSelectedMatters,
                            UIControlEventTouchUpInside);
    auto separator = std::make_shared<UIView>(CGRectMake(b.size.width / 2, 10, 0.5, 20));
    separator->setBackgroundColor(sheet->color_7);
    bottomView->addSubview(allReadButton);
    bottomView->addSubview(separator);
    bottomView->addSubview(deleteButton);
    view()->addSubview(bottomView);

    markAllMattersAsReadAction();
}

void QMGroupUnprocessedViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getUnprocessedMatters(true);
}

void QMGroupUnprocessedViewController::finishLoading() {
    if (auto header = UIScrollView_Refresh::header(tableView)) header->endRefreshing();
    if (auto footer = UIScrollView_Refresh::footer(tableView)) footer->endRefreshing();
}

void QMGroupUnprocessedViewController::getUnprocessedMatters(bool refresh) {
    const long start = refresh ? 0 : long(unprocessedMatterArray.size());
    service->getUnprocessedMattersWithParams(
        QMPageParams{start, kPageSize},
        guarded(this, [refresh](QMGroupUnprocessedViewController& screen, const QMReply<QMList<QMUnprocessMatterModel>>& reply) {
            screen.finishLoading();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto footer = UIScrollView_Refresh::footer(screen.tableView);
            if (refresh) {
                screen.unprocessedMatterArray.clear();
                if (footer) footer->resetNoMoreData();
            }
            auto page = reply.rows();
            screen.unprocessedMatterArray.insert(screen.unprocessedMatterArray.end(), page.begin(), page.end());
            screen.tableView->reloadData();
            if (long(page.size()) < kPageSize && footer) footer->endRefreshingWithNoMoreData();
        }),
        guarded(this, [](QMGroupUnprocessedViewController& screen, const QMNetReply&) {
            screen.finishLoading();
        }));
}

void QMGroupUnprocessedViewController::markAllMattersAsReadAction() {
    std::vector<std::string> ids;
    for (const auto& matter : unprocessedMatterArray) ids.push_back(matter->identifier);
    markUnprocessedMattersAsReadWithIds(ids, true);
}

void QMGroupUnprocessedViewController::markUnprocessedMattersAsReadWithIds(const std::vector<std::string>& ids,
                                                                           bool isAllMarked) {
    if (isAllMarked) {
        service->markUnprocessedMattersAsReadWithParams({}, nullptr, nullptr);
        return;
    }
    startProgressHUD();
    service->markUnprocessedMattersAsReadWithParams(
        QMGroupEndpoints::SeeWaitProcessParams{todoJoined(ids)},
        guarded(this, [](QMGroupUnprocessedViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.ok()) {
                screen.showHUDHintWithText(todoText("mark_as_read_success"));
            } else {
                screen.showHUDHintWithText(todoText("network_error"));
                screen.showHUDErrorMessage(reply.msg.value_or(""));
            }
        }),
        networkFailure());
}

void QMGroupUnprocessedViewController::removeMatter(const std::string& identifier) {
    for (auto it = unprocessedMatterArray.begin(); it != unprocessedMatterArray.end(); ++it) {
        if ((*it)->identifier == identifier) {
            unprocessedMatterArray.erase(it);
            return;
        }
    }
}

void QMGroupUnprocessedViewController::deleteUnprocessedMattersWithIds(const std::vector<std::string>& ids) {
    startProgressHUD();
    service->deleteUnprocessedMattersWithParams(
        QMGroupEndpoints::DeleteProcessParams{todoJoined(ids)},
        guarded(this, [ids](QMGroupUnprocessedViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            for (const auto& id : ids) screen.removeMatter(id);
            screen.tableView->reloadData();
            screen.multiCellSelectionAction();
        }),
        networkFailure());
}

void QMGroupUnprocessedViewController::adminAgreeJoinGroup(const std::shared_ptr<QMUnprocessMatterModel>& matter) {
    startProgressHUD();
    service->adminAgreeJoinWithParams(
        QMGroupEndpoints::AgreeJoinParams{matter->groupId, matter->senderUserId},
        guarded(this, [matter](QMGroupUnprocessedViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(todoText("admin_agree_success"));
            screen.removeMatter(matter->identifier);
            screen.tableView->reloadData();
        }),
        networkFailure());
}

void QMGroupUnprocessedViewController::userAgreeJoinGroup(const std::shared_ptr<QMUnprocessMatterModel>& matter) {
    startProgressHUD();
    service->userAgreeInvitationWithParams(
        QMGroupEndpoints::GroupParams{matter->groupId},
        guarded(this, [matter](QMGroupUnprocessedViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(todoText("user_agree_invitation"));
            screen.removeMatter(matter->identifier);
            screen.tableView->reloadData();
        }),
        networkFailure());
}

void QMGroupUnprocessedViewController::deleteSelectedMatters() {
    std::vector<std::string> ids;
    for (const auto& ip : tableView->indexPathsForSelectedRows()) {
        if (ip.section == 1 && std::size_t(ip.row) < unprocessedMatterArray.size()) {
            ids.push_back(unprocessedMatterArray[std::size_t(ip.row)]->identifier);
        }
    }
    if (!ids.empty()) deleteUnprocessedMattersWithIds(ids);
}

void QMGroupUnprocessedViewController::multiCellSelectionAction() {
    const auto selected = tableView->indexPathsForSelectedRows().size();
    deleteButton->setEnabled(selected > 0);
    deleteButton->setTitle(selected > 0 ? format("%@(%lu)", todoText("delete"), (unsigned long)selected) : todoText("delete"));
}

void QMGroupUnprocessedViewController::openDetail(const std::shared_ptr<QMUnprocessMatterModel>& matter) {
    auto nav = navigationController();
    if (!matter || !nav) return;
    const long long type = matter->type.value_or(0);
    if (type == 1) {
        if (auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(matter->senderUserId)) nav->pushViewController(person, true);
    } else if (type == 2) {
        teamTaskService->getGroupDetailWithParams(
            QMGroupEndpoints::GroupParams{matter->groupId},
            guarded(this, [](QMGroupUnprocessedViewController& screen, const QMReply<QMHotGroupModel>& reply) {
                screen.stopProgressHUD();
                auto group = reply.model;
                if (!reply.ok() || !group) return;
                auto profile = std::make_shared<QMGroupJoinApplyViewController>();
                profile->isInvite = true;
                profile->model = group;
                if (auto n = screen.navigationController()) n->pushViewController(profile, true);
            }),
            networkFailure());
    }
}

void QMGroupUnprocessedViewController::groupDetailViewControllerDidChangeGroupModel(const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    const int missing = group->missingProfileItemCount();
    for (auto it = unprocessedGroups.begin(); it != unprocessedGroups.end(); ++it) {
        if ((*it)->identifier != group->identifier) continue;
        if (missing == 0) unprocessedGroups.erase(it);
        if (tableView) tableView->reloadData();
        return;
    }
}

void QMGroupUnprocessedViewController::swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell,
                                                                                                  NSInteger index) {
    auto matterCell = dynamic_cast<QMUnprocessMatterTableViewCell*>(&cell);
    if (!matterCell || !matterCell->model()) return;
    cell.hideUtilityButtons(true);
    const std::string id = matterCell->model()->identifier;
    if (index == 0) {
        Log::info("read button clicked");
        markUnprocessedMattersAsReadWithIds({id}, false);
    } else if (index == 1) {
        Log::info("delete button clicked");
        deleteUnprocessedMattersWithIds({id});
    }
}

NSInteger QMGroupUnprocessedViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger QMGroupUnprocessedViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return NSInteger(section == 0 ? unprocessedGroups.size() : unprocessedMatterArray.size());
}

std::optional<CGFloat> QMGroupUnprocessedViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.01; }
std::optional<CGFloat> QMGroupUnprocessedViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.011; }

std::optional<CGFloat> QMGroupUnprocessedViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section == 0) return 70;
    const auto& matter = unprocessedMatterArray[std::size_t(indexPath.row)];
    auto font = QMStyleSheet::currentStyleSheet()->fontOfH6;
    const CGFloat h = BVUtil::getRectwithString(format("    %@", matter->remark), font ? font->pointSize() : 9,
                                                QMUtils::GetScreeWidth() - 90).size.height;
    return h < 20 ? 135 : h + 120;
}

std::shared_ptr<UITableViewCell> QMGroupUnprocessedViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                  const NSIndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<QMIncompleteGroupTableViewCell>(
            table.dequeueReusableCellWithIdentifier("kQMIncompleteGroupTableViewCellIdentifier"));
        if (!cell) cell = std::make_shared<QMIncompleteGroupTableViewCell>();
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        auto group = unprocessedGroups[std::size_t(indexPath.row)];
        cell->setModel(group);
        cell->completeProfileBlock = guarded(this, [group](QMGroupUnprocessedViewController& screen) {
            auto detail = std::make_shared<QMGroupDetailViewController>();
            detail->model = group;
            detail->delegate = screen.self<QMGroupUnprocessedViewController>();
            if (auto nav = screen.navigationController()) nav->pushViewController(detail, true);
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMUnprocessMatterTableViewCell>(
        table.dequeueReusableCellWithIdentifier("kQMUnprocessMatterTableViewCellIdentifier"));
    if (!cell) cell = std::make_shared<QMUnprocessMatterTableViewCell>();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->delegate = self<QMGroupUnprocessedViewController>();
    auto matter = unprocessedMatterArray[std::size_t(indexPath.row)];
    cell->setModel(matter);
    cell->submitBlock = guarded(this, [matter](QMGroupUnprocessedViewController& screen) {
        const long long type = matter->type.value_or(0);
        if (type == 1) screen.adminAgreeJoinGroup(matter);
        else if (type == 2) screen.userAgreeJoinGroup(matter);
    });
    cell->ignoreBlock = guarded(this, [matter](QMGroupUnprocessedViewController& screen) {
        screen.deleteUnprocessedMattersWithIds({matter->identifier});
    });
    cell->toDetailBlock = guarded(this, [](QMGroupUnprocessedViewController& screen, const std::shared_ptr<QMUnprocessMatterModel>& m) {
        screen.openDetail(m);
    });
    return cell;
}

void QMGroupUnprocessedViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (table.isEditing()) return;
    table.deselectRowAtIndexPath(indexPath, false);
}
