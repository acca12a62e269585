#pragma once
// A foreign teacher's page: a header with the teacher's picture and facts over one grouped
// table of the featured lesson, the introduction (video and five texts) and the reviews with
// paging; a message button in the bar (shown disabled) and a call button fixed at the bottom.
// Everything is fetched anew at every appearance; the table, its header and the call button
// are made at the first detail reply.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/foreign/BVTeacherInfoHeaderCell.h"
#include "src/teachers/foreign/QMTeacherIntroDuctionTableViewCell.h"
#include "src/teachers/rating/BVTeacherDiscussView.h"

#include <memory>
#include <string>

class BVChatListModel;
class MoviePlayerViewController;
class QMActionService;
class QMCallingServer;
class QMForeignTeacherCheckModel;
class QMForeignerTeacherModel;
class QMTeacherCourseListModel;
class QMTeacherDetailDataModel;
class QMTeacherDetailModel;
class QMUIButton;
class RefreshFooter;
class UIButton;

struct BVForeignTeacherInfoIds {
    static constexpr UIViewId<UITableView> table{"foreignTeacherInfo.tableView"};
    static constexpr UIViewId<BVTeacherInfoHeaderCell> header{"foreignTeacherInfo.teachHeadView"};
    static constexpr UIViewId<UIButton> callButton{"foreignTeacherInfo.chatButton"};
    static constexpr UIViewId<UIButton> messageButton{"foreignTeacherInfo.messageButton"};   // in the navigation bar
};

class BVForeignTeacherInfoViewController : public QMCommonViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate,
                                           public BVTeacherDiscussViewDelegate,
                                           public BVTeacherInfoHeaderCellDelegate,
                                           public BVTeacherIntroductionViewDelegate,
                                           public BVVideoTalkLogicHandlerDelegate,
                                           public UIAlertViewDelegate {
public:
    static constexpr CGFloat kBarOpaqueOffset = 150;
    static constexpr CGFloat kCallButtonHeight = 44;

    // --- set by the opener ---
    long teacherId = 0;
    // Set when a person page opened this page: the header's person-page button goes back.
    bool isDubbingCenterEntrance = false;
    bool isRecord = false;
    std::shared_ptr<QMForeignerTeacherModel> foreignerTeacherModel;
    // "tch_id" (integer value) is the teacher id.
    void initControllerWithParameters(const Json& parameters) override;
    void setTeacherId(long identifier) { teacherId = identifier; }
    std::string pageName() const { return "外教详情页"; }

    // --- state ---
    std::shared_ptr<QMTeacherDetailModel> teacherDetailModel;
    std::shared_ptr<QMTeacherDetailDataModel> teacherDetailDataModel;
    std::shared_ptr<QMTeacherCourseListModel> teacherCourseModel;
    bool showCourse = false;
    std::string buttonName;
    std::shared_ptr<QMCallingServer> callServer;
    std::shared_ptr<QMActionService> actionService;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<BVTeacherInfoHeaderCell> teachHeadView;
    std::shared_ptr<BVTeacherDiscussView> teacherDisuccssView;
    std::shared_ptr<UIButton> chatButton;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMUIButton> messageButton;
    std::shared_ptr<MoviePlayerViewController> moviePlayer;
    // The call: the handler made at the first tap that passes the checks, and a new context
    // at every pre-check.
    std::shared_ptr<BVVideoTalkLogicHandler> videoTalkLogicHandler;
    std::shared_ptr<BVChatListModel> callListModel;
    static constexpr long kCallAtOnceSeconds = 300;
    static constexpr long kCallAskFirstSeconds = 60;
    static constexpr double kGoOnDelay = 0.5;

    // --- life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- what the page does ---
    void loadTeacherPage();
    void footerRereshing();
    void showPhotos();
    void toPersonPage();
    void playIntroductionVideo();
    void onMessageButton();
    // The chat context with the teacher shown: the teacher's side and the user's own.
    std::shared_ptr<BVChatListModel> getCurrentListModel();
    // The call button's tap: login, microphone and camera, then the pre-check.
    void onVideoChattingButton(const std::shared_ptr<Object>& sender);
    bool canRecord();
    bool canTakePhoto();
    void initVideoTalkLogicHandler();
    void callTeacher();
    void callTeacherWithCheckModel(const std::shared_ptr<QMForeignTeacherCheckModel>& check);
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;

    // --- what the call handler asks of the screen ---
    std::shared_ptr<UINavigationController> currentNavigationViewController() override;
    std::shared_ptr<UIViewController> superViewController() override;
    void showHintWithText(const std::string& text) override;
    void startLoadingView(const std::string& text) override;
    void startLoadingViewWithText(const std::string& text) override;
    void stopLoadingView() override;
    // The navigation bar by the table's offset: opaque with the name past 150, else clear.
    void updateNavigationBarForOffset(CGFloat offsetY);
    // Section 1's text of a row (1 to 5) and the row heights of the introduction.
    std::string introductionText(NSInteger row) const;
    CGFloat introductionRowHeight(NSInteger row) const;

    // --- parts' delegates ---
    void didReceiveCommentMsg(const std::optional<std::vector<std::shared_ptr<QMTeacherCommentsDataModel>>>& page) override;
    void didClickPushDownButton(const std::shared_ptr<Object>&, long) override {}
    void didAudioIntroduce(const std::shared_ptr<UIView>& view) override;

    // --- table ---
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override { (void)tableView; return 3; }
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    void freeCallTitleThen(std::function<void()> next);
    void sendPageRequests();
    void receiveDetail(const std::shared_ptr<QMTeacherDetailModel>& detail);
    void buildReviewsView();
    void buildHeader();
    void buildTable();
    void fillIntroductionCell(const std::shared_ptr<QMTeacherIntroDuctionTableViewCell>& cell, NSInteger row);
    // The call button and the navigation bar take touches again.
    void giveTouchesBack();
    void pushRecharge();
    std::string videoBlurSource_;
    std::shared_ptr<UIImage> videoBlur_;
    NSNotificationToken movieToken_;
    bool observingMobEvent_ = false;
};
