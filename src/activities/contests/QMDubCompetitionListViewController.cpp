#include "src/activities/contests/QMDubCompetitionListViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/activities/contests/QMDubCompetitionMainViewController.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginUser.h"

// ---- row ---------------------------------------------------------------------------------------

QMDubCompetitionListTableViewCell::QMDubCompetitionListTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    setBackgroundColor(css->color_8);
    contentView()->setBackgroundColor(css->color_8);
    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(UIColor::whiteColor());
    panel_->layer().cornerRadius = 4;
    panel_->setClipsToBounds(true);
    contentView()->addSubview(panel_);
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->setClipsToBounds(true);
    panel_->addSubview(coverImageView);
    statusLabel = std::make_shared<UILabel>();
    statusLabel->setFont(css->fontOfH2);
    statusLabel->setTextColor(UIColor::whiteColor());
    statusLabel->setTextAlignment(NSTextAlignment::Center);
    panel_->addSubview(statusLabel);
    themeLabel = std::make_shared<UILabel>();
    themeLabel->setFont(css->fontOfH2);
    themeLabel->setTextColor(css->color_3);
    panel_->addSubview(themeLabel);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH4);
    panel_->addSubview(timeLabel);
    countLabel = std::make_shared<UILabel>();
    countLabel->setFont(css->fontOfH4);
    countLabel->setTextColor(css->color_4);
    countLabel->setTextAlignment(NSTextAlignment::Right);
    panel_->addSubview(countLabel);
}

void QMDubCompetitionListTableViewCell::setCellWithModel(const std::shared_ptr<QMDubCompetitionListModel>& model) {
    if (!model) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(coverImageView, model->coverUrlString, CGSizeMake(345, 183));
    themeLabel->setText(model->title);
    using S = QMDubCompetitionService::MatchState;
    const auto time = QMDubCompetitionService::matchTimeAt(model->beginTime.value_or(0), model->endTime.value_or(0), Clock::now());
    if (time.state == S::NotStarted) {
        timeLabel->setText(format("距离开始：%@", QMDubCompetitionService::countdownText(time.seconds)));
        timeLabel->setTextColor(css->color_12);
    } else if (time.state == S::Running) {
        timeLabel->setText(format("距离结束：%@", QMDubCompetitionService::countdownText(time.seconds)));
        timeLabel->setTextColor(css->color_10);
    } else {
        timeLabel->setText("已结束");
        timeLabel->setTextColor(css->color_5);
    }
    needShowCompetitionCount = time.state != S::NotStarted;
    countLabel->setText(needShowCompetitionCount ? format("%@个参赛作品", std::to_string(model->showCount.value_or(0))) : std::string());
    if (auto official = std::dynamic_pointer_cast<QMOfficialDubCopetitionListModel>(model)) {
        const bool joined = official->isJoin.value_or(0) != 0;
        statusLabel->setHidden(!joined);
        statusLabel->setText(joined ? "已参加" : "");
        statusLabel->setBackgroundColor(css->color_12);
    } else {
        auto original = std::dynamic_pointer_cast<QMOriginalDubCompetitionListModel>(model);
        const bool mine = original && original->creatorIdText() == QMLoginUser::userID().value_or("");
        statusLabel->setHidden(false);
        statusLabel->setText(mine ? "我创建的" : "我参加的");
        statusLabel->setBackgroundColor(mine ? css->color_1 : css->color_12);
    }
    setNeedsLayout();
}

void QMDubCompetitionListTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width - 30;
    const CGFloat cover = w / 345 * 183;
    panel_->setFrame(CGRectMake(15, 15, w, b.size.height - 15));
    coverImageView->setFrame(CGRectMake(0, 0, w, cover));
    statusLabel->setFrame(CGRectMake(w - 80, 10, 70, 24));
    themeLabel->setFrame(CGRectMake(10, cover + 8, w - 20, 22));
    timeLabel->setFrame(CGRectMake(10, cover + 34, w - 130, 18));
    countLabel->setFrame(CGRectMake(w - 130, cover + 34, 120, 18));
}

// ---- list --------------------------------------------------------------------------------------

void QMDubCompetitionListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_8);
    tableView->registerClass<QMDubCompetitionListTableViewCell>(QMDubCompetitionListTableViewCell::kIdentifier);
    tableView->setDataSourceAndDelegate(self<QMDubCompetitionListViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.queryData(1); })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.queryData(2); })));
    createdObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        kDCDidCreateSuccessNotification, guarded(this, [](QMDubCompetitionListViewController& screen, const NSNotification&) { screen.queryData(1); }));

    if (loadingView) {
        view()->bringSubviewToFront(loadingView);
        const bool original = type == kOriginal;
        const bool fromCentre = isFromPersonCenter;
        loadingView->clickButtonBlock = guarded(this, [original, fromCentre](QMDubCompetitionListViewController& screen, const std::shared_ptr<Object>&) {
            screen.showLoadingViewWithCompletedBlock({});
            screen.queryData(0);
            if (!original) return;
            if (fromCentre) {
                if (screen.createBlock) screen.createBlock();
            } else if (auto nav = screen.navigationController()) {
                nav->pushViewController(std::make_shared<QMDubCompetitionMainViewController>(), true);
            }
        });
    }
    showLoadingViewWithCompletedBlock({});
    queryData(0);
}

void QMDubCompetitionListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (!tableView) return;
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMDubCompetitionListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMDubCompetitionListViewController::queryData(long mode) {
    const long start = mode == 2 ? long(competitionArray.size()) : 0;
    auto ending = [](QMDubCompetitionListViewController& screen) {
        if (auto header = UIScrollView_Refresh::header(screen.tableView)) header->endRefreshing();
        if (auto footer = UIScrollView_Refresh::footer(screen.tableView)) footer->endRefreshing();
        screen.hideLoadingView();
    };
    // The official and the users' contests share this handler; both rows are contests.
    auto success = guarded(this, [mode, ending](QMDubCompetitionListViewController& screen, const auto& reply) {
        ending(screen);
        auto footer = UIScrollView_Refresh::footer(screen.tableView);
        if (!reply.ok()) {
            if (mode == 0) screen.failedLoadingViewWithTitle(reply.msg.value_or(""));
            else screen.showHUDHintWithText(reply.msg.value_or(""));
            return;
        }
        const auto rows = reply.rows();
        if (rows.empty()) {
            if (mode == 2) {
                if (footer) footer->endRefreshingWithNoMoreData();
            } else if (screen.loadingView) {
                screen.competitionArray.clear();
                screen.tableView->reloadData();
                screen.loadingView->emptyWithTitle("你还没有创建和参加大赛", std::nullopt, UIImage::imageNamed("common_dataempty"), false);
                if (screen.type == kOriginal && screen.loadingView->button)
                    screen.loadingView->button->setTitle(std::string(screen.isFromPersonCenter ? "去创建" : "去看看"));
            }
            return;
        }
        if (footer) footer->resetNoMoreData();
        // A page shorter than the rows asked for was the last one.
        if (footer && long(rows.size()) < long(kPageRows)) footer->endRefreshingWithNoMoreData();
        if (mode != 2) screen.competitionArray.clear();
        screen.competitionArray.insert(screen.competitionArray.end(), rows.begin(), rows.end());
        screen.tableView->reloadData();
    });
    auto failure = guarded(this, [mode, ending](QMDubCompetitionListViewController& screen, const QMNetReply&) {
        ending(screen);
        if (mode == 0) screen.failedLoadingViewWithTitle(std::string("网络异常"));
        else screen.showHUDHintWithText("网络异常");
    });
    if (type == kOfficial) {
        QMDubCompetitionService::getOfficialCompetitionWithStart(start, kPageRows, std::move(success), std::move(failure));
    } else {
        const std::string member = userID.empty() ? QMLoginUser::userID().value_or("") : userID;
        QMDubCompetitionService::getOriginalCompetitionWithMemberID(member, start, kPageRows, std::move(success), std::move(failure));
    }
}

NSInteger QMDubCompetitionListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(competitionArray.size());
}

std::shared_ptr<UITableViewCell> QMDubCompetitionListViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMDubCompetitionListTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMDubCompetitionListTableViewCell::kIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < competitionArray.size()) cell->setCellWithModel(competitionArray[row]);
    return cell;
}

std::optional<CGFloat> QMDubCompetitionListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return QMDubCompetitionListTableViewCell::rowHeight(view()->bounds().size.width);
}

std::optional<CGFloat> QMDubCompetitionListViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> QMDubCompetitionListViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMDubCompetitionListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= competitionArray.size()) return;
    const auto& contest = competitionArray[row];
    auto nav = navigationController();
    if (type == kOriginal) {
        MobClick::event(isFromPersonCenter ? "me_competition_selfestablished_click_details" : "home_activities_my_competition_click");
        auto page = std::make_shared<QMDubMatchInfoViewController>();
        page->matchId = contest->identifierText();
        if (nav) nav->pushViewController(page, true);
        return;
    }
    auto official = std::dynamic_pointer_cast<QMOfficialDubCopetitionListModel>(contest);
    if (!official) {
        table.deselectRowAtIndexPath(indexPath, true);
        return;
    }
    MobClick::event("me_competition_official_click_details");
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = official->title;
    web->urlString = official->urlString;
    if (nav) nav->pushViewController(web, true);
}

// ---- create choice -----------------------------------------------------------------------------

std::shared_ptr<QMDubCompetitionCreateView> QMDubCompetitionCreateView::create(CGRect frame) {
    auto view = std::make_shared<QMDubCompetitionCreateView>(frame);
    view->officialCreateButton->addTarget(view, &QMDubCompetitionCreateView::officialCreateButtonClickAction, UIControlEventTouchUpInside);
    view->originalCreateButton->addTarget(view, &QMDubCompetitionCreateView::originalCreateButtonClickAction, UIControlEventTouchUpInside);
    std::weak_ptr<QMDubCompetitionCreateView> weak = view;
    view->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        [weak](const std::shared_ptr<UIGestureRecognizer>&) {
            if (auto v = weak.lock()) v->backgroudViewAction();
        }));
    return view;
}

QMDubCompetitionCreateView::QMDubCompetitionCreateView(CGRect frame) : UIView(frame) {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    mainView = std::make_shared<UIView>();
    mainView->setBackgroundColor(UIColor::whiteColor());
    mainView->layer().cornerRadius = 8;
    mainView->setClipsToBounds(true);
    addSubview(mainView);
    separatorView = std::make_shared<UIView>();
    separatorView->setBackgroundColor(css->color_7);
    mainView->addSubview(separatorView);
    auto button = [&](const char* title) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setTitle(std::string(title));
        b->titleLabel()->setFont(css->fontOfH2);
        b->setTitleColor(css->color_1, UIControlStateNormal);
        mainView->addSubview(b);
        return b;
    };
    officialCreateButton = button("申请官方大赛");
    officialCreateButton->setTitleColor(css->color_2, UIControlStateHighlighted);
    originalCreateButton = button("创建自建大赛");
}

void QMDubCompetitionCreateView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    const CGFloat w = b.size.width - 80;
    mainView->setFrame(CGRectMake(40, (b.size.height - 101) / 2, w, 101));
    officialCreateButton->setFrame(CGRectMake(0, 0, w, 50));
    separatorView->setFrame(CGRectMake(0, 50, w, 1));
    originalCreateButton->setFrame(CGRectMake(0, 51, w, 50));
}

void QMDubCompetitionCreateView::backgroudViewAction() { setHidden(true); }

void QMDubCompetitionCreateView::officialCreateButtonClickAction() {
    setHidden(true);
    if (officialCreateBlock) officialCreateBlock();
}

void QMDubCompetitionCreateView::originalCreateButtonClickAction() {
    setHidden(true);
    if (originalCreateBlock) originalCreateBlock();
}
