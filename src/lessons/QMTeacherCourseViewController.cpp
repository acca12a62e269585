#include "src/lessons/QMTeacherCourseViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMLessonPaging.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/api/QMTeacherCourseListServer.h"
#include "src/lessons/QMTeacherCourseListsCell.h"
#include "src/lessons/api/QMLessonEndpoints.h"

void QMTeacherCourseViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    dataArray.clear();
    courseServer = std::make_shared<QMTeacherCourseListServer>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->rowHeight = kRowHeight;
    markView(*tableView, QMTeacherLessonsIds::list);
    tableView->registerClass("QMTeacherCourseTableViewCell",
                             [](const std::string& id) { return QMTeacherCourseListsCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMTeacherCourseViewController>());
    view()->addSubview(tableView);
    header = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMTeacherCourseViewController& s) {
        s.queryDateWithRefresh(true);
        s.header->endRefreshing();
    }));
    UIScrollView_Refresh::setHeader(tableView, header);
    footer = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMTeacherCourseViewController& s) { s.queryDateWithRefresh(false); }));
    markView(*footer, QMTeacherLessonsIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
    queryDateWithRefresh(false);
}

void QMTeacherCourseViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, animated);
    }
}

void QMTeacherCourseViewController::queryDateWithRefresh(bool refresh) {
    const QMTeacherLessonsParams parameters{
        .teacherId = teacherId, .start = std::to_string(refresh ? 0L : long(dataArray.size())), .rows = std::to_string(kPageRows)};
    startProgressHUD();
    courseServer->queryCourseDataWithParameters(
        parameters,
        guarded(this, [refresh](QMTeacherCourseViewController& s, const QMReply<QMList<QMTeacherCourseListModel>>& reply) {
            s.stopProgressHUD();
            s.footer->endRefreshing();
            if (!reply.ok()) {
                s.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            const std::size_t received = takeLessonPage(s.dataArray, reply.rows(), refresh, *s.footer);
            s.tableView->reloadData();
            if (long(received) < kPageRows) s.footer->setHidden(true);
        }),
        guarded(this, [](QMTeacherCourseViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.footer->endRefreshing();
            s.showHUDErrorMessage(QMLocalization::stringForKey("mysetting_NoNetWork"));
        }));
}

NSInteger QMTeacherCourseViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMTeacherCourseViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                             const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMTeacherCourseListsCell>(
        table.dequeueReusableCellWithIdentifier("QMTeacherCourseTableViewCell", at));
    if (at.row < NSInteger(dataArray.size())) cell->updateCellInfoWithModel(dataArray[std::size_t(at.row)]);
    return cell;
}

std::optional<CGFloat> QMTeacherCourseViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

void QMTeacherCourseViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.row >= NSInteger(dataArray.size())) return;
    auto detail = std::make_shared<QMCoursewareDetailViewController>();
    detail->lessonID = dataArray[std::size_t(at.row)]->ID;
    detail->showTeacher = false;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
