#include "src/activities/QMDubMatchInfoViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/activities/contests/QMMatchInfoHeaderView.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/contests/QMMatchRankTableViewCell.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/activities/QMNewDubingTableViewCell.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

namespace {
constexpr const char* kWorkPostedNotification = "QMUserDubbingDidUploadSuccessNotification";
}  // namespace

QMDubMatchInfoViewController::QMDubMatchInfoViewController() = default;
QMDubMatchInfoViewController::~QMDubMatchInfoViewController() = default;

void QMDubMatchInfoViewController::initControllerWithParameters(const Json& parameters) {
    matchId = stringValue(jsonAt(parameters, "contestId"));
}

void QMDubMatchInfoViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    matchId = stringValue(jsonAt(parameters, "tyid"));
}

void QMDubMatchInfoViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    rankStart = workStart = 0;
    headerHeight = 480;
    tabType = kRankTab;
    rankModelArray.clear();
    matchNewDubbArray.clear();

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->accessibilityIdentifier = "matchInfo.tableView";
    tableView->separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
    tableView->allowsSelection = true;
    tableView->registerClass<QMMatchRankTableViewCell>(QMMatchRankTableViewCell::kIdentifier);
    tableView->registerClass(kQMNewDubingTableViewCellIdentifier, [](const std::string& id) { return QMNewDubingTableViewCell::create(id); });
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setDataSourceAndDelegate(self<QMDubMatchInfoViewController>());
    headerView = QMMatchInfoHeaderView::create(CGRectMake(0, 0, view()->bounds().size.width, headerHeight));
    headerView->accessibilityIdentifier = "matchInfo.headerView";
    headerView->commonViewController = self<QMDubMatchInfoViewController>();
    tableView->setTableHeaderView(headerView);
    view()->addSubview(tableView);
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.loadMoreData(); })));

    if (loadingView) {
        view()->bringSubviewToFront(loadingView);
        loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.queryData(); });
        loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.queryData(); });
    }
    showLoadingViewWithCompletedBlock({});

    auto share = UIButton::buttonWithType(UIButtonType::Custom);
    share->setFrame(CGRectMake(0, 0, 30, 30));
    share->setImage(UIImage::imageNamed("my_icon_share2"), UIControlStateNormal);
    share->addTarget(self<QMDubMatchInfoViewController>(), &QMDubMatchInfoViewController::clickShare, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(share));

    headerView->showMessageBlock = guarded(this, [](auto& page, const std::string& text) { page.showHUDHintWithText(text); });
    headerView->touchDCVideoListButtonBlock = guarded(this, [](auto& page) { page.showDCVideoList(); });
    headerView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, long index, long previous) { page.tabChanged(index, previous); });

    postedObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        kWorkPostedNotification, guarded(this, [](QMDubMatchInfoViewController& page, const NSNotification&) {
            page.tabType = kWorksTab;
            page.headerView->tabControlView->setTabControlViewSelectedIndex(kWorksTab);
        }));
}

void QMDubMatchInfoViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    // A new load: what the previous one still has on its way is of no use any more.
    ++load_;
    rankStart = workStart = 0;
    rankModelArray.clear();
    matchNewDubbArray.clear();
}

void QMDubMatchInfoViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    queryData();
}

void QMDubMatchInfoViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!tableView) return;
    tableView->setFrame(view()->bounds());
    headerView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, headerHeight));
    tableView->setTableHeaderView(headerView);
}

void QMDubMatchInfoViewController::queryData() {
    const unsigned long load = load_;
    QMDubCompetitionService::getMatchInfo(
        {matchId},
        guarded(this, [load](QMDubMatchInfoViewController& page, const QMReply<QMMatchInfoModel>& reply) {
            if (load != page.load_) return;
            page.hideLoadingView();
            page.matchInfoModel = reply.model;
            page.headerView->updateHeaderInfo(page.matchInfoModel);
            page.setTitle(page.matchInfoModel ? page.matchInfoModel->matchTitle : std::string());
            const bool creator = page.matchInfoModel && !page.matchInfoModel->userId.empty() &&
                                 page.matchInfoModel->userId == QMLoginUser::userID().value_or("");
            page.headerView->matchPersonListButton->setHidden(!creator);
            page.headerHeight = creator ? (page.matchInfoModel->hasInviteCode() ? 480 : 460) : 430;
            page.view()->setNeedsLayout();
            page.view()->layoutIfNeeded();
            // Rows that came first take the contest's rank type now.
            page.tableView->reloadData();
        }),
        nullptr);
    if (tabType != kRankTab) queryNewestShow();
    else queryMathRankData();
}

void QMDubMatchInfoViewController::pageReply(bool rank, unsigned long load, const QMReply<QMList<QMMatchDubBModel>>& reply) {
    if (load != load_) return;
    const auto rows = reply.rows();
    auto footer = UIScrollView_Refresh::footer(tableView);
    if (footer) footer->endRefreshing();
    auto& held = rank ? rankModelArray : matchNewDubbArray;
    if (reply.ok() && !rows.empty()) {
        held.insert(held.end(), rows.begin(), rows.end());
        (rank ? rankStart : workStart) += rows.size();
        // A page shorter than the rows asked for was the last one.
        if (footer && long(rows.size()) < kPageRows) {
            footer->setTitle("已经全部加载完毕", RefreshFooterState::NoMoreData);
            footer->endRefreshingWithNoMoreData();
        }
        tableView->reloadData();
        return;
    }
    if (reply.ok()) {
        if (footer) {
            footer->setTitle(!held.empty() ? "已经全部加载完毕" : (rank ? "暂未有排行" : "暂未有人发布作品"), RefreshFooterState::NoMoreData);
            footer->endRefreshingWithNoMoreData();
        }
        return;
    }
    if (rank && footer) footer->endRefreshingWithNoMoreData();
}

void QMDubMatchInfoViewController::queryMathRankData() {
    const unsigned long load = load_;
    QMDubCompetitionService::getMatchShowTop(
        {matchId, long(rankStart), long(kPageRows)},
        guarded(this, [load](QMDubMatchInfoViewController& page, const QMReply<QMList<QMMatchDubBModel>>& reply) {
            page.pageReply(true, load, reply);
        }),
        nullptr);
}

void QMDubMatchInfoViewController::queryNewestShow() {
    const unsigned long load = load_;
    // The contest of the detail held; before any detail arrived, the page's own contest.
    const std::string contest = matchInfoModel && !matchInfoModel->macthId.empty() ? matchInfoModel->macthId : matchId;
    QMDubCompetitionService::getMatchNewShow(
        {contest, long(workStart), long(kPageRows)},
        guarded(this, [load](QMDubMatchInfoViewController& page, const QMReply<QMList<QMMatchDubBModel>>& reply) {
            page.pageReply(false, load, reply);
        }),
        nullptr);
}

void QMDubMatchInfoViewController::loadMoreData() {
    if (tabType == kWorksTab) queryNewestShow();
    else if (tabType == kRankTab) queryMathRankData();
}

void QMDubMatchInfoViewController::tabChanged(long index, long previous) {
    if (index == previous) return;
    tabType = index;
    const bool rank = tabType == kRankTab;
    tableView->allowsSelection = rank;
    tableView->separatorStyle = rank ? UITableViewCellSeparatorStyle::SingleLine : UITableViewCellSeparatorStyle::None;
    if (auto footer = UIScrollView_Refresh::footer(tableView)) {
        footer->setHidden(false);
        footer->resetNoMoreData();
    }
    if (rank) queryMathRankData();
    else queryNewestShow();
    tableView->reloadData();
}

void QMDubMatchInfoViewController::showDCVideoList() {
    auto list = std::make_shared<QMDCVideoListViewController>();
    list->setTitle("选择比赛视频");
    list->contestId = matchId;
    if (matchInfoModel) list->dataItems = matchInfoModel->courseList;
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}

NSInteger QMDubMatchInfoViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    if (tabType == kRankTab) return static_cast<NSInteger>(rankModelArray.size());
    return static_cast<NSInteger>((matchNewDubbArray.size() + 1) / 2);
}

std::shared_ptr<UITableViewCell> QMDubMatchInfoViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (tabType == kRankTab) {
        auto cell = std::static_pointer_cast<QMMatchRankTableViewCell>(
            table.dequeueReusableCellWithIdentifier(QMMatchRankTableViewCell::kIdentifier, indexPath));
        if (row < rankModelArray.size()) {
            const auto& work = rankModelArray[row];
            work->rankType = matchInfoModel ? matchInfoModel->rankType : std::string();
            cell->updateRankData(work, long(row));
        }
        return cell;
    }
    auto cell = std::static_pointer_cast<QMNewDubingTableViewCell>(table.dequeueReusableCellWithIdentifier(kQMNewDubingTableViewCellIdentifier, indexPath));
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setCommonViewController(self<QMDubMatchInfoViewController>());
    const std::size_t first = 2 * row;
    cell->createNeWDubbingView(first < matchNewDubbArray.size() ? matchNewDubbArray[first] : nullptr,
                               first + 1 < matchNewDubbArray.size() ? matchNewDubbArray[first + 1] : nullptr);
    return cell;
}

std::optional<CGFloat> QMDubMatchInfoViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    if (tabType == kRankTab) return QMMatchRankTableViewCell::kHeight;
    return (view()->bounds().size.width - 45) * 0.5 * 0.53125 + 50;
}

void QMDubMatchInfoViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (tabType != kRankTab || row >= rankModelArray.size()) return;
    auto work = QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(rankModelArray[row]->dubbingId), 0, false);
    if (auto nav = navigationController()) nav->pushViewController(work, true);
}

// ---- sharing -----------------------------------------------------------------------------------

void QMDubMatchInfoViewController::clickShare() {
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    if (matchInfoModel) {
        content->title = matchInfoModel->shareTitle;
        content->desc = matchInfoModel->shareContent;
        content->webpageUrl = matchInfoModel->shareUrl;
    }
    if (auto cover = headerView->coverImageView->image()) content->thumbnailData = UIImagePNGRepresentation(cover);
    const std::vector<std::string> titles = {"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间", "小组"};
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const char* name : {"share_btn_wechat", "share_btn_moments", "share_btn_weibo", "share_btn_qq", "share_btn_qzone", "share_group"})
        pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", titles, pictures};
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, view(), guarded(this, [content](QMDubMatchInfoViewController& page, long index) {
        page.shareView = nullptr;
        if (index < 0) {
            MobClick::event("user_interface_share", {{"S", "sharecancel"}});
            return;
        }
        if (index == 5) {
            MobClick::event("user_interface_share", {{"D", "sharetogroup"}});
            auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = page.self<QMDubMatchInfoViewController>()});
            if (auto nav = page.navigationController(); nav && picker) nav->pushViewController(picker, true);
            return;
        }
        QMCommonShare::sharedInstance()->shareContent(content, index + 3, guarded(&page, [](QMDubMatchInfoViewController& again, long code, const std::string&) {
            if (code == 1) again.showHUDHintWithText("分享成功");
            else if (code == 4) again.showHUDHintWithText("您的手机不支持分享到该APP");
        }));
    }));
}

void QMDubMatchInfoViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                           const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    const QMMatchInfoModel empty;
    const QMMatchInfoModel& m = matchInfoModel ? *matchInfoModel : empty;
    auto message = QMMessageBaseModel::groupCard(*group, 10);
    auto& im = *message->imMessage;
    im.dataUrl = m.sharePic;
    im.dataId = m.macthId;
    im.dataName = m.shareTitle;
    im.content = m.shareContent;
    // The hint follows the send's outcome: a card that never left is not reported as shared.
    QMIMManager::shareManager()->sendMessage(message->imMessage, 3, guarded(this, [](QMDubMatchInfoViewController& page, long code, long, const std::string&) {
        page.showHUDHintWithText(code == 0 ? "分享成功" : "分享失败");
    }));
}
