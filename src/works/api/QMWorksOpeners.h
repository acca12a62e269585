#pragma once
// How other folders open the works screens. The screens register these at launch
// (registerWorksOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class QMHomeShowRecommendModel;
class UITableViewCell;
class UIViewController;

// The logged-in user's published works as a page of another screen, with what that screen
// tells it.
struct QMPublishedWorksPage {
    std::shared_ptr<UIViewController> screen;
    std::function<void(bool fresh)> setNeedFresh;       // loads again when it next appears
    std::function<void(long count)> setDubbingCount;    // the number of works the profile counts
    std::function<void(bool editing)> startOrEndEdit;   // the edit mode of deleting several works
};

using QMWorkPicked = std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>& work)>;

struct QMWorksOpeners {
    // The screen of the work `workId` (QMDubbingCommentViewController): its player, comments and
    // sharing. `fromPage` names the list it was opened from, as the screen asks the work's detail
    // (1 or 2 a best work's, 3 a group's, 4 a top one, 0 any other); `backToHome`: going back
    // leaves for the first tab with every tab's stack at its root (a work just published).
    std::function<std::shared_ptr<UIViewController>(long workId, long fromPage, bool backToHome)> workDetail;
    // The logged-in user's published works (QMMyDubbingPublishedViewController) choosing one:
    // the screen goes back and hands the work to `picked`.
    std::function<std::shared_ptr<UIViewController>(QMWorkPicked picked)> publishedWorkPicker;
    // The published works (QMMyDubbingPublishedViewController) as a page; `countChanged` hears
    // the number of works it holds.
    std::function<QMPublishedWorksPage(std::function<void(long count)> countChanged)> publishedWorksPage;
    // The row of a published work (QMMyPublishedTableViewCell), made for a table by its reuse
    // identifier, and how such a row shows a work without swipe buttons or top margin.
    std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)> publishedWorkCell;
    std::function<void(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work)>
        showPublishedWork;

    static QMWorksOpeners& shared() { static QMWorksOpeners openers; return openers; }
};
