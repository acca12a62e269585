#include "src/teachers/records/QMChattingRecordViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMTeacherChatRoutes.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMChattingRecordService.h"
#include "src/teachers/records/QMChattingRecordTableViewCell.h"
#include "src/teachers/records/QMRecordDeletion.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMChattingRecordViewController::prepareList() {
    items.clear();
    tableView->setBackgroundColor(UIColor::whiteColor());
}

void QMChattingRecordViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMChattingRecordViewController::queryDataWithType(long type) {
    const long start = type == kLoadMore ? long(items.size()) : 0;
    service->queryChattingRecordWithStart(
        start, kPageRows,
        guarded(this, [type](QMChattingRecordViewController& s, const QMReply<QMList<QMChattingRecordModel>>& reply) {
            s.pageArrived(type, reply, reply.rows());
        }),
        guarded(this, [type](QMChattingRecordViewController& s, const QMNetReply&) {
            s.pageFailed(type);
        }));
}

void QMChattingRecordViewController::pageArrived(long type, const QMNetReply& reply,
                                                 const std::vector<std::shared_ptr<QMChattingRecordModel>>& records) {
    endRefreshing();
    loadingView->hide();
    if (pageRefused(type, reply)) return;
    if (type != kLoadMore) refreshFooter->resetNoMoreData();
    if (records.empty()) {
        if (type == kFirstLoad) {
            view()->bringSubviewToFront(loadingView);
            loadingView->empty();
        }
        if (type == kLoadMore) refreshFooter->endRefreshingWithNoMoreData();
        return;
    }
    if (type != kLoadMore) items.clear();
    items.insert(items.end(), records.begin(), records.end());
    refreshFooter->setHidden(false);
    if (long(records.size()) < kPageRows) refreshFooter->endRefreshingWithNoMoreData();
    tableView->reloadData();
}

// --- table ---

NSInteger QMChattingRecordViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(items.size()); }

std::shared_ptr<UITableViewCell> QMChattingRecordViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMChattingRecordTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMChattingRecordTableViewCell::kReuseIdentifier));
    if (!cell) cell = QMChattingRecordTableViewCell::create();
    if (at.row >= 0 && at.row < NSInteger(items.size())) cell->updateCellInfo(items[std::size_t(at.row)]);
    cell->avatarTapBlock = guarded(this, [](QMChattingRecordViewController& s, long userId, bool) { s.judgeIsTeacherWithId(userId); });
    return cell;
}

std::optional<CGFloat> QMChattingRecordViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return QMChattingRecordTableViewCell::kHeight;
}

void QMChattingRecordViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.row < 0 || at.row >= NSInteger(items.size())) return;
    openConversation(*items[std::size_t(at.row)]);
}

void QMChattingRecordViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& at) {
    if (style != UITableViewCellEditingStyle::Delete) return;
    if (at.row < 0 || at.row >= NSInteger(items.size())) return;
    deleteRecord(items[std::size_t(at.row)]);
}

void QMChattingRecordViewController::deleteRecord(const std::shared_ptr<QMChattingRecordModel>& record) {
    if (!record) return;
    startProgressHUDWithText(QMLocalization::stringForKey("common_loading"));
    const long cid = record->cid;
    service->deleteChattingRecordWithParams(
        QMTeacherEndpoints::DeleteCallParams{cid},
        guarded(this, [cid](QMChattingRecordViewController& s, const QMReply<QMRawData>& reply) {
            s.deletionAnswered(cid, reply);
        }),
        networkFailure());
}

void QMChattingRecordViewController::removeRecord(long cid) { removeRecordWithCid(items, cid, *tableView); }

void QMChattingRecordViewController::judgeIsTeacherWithId(long userId) {
    auto nav = navigationController();
    if (!nav) return;
    if (auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(std::to_string(userId))) nav->pushViewController(page, true);
}

void QMChattingRecordViewController::openConversation(const QMChattingRecordModel& record) {
    auto nav = navigationController();
    if (!nav) return;
    auto room = std::make_shared<BVChatListModel>();
    room->targetAvatarUrl = record.avatar;
    room->targetUId = std::to_string(record.fundType == 1 ? record.uid : record.teacherId);
    room->targetUcid = std::to_string(record.ucId);
    room->targetNickname = record.nickname;
    room->myUId = QMLoginUser::userID();
    room->myUCID = QMLoginUser::commonUId();
    room->myNickname = QMLoginUser::nickname();
    room->myAvatarUrl = QMLoginUser::avatar();
    if (auto chat = QMRouter::to<QMTeacherChatRoutes>()->chat(room, true)) nav->pushViewController(chat, true);
}
