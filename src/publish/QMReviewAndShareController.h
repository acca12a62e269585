#pragma once
// The review screen the recording screen opens once a dubbing is composed: it replays the
// composed video on the shared player under the user's watermark, shows the score panel when
// the course was scored, offers six share targets (the choice is a toggle and is remembered
// once the work is shared), and has a bottom bar with "存本地", which keeps the work on the
// device as an unpublished dubbing, and the publish button, which runs QMDubbingPublisher.
//
// After a successful post the screen tells the app ("QMUserDubbingDidUploadSuccessNotification"),
// shows the clock-in text on the user's first publish of the day (UTC+8) or "上传成功!", and
// 2.0 s later goes on: into the group chat of a group task, back to the contest page of a
// contest entry, to the web page the lesson continues on, or to the chosen share target and
// home. A dubbing for a group task or a contest is not shared to a target, so its grid is
// hidden.
//
// The recording screen opens it (through QMPublishRoutes) with the dubbing session it composed;
// the session goes on to the publisher.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/publish/api/QMDubbingPublisher.h"
#include "src/studio/api/QMDubbingSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCommonShareContent;
class QMReviewShareScoreView;
class QMShowUploadModel;
class QMStyleSheet;
class QMVideoPlayerView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIScrollView;

// One share target of the grid.
class QMReViewShareModel : public Object {
public:
    std::shared_ptr<UIImage> shareImage;   // the grey icon
    std::string shareTitle;
    std::uint64_t shareType = 0;           // 0 moments, 1 Weibo, 2 WeChat, 3 QQ, 4 QZone, 5 group
    std::string iconName;                  // the coloured icon; "<iconName>_gray" is the grey one
};

struct QMReviewIds {
    static constexpr UIViewId<UIScrollView> scroll{"review.backScrollView"};
    static constexpr UIViewId<UIImageView> header{"review.headImageView"};
    static constexpr UIViewId<UILabel> comment{"review.commentLabel"};
    static constexpr UIViewId<QMReviewShareScoreView> scorePanel{"review.scoreView"};
    static constexpr UIViewId<UIView> upperLine{"review.lineview1"};
    static constexpr UIViewId<UIView> lowerLine{"review.lineview2"};
    static constexpr UIViewId<UIImageView> shareTitleImage{"review.shareTitleImageView"};
    static constexpr UIViewId<UILabel> shareLabel{"review.shareLabel"};
    static constexpr UIViewId<UICollectionView> shareGrid{"review.shareCollectionView"};
    static constexpr UIViewId<UIView> bottomBar{"review.bottomView"};
    static constexpr UIViewId<UIButton> publishButton{"review.publishButton"};
};

class QMReviewAndShareController : public QMCommonViewController,
                                   public QMMyGroupsSelectViewControllerDelegate,
                                   public QMTopAdvertViewDelegate,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegateFlowLayout,
                                   public QMDubbingPublisherDelegate {
public:
    // No share target chosen.
    static constexpr std::uint64_t kNoTarget = ~std::uint64_t(0);
    static constexpr std::uint64_t kGroupTarget = 5;
    static constexpr const char* kShareSelectTypeKey = "shareSelectType";
    static constexpr double kAfterPublishDelay = 2.0;

    // The score panel shows when the session's course is scored.
    explicit QMReviewAndShareController(QMDubbingSession session = {});
    ~QMReviewAndShareController() override;

    // --- inputs ---
    QMDubbingSession session;
    bool needShowScore = false;

    // --- outcome ---
    // The work the post created, once published (the app's tour opens it next).
    std::shared_ptr<QMShowUploadModel> uploadModel;
    bool upLoading() const;
    bool upLoaded() const;

    // --- life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    // The user-defaults key of the day the clock-in text was last shown to a user.
    static std::string clockInKeyForUser(const std::string& userId);

    // --- share grid ---
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                        UICollectionViewLayout& layout,
                                                                                        NSInteger section) override;

    // --- group picker, advert, publisher ---
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                  const std::shared_ptr<QMHotGroupModel>& group) override;
    void topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>& model) override;
    bool publisherScoreBoxSelected() override;
    void publisherRebuildShareContent() override;
    void publisherDidPublish(const std::shared_ptr<QMShowUploadModel>& model) override;
    void publisherShowHint(const std::string& text) override;
    void publisherShowAlert(const std::string& title, const std::string& message) override;
    void publisherStartUploadProgress() override;
    void publisherUploadProgress(double fraction) override;
    void publisherStopProgress() override;
    void publisherStartBusy() override;
    void publisherNeedsLogin() override;

private:
    // --- state ---
    std::shared_ptr<QMDubbingPublisher> publisher;
    std::shared_ptr<QMCommonShareContent> shareContent;
    std::vector<std::shared_ptr<QMReViewShareModel>> shareArray;
    std::uint64_t selectType = 0;
    long long currentRow = 0;
    long long lastRow = 0;
    int shareType = 0;
    std::optional<std::string> longitude;
    std::optional<std::string> latitude;
    std::shared_ptr<QMVideoPlayerView> qmVideoplayerView;
    std::shared_ptr<QMReviewShareScoreView> scoreView;
    std::shared_ptr<QMAdvertBanner> advert;   // the banner at the top
    std::shared_ptr<UIImageView> shareImageView;
    std::shared_ptr<QMStyleSheet> css;

    // --- views ---
    std::shared_ptr<UIScrollView> backScrollView;
    std::shared_ptr<UIView> playVideoView;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIImageView> headImageView;
    std::shared_ptr<UILabel> commentLabel;
    std::shared_ptr<UILabel> shareTitleLabel;
    std::shared_ptr<UIImageView> shareTitleImageView;
    std::shared_ptr<UILabel> shareLabel;
    std::shared_ptr<UIView> lineview1;
    std::shared_ptr<UIView> lineview2;
    std::shared_ptr<UIView> line3;
    std::shared_ptr<UIView> line4;
    std::shared_ptr<UICollectionView> shareCollectionView;
    std::shared_ptr<UIImageView> videoImageView;
    std::shared_ptr<UIButton> saveLocalButton;
    std::shared_ptr<UIButton> publishButton;
    // Distances: from the video to the share section, and the grid's width.
    double contectViewToTop = 190;
    double intCollectionViewWidth = 0;
    double imageWith = 150;
    double imageHeight = 120;
    double heightFromShare = 4;

    // --- operations ---
    void ReviewVideoPlay();
    void createshareArray();
    std::shared_ptr<UIButton> createSaveLocalButton(CGRect frame);
    std::shared_ptr<UIButton> createSendAndShareButton(CGRect frame);
    void saveLocal();
    void shareUplaod();
    void shareDubbingLink();
    void showShareView();
    void shareToOtherPage();
    void showGroupViewController();
    void gotoGroupChat();
    void backToHomeButtonAction();
    bool needShowClockInSuccess();
    void deleteTempCafFile();
    void closeButtonAction();
    void lookMyVideoButtonAction();
    // A tap on the grid's item (the selection toggles).
    void chooseShareTarget(long long row);

    bool isGroupTask() const { return session.isGroupTask(); }
    bool isContestEntry() const { return session.isContestEntry(); }
    void takePlayer();
    void afterPublish();
    // Gives the publisher the session and where the work was made, before its first tap and at each.
    void handToPublisher(const QMDubbingSession& session);
    // A hint that stays readable when the screen is leaving at once (home, a share).
    void showLeavingHint(const std::string& text);
};
