#pragma once
// The destinations of the works screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerWorksRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class QMHomeShowRecommendModel;
class UITableViewCell;
class UIViewController;

// The logged-in user's published works as a page of another screen, with what that screen
// tells it.
class QMPublishedWorksPage {
public:
    virtual ~QMPublishedWorksPage() = default;
    // The list screen (QMMyDubbingPublishedViewController).
    virtual std::shared_ptr<UIViewController> screen() const = 0;
    virtual void setNeedFresh(bool fresh) = 0;       // loads again when it next appears
    virtual void setDubbingCount(long count) = 0;    // the number of works the profile counts
    virtual void startOrEndEdit(bool editing) = 0;   // the edit mode of deleting several works
};

using QMWorkPicked = std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>& work)>;

class QMWorksRoutes {
public:
    virtual ~QMWorksRoutes() = default;

    // The screen of the work `workId` (QMDubbingCommentViewController): its player, comments and
    // sharing. `fromPage` names the list it was opened from, as the screen asks the work's detail
    // (1 or 2 a best work's, 3 a group's, 4 a top one, 0 any other); `backToHome`: going back
    // leaves for the first tab with every tab's stack at its root (a work just published).
    virtual std::shared_ptr<UIViewController> workDetail(long workId, long fromPage, bool backToHome) {
        (void)workId, (void)fromPage, (void)backToHome;
        return nullptr;
    }
    // The logged-in user's published works (QMMyDubbingPublishedViewController) choosing one:
    // the screen goes back and hands the work to `picked`.
    virtual std::shared_ptr<UIViewController> publishedWorkPicker(QMWorkPicked picked) { (void)picked; return nullptr; }
    // The published works (QMMyDubbingPublishedViewController) as a page; `countChanged` hears
    // the number of works it holds.
    virtual std::shared_ptr<QMPublishedWorksPage> publishedWorksPage(std::function<void(long count)> countChanged) {
        (void)countChanged;
        return nullptr;
    }
    // The row of a published work (QMMyPublishedTableViewCell), made for a table by its reuse
    // identifier, and how such a row shows a work without swipe buttons or top margin.
    virtual std::shared_ptr<UITableViewCell> publishedWorkCell(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    virtual void showPublishedWork(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work) {
        (void)cell, (void)work;
    }
};
