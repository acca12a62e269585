#include "src/teachers/records/QMForeignChatRecordViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMChattingRecordService.h"
#include "src/teachers/records/QMForeignTableViewCell.h"
#include "src/teachers/records/QMRecordDeletion.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMForeignChatRecordViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    hideTabBar();
    if (auto tabs = QMRouter::to<QMAppRoutes>()->rootTabBarController()) {
        auto bar = tabs->tabBar();
        if (bar && !bar->isHidden()) bar->setHidden(true);
    }
}

void QMForeignChatRecordViewController::requestChatRecordInfoWithType(long type) {
    const long start = type == kLoadMore ? long(chatArrays.size()) : 0;
    service->queryForeignChattingRecordWithStart(
        start, kPageRows,
        guarded(this, [type, start](QMForeignChatRecordViewController& s,
                                    const QMReply<QMList<QMForeignChatRecordModel>>& reply) {
            s.pageArrived(type, start, reply, reply.rows());
        }),
        guarded(this, [type](QMForeignChatRecordViewController& s, const QMNetReply&) {
            s.pageFailed(type);
        }));
}

void QMForeignChatRecordViewController::pageArrived(long type, long start, const QMNetReply& reply,
                                                    const std::vector<std::shared_ptr<QMForeignChatRecordModel>>& records) {
    endRefreshing();
    if (pageRefused(type, reply)) return;
    if (type == kRefresh) refreshFooter->resetNoMoreData();
    if (!records.empty()) {
        if (start == 0) chatArrays.clear();
        chatArrays.insert(chatArrays.end(), records.begin(), records.end());
        loadingView->hide();
        tableView->reloadData();
    } else if (type != kLoadMore) {
        view()->bringSubviewToFront(loadingView);
        loadingView->empty();
    }
    if (long(records.size()) < kPageRows) refreshFooter->endRefreshingWithNoMoreData();
}

// --- table ---

NSInteger QMForeignChatRecordViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(chatArrays.size());
}

std::shared_ptr<UITableViewCell> QMForeignChatRecordViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                 const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMForeignTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMForeignTableViewCell::kReuseIdentifier));
    if (!cell) cell = QMForeignTableViewCell::create();
    if (at.row >= 0 && at.row < NSInteger(chatArrays.size())) cell->setChatRecordModel(chatArrays[std::size_t(at.row)]);
    cell->avatarTapBlock = guarded(this, [](QMForeignChatRecordViewController& s, long teacherId) { s.openTeacher(teacherId); });
    return cell;
}

std::optional<CGFloat> QMForeignChatRecordViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.row < 0 || at.row >= NSInteger(chatArrays.size())) return QMForeignTableViewCell::kBaseHeight;
    return QMForeignTableViewCell::heightOfRecord(*chatArrays[std::size_t(at.row)]);
}

void QMForeignChatRecordViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle,
                                                                   const NSIndexPath& at) {
    if (at.row < 0 || at.row >= NSInteger(chatArrays.size())) return;
    deleteRecord(chatArrays[std::size_t(at.row)]);
}

void QMForeignChatRecordViewController::deleteRecord(const std::shared_ptr<QMForeignChatRecordModel>& record) {
    if (!record) return;
    startProgressHUDWithText(QMLocalization::stringForKey("common_loading"));
    const QMTeacherEndpoints::DeleteForeignCallParams params{integerValue(QMLoginUser::commonUId().value_or("0")),
                                                             std::to_string(record->cid)};
    const long cid = record->cid;
    service->deleteForeignChattingRecordWithParams(
        params,
        guarded(this, [cid](QMForeignChatRecordViewController& s, const QMReply<QMRawData>& reply) {
            s.deletionAnswered(cid, reply);
        }),
        networkFailure());
}

void QMForeignChatRecordViewController::removeRecord(long cid) { removeRecordWithCid(chatArrays, cid, *tableView); }

void QMForeignChatRecordViewController::openTeacher(long teacherId) {
    auto nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<BVForeignTeacherInfoViewController>();
    page->teacherId = teacherId;
    auto model = std::make_shared<QMForeignerTeacherModel>();
    model->teacherId = teacherId;
    for (const auto& r : chatArrays) {
        if (r && r->teacherId == teacherId) {
            model->avatar = r->teacherAvatar;
            model->nickName = r->teacherNickName;
            break;
        }
    }
    page->foreignerTeacherModel = model;
    nav->pushViewController(page, true);
}
