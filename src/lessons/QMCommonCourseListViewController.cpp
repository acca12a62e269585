#include "src/lessons/QMCommonCourseListViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/PopTipView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/QMTeacherCourseListsCell.h"
#include "src/lessons/api/QMLessonEndpoints.h"

void QMCommonCourseListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    start = 0;
    items.clear();
    order = "hot";
    auto css = QMStyleSheet::currentStyleSheet();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMLessonListIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->rowHeight = kRowHeight;
    tableView->separatorInset = {0, 70, 0, 0};
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass("QMTeacherCourseListsCell", [](const std::string& id) { return QMTeacherCourseListsCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMCommonCourseListViewController>());
    view()->addSubview(tableView);
    header = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMCommonCourseListViewController& s) {
        s.start = 0;
        s.requestChatRecordInfoWithType(Reload);
    }));
    UIScrollView_Refresh::setHeader(tableView, header);
    footer = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMCommonCourseListViewController& s) { s.requestChatRecordInfoWithType(NextPage); }));
    markView(*footer, QMLessonListIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);

    // The order switch.
    rightButton = std::make_shared<QMDirectionButton>(CGRect{0, 0, 60, 44});
    rightButton->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
    markView(*rightButton, QMLessonListIds::orderButton);
    rightButton->setTitle("最热", UIControlStateNormal);
    rightButton->setImage(UIImage::imageNamed("study_icon_down"), UIControlStateNormal);
    rightButton->setTitleColor(css->color_1, UIControlStateNormal);
    rightButton->titleLabel()->setFont(css->fontOfH3);
    rightButton->addAction(guarded(this, [](QMCommonCourseListViewController& s) { s.showBlackView(); }), UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(rightButton))});

    blackContentView = std::make_shared<UIView>(CGRect{0, 0, 63, 70});
    auto makeButton = [&](const std::string& title, CGRect frame) {
        auto button = std::make_shared<UIButton>(frame);
        button->setTitle(title, UIControlStateNormal);
        button->titleLabel()->setFont(css->fontOfH2);
        button->setTitleColor(css->color_5, UIControlStateNormal);
        button->setTitleColor(css->color_1, UIControlStateSelected);
        button->setTitleColor(css->color_1, UIControlStateHighlighted);
        blackContentView->addSubview(button);
        return button;
    };
    hotButton = makeButton("最热", {0, 0, 63, 34});
    auto line = std::make_shared<UIView>(CGRect{0, 34, 63, 0.5});
    line->setBackgroundColor(css->color_7);
    blackContentView->addSubview(line);
    latestButton = makeButton("最新", {0, 35, 63, 35});
    hotButton->addAction(guarded(this, [](QMCommonCourseListViewController& s) { s.onHotButtonAction(); }), UIControlEventTouchUpInside);
    latestButton->addAction(guarded(this, [](QMCommonCourseListViewController& s) { s.onlatestButtonAction(); }),
                            UIControlEventTouchUpInside);

    if (loadingView) {
        loadingView->show();
        loadingView->clickButtonBlock = guarded(this, [](QMCommonCourseListViewController& s, const std::shared_ptr<Object>&) {
            s.loadingView->show();
            s.requestChatRecordInfoWithType(FirstLoad);
        });
    }
    requestChatRecordInfoWithType(FirstLoad);
}

void QMCommonCourseListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    hideTabBar();
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, animated);
}

void QMCommonCourseListViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    hideBlackView();
}

void QMCommonCourseListViewController::requestChatRecordInfoWithType(int kind) {
    QMLessonEndpoints::items.send(
        QMLessonItemsParams{.order = order, .start = start, .rows = kPageRows, .type = type},
        guarded(this, [kind](QMCommonCourseListViewController& s, const QMReply<QMList<QMTeacherCourseListModel>>& reply) {
            s.header->endRefreshing();
            s.footer->endRefreshing();
            if (!reply.ok()) {
                if (kind == FirstLoad) s.loadingView->failedWithTitle(std::nullopt);
                else s.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            if (kind == Reload) s.footer->resetNoMoreData();
            auto page = reply.rows();
            if (long(page.size()) < kPageRows) s.footer->endRefreshingWithNoMoreData();
            if (!page.empty()) {
                if (s.start == 0) s.items.clear();
                s.start += long(page.size());
                s.items.insert(s.items.end(), page.begin(), page.end());
                s.loadingView->hide();
                s.tableView->reloadData();
            } else if (kind != NextPage) {
                s.loadingView->empty();
            }
        }),
        guarded(this, [kind](QMCommonCourseListViewController& s, const QMNetReply&) {
            s.header->endRefreshing();
            s.footer->endRefreshing();
            if (kind == FirstLoad) s.loadingView->failedWithTitle(std::nullopt);
            else s.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMCommonCourseListViewController::showBlackView() {
    MobClick::event("potrait_more");
    rightButton->setImage(UIImage::imageNamed("study_icon_up"), UIControlStateNormal);
    hotButton->setSelected(order == "hot");
    latestButton->setSelected(order != "hot");
    popTipView = std::make_shared<PopTipView>(blackContentView);
    popTipView->bubbleColor = UIColor::whiteColor();
    popTipView->cornerRadius = 4;
    popTipView->pointerSize = 5;
    popTipView->horizontalPadding = 0;
    popTipView->sideMargin = 15;
    popTipView->dismissTapAnywhere = true;
    popTipView->dismissedByUserBlock = guarded(this, [](QMCommonCourseListViewController& s) { s.popTipViewWasDismissedByUser(); });
    auto container = navigationController() ? navigationController()->view() : view();
    popTipView->presentPointingAtView(rightButton, container, true);
}

// A tap outside the order pop-up closed it: the arrow points down again.
void QMCommonCourseListViewController::popTipViewWasDismissedByUser() {
    rightButton->setImage(UIImage::imageNamed("study_icon_down"), UIControlStateNormal);
}

void QMCommonCourseListViewController::hideBlackView() {
    if (popTipView) popTipView->dismiss(true);
    popTipView.reset();
    if (rightButton) rightButton->setImage(UIImage::imageNamed("study_icon_down"), UIControlStateNormal);
}

void QMCommonCourseListViewController::choose(const std::string& newOrder, const std::string& title) {
    hotButton->setSelected(newOrder == "hot");
    latestButton->setSelected(newOrder != "hot");
    rightButton->setTitle(title, UIControlStateNormal);
    hideBlackView();
    order = newOrder;
    start = 0;
    mobEventOrder(order);
    requestChatRecordInfoWithType(Reload);
}

void QMCommonCourseListViewController::onHotButtonAction() { choose("hot", "最热"); }

void QMCommonCourseListViewController::onlatestButtonAction() { choose("new", "最新"); }

void QMCommonCourseListViewController::mobEventOrder(const std::string& chosen) {
    if (type == 1) MobClick::event(format("study_course_chinese_teacher_%@", chosen));
    else if (type == 2) MobClick::event(format("study_course_foreign_teacher_%@", chosen));
}

NSInteger QMCommonCourseListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(items.size());
}

std::shared_ptr<UITableViewCell> QMCommonCourseListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMTeacherCourseListsCell>(table.dequeueReusableCellWithIdentifier("QMTeacherCourseListsCell", at));
    cell->setHideConstomSeperator(true);
    if (at.row < NSInteger(items.size())) cell->updateCellInfoWithModel(items[std::size_t(at.row)]);
    return cell;
}

std::optional<CGFloat> QMCommonCourseListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

void QMCommonCourseListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.row >= NSInteger(items.size())) return;
    auto detail = std::make_shared<QMCoursewareDetailViewController>();
    detail->lessonID = items[std::size_t(at.row)]->ID;
    detail->showTeacher = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
