#include "src/lessons/QMMainCourseEntranceViewController.h"

#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMCommonCourseListViewController.h"
#include "src/lessons/api/QMMainCourseEntranceModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"

QMMainCourseEntranceTableViewCell::QMMainCourseEntranceTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->setBackgroundColor(css->color_8);
    selectedBackgroundView = std::make_shared<UIView>();
    borderView = std::make_shared<UIView>();
    borderView->setBackgroundColor(UIColor::whiteColor());
    borderView->layer().cornerRadius = 5;
    borderView->layer().borderWidth = 0.5;
    borderView->layer().borderColor = css->color_7;
    borderView->setClipsToBounds(true);
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->setClipsToBounds(true);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    contentView()->addSubview(borderView);
    borderView->addSubview(coverImageView);
    borderView->addSubview(titleLabel);
}

void QMMainCourseEntranceTableViewCell::setHighlighted(bool highlighted, bool animated) {
    UITableViewCell::setHighlighted(highlighted, animated);
    coverImageView->setAlpha(highlighted ? 0.3 : 1.0);
}

void QMMainCourseEntranceTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = std::max<CGFloat>(b.size.width - 30, 0);
    const CGFloat pictureHeight = w * 140 / 345;
    borderView->setFrame({15, 0, w, pictureHeight + 40});
    coverImageView->setFrame({0, 0, w, pictureHeight});
    titleLabel->setFrame({10, pictureHeight, std::max<CGFloat>(w - 20, 0), 40});
}

void QMMainCourseEntranceViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->color_8);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMLessonEntranceIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->setBackgroundColor(css->color_8);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setTableFooterView(std::make_shared<UIView>());
    auto top = std::make_shared<UIView>(CGRect{0, 0, view()->bounds().size.width, 5});
    top->setBackgroundColor(css->color_8);
    tableView->setTableHeaderView(top);
    tableView->rowHeight = rowHeightForWidth(UIScreen::mainScreen()->bounds().size.width);
    tableView->registerClass("QMMainCourseEntranceTableViewCell",
                             [](const std::string& id) { return std::make_shared<QMMainCourseEntranceTableViewCell>(id); });
    tableView->setDataSourceAndDelegate(self<QMMainCourseEntranceViewController>());
    view()->addSubview(tableView);
    header = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMMainCourseEntranceViewController& s) { s.queryData(); }));
    UIScrollView_Refresh::setHeader(tableView, header);
    if (loadingView) loadingView->show();
    queryData();
}

void QMMainCourseEntranceViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, animated);
    }
}

void QMMainCourseEntranceViewController::queryData() {
    QMLessonEndpoints::blocks.send(
        QMNoParams{},
        guarded(this, [](QMMainCourseEntranceViewController& s, const QMReply<QMList<QMMainCourseEntranceModel>>& reply) {
            s.header->endRefreshing();
            if (reply.ok() && reply.list) {
                s.items = *reply.list;
                if (s.loadingView) s.loadingView->hide();
                s.tableView->reloadData();
                return;
            }
            if (s.loadingView) s.loadingView->failedWithTitle(std::nullopt);
        }),
        guarded(this, [](QMMainCourseEntranceViewController& s, const QMNetReply&) {
            s.header->endRefreshing();
            if (s.loadingView) s.loadingView->failedWithTitle(std::nullopt);
        }));
}

NSInteger QMMainCourseEntranceViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(items.size());
}

std::shared_ptr<UITableViewCell> QMMainCourseEntranceViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                  const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMMainCourseEntranceTableViewCell>(
        table.dequeueReusableCellWithIdentifier("QMMainCourseEntranceTableViewCell", at));
    if (at.row < NSInteger(items.size())) {
        const auto& tile = items[std::size_t(at.row)];
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(cell->coverImageView, tile->pic, {345, 140});
        cell->titleLabel->setText(tile->title);
    }
    return cell;
}

std::optional<CGFloat> QMMainCourseEntranceViewController::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    return table.rowHeight;
}

std::optional<CGFloat> QMMainCourseEntranceViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 5; }

std::optional<CGFloat> QMMainCourseEntranceViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMMainCourseEntranceViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.row >= NSInteger(items.size())) return;
    const auto& tile = items[std::size_t(at.row)];
    auto list = std::make_shared<QMCommonCourseListViewController>();
    list->setType(tile->type);
    list->setTitle(tile->title);
    list->hidesBottomBarWhenPushed = true;
    if (tile->type == 1) MobClick::event("study_course_chinese_teacher");
    else if (tile->type == 2) MobClick::event("study_course_foreign_teacher");
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}
