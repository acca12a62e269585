#include "src/groups/tasks/QMTaskCompleteViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTaskCompleteModel.h"
#include "src/groups/api/QMTaskCompleteServer.h"
#include "src/groups/tasks/QMTaskCompleteTableViewCell.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/foundation/routes/QMWorksRoutes.h"

namespace {
constexpr NSInteger kHeadSection = 0;
constexpr NSInteger kFinishedSection = 1;
constexpr long kFromGroupPage = 3;
}  // namespace

void QMTaskCompleteViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    server = std::make_shared<QMTaskCompleteServer>();
    completeArray.clear();
    uncompleteArray.clear();
    queryData();

    updateTitle();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMTaskCompleteIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->registerClass(kMemberCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<UITableViewCell> {
        return QMTaskCompleteTableViewCell::create(identifier);
    });
    tableView->setDataSourceAndDelegate(self<QMTaskCompleteViewController>());
    view()->addSubview(tableView);
}

void QMTaskCompleteViewController::updateTitle() {
    setTitle(format("任务完成度(%lu/%lu)", (unsigned long)completeArray.size(),
                    (unsigned long)(completeArray.size() + uncompleteArray.size())));
}

void QMTaskCompleteViewController::queryData() {
    const QMGroupEndpoints::FinishTaskParams params{groupId, headModel ? headModel->taskId : std::string(),
                                                    headModel ? headModel->courseId : std::string()};
    server->getTaskCompleteMember(
        params, guarded(this, [](QMTaskCompleteViewController& s, const QMReply<QMTaskCompletionModel>& reply) { s.replyArrived(reply); }),
        // A failed request shows nothing: the grids stay empty.
        [](const QMNetReply&) {});
}

void QMTaskCompleteViewController::replyArrived(const QMReply<QMTaskCompletionModel>& reply) {
    // A missing or malformed list adds nothing.
    if (const auto& lists = reply.model) {
        uncompleteArray.insert(uncompleteArray.end(), lists->unfinished.begin(), lists->unfinished.end());
        completeArray.insert(completeArray.end(), lists->finished.begin(), lists->finished.end());
    }
    updateTitle();
    tableView->reloadData();
}

void QMTaskCompleteViewController::getCourseDetail(const std::shared_ptr<QMTeamTaskCourseModel>&) {
    auto nav = navigationController();
    if (!nav || !headModel) return;
    if (headModel->isAnswered()) {
        nav->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(long(intValue(headModel->showId)), kFromGroupPage, false), true);
        return;
    }
    QMMaterialEntry entry(headModel->courseId);
    if (!isHistory) {
        auto context = std::make_shared<QMGroupModel>();
        context->gotyeGroupId = groupId;
        context->groupId = groupId;
        context->taskID = headModel->taskId;
        entry.session.group = context;
    }
    if (auto material = QMRouter::to<QMStudioRoutes>()->material(entry)) nav->pushViewController(material, true);
}

void QMTaskCompleteViewController::getUserData(const std::string& userId) {
    auto nav = navigationController();
    auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(userId);
    if (nav && page) nav->pushViewController(page, true);
}

void QMTaskCompleteViewController::openWorkOfMember(const std::shared_ptr<QMTaskCompleteModel>& member) {
    auto nav = navigationController();
    if (!nav || !member) return;
    nav->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(long(intValue(member->showId)), kFromGroupPage, false), true);
}

NSInteger QMTaskCompleteViewController::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger QMTaskCompleteViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::shared_ptr<UITableViewCell> QMTaskCompleteViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                             const NSIndexPath& indexPath) {
    if (indexPath.section == kHeadSection) {
        auto head = QMTeamTaskListCell::materialCell();
        head->groupModel = groupModel;
        head->taskmodel = headModel;
        head->setIsCompletePage(true);
        head->uploadCourseInfoWithModel(headModel);
        head->CourseDetailBlock = guarded(this, [](QMTaskCompleteViewController& s, const std::shared_ptr<QMTeamTaskCourseModel>&) {
            s.getCourseDetail(s.headModel);
        });
        return head;
    }
    auto cell = std::static_pointer_cast<QMTaskCompleteTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kMemberCellIdentifier, indexPath));
    const bool finished = indexPath.section == kFinishedSection;
    const auto& members = finished ? completeArray : uncompleteArray;
    cell->completeLabel->setText(format(finished ? "已完成 ( %lu )" : "未完成 ( %lu )", (unsigned long)members.size()));
    cell->isClear = finished;
    cell->collectionView->setAlpha(finished ? 1.0 : 0.5);
    cell->DetailBlock = nullptr;
    cell->peopleDetailBlock = nullptr;
    if (finished) {
        cell->DetailBlock = guarded(this, [](QMTaskCompleteViewController& s, const std::shared_ptr<QMTaskCompleteModel>& member, bool) {
            s.openWorkOfMember(member);
        });
    } else {
        cell->peopleDetailBlock = guarded(this, [](QMTaskCompleteViewController& s, const std::shared_ptr<QMTaskCompleteModel>& member, bool) {
            if (member) s.getUserData(member->userId);
        });
    }
    cell->updateCellInfoWithArray(members);
    return cell;
}

std::optional<CGFloat> QMTaskCompleteViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section == kHeadSection) return 80;
    return QMTaskCompleteTableViewCell::heightForMemberCount(indexPath.section == kFinishedSection ? completeArray.size()
                                                                                                     : uncompleteArray.size());
}

std::optional<CGFloat> QMTaskCompleteViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == kHeadSection ? 0 : 10;
}

std::shared_ptr<UIView> QMTaskCompleteViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section == kHeadSection) return nullptr;
    auto strip = std::make_shared<UIView>(CGRectMake(0, 0, CGFloat(QMUtils::GetScreeWidth()), 10));
    strip->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    return strip;
}

void QMTaskCompleteViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}
