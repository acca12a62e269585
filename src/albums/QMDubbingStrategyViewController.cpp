#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMAlbumStrategyCells.h"
#include "src/albums/api/QMAlbumsChatShare.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMAlbumStrategyService.h"
#include "src/albums/QMDubbingStrategyHeaderView.h"
#include "src/albums/QMPayStrategyViewController.h"
#include "src/net/QMNetKeys.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/media/QMAudioPlayerManager.h"
#include "src/net/QMLoginManager.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <algorithm>
#include <cfloat>

namespace {

constexpr long kPlayStatusPlaying = 3;
constexpr long kPlayStatusPaused = 4;
constexpr long kPlayStatusStopped = 5;
constexpr long kPlayStatusFailed = 6;

}  // namespace

void QMDubbingStrategyViewController::initControllerWithParameters(const Json& parameters) {
    albumID = stringValue(jsonAt(parameters, "albumId"));
}

// --- set-up ---

void QMDubbingStrategyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    edgesForExtendedLayout = UIRectEdgeAll;
    automaticallyAdjustsScrollViewInsets = false;
    start = 0;
    items.clear();
    headerHeight = QMDubbingStrategyHeaderView::heightFor(QMAlbumsViewKit::screenWidth(), true);
    tabType = 0;
    audioPlayerManager = std::make_shared<QMAudioPlayerManager>();
    setStatusCallback();

    setupTable();
    setupPinnedTabs();
    setupBottomBar();
    const auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->color_9);
    tableView->setBackgroundColor(css->color_9);
    setupShareButton();

    loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.queryData(); });
    loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.queryData(); });
    showLoadingViewWithCompletedBlock(nullptr);
    queryData();

    loginToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kQMUserLoginDidSuccessNotification,
        guarded(this, [](auto& page, const NSNotification&) { page.userDidLoginSuccessNotification(); }));

    // The description tab comes first: no selection, no separators, no load-more.
    tableView->allowsSelection = false;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    refreshFooter->setHidden(true);
}

void QMDubbingStrategyViewController::setupTable() {
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMDubbingStrategyIds::list);
    tableView->setDataSourceAndDelegate(self<QMDubbingStrategyViewController>());
    tableView->rowHeight = kItemRowHeight;
    tableView->allowsSelection = false;
    tableView->registerClass(QMAlbumStrategyItemTableViewCell::kIdentifier,
                             [](const std::string& id) { return QMAlbumStrategyItemTableViewCell::create(id); });
    tableView->registerClass(QMAlbumStrategyDescTableViewCell::kIdentifier,
                             [](const std::string& id) { return QMAlbumStrategyDescTableViewCell::create(id); });
    tableView->setTableFooterView(std::make_shared<UIView>());
    headerView = QMDubbingStrategyHeaderView::create();
    markView(*headerView, QMDubbingStrategyIds::header);
    headerView->setFrame({0, 0, QMAlbumsViewKit::screenWidth(), headerHeight});
    tableView->setTableHeaderView(headerView);
    view()->addSubview(tableView);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryAlbumStrateList(page.start); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);

    headerView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, NSInteger selected, NSInteger previous) {
        page.tabControlView->setTabControlViewSelectedIndex(selected);
        page.tabControlViewDidChangeSelectedIndex(selected, previous);
    });
    headerView->touchTeacherInfoBlock = guarded(this, [](auto& page, const std::string& teacherID) {
        page.showTeacherInfoWithUserID(teacherID.empty() ? std::nullopt : std::optional<std::string>(teacherID));
    });
}

void QMDubbingStrategyViewController::setupPinnedTabs() {
    tabControlView = QMCMTabControlView::createWithSectionTitles({"讲解介绍", "讲解内容"},
                                                                  {0, 64, QMAlbumsViewKit::screenWidth(), QMDubbingStrategyHeaderView::kTabHeight});
    tabControlView->setHorizonEgdeSpace(10);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->tabControl->selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    tabControlView->tabControl->selectionIndicatorEdgeInsets = UIEdgeInsets{0, -10, 0, -20};
    tabControlView->setBackgroundColor(UIColor::whiteColor());
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, NSInteger selected, NSInteger previous) {
        page.headerView->setTabControlViewSelectedIndex(selected);
        page.tabControlViewDidChangeSelectedIndex(selected, previous);
    });
    view()->addSubview(tabControlView);
    tabControlView->setHidden(true);
}

void QMDubbingStrategyViewController::setupBottomBar() {
    const auto css = QMStyleSheet::currentStyleSheet();
    bottomView = std::make_shared<UIView>();
    markView(*bottomView, QMDubbingStrategyIds::buyBar);
    bottomView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(bottomView);
    bottomLineView = std::make_shared<UIView>();
    bottomLineView->setBackgroundColor(css->color_7);
    bottomView->addSubview(bottomLineView);
    buyButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*buyButton, QMDubbingStrategyIds::buyButton);
    buyButton->setTitle(std::string("立即购买"), UIControlStateNormal);
    buyButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    buyButton->titleLabel()->setFont(css->fontOfH2);
    buyButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1), UIControlStateNormal);
    buyButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    buyButton->addTarget(self<QMDubbingStrategyViewController>(), &QMDubbingStrategyViewController::buyButtonClickAction,
                         UIControlEventTouchUpInside);
    bottomView->addSubview(buyButton);
    originPriceLabel = std::make_shared<UILabel>();
    markView(*originPriceLabel, QMDubbingStrategyIds::originPrice);
    originPriceLabel->setTextColor(css->color_10);
    originPriceLabel->setFont(UIFont::systemFontOfSize(20));
    bottomView->addSubview(originPriceLabel);
}

void QMDubbingStrategyViewController::setupShareButton() {
    shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*shareButton, QMDubbingStrategyIds::shareButton);
    shareButton->setFrame({0, 0, 40, 30});
    shareButton->setImage(UIImage::imageNamed("tabbar_icon_share_white"), UIControlStateNormal);
    shareButton->addTarget(self<QMDubbingStrategyViewController>(), &QMDubbingStrategyViewController::onShareButton,
                           UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(shareButton));
}

void QMDubbingStrategyViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    const CGFloat barHeight = bottomBarShown ? kBottomHeight : 0;
    bottomView->setFrame({0, b.size.height - barHeight, b.size.width, barHeight});
    bottomLineView->setFrame({0, 0, b.size.width, 0.5});
    buyButton->setFrame({b.size.width - 100, 0, 100, kBottomHeight});
    originPriceLabel->setFrame({15, 0.5, std::max<CGFloat>(b.size.width - 130, 0), kBottomHeight - 0.5});
    tableView->setFrame({0, 0, b.size.width, b.size.height - barHeight});
    updateHeaderViewHeight();
}

void QMDubbingStrategyViewController::updateHeaderViewHeight() {
    headerView->setFrame({0, 0, QMAlbumsViewKit::screenWidth(), headerHeight});
    tableView->setTableHeaderView(headerView);
}

void QMDubbingStrategyViewController::hideBottomBar() {
    bottomBarShown = false;
    bottomView->setHidden(true);
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

// --- appearing and leaving ---

void QMDubbingStrategyViewController::setStatusCallback() {
    audioPlayerManager->audioPlayerItemStatusBlock =
        guarded(this, [](auto& page, const std::shared_ptr<QMAudioPlayerStatusModel>& status) { page.audioPlayerStatusDidChange(status); });
}

void QMDubbingStrategyViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    scrollViewDidScroll(*tableView);
    if (auto nav = navigationController()) {
        nav->navigationBar()->shadowImage = std::make_shared<UIImage>();
        nav->setNavigationBarHidden(false);
    }
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    setStatusCallback();
}

void QMDubbingStrategyViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (barOverlay_.isOverlaid()) barOverlay_.reset(navigationController().get());
    setNavgationbarBackGray();
    audioPlayerManager->audioPlayerItemStatusBlock = nullptr;
    if (tabType == 1)
        if (auto cell = targetCell()) cell->setPlayStatus(kPlayStatusStopped);
    audioPlayerManager->pause();
}

// --- navigation bar ---

CGFloat QMDubbingStrategyViewController::barAlphaForOffset(CGFloat y) {
    if (y <= 60) return 0;
    return std::min<CGFloat>(1, (y - 60) / 64);
}

void QMDubbingStrategyViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    applyNavigationBarForOffset(scrollView.contentOffset().y);
}

void QMDubbingStrategyViewController::applyNavigationBarForOffset(CGFloat y) {
    auto nav = navigationController();
    barOverlay_.setAlpha(nav.get(), barAlphaForOffset(y));
    if (y >= headerHeight - QMDubbingStrategyHeaderView::kTabHeight - 64) {
        setTitle("名师讲解");
        if (nav) nav->navigationBar()->shadowImage = nullptr;
        tabControlView->setHidden(false);
        setLeftBarButtonItemWithGray();
        shareButton->setImage(UIImage::imageNamed("tabbar_icon_share_gray"), UIControlStateNormal);
    } else {
        setTitle("");
        tabControlView->setHidden(true);
        if (nav) nav->navigationBar()->shadowImage = std::make_shared<UIImage>();
        setLeftBarButtonItemWithVideo();
        shareButton->setImage(UIImage::imageNamed("tabbar_icon_share_white"), UIControlStateNormal);
    }
}

// --- loading ---

void QMDubbingStrategyViewController::queryData() {
    QMAlbumStrategyService::queryAlbumStrategyDetail(
        albumID,
        guarded(this, [](auto& page, const QMReply<QMAlbumStrategyDetailModel>& reply) {
            page.hideLoadingView();
            auto detail = reply.model;
            if (!reply.ok() || !detail) {
                page.failedLoadingViewWithTitle(reply.msg);
                return;
            }
            page.strategyModel = detail;
            page.updateHeaderInfo(detail);
            page.descItems = calculateDescItemHeight(detail->descArray);
            page.tableView->reloadData();
            page.queryAlbumStrateList(0);
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.hideLoadingView();
            page.failedLoadingViewWithTitle(std::nullopt);
        }));
}

void QMDubbingStrategyViewController::updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& detail) {
    headerView->updateHeaderInfo(detail);
    headerHeight = QMDubbingStrategyHeaderView::heightFor(QMAlbumsViewKit::screenWidth(), detail->hasTeacher());
    updateHeaderViewHeight();
    shareImageView = std::make_shared<UIImageView>();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(shareImageView, detail->sharePic, {0, 0});
    if (detail->isBought()) {
        hideBottomBar();
        return;
    }
    const auto css = QMStyleSheet::currentStyleSheet();
    NSStringAttributes priceAttributes;
    priceAttributes.font = UIFont::systemFontOfSize(20);
    priceAttributes.foregroundColor = css->color_10;
    NSAttributedString price(detail->stratePrice, priceAttributes);
    NSStringAttributes unitAttributes = priceAttributes;
    unitAttributes.font = css->fontOfH3;
    price.appendAttributedString(NSAttributedString(std::string("元"), unitAttributes));
    originPriceLabel->setAttributedText(price);
    buyButton->setTitle(std::string("立即购买"), UIControlStateNormal);
}

std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>> QMDubbingStrategyViewController::calculateDescItemHeight(
    const std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>>& rows) {
    const auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat w = QMAlbumsViewKit::screenWidth() - 30;
    std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>> out;
    for (const auto& item : rows) {
        if (!item) continue;
        CGFloat height = 60;
        if (item->subtitle && !item->subtitle->empty()) {
            height += NSString_Size::textSizeWithFont(*item->subtitle, css->fontOfH2, {w, FLT_MAX}, NSLineBreakMode::ByWordWrapping).height + 10;
        } else {
            item->subtitle.reset();
        }
        if (item->desc && !item->desc->empty()) {
            height += NSString_Size::textSizeWithFont(*item->desc, css->fontOfH3, {w, FLT_MAX}, NSLineBreakMode::ByWordWrapping).height + 15;
        } else {
            item->desc.reset();
        }
        if (item->pic && !item->pic->empty() && item->imageOriginalWidth > 0.001) {
            const float ratio = static_cast<float>(item->imageOriginalHeight / item->imageOriginalWidth);
            item->imageHeight = w * ratio;
            height += item->imageHeight + 20;
        } else {
            item->pic.reset();
            item->imageHeight = 0;
        }
        item->rowHeight = height;
        out.push_back(item);
    }
    return out;
}

void QMDubbingStrategyViewController::queryAlbumStrateList(long fromStart) {
    QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID(
        albumID, fromStart,
        guarded(this, [](auto& page, const QMReply<QMList<QMAlbumStrategyItemModel>>& reply) {
            page.refreshFooter->endRefreshing();
            page.stopProgressHUD();
            if (!reply.ok()) return;
            if (!reply.list) {
                page.refreshFooter->endRefreshingWithNoMoreData();
                return;
            }
            auto rows = reply.rows();
            if (rows.empty()) page.refreshFooter->endRefreshingWithNoMoreData();
            if (page.start == 0) page.items.clear();
            page.start += static_cast<long>(rows.size());
            page.items.insert(page.items.end(), rows.begin(), rows.end());
            if (page.tabType == 1) page.tableView->reloadData();
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.refreshFooter->endRefreshing();
            page.stopProgressHUD();
            page.showHUDError();
        }));
}

void QMDubbingStrategyViewController::userDidLoginSuccessNotification() {
    start = 0;
    queryData();
}

// --- tabs ---

void QMDubbingStrategyViewController::tabControlViewDidChangeSelectedIndex(NSInteger index, NSInteger prevIndex) {
    if (index == prevIndex) return;
    tabType = index;
    if (tabType == 1) {
        tableView->allowsSelection = true;
        tableView->separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
        refreshFooter->setHidden(false);
    } else {
        tableView->allowsSelection = false;
        tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
        refreshFooter->setHidden(true);
    }
    tableView->reloadData();
}

// --- table ---

NSInteger QMDubbingStrategyViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(tabType == 1 ? items.size() : descItems.size());
}

std::shared_ptr<UITableViewCell> QMDubbingStrategyViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (tabType != 1) {
        auto cell = std::dynamic_pointer_cast<QMAlbumStrategyDescTableViewCell>(
            table.dequeueReusableCellWithIdentifier(QMAlbumStrategyDescTableViewCell::kIdentifier, indexPath));
        if (row < descItems.size()) cell->updateCellInfo(descItems[row]);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMAlbumStrategyItemTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMAlbumStrategyItemTableViewCell::kIdentifier, indexPath));
    if (row >= items.size()) return cell;
    const auto& item = items[row];
    cell->updateCellInfo(item);
    cell->indexPath = indexPath;
    if (strategyModel && strategyModel->isBought()) {
        cell->setDetailIsLocked(false);
    } else if (item->isTryListen()) {
        cell->setDetailIsLocked(false);
        cell->setIsFirstTryListen(true);
    } else {
        cell->setDetailIsLocked(true);
    }
    if (targetIndexPath && targetIndexPath->row == indexPath.row) cell->setPlayStatus(audioPlayerManager->statusModel->status);
    else cell->setPlayStatus(kPlayStatusStopped);
    cell->touchPlayIconButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<QMAlbumStrategyItemModel>& tapped,
                                                      const NSIndexPath& at) { page.touchPlayIconButton(tapped, at); });
    cell->touchDetailButtonBlock =
        guarded(this, [](auto& page, const std::shared_ptr<QMAlbumStrategyItemModel>& tapped) { page.showStrategyDetail(tapped); });
    cell->touchCourseButtonBlock =
        guarded(this, [](auto& page, const std::shared_ptr<QMAlbumStrategyItemModel>& tapped) { page.showStrategyDetail(tapped); });
    cell->touchBuyButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<QMAlbumStrategyItemModel>&) { page.buyButtonClickAction(); });
    return cell;
}

std::optional<CGFloat> QMDubbingStrategyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (tabType == 1) return kItemRowHeight;
    const auto row = static_cast<std::size_t>(indexPath.row);
    return row < descItems.size() ? descItems[row]->rowHeight : 200;
}

std::optional<CGFloat> QMDubbingStrategyViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.01; }

std::optional<CGFloat> QMDubbingStrategyViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.01; }

void QMDubbingStrategyViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (tabType == 1 && row < items.size()) {
        const auto& item = items[row];
        if ((strategyModel && strategyModel->isBought()) || item->isTryListen()) showStrategyDetail(item);
        else buyButtonClickAction();
    }
    table.deselectRowAtIndexPath(indexPath, true);
}

// --- playback ---

std::shared_ptr<QMAlbumStrategyItemTableViewCell> QMDubbingStrategyViewController::targetCell() {
    if (!targetIndexPath) return nullptr;
    return std::dynamic_pointer_cast<QMAlbumStrategyItemTableViewCell>(tableView->cellForRowAtIndexPath(*targetIndexPath));
}

void QMDubbingStrategyViewController::touchPlayIconButton(const std::shared_ptr<QMAlbumStrategyItemModel>& item,
                                                          const NSIndexPath& indexPath) {
    if (!item) return;
    auto oldCell = tabType == 1 ? targetCell() : nullptr;
    auto& player = *audioPlayerManager;
    if (item == currentPlayModel) {
        if (player.statusModel->status == kPlayStatusPlaying) {
            player.pause();
            if (oldCell) oldCell->setPlayStatus(kPlayStatusPaused);
        } else {
            if (player.statusModel->status == kPlayStatusStopped) {
                player.setAudioPlayerWithUrl(item->strategyAudio);
                player.setPlayerProgress(0);
            }
            player.startPlay();
            if (oldCell) oldCell->setPlayStatus(kPlayStatusPlaying);
        }
        return;
    }
    currentPlayModel = item;
    player.playerProgressBlock = nullptr;
    if (oldCell) oldCell->setPlayStatus(kPlayStatusStopped);
    player.pause();
    if (item->strategyAudio.empty()) {
        currentPlayModel = nullptr;
        targetIndexPath.reset();
        return;
    }
    targetIndexPath = indexPath;
    player.playerProgressBlock = guarded(this, [](auto& page, double progress) { page.updatePlayerProgress(progress); });
    if (auto newCell = tabType == 1 ? targetCell() : nullptr) newCell->setPlayStatus(kPlayStatusPlaying);
    player.setAudioPlayerWithUrl(item->strategyAudio);
    player.startPlay();
}

void QMDubbingStrategyViewController::audioPlayerStatusDidChange(const std::shared_ptr<QMAudioPlayerStatusModel>& status) {
    if (!status) return;
    if (tabType == 1)
        if (auto cell = targetCell()) cell->setPlayStatus(status->status);
    const bool bought = strategyModel && strategyModel->isBought();
    if (bought && (status->status == kPlayStatusStopped || status->status == kPlayStatusFailed)) playNextAudio();
}

void QMDubbingStrategyViewController::playNextAudio() {
    if (!targetIndexPath) return;
    const NSInteger row = targetIndexPath->row;
    if (row >= static_cast<NSInteger>(items.size()) - 1) return;
    const auto next = NSIndexPath::indexPathForRow(row + 1, 0);
    touchPlayIconButton(items[static_cast<std::size_t>(row + 1)], next);
}

void QMDubbingStrategyViewController::updatePlayerProgress(double progress) {
    if (tabType != 1) return;
    if (auto cell = targetCell()) cell->updatePlayerProgress(progress);
}

void QMDubbingStrategyViewController::showStrategyDetail(const std::shared_ptr<QMAlbumStrategyItemModel>& item) {
    if (!item || item->strategyURL.empty()) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = item->strategyURL;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

// --- buying ---

void QMDubbingStrategyViewController::buyButtonClickAction() {
    if (!QMAlbumsViewKit::loggedIn()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMDubbingStrategyViewController>());
        return;
    }
    auto pay = std::make_shared<QMPayStrategyViewController>();
    pay->strategyModel = strategyModel;
    pay->albumID = albumID;
    // The page stays under the purchase screen, so the block may keep it.
    auto page = self<QMDubbingStrategyViewController>();
    pay->paySuccessBlock = [page] {
        if (page->strategyModel) page->strategyModel->strateIsbuy = 1;
        page->hideBottomBar();
        page->tableView->reloadData();
    };
    if (auto nav = navigationController()) nav->pushViewController(pay, true);
}

// --- sharing ---

void QMDubbingStrategyViewController::onShareButton() {
    if (!strategyModel) return;
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = strategyModel->shareTitle;
    content->desc = strategyModel->shareDesc;
    if (shareImageView && shareImageView->image()) content->thumbnailData = UIImagePNGRepresentation(shareImageView->image());
    content->webpageUrl = strategyModel->shareUrl;
    const std::vector<std::string> titles = {"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间", "小组"};
    const std::vector<std::string> images = {"share_btn_wechat", "share_btn_moments", "share_btn_weibo",
                                             "share_btn_qq", "share_btn_qzone", "share_group"};
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const auto& name : images) pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", titles, pictures};
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, nullptr, guarded(this, [content](auto& page, long index) {
        page.shareView = nullptr;
        if (index < 0) return;
        if (index == 5) {
            MobClick::event("course_share", {{"s", "sharetogroup"}});
            if (QMAlbumsViewKit::loggedIn()) page.showGroupViewController();
            else QMLoginManager::sharedManager().showLoginViewSinceController(page.template self<QMDubbingStrategyViewController>());
            return;
        }
        QMCommonShare::sharedInstance()->shareContent(content, index + 3, guarded(&page, [](auto& again, long result, const std::string&) {
            if (result == 1) again.showHUDHintWithText("分享成功");
            else if (result == 4) again.showHUDHintWithText("您的手机不支持分享到该APP");
        }));
    }));
}

void QMDubbingStrategyViewController::showGroupViewController() {
    auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMDubbingStrategyViewController>()});
    if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
}

// The hint follows the IM send's outcome, so a message that never left is not reported as
// shared.
void QMDubbingStrategyViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                              const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    const QMAlbumsChatShare::Item item{8, albumID, strategyModel ? strategyModel->sharePic : std::string(),
                                       "我分享了一个名师讲解，让大神手把手教你学口语！",
                                       format("《%@》名师讲解", strategyModel ? strategyModel->albumTitle : std::string())};
    auto message = QMAlbumsChatShare::messageTo(group->identifier, group->groupName, group->imageUrlString, item);
    QMIMManager::shareManager()->sendMessage(message->imMessage, 3, guarded(this, [](auto& page, long code, long, const std::string&) {
        page.showHUDHintWithText(code == 0 ? "分享成功" : "分享失败，请稍后再试");
    }));
}

// --- teacher ---

void QMDubbingStrategyViewController::showTeacherInfoWithUserID(const std::optional<std::string>& userID) {
    if (!userID) return;
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(*userID);
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}
