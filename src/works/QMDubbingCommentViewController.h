#pragma once
// The detail screen of one published work: the work's video played with its own voice, a header
// with the author, score, likes and rewards, the comments with their replies, and a bottom
// toolbar from which the viewer comments (text, emoticons or voice), dubs the same material or
// shares the work. Every part of the app opens a work through this screen.
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/works/views/QMDubbingCommentsTableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioRecord;
class AudioRecordButton;
struct NSNotification;
class PlaceholderTextView;
class PopTipView;
class QMDirectionButton;
class QMDiskCacheManager;
class QMDubbingCommentHeaderView;
class QMDubbingCommentModel;
class QMDubbingDetailModel;
class QMVideoPlayerView;
class RefreshFooter;
class UIButton;
class UIImageView;
class UILabel;
class UIPageControl;
class UIScrollView;

struct QMWorkDetailIds {
    static constexpr UIViewId<UIButton> videoButton{"workDetail.videoImageViewButton"};
    static constexpr UIViewId<UIButton> reportButton{"workDetail.reportButton"};
    static constexpr UIViewId<UITableView> commentList{"workDetail.tableView"};
    static constexpr UIViewId<QMDubbingCommentHeaderView> header{"workDetail.headerView"};
    static constexpr UIViewId<UILabel> commentCount{"workDetail.commentsCoutLabel"};
    static constexpr UIViewId<QMDirectionButton> commentButton{"workDetail.commentButton"};
    static constexpr UIViewId<UIButton> dubbingButton{"workDetail.dubbingButton"};
    static constexpr UIViewId<QMDirectionButton> shareButton{"workDetail.shareButton"};
    static constexpr UIViewId<UIView> inputBar{"workDetail.messageActionView"};
    static constexpr UIViewId<UIButton> voiceButton{"workDetail.voiceButton"};
    static constexpr UIViewId<UIButton> faceButton{"workDetail.faceActionButton"};
    static constexpr UIViewId<PlaceholderTextView> messageText{"workDetail.messageTextView"};
    static constexpr UIViewId<AudioRecordButton> audioRecordButton{"workDetail.audioRecordButton"};
    static constexpr UIViewId<UIView> facePanel{"workDetail.faceKeyBoardView"};
    static constexpr UIViewId<UIScrollView> facePages{"workDetail.faceScrollView"};
    static constexpr UIViewId<UIPageControl> facePageControl{"workDetail.facePageControl"};
    static constexpr UIViewId<UIImageView> playIcon{"workDetail.playImageView"};
};

class QMDubbingCommentViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UIAlertViewDelegate,
                                       public UITextViewDelegate,
                                       public QMDubbingCommentsTableViewCellDelegate,
                                       public QMMyGroupsSelectViewControllerDelegate {
public:
    QMDubbingCommentViewController() = default;
    explicit QMDubbingCommentViewController(long dubbingID) : dubbingID_(dubbingID) {}
    ~QMDubbingCommentViewController() override;
    // A link's "dubbingArtId" (integer value) is the work id.
    void initControllerWithParameters(const Json& parameters) override;
    // A push's "tyid" (integer value of its text form) is the work id; absent, nothing is set.
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;
    long dubbingID() const { return dubbingID_; }
    // The list the work was opened from: 1 or 2 ask the detail as a best work, 3 a group's, 4 a top one.
    long fromPage = 0;
    void setFromPage(long page) { fromPage = page; }
    // Going back leaves for the first tab with every tab's stack at its root.
    bool isBackToHome = false;
    void setIsBackToHome(bool flag) { isBackToHome = flag; }

    // Copies the emoticon table of the resource "_expression_cn.plist" into the user default
    // "FaceMap" (picture name -> emoticon text) unless the key is there.
    static void storeEmoticonTableIfMissing();

    // --- state ---
    std::shared_ptr<QMDubbingDetailModel> detailModel;
    bool isAutoPlay = false;
    bool isWifi = false;
    CGRect headerViewFrame{};
    std::shared_ptr<QMDiskCacheManager> diskManager;
    std::shared_ptr<UIImageView> shareImageView;
    std::vector<std::shared_ptr<QMDubbingCommentModel>> commentModels;
    long start = 0;
    std::shared_ptr<QMDubbingCommentModel> selectedCommentModel;
    long selectedCommentAtRow = 0;
    bool emptyComment = false;
    Json faceNamesDictionary;   // "001" -> "[text]"

    // --- views ---
    std::shared_ptr<QMVideoPlayerView> videoPlayerView;
    std::shared_ptr<UIImageView> playImageView;   // the play overlay, while there is one
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<AudioRecord> audioRecord;

    // --- life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool shouldAutorotate() const override { return true; }
    // Portrait, and landscape for the full-screen video.
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeRight;
    }
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;

    // --- loading and the header ---
    void requestDubbingDetail();
    void addLoadingViewClickBlock();
    void checkSuppoted();
    void barHidden();
    void doBack() override;
    void pushToPersonInfo(const std::string& uid);
    void likeWork(bool like);
    void showBlackView();
    void hideBlackView();
    double headerHeight() const { return headerViewFrame.size.height; }

    // --- playback ---
    void startPlayVideo();
    void addVideoWaterMark();

    // --- toolbar and input bar ---
    void loadBootomToolbar();
    void loadMessageActionView();
    void loadFaceKeyBoardView();
    void showTapToHideKeyboardView();
    void hideTapToHideKeyboardView();
    void didClickHideKeyboardView(const std::shared_ptr<Object>& sender);
    void didClickVoiceButton();
    void didClickFaceActionButton();
    void didClickFaceButton(const std::shared_ptr<UIButton>& button);
    void didClickFaceDeleteButton();
    void didClickFaceSendButton();
    void didClickSendButton();
    void recordbuttonTouchDown();
    void recordbuttonTouchUpInside();
    void recordbuttonTouchUpOutside();
    void didClickCommentButton();
    void didClickDubbingButton();
    void didClickShareButton();
    void rewardClickedMethod();
    void reportButtonAction();
    void reportShowButtonClickAction();
    void toHomepageButtonClickAction();

    // --- comments ---
    void initFace();
    void queryDubbingCommentsWithStart(long startIndex);
    void tableViewFooterDidRereshing();
    void comment();
    void sendComment(const std::optional<std::string>& audio);
    void sendAudioComment();
    void deleteComment(const std::shared_ptr<QMDubbingCommentModel>& comment);
    void onReplyMenuItem();
    void onReportMenuItem();
    void onDeleteMenuItem();
    void pushToCommonWebViewController();
    void setCommentCountText();

    // --- saving, groups, recommending ---
    void downVideoToAlbum();
    void mergeVideoAndAudio(const std::string& video, const std::string& audio);
    void writeToAlbum(const std::string& path);
    void showGroupViewController();
    void recommendDubbingToBestShow();

    // table
    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, NSInteger section) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    // cells
    void didClickedCommentsTableViewCellAvatar(const std::shared_ptr<UIView>& view, const std::shared_ptr<QMDubbingCommentModel>& comment) override;
    void didClickedCommentsTableViewCellNickName(const std::shared_ptr<UIView>& view, const std::string& nickName,
                                                 const std::shared_ptr<QMDubbingCommentModel>& reply) override;
    void didClickedCommentsTableViewCellReplyContent(const std::shared_ptr<UIView>& view, const std::shared_ptr<QMDubbingCommentModel>& comment,
                                                     long row) override;
    void commentAudioPlayDidStart() override;
    void commentAudioDidFinishStart() override;
    // text
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    // alerts
    void alertViewClickedButtonAtIndex(UIAlertView& alert, NSInteger buttonIndex) override;
    // groups
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                  const std::shared_ptr<QMHotGroupModel>& group) override;

private:
    // The views, identified as "workDetail.<name>" where tests reach them.
    std::shared_ptr<UIButton> videoImageViewButton;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMDubbingCommentHeaderView> headerView;
    std::shared_ptr<UIView> commentsCoutView;
    std::shared_ptr<UILabel> commentsCoutLabel;
    std::shared_ptr<UIView> noCommentView;
    std::shared_ptr<UIButton> reportButton;
    std::shared_ptr<UILabel> vipLabel;
    std::shared_ptr<UIView> rightItem;
    std::shared_ptr<UIView> blackContentView;
    std::shared_ptr<QMDirectionButton> toHomepageButton, reportShowButton;
    std::shared_ptr<PopTipView> popTipView;
    std::shared_ptr<UIView> bottomToolbar;
    std::shared_ptr<QMDirectionButton> commentButton, shareButton;
    std::shared_ptr<UIButton> dubbingButton;
    std::shared_ptr<UIView> messageActionView;
    std::shared_ptr<UIButton> voiceButton, faceActionButton;
    std::shared_ptr<PlaceholderTextView> messageTextView;
    std::shared_ptr<AudioRecordButton> audioRecordButton;
    std::shared_ptr<UIView> tapToHideKeyboardView;
    std::shared_ptr<UIView> faceKeyBoardView;
    std::shared_ptr<UIScrollView> faceScrollView;
    std::shared_ptr<UIPageControl> facePageControl;

    void applyPlayback(bool explicitPlay);
    void setUpMixOrPlainSource(bool plainPlay);
    std::string courseKey() const;
    bool isOwnWork() const;
    void moveMessageBarTop(double top);
    void loadCommentsCoutView();
    void setupNoCommentView();
    void keyboardWillHide(const NSNotification& note);
    void KeyboardDidChangeFrameNotification(const NSNotification& note);
    void keyboardDidShow();
    void UITextViewDidChangeNotification();
    void menuControllerWillHideNotification();
    void applyCommentAdded(const std::shared_ptr<QMDubbingCommentModel>& added, const std::shared_ptr<QMDubbingCommentModel>& parent);
    std::shared_ptr<QMDubbingCommentModel> parentOf(const std::shared_ptr<QMDubbingCommentModel>& reply) const;
    void shareToChannel(long index);
    void saveFailed(const std::string& text);

    long dubbingID_ = 0;
    std::vector<std::shared_ptr<Object>> observers_;
    bool detailInFlight_ = false;
    double videoTop_ = 22;
    bool landscape_ = false;
    bool saving_ = false;
};
