#pragma once
// The destinations of the publish screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerPublishRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMCommonShareContent;
struct QMDubbingSession;
class UIImage;
class UIView;
class UIViewController;

// A bottom share panel (QMShareView) as the screen showing it fills it: a title and one item per
// title and picture. The panel knows nothing about channels: its owner maps the position chosen.
struct QMSharePanelItems {
    std::string title;
    std::vector<std::string> titles;
    std::vector<std::shared_ptr<UIImage>> images;
    long columns = 4;          // 3 or fewer widen the items to fill a row
    bool feedRemark = false;   // with the remark under the grid that the share goes to the dubbing feed too
};

class QMPublishRoutes {
public:
    virtual ~QMPublishRoutes() = default;

    // The review screen (QMReviewAndShareController) of a dubbing just composed.
    virtual std::shared_ptr<UIViewController> review(const QMDubbingSession& session) { (void)session; return nullptr; }
    // The share page after rating a teacher's call (QMCommentTeacherShareViewController), with the
    // call's share content; `gaveUp` when the rating was skipped.
    virtual std::shared_ptr<UIViewController> ratingShare(const std::shared_ptr<QMCommonShareContent>& content, bool gaveUp) {
        (void)content, (void)gaveUp;
        return nullptr;
    }
    // Shows the share panel of `items` over `host` (the key window when none) and gives it;
    // `picked` hears the chosen item's position once the panel has left (-1: none).
    virtual std::shared_ptr<UIView> sharePanel(const QMSharePanelItems& items, const std::shared_ptr<UIView>& host, std::function<void(long index)> picked) {
        (void)items, (void)host, (void)picked;
        return nullptr;
    }
};
