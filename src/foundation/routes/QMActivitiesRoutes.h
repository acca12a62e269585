#pragma once
// The destinations of the activities screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerActivitiesRoutes(); nobody registered, they open nothing.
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

class QMActivitiesRoutes {
public:
    virtual ~QMActivitiesRoutes() = default;

    // The page of the contest `matchId` (QMDubMatchInfoViewController).
    virtual std::shared_ptr<UIViewController> contest(const std::string& matchId) { (void)matchId; return nullptr; }
    // The contests (QMDubCompetitionMainViewController).
    virtual std::shared_ptr<UIViewController> contests() { return nullptr; }
    // The contests the user `userId` hosts (QMPersonPageUserCompetitionViewController).
    virtual std::shared_ptr<UIViewController> hostedContests(const std::string& userId) {
        (void)userId;
        return nullptr;
    }
    // The running activities (QMActivityListViewController).
    virtual std::shared_ptr<UIViewController> activities() { return nullptr; }
    // The members' activities (QMMemberActivitiesViewController).
    virtual std::shared_ptr<UIViewController> memberActivities() { return nullptr; }
    // The daily clock-in (QMClockInViewController).
    virtual std::shared_ptr<UIViewController> clockIn() { return nullptr; }
    // Lays the pop-up activity (QMPopActivityViewController) showing `image` over `host` and gives
    // it: for `activity` with its "不再显示" bar and the host as its delegate (when the host is
    // one); without an activity the one-time teacher guide picture.
    virtual std::shared_ptr<UIViewController> popActivity(const std::shared_ptr<UIViewController>& host, const std::shared_ptr<UIImage>& image, const std::shared_ptr<QMActivityModel>& activity) {
        (void)host, (void)image, (void)activity;
        return nullptr;
    }
    // Checks the logged-in user's talent state and opens the talent card over `screen`.
    virtual void talentCard(const std::shared_ptr<UIViewController>& screen) { (void)screen; }
};
