#include "src/lessons/QMCoursewareJoinMembersViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMCoursewareDetailServer.h"
#include "src/lessons/api/QMLessonEndpoints.h"

QMCoursewareMemberListCell::QMCoursewareMemberListCell()
    : UITableViewCell(UITableViewCellStyle::Default, "QMCoursewareMemberListCell") {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    iconView = std::make_shared<UIImageView>();
    iconView->layer().cornerRadius = 20;
    iconView->setClipsToBounds(true);
    nameLable = std::make_shared<UILabel>();
    markView(*nameLable, QMLessonBuyersIds::name);
    nameLable->setFont(css->fontOfH2);
    nameLable->setTextColor(css->color_3);
    divide = std::make_shared<UIView>();
    divide->setBackgroundColor(css->color_7);
    contentView()->addSubview(iconView);
    contentView()->addSubview(nameLable);
    contentView()->addSubview(divide);
}

std::shared_ptr<QMCoursewareMemberListCell> QMCoursewareMemberListCell::cellWithTableView(UITableView& tableView) {
    auto cell = std::dynamic_pointer_cast<QMCoursewareMemberListCell>(
        tableView.dequeueReusableCellWithIdentifier("QMCoursewareMemberListCell"));
    return cell ? cell : std::make_shared<QMCoursewareMemberListCell>();
}

void QMCoursewareMemberListCell::setItem(const std::shared_ptr<QMCoursewareDetailJoinMemberModel>& member) {
    item = member;
    if (!member) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(iconView, member->avatar, UIImage::imageNamed("mainPageDefaultImg"), {});
    nameLable->setText(member->nickname);
}

void QMCoursewareMemberListCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = bounds();
    iconView->setFrame({15, 15, 40, 40});
    const CGFloat x = 15 + 40 + 10;
    nameLable->setFrame({x, 15 + (40 - 20) / 2.0, std::max<CGFloat>(b.size.width - x - 15, 0), 20});
    divide->setFrame({x, b.size.height - 0.5, std::max<CGFloat>(b.size.width - x - 15, 0), 0.5});
}

void QMCoursewareJoinMembersViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupNavigationbar();
    setupTableView();
    setupData();
}

void QMCoursewareJoinMembersViewController::setupNavigationbar() { setTitle("已购"); }

void QMCoursewareJoinMembersViewController::setupTableView() {
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->rowHeight = kRowHeight;
    markView(*tableView, QMLessonBuyersIds::list);
    tableView->setDataSourceAndDelegate(self<QMCoursewareJoinMembersViewController>());
    view()->addSubview(tableView);
    footer = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMCoursewareJoinMembersViewController& s) { s.footerRereshing(); }));
    markView(*footer, QMLessonBuyersIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
}

void QMCoursewareJoinMembersViewController::setupData() {
    startProgressHUD();
    QMCoursewareDetailServer::getLessionJoinListWithParamters(
        QMLessonPageParams{.lessonId = lessonID, .start = "0", .rows = std::to_string(kPageRows)},
        guarded(this, [](QMCoursewareJoinMembersViewController& s, const QMReply<QMList<QMCoursewareDetailJoinMemberModel>>& reply) {
            s.stopProgressHUD();
            if (!reply.ok()) {
                s.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            if (reply.list) {
                s.dataList = reply.rows();
                s.tableView->reloadData();
            }
            s.start = 0;
            s.setTableFooterViewStatus(reply.rows().size());
        }),
        guarded(this, [](QMCoursewareJoinMembersViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
        }));
}

void QMCoursewareJoinMembersViewController::footerRereshing() {
    const long next = start + kPageRows;
    QMCoursewareDetailServer::getLessionJoinListWithParamters(
        QMLessonPageParams{.lessonId = lessonID, .start = std::to_string(next), .rows = std::to_string(kPageRows)},
        guarded(this, [next](QMCoursewareJoinMembersViewController& s, const QMReply<QMList<QMCoursewareDetailJoinMemberModel>>& reply) {
            s.footer->endRefreshing();
            if (!reply.ok()) {
                s.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            s.start = next;   // only a received page moves the offset
            auto page = reply.rows();
            s.dataList.insert(s.dataList.end(), page.begin(), page.end());
            s.tableView->reloadData();
            s.setTableFooterViewStatus(reply.rows().size());
        }),
        guarded(this, [](QMCoursewareJoinMembersViewController& s, const QMNetReply& failure) {
            s.footer->endRefreshing();
            Log::info("lesson buyers page failed: %@", failure.error ? failure.error->localizedDescription : std::string());
        }));
}

void QMCoursewareJoinMembersViewController::setTableFooterViewStatus(std::size_t rowsArrived) {
    if (long(rowsArrived) < kPageRows) footer->endRefreshingWithNoMoreData();
}

NSInteger QMCoursewareJoinMembersViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataList.size());
}

std::shared_ptr<UITableViewCell> QMCoursewareJoinMembersViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                     const NSIndexPath& at) {
    auto cell = QMCoursewareMemberListCell::cellWithTableView(table);
    if (at.row >= 0 && at.row < NSInteger(dataList.size())) cell->setItem(dataList[std::size_t(at.row)]);
    return cell;
}

std::optional<CGFloat> QMCoursewareJoinMembersViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}
