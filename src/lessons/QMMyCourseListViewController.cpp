#include "src/lessons/QMMyCourseListViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMLessonPaging.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>

QMMyCourseListTableViewCell::QMMyCourseListTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    courseImage = std::make_shared<UIImageView>();
    courseImage->contentMode = UIViewContentMode::ScaleAspectFill;
    courseImage->layer().cornerRadius = 2;
    courseImage->setClipsToBounds(true);
    courseTitle = std::make_shared<UILabel>();
    courseTitle->setFont(css->fontOfH2);
    courseTitle->setTextColor(css->color_3);
    leftTime = std::make_shared<UILabel>();
    leftTime->setFont(css->fontOfH4);
    leftTime->setTextColor(css->color_3);
    endTime = std::make_shared<UILabel>();
    endTime->setFont(css->fontOfH4);
    endTime->setTextColor(css->color_5);
    // The expiry time beside the start button: on a narrow phone it takes a smaller font rather
    // than lose its end.
    endTime->adjustsFontSizeToFitWidth = true;
    endTime->minimumScaleFactor = 0.75;
    passed = std::make_shared<UILabel>();
    passed->setFont(css->fontOfH3);
    passed->setTextColor(css->color_5);
    passed->setTextAlignment(NSTextAlignment::Right);
    startCourseButton = std::make_shared<UIButton>();
    startCourseButton->setTitle("开始上课", UIControlStateNormal);
    startCourseButton->setTitleColor(css->colorOfLighterText, UIControlStateNormal);
    startCourseButton->titleLabel()->setFont(css->fontOfH3);
    startCourseButton->setBackgroundColor(css->color_1);
    startCourseButton->layer().cornerRadius = 2;
    startCourseButton->setClipsToBounds(true);
    startCourseButton->addAction([this] { startCourseButtonClicked(); }, UIControlEventTouchUpInside);
    markView(*leftTime, QMMyLessonRowIds::minutes);
    markView(*endTime, QMMyLessonRowIds::expiry);
    markView(*passed, QMMyLessonRowIds::ended);
    markView(*startCourseButton, QMMyLessonRowIds::startButton);
    contentView()->addSubview(courseImage);
    for (const auto& label : {courseTitle, leftTime, endTime, passed}) contentView()->addSubview(label);
    contentView()->addSubview(startCourseButton);
}

void QMMyCourseListTableViewCell::updateCellInfoWithModel(const std::shared_ptr<QMMyCourseListModel>& row) {
    model = row;
    if (!row) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(courseImage, row->cover, {100, 75});
    courseTitle->setText(row->courseTitle);
    leftTime->setText(format("%@分钟(剩余%@分钟)", row->totalTime, row->leftTime));
    endTime->setText(format("%@过期", BVUtil::secondChangToDateString(row->endTime)));
    const bool running = row->courseStatus == "1";
    startCourseButton->setHidden(!running);
    startCourseButton->userInteractionEnabled = running;
    passed->setHidden(running);
    passed->setText(running ? "" : "课程结束");
}

void QMMyCourseListTableViewCell::startCourseButtonClicked() {
    if (startCourseBlock && model) startCourseBlock(model);
}

void QMMyCourseListTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    courseImage->setFrame({15, 10, 100, 75});
    const CGFloat x = 125, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    courseTitle->setFrame({x, 12, w, 20});
    leftTime->setFrame({x, 38, w, 17});
    endTime->setFrame({x, 62, std::max<CGFloat>(w - 80, 0), 17});
    startCourseButton->setFrame({b.size.width - 15 - 70, 56, 70, 28});
    passed->setFrame({b.size.width - 15 - 70, 56, 70, 28});
}

void QMMyCourseListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    courseServer = std::make_shared<QMMyCourseListServer>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->rowHeight = kRowHeight;
    markView(*tableView, QMMyLessonsIds::list);
    tableView->registerClass("kMyCourseCell", [](const std::string& id) { return std::make_shared<QMMyCourseListTableViewCell>(id); });
    tableView->setDataSourceAndDelegate(self<QMMyCourseListViewController>());
    view()->addSubview(tableView);
    header = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMMyCourseListViewController& s) {
        s.queryDateWithRefresh(true);
        s.header->endRefreshing();
    }));
    UIScrollView_Refresh::setHeader(tableView, header);
    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMMyCourseListViewController& s) {
        s.queryDateWithRefresh(false);
        s.footer->endRefreshing();
    }));
    markView(*footer, QMMyLessonsIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
}

void QMMyCourseListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, animated);
    queryDateWithRefresh(true);
}

void QMMyCourseListViewController::finishAnswer() {
    stopProgressHUD();
    if (loadingView) loadingView->hide();
    footer->endRefreshing();
}

void QMMyCourseListViewController::queryDateWithRefresh(bool refresh) {
    const QMMyLessonsParams parameters{.start = std::to_string(refresh ? 0L : long(dataArray.size())),
                                       .rows = std::to_string(kPageRows),
                                       .uid = QMLoginUser::userID().value_or(""),
                                       .authToken = QMLoginUser::authToken().value_or("")};
    startProgressHUD();
    courseServer->queryCourseDataWithParameters(
        parameters,
        guarded(this, [refresh](QMMyCourseListViewController& s, const QMReply<QMList<QMMyCourseListModel>>& reply) {
            s.finishAnswer();
            if (!reply.ok()) {
                s.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            const std::size_t received = takeLessonPage(s.dataArray, reply.rows(), refresh, *s.footer);
            s.tableView->reloadData();
            if (received == 0) s.footer->setHidden(true);
            // A page shorter than the rows asked for was the last one.
            else if (long(received) < kPageRows) s.footer->endRefreshingWithNoMoreData();
            if (s.dataArray.empty() && s.loadingView) s.loadingView->emptyWithTitle("您还没有购买课程", "快去购买吧！");
        }),
        guarded(this, [](QMMyCourseListViewController& s, const QMNetReply&) {
            s.finishAnswer();
            s.showHUDErrorMessage("网络错误");
        }));
}

void QMMyCourseListViewController::selectAction(const NSIndexPath& at) {
    if (at.row < 0 || at.row >= NSInteger(dataArray.size())) return;
    const auto& row = dataArray[std::size_t(at.row)];
    auto detail = std::make_shared<QMCoursewareDetailViewController>();
    detail->lessonID = row->lessonId;
    detail->ID = row->ID;
    detail->showTeacher = true;
    detail->myBoughtCourse = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

NSInteger QMMyCourseListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMMyCourseListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                            const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMMyCourseListTableViewCell>(table.dequeueReusableCellWithIdentifier("kMyCourseCell", at));
    if (at.row < NSInteger(dataArray.size())) cell->updateCellInfoWithModel(dataArray[std::size_t(at.row)]);
    const NSIndexPath row = at;
    cell->startCourseBlock = guarded(this, [row](QMMyCourseListViewController& s, const std::shared_ptr<QMMyCourseListModel>&) {
        s.tableView->selectRowAtIndexPath(row, true, UITableViewScrollPosition::None);
        s.selectAction(row);
    });
    return cell;
}

std::optional<CGFloat> QMMyCourseListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

void QMMyCourseListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) { selectAction(at); }
