#pragma once
// The daily clock-in screen (logged-in users only): the streak, totals and rank line; the
// two-week strip of days, where a missed day of the last six can be made up with a card; today's
// clock-in users; the earned medals and a card; sharing (WeChat, moments, QQ, QZone, Weibo or a
// group chat); the month calendar overlay and the daily reminder switch in the bar. A new prize
// (and with it a new medal) is announced once per user in the chest pop-up.
//
// "Today" is always the server's `now_time`; the strip's dates are UTC+8 calendar dates.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMBarOverlay.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <functional>
#include <memory>
#include <vector>

class QMClockInCalenderView;
class QMClockInDayModel;
class QMClockInNewModel;
class QMClockInRecordModel;
class QMBaseModel;
class QMClockInUserListModel;
class QMStyleSheet;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIScrollView;
class UISwitch;

// User-defaults boolean: the user wants the daily clock-in reminder (YES = remind).
inline constexpr const char* kUserClockInNotificationKey = "kUserClockInNotificationKey";
// User-defaults keys ("%@_%@" with the user id) of the last prize and medal announced.
inline constexpr const char* kQMSignPrizeDidShowBoxKey = "kQMSignPrizeDidShowBoxKey";
inline constexpr const char* KQMSignMedealDidShowBoxKey = "KQMSignMedealDidShowBoxKey";

struct QMClockInIds {
    static constexpr UIViewId<UIScrollView> scroll{"clockIn.scrollView"};
    static constexpr UIViewId<UIView> calendarMask{"clockIn.maskView"};
    static constexpr UIViewId<UICollectionView> dayStrip{"clockIn.clockInCollectionView"};
    static constexpr UIViewId<UICollectionView> users{"clockIn.userCollectionView"};
    static constexpr UIViewId<UIView> detailRow{"clockIn.detailView"};
    static constexpr UIViewId<UILabel> streak{"clockIn.continuousClockInLabel"};
    static constexpr UIViewId<UIView> clockedIn{"clockIn.startClockInView"};
    static constexpr UIViewId<UIButton> clockInButton{"clockIn.startClockInButton"};
    static constexpr UIViewId<UIButton> shareButton{"clockIn.shareButton"};
    static constexpr UIViewId<UIView> allTreasures{"clockIn.seeAllTreasureView"};
    static constexpr UIViewId<UIView> allUsers{"clockIn.seeAllClockInView"};
    // "打卡提醒" beside the reminder switch in the bar.
    static constexpr UIViewId<UILabel> reminderLabel{"clockIn.rightLabel"};
    static constexpr UIViewId<UIView> rankingRow{"clockIn.rankingView"};
};

class QMClockInViewController : public QMCommonViewController,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegateFlowLayout,
                                public QMMyGroupsSelectViewControllerDelegate {
public:
    // Collection view tags.
    static constexpr NSInteger kStripTag = 1, kUsersTag = 2, kTreasureTag = 3;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- requests and rendering ---
    void queryClockInData();
    void queryClockInUserData();
    void retroactiveToServerWithTimeStamp(double timeStamp);
    void queryRecordList();
    void renderPage();
    void makeRecordArray();
    void makeTreasureArray();
    void showBoxView();
    void renderCalendar();
    // Without a page state nothing happens (neither callback runs).
    void queryShareImageWithSuccess(std::function<void()> success, std::function<void()> failure);
    void shareClockIn();
    void showGroupViewController();
    void toRulePage();
    void navigateToRule(const std::string& url);
    bool getClockInAlertStatus() const;
    void saveClockInAlertStatus(bool remind);

    // The 14 days of the strip for a page state: last week's Monday to this week's Sunday.
    static std::vector<std::shared_ptr<QMClockInDayModel>> recordArrayForModel(const QMClockInNewModel& model);

    // --- actions ---
    void startClockInButtonClickAction();
    void shareButtonClickAction();
    void rankingAction();
    void clockInDetailAction();
    void seeAllUserAction();
    void seeMyTreasureAction();
    void rightSwitchAction(const std::shared_ptr<Object>& sender);
    void hideCalendarAction();
    // The strip's previous and next month buttons.
    void previousMonth();
    void nextMonth();

    // --- state ---
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMClockInNewModel> model;
    std::shared_ptr<QMClockInUserListModel> userListModel;
    std::shared_ptr<QMClockInRecordModel> recordModel;
    std::vector<std::shared_ptr<QMClockInDayModel>> clockInRecordArray;
    // Prizes (QMClockInPrizeModel) and medals (QMClockInMedalModel), prize first.
    std::vector<std::shared_ptr<QMBaseModel>> treasureArray;
    long currentMonthOffset = 0;
    bool boxDidShow = false;
    std::shared_ptr<UIImage> shareImage;

    // --- views ---
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIImageView> headerBgImageView, avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UIView> rankingView;
    std::shared_ptr<UILabel> rankingLabel;
    std::shared_ptr<UIView> detailView;
    std::shared_ptr<UILabel> detailContinousLabel, detailTotalLabel, detailJoinLabel;
    std::shared_ptr<UIButton> startClockInButton;
    std::shared_ptr<UIView> startClockInView;
    std::shared_ptr<UILabel> continuousClockInLabel;
    std::shared_ptr<UICollectionView> clockInCollectionView;
    std::shared_ptr<UILabel> clockInUserCountLabel;
    std::shared_ptr<UICollectionView> userCollectionView;
    std::shared_ptr<UIView> seeAllClockInView, userSeparator;
    std::shared_ptr<UICollectionView> treasureCollectionView;
    std::shared_ptr<UIView> seeAllTreasureView, treasureSeparator;
    std::shared_ptr<UIButton> shareButton;
    std::shared_ptr<UILabel> rightLabel;
    std::shared_ptr<UISwitch> rightSwitch;
    std::shared_ptr<UIView> maskView;
    std::shared_ptr<QMClockInCalenderView> calendarView;
    // The share panel while it is shown.
    std::shared_ptr<UIView> shareView;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                  const std::shared_ptr<QMHotGroupModel>& group) override;

private:
    void setupData();
    void setupView();
    void buildPage();
    void layoutPage();
    void applyBarForOffset(double y);
    void offerMakeUp(const std::shared_ptr<QMClockInDayModel>& day);
    void showShareResult(long type, long state);

    QMBarOverlay barOverlay_;
    double calendarHeight_ = 310;
    // The picture request's off-screen image view (1 x 1).
    std::shared_ptr<UIImageView> shareImageLoader_;
};
