#pragma once
// The fourth tab's root: the personal centre. The header (cover, avatar, nickname, counters,
// talent badge) stands above entry rows read from the bundle's "student_config.json"; rows are
// trimmed by the review flag and the user's invitation state, marked (assistant messages,
// visitors, the contest's "NEW", the shop's mark) and dispatched by identifier. The screen keeps
// the assistant's unread mark on its message button and a red dot on its tab. Logged out the
// header asks to log in and rows needing an account open the login screen; a logout forgets the
// loaded profile and the invitation address, so nobody after sees the previous account's code,
// visitors or picture.
//
// Rows whose screens are not built yet (purchases, call records, contests, collection,
// recommended apps, invite code, profile editing) do nothing when tapped.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/profile/edit/NewUserInfoEditViewControllerDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMButtonWithRedPointView;
class QMMessageCenterMainModel;
class QMOtherPersonHomePagePersonModel;
class QMPersonCenterHeaderView;
class QMPersonCenterService;
class QMSwitchApiModel;
class QMUserCenterModel;
class QMUserCenterSectionModel;
class UIImage;
class UIImageView;
class UILabel;

struct QMPersonCenterIds {
    static constexpr UIViewId<UITableView> list{"personCenter.tableView"};
    static constexpr UIViewId<QMPersonCenterHeaderView> header{"personCenter.headerView"};
    // The messages button with its unread dot, in the navigation bar.
    static constexpr UIViewId<QMButtonWithRedPointView> messagesButton{"personCenter.rightView"};
    // The bar that fades in over the header as the list scrolls up, with its title.
    static constexpr UIViewId<UIView> scrolledBar{"personCenter.navigationView"};
    static constexpr UIViewId<UILabel> scrolledTitle{"personCenter.titleLabel"};
};

class QMPersonCenterViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public NewUserInfoEditViewControllerDelegate {
public:
    static constexpr const char* kShopKey = "shop";
    // Height of the collapsed-bar picture and the content offset from which the bar shows.
    static CGFloat navigationBarThresholdForWidth(CGFloat width);

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMPersonCenterHeaderView> headerView;
    std::vector<std::shared_ptr<QMUserCenterSectionModel>> personSectionsArray;
    std::shared_ptr<QMOtherPersonHomePagePersonModel> model;
    std::shared_ptr<QMMessageCenterMainModel> messageModel;
    std::shared_ptr<QMPersonCenterService> networkService;
    std::shared_ptr<QMSwitchApiModel> switchApiModel;
    long unreadCount = 0;
    std::optional<std::string> inviteUrlString;
    std::shared_ptr<QMButtonWithRedPointView> rightView;
    std::shared_ptr<UIView> tabbarDot;
    std::shared_ptr<UIView> navigationView;
    std::shared_ptr<UIImageView> navigationImageView;
    std::shared_ptr<UILabel> titleLabel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    // Rows: the bundle's configuration, trimmed.
    void getUserInfo();
    void updatePersonSectionArray(std::vector<std::shared_ptr<QMUserCenterSectionModel>> sections);
    // The rows a section shows (the "joinus" section hides its last, the shop, unless open).
    NSInteger visibleRowCount(NSInteger section) const;
    // Sets the mark of a row as it is about to be shown.
    void applyMark(QMUserCenterModel& row);
    void didSelectRow(const NSIndexPath& indexPath);

    void getPersonInfoFromNetwork();
    void getMessage();
    void showOrHideTabbarDot();
    void requestShopConfig(long interval);
    void queryInviteInfo();
    void resetHeaderViewWithLogin(bool login);
    void tableViewReloadData();
    static std::string bigImageUrlFromIconUrl(const std::string& url);

    // Openings.
    void showPersonInfoEditViewController();
    void showMyFollowsViewController();
    void showMyFansViewController();
    void showHeaderBigImage(const std::shared_ptr<UIImage>& image);
    void messageButtonAction();
    void settingButtonClickAction();
    void toMyWalletPage();
    void toMyCoursePage();
    void toMyCollectPage();
    void toAppRecommondPage();
    void toInviteCodePage();
    void toMessagePage();
    void toActivitiesPage();
    void toMyDubbingPage();
    void toMyGalleryPage();
    void toMyGlossaryPage();
    void toChatRecordPage();
    void toSubtitleGroupPage();
    void toShop();
    void toMyVistorsList();
    void toInviteFriendsPage();
    void toAboutUs();
    void toDubbingCompetitionPage();
    void showWebVCWith(const std::string& url, const std::string& title);
    // Hides the bottom bar of `screen`, then pushes it.
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

    void userInfoEditVCBackAvatarImageUrl(NewUserInfoEditViewController* editor, const std::string& url) override;
    void userInfoEditVCBackCoverImageUrl(NewUserInfoEditViewController* editor, const std::string& url) override;
    void userInfoEditVCUserName(NewUserInfoEditViewController* editor, const std::string& name) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    void setupHeader();
    void setupNavigationView();
    void setupTabbarDot();
    void changeUserNotification();
    void userDidLogoutNotification();
    void showLogin();
    void deselectRow();
    NSNotificationToken messageNumToken_;
};
