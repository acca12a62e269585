#pragma once
// The material page: the screen a learner sees after choosing a course and before dubbing it.
// It previews the clip in the shared player, shows the introduction, the study-strategy entry,
// the latest dubbers, the course's rank of works and related courses, and a bottom bar to
// collect, share and start dubbing. Other folders open it through QMStudioRoutes with a
// QMMaterialEntry; the dubbing session it starts goes on to the recording screen. The draft box
// uses a page it never shows (sharedDubbingWithCourseID) to ask for a course detail and build
// a dubbing model.
#include "src/foundation/screens/QMCommonViewController.h"
#include "platform/ui/UIViewId.h"
#include "src/net/QMEndpoint.h"
#include "src/studio/api/QMDubbingSession.h"

#include <memory>
#include <string>

namespace QMProfileEndpoints {
struct CollectParams;
}

class QMAboutCourseView;
class UIButton;
class QMDubbingDetailModel;
class QMDubbingModel;
class QMDubbingPublicBottomView;
class QMDubbingPublicBuyRaiderView;
class QMDubbingPublicModel;
class QMDubbingRankView;
class QMHomeCourseModel;
class QMHomeShowRecommendModel;
class QMLatestDubberModel;
class QMLatestDubberView;
struct QMMaterialEntry;
class QMNewDubbingIntroView;
class QMVideoPlayerView;
class UIImageView;
class UILabel;
class UIScrollView;

struct QMMaterialIds {
    static constexpr UIViewId<UIButton> videoButton{"material.videoImageViewButton"};
    static constexpr UIViewId<UIImageView> playIcon{"material.playImageView"};
    static constexpr UIViewId<QMDubbingPublicBottomView> bottomBar{"material.bottomView"};
    static constexpr UIViewId<UIScrollView> contentScroll{"material.contenScroll"};
    static constexpr UIViewId<QMNewDubbingIntroView> intro{"material.dubbingIntroView"};
    static constexpr UIViewId<QMDubbingPublicBuyRaiderView> raider{"material.raiderView"};
    static constexpr UIViewId<QMLatestDubberView> latestDubbers{"material.latestDubberView"};
    static constexpr UIViewId<QMDubbingRankView> rankList{"material.dubbingRankView"};
    static constexpr UIViewId<UILabel> noRankLabel{"material.noRankLabel"};
    static constexpr UIViewId<QMAboutCourseView> relatedCourses{"material.aboutCourseView"};
    static constexpr UIViewId<UILabel> noRelatedLabel{"material.noRelatedLabel"};
    static constexpr UIViewId<UIButton> reportButton{"material.correctBtn"};
};

class QMDubbingPublicViewController : public QMCommonViewController {
public:
    QMDubbingPublicViewController();
    explicit QMDubbingPublicViewController(const QMMaterialEntry& entry);
    ~QMDubbingPublicViewController() override;
    static std::shared_ptr<QMDubbingPublicViewController> sharedDubbingWithCourseID(const std::string& courseId);

    // --- inputs, given by the opener before the page is shown ---
    // The dubbing started here: the course, the group task or contest it answers and, once the
    // detail has come, the dubbing model built from it.
    QMDubbingSession session;
    const std::string& courseId() const { return session.courseId; }
    void setCourseId(const std::string& courseId) { session.courseId = courseId; }
    std::string albumID;                              // album context: wins over the detail's album
    bool isVoxcast = false;
    std::string voxcastUrl;                           // fallback of the dubbing model's skipUrl
    std::shared_ptr<QMDubbingDetailModel> detailModel;   // the work whose screen opened the page
    std::string imageStr;                             // accepted from openers, not used
    std::shared_ptr<UIImageView> shareImageView;      // accepted from openers, not used
    // A link's "couserId" or a push's "tyid", in text form (a missing key gives "(null)").
    void initControllerWithParameters(const Json& parameters) override;
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;

    // --- state ---
    std::shared_ptr<QMDubbingPublicModel> courseDetailModel;   // copy of the latest detail (its dubbing
                                                               // model, rebuilt from each, is the session's)
    bool collected = false;
    bool isAutoPlay = false;   // "VideoAutoPlay": autoplay only on Wi-Fi
    bool isWifi = false;
    long rankStartIndex = 0;

    // --- requests and the dubbing model ---
    void queryCourseDetailWithSuccess(QMSuccess<QMDubbingPublicModel> success, QMFailure failure, bool needCache);
    void queryCourseDetailWithSuccess(QMSuccess<QMDubbingPublicModel> success, QMFailure failure) {
        queryCourseDetailWithSuccess(std::move(success), std::move(failure), true);
    }
    std::shared_ptr<QMDubbingModel> converDubbingModelWithPublicModel(const std::shared_ptr<QMDubbingPublicModel>& detail) const;

    // --- player and actions ---
    void startPlayVideo();
    void setPlayerOritationToDefualt();
    void barHidden();
    void doBack() override;
    void checkCollectionStatus();
    void handleCollectionActionWith(bool collect);
    void correctBtnClick();
    void toDubbingComment(const std::string& dubbingId);
    // Whether the preview starts by itself: the setting is off, or it is on and on Wi-Fi.
    bool autoPlayApplies() const { return !isAutoPlay || isWifi; }

    // --- views ---
    std::shared_ptr<QMVideoPlayerView> videoPlayerView;
    std::shared_ptr<UIView> statusView;
    std::shared_ptr<UIImageView> playImageView;   // the play overlay, while there is one
    std::shared_ptr<UIImageView> shareImage;       // the cover, for the share's thumbnail
    // Heights and gaps of the sections, as the replies set them.
    double introHeight = 92, raiderHeight = 70, raiderGap = 10, rankHeight = 40, rankGap = 10;

    // --- life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }
    bool shouldAutorotate() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    // The page's views, identified as "material.<name>".
    std::shared_ptr<UIButton> videoImageViewButton;
    std::shared_ptr<UIScrollView> contenScroll;
    std::shared_ptr<QMNewDubbingIntroView> dubbingIntroView;
    std::shared_ptr<QMDubbingPublicBuyRaiderView> raiderView;
    std::shared_ptr<QMLatestDubberView> latestDubberView;
    std::shared_ptr<QMDubbingRankView> dubbingRankView;
    std::shared_ptr<QMAboutCourseView> aboutCourseView;
    std::shared_ptr<QMDubbingPublicBottomView> bottomView;
    std::shared_ptr<UIButton> correctBtn;
    std::shared_ptr<UILabel> noRankLabel;
    std::shared_ptr<UILabel> noRelatedLabel;

    void sendCourseDetailRequest();
    void courseDetailDelivered(const QMReply<QMDubbingPublicModel>& reply);
    void preparePreview();
    void showPlayOverlay();
    void placeCorrectButton();
    void requestSections();
    void rankDelivered(const QMReply<QMList<QMHomeShowRecommendModel>>& reply);
    void relatedDelivered(const QMReply<QMList<QMHomeCourseModel>>& reply);
    void bottomButtonClicked(long index);
    void shareCourse();
    void shareToChannel(long index);
    void startDubbing();
    // The recording screen takes the session over (its course, dubbing model, group task and contest).
    void openRecording(const QMDubbingSession& session);
    void pausePreview();
    void hostPlayer();
    std::shared_ptr<UILabel> makeEmptyLabel(const std::string& text);
    QMProfileEndpoints::CollectParams collectParameters() const;

    bool fullScreen_ = false;
};
