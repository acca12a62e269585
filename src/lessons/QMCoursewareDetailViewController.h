#pragma once
// "课程详情": one paid lesson. Its cover with the title runs under a see-through navigation
// bar that turns opaque once the cover has scrolled away; under it the introduction block
// (teacher, length, price, validity, the foldable introduction, slides, buyers) and the
// learners' comments, twenty to a page. The bottom button buys the lesson from the wallet
// balance ("立即购买"), or, once bought, starts the lesson as a video call with its teacher
// ("开始上课"): microphone, camera and network checks, the server's pre-check, the slide
// cards downloaded once and unpacked, then the call driver takes over. A lesson withdrawn
// from sale shows a disabled "已下架"; an ended purchase opened with the teacher strip shows
// no button. The bar's share button offers the five outside targets and a group chat.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/lessons/QMCoursewareDetailIntroduceView.h"
#include "src/net/QMNetKeys.h"
#include "src/teachers/api/QMTeacherCallDriver.h"

#include <memory>
#include <string>
#include <vector>

class BVChatListModel;
class QMCallingServer;
class QMCoursewareDetailCommentModel;
class QMCoursewareDetailJoinMemberModel;
class QMCoursewareDetailModel;
class QMCoursewareDetailPurchaseButton;
class QMForeignTeacherCheckModel;
class QMMCDownloadFileManager;
class RefreshFooter;
class UIButton;
class UIImageView;
class UILabel;
struct QMResponseData;

struct QMLessonDetailIds {
    static constexpr UIViewId<UIButton> shareButton{"lessonDetail.shareButton"};
    static constexpr UIViewId<UIButton> backButton{"lessonDetail.backButton"};
    // The cover at the top; it stretches as the page is pulled down.
    static constexpr UIViewId<UIImageView> cover{"lessonDetail.bgView"};
    static constexpr UIViewId<UILabel> title{"lessonDetail.titleLabel"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceView> introduction{"lessonDetail.introduceView"};
    // The table's header: the cover and the introduction.
    static constexpr UIViewId<UIView> header{"lessonDetail.headerView"};
    static constexpr UIViewId<UITableView> comments{"lessonDetail.tableView"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"lessonDetail.footer"};
    // Buy, or start the lesson once bought.
    static constexpr UIViewId<UIButton> bottomButton{"lessonDetail.bottomButton"};
};

class QMCoursewareDetailViewController : public QMCommonViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate,
                                         public QMCoursewareDetailIntroduceViewDelegate,
                                         public QMMyGroupsSelectViewControllerDelegate,
                                         public BVVideoTalkLogicHandlerDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr long kShownBuyers = 5;
    static constexpr CGFloat kBottomButtonHeight = 44;
    // The cover's height for a screen width (the design's ratio, not 16:9).
    static CGFloat coverHeight(CGFloat width) { return width / 1.777777777; }

    QMCoursewareDetailViewController();
    ~QMCoursewareDetailViewController() override;

    // "lessonId" is the lesson id.
    void initControllerWithParameters(const Json& parameters) override;

    // --- settings, given before the screen loads ---
    std::string lessonID;            // sent as "lesson_id" by every request
    std::string ID;                  // the viewer's purchase record, sent as "id" of the detail when given
    bool showTeacher = false;        // the teacher strip; an ended purchase then hides the button
    bool myBoughtCourse = false;     // opened from the viewer's lessons: slides without the bought check
    bool isFromPersonHomePage = false;

    // --- state ---
    std::shared_ptr<QMCoursewareDetailModel> detailData;
    std::vector<std::shared_ptr<QMCoursewareDetailCommentModel>> commentList;
    std::vector<std::shared_ptr<QMCoursewareDetailJoinMemberModel>> joinMemberList;   // the first five
    long start = 0;   // offset of the last comment page received by load-more; 0 again with each first page

    // --- the lesson call ---
    std::shared_ptr<BVChatListModel> callListModel;
    std::shared_ptr<QMCallingServer> callingServer;
    std::shared_ptr<QMTeacherCallDriver> videoTalkLogicHandler;
    std::shared_ptr<QMMCDownloadFileManager> downloadFileManager;

    std::shared_ptr<UIView> shareView;   // while the share panel is shown

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- loading: detail, then comments, then buyers, each after the answer of the one before ---
    void queryCourseInfo();
    void queryCommentList();
    void refreshMemberList();
    void footerRereshing();

    // --- actions ---
    void bottomButtonClick(const std::shared_ptr<Object>& sender);
    void shareClick(const std::shared_ptr<Object>& sender);

    // --- the lesson call ---
    bool canRecord();
    bool canTakePhoto();
    void startCourseware();
    void dowloadCourseCards();

    // --- introduction block ---
    void introduceViewDidClickSwitchButton(bool unfolded) override;
    void introduceViewDidClickCourseware() override;
    void introduceViewDidClickCoursewareImages(const std::vector<std::string>& images, NSInteger index) override;
    void introduceViewDidClickTeacher() override;
    void introduceViewDidClickMemberList() override;

    // --- group picker ---
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                 const std::shared_ptr<QMHotGroupModel>& group) override;

    // --- call driver ---
    std::shared_ptr<UINavigationController> currentNavigationViewController() override;
    std::shared_ptr<UIViewController> superViewController() override;
    void showHintWithText(const std::string& text) override;
    void startLoadingView(const std::string& text) override;
    void stopLoadingView() override;
    void startLoadingViewWithText(const std::string& text) override;

    // --- table ---
    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    // The views, each identified as "lessonDetail.<name>".
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> headerView;
    std::shared_ptr<UIImageView> bgView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMCoursewareDetailIntroduceView> introduceView;
    std::shared_ptr<QMCoursewareDetailPurchaseButton> bottomButton;
    std::shared_ptr<UIButton> shareButton;
    std::shared_ptr<UIButton> backButton;
    std::shared_ptr<RefreshFooter> footer;

    void setupNavigationBar();
    void setupTableView();
    void setupBottomButton();
    void showDetail(const std::shared_ptr<QMCoursewareDetailModel>& lesson);
    // The page's comments with a text, each measured by a comment cell for its row height.
    std::vector<std::shared_ptr<QMCoursewareDetailCommentModel>> shownComments(
        const std::vector<std::shared_ptr<QMCoursewareDetailCommentModel>>& comments);
    void buyCourseware();
    void showPurchaseAnswer(long status, const QMNetMessage& msg, const Json& answer);
    void shareToTarget(long index);
    void callWithCheck(const QMForeignTeacherCheckModel& check);
    void unpackCards(const std::string& archivePath);
    void applyBarStyle(bool clear);
    // Whether the cover shows the lesson's picture: over the light placeholder the bar stays
    // solid, its white title and buttons would not be seen.
    bool coverShown_ = false;
};
