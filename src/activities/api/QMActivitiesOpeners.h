#pragma once
// How other folders open the activities screens. The screens register these at launch
// (registerActivitiesOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class QMActivityLocalModel;
class QMActivityModel;
class UIImage;
class UIViewController;

// Told by the pop-up activity (QMPopActivityViewController) over a host screen that it closed.
class QMPopActivityViewControllerDelegate {
public:
    virtual ~QMPopActivityViewControllerDelegate() = default;
    // The pop-up closed: the host clears its service's showing flag and saves the record.
    virtual void popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) = 0;
};

struct QMActivitiesOpeners {
    // The page of the contest `matchId` (QMDubMatchInfoViewController).
    std::function<std::shared_ptr<UIViewController>(const std::string& matchId)> contest;
    // The contests (QMDubCompetitionMainViewController).
    std::function<std::shared_ptr<UIViewController>()> contests;
    // The contests the user `userId` hosts (QMPersonPageUserCompetitionViewController).
    std::function<std::shared_ptr<UIViewController>(const std::string& userId)> hostedContests;
    // The running activities (QMActivityListViewController).
    std::function<std::shared_ptr<UIViewController>()> activities;
    // The members' activities (QMMemberActivitiesViewController).
    std::function<std::shared_ptr<UIViewController>()> memberActivities;
    // The daily clock-in (QMClockInViewController).
    std::function<std::shared_ptr<UIViewController>()> clockIn;
    // Lays the pop-up activity (QMPopActivityViewController) showing `image` over `host` and gives
    // it: for `activity` with its "不再显示" bar and the host as its delegate (when the host is
    // one); without an activity the one-time teacher guide picture.
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<UIViewController>& host,
                                                    const std::shared_ptr<UIImage>& image,
                                                    const std::shared_ptr<QMActivityModel>& activity)>
        popActivity;
    // Checks the logged-in user's talent state and opens the talent card over `screen`.
    std::function<void(const std::shared_ptr<UIViewController>& screen)> talentCard;
    static QMActivitiesOpeners& shared() {
        static QMActivitiesOpeners openers;
        return openers;
    }
};
