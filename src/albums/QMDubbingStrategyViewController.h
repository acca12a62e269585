#pragma once
// The page of an album's teacher explanation ("名师讲解"): a header with cover, title, learn
// count and teacher over two tabs, "讲解介绍" (description rows) and "讲解内容" (the audio
// items, loaded a page at a time), a bottom bar with the price and "立即购买" while the
// strategy is not bought, and a share button. A second tab strip is pinned under the bar once
// the header's own has scrolled away; the bar turns white as the page scrolls.
//
// One audio item plays at a time on the page's own player. Until the strategy is bought only
// free items ("免费试听") play and every other item leads to the purchase; in a bought
// strategy playback moves on to the next item when one ends or fails. Leaving the page pauses.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMBarOverlay.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMAlbumStrategyDescItemModel;
class QMAlbumStrategyDetailModel;
class QMAlbumStrategyItemModel;
class QMAlbumStrategyItemTableViewCell;
class QMAudioPlayerManager;
class QMAudioPlayerStatusModel;
class QMCMTabControlView;
class QMDubbingStrategyHeaderView;
class RefreshFooter;
class UIButton;
class UIImageView;
class UILabel;

struct QMDubbingStrategyIds {
    static constexpr UIViewId<UITableView> list{"dubbingStrategy.tableView"};
    static constexpr UIViewId<QMDubbingStrategyHeaderView> header{"dubbingStrategy.headerView"};
    // The purchase bar of a strategy not bought yet, its button and the struck-out price.
    static constexpr UIViewId<UIView> buyBar{"dubbingStrategy.bottomView"};
    static constexpr UIViewId<UIButton> buyButton{"dubbingStrategy.buyButton"};
    static constexpr UIViewId<UILabel> originPrice{"dubbingStrategy.originPriceLabel"};
    static constexpr UIViewId<UIButton> shareButton{"dubbingStrategy.shareButton"};
};

class QMDubbingStrategyViewController : public QMCommonViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate,
                                        public QMMyGroupsSelectViewControllerDelegate {
public:
    static constexpr CGFloat kBottomHeight = 45;
    static constexpr CGFloat kItemRowHeight = 81;

    // A link's "albumId", as text.
    void initControllerWithParameters(const Json& parameters) override;
    std::string albumID;

    std::shared_ptr<QMAlbumStrategyDetailModel> strategyModel;
    std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>> descItems;
    std::vector<std::shared_ptr<QMAlbumStrategyItemModel>> items;
    long start = 0;
    long tabType = 0;   // 0 description, 1 audio items
    CGFloat headerHeight = 0;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMDubbingStrategyHeaderView> headerView;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIView> bottomLineView;
    std::shared_ptr<UILabel> originPriceLabel;
    std::shared_ptr<UIButton> buyButton;
    std::shared_ptr<UIButton> shareButton;
    std::shared_ptr<UIImageView> shareImageView;
    std::shared_ptr<UIView> shareView;
    bool bottomBarShown = true;

    // Playback.
    std::shared_ptr<QMAudioPlayerManager> audioPlayerManager;
    std::shared_ptr<QMAlbumStrategyItemModel> currentPlayModel;
    std::optional<NSIndexPath> targetIndexPath;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void queryData();
    void queryAlbumStrateList(long fromStart);
    void updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& detail);
    // The rows with their heights filled, for the page's width; parts with nothing to show
    // are emptied.
    static std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>> calculateDescItemHeight(
        const std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>>& rows);
    void tabControlViewDidChangeSelectedIndex(NSInteger index, NSInteger prevIndex);
    void updateHeaderViewHeight();
    void buyButtonClickAction();
    void onShareButton();
    void showGroupViewController();
    void showTeacherInfoWithUserID(const std::optional<std::string>& userID);
    void userDidLoginSuccessNotification();
    // White overlay alpha of the bar for a content offset: clear up to 60, opaque from 124.
    static CGFloat barAlphaForOffset(CGFloat y);

    // Playback.
    void touchPlayIconButton(const std::shared_ptr<QMAlbumStrategyItemModel>& item, const NSIndexPath& indexPath);
    void playNextAudio();
    void audioPlayerStatusDidChange(const std::shared_ptr<QMAudioPlayerStatusModel>& status);
    void updatePlayerProgress(double progress);
    void showStrategyDetail(const std::shared_ptr<QMAlbumStrategyItemModel>& item);

    // Table.
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                  const std::shared_ptr<QMHotGroupModel>& group) override;

private:
    void setupTable();
    void setupPinnedTabs();
    void setupBottomBar();
    void setupShareButton();
    void hideBottomBar();
    void applyNavigationBarForOffset(CGFloat y);
    void setStatusCallback();
    // The item row at the target when it is on screen.
    std::shared_ptr<QMAlbumStrategyItemTableViewCell> targetCell();
    QMBarOverlay barOverlay_;
    NSNotificationToken loginToken_;
};
