#pragma once
// How other folders open the publishing screens. The screens register these at launch
// (registerPublishOpeners, called by the application delegate); an opener nobody registered gives no screen.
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

struct QMPublishOpeners {
    // The review screen (QMReviewAndShareController) of a dubbing just composed.
    std::function<std::shared_ptr<UIViewController>(const QMDubbingSession& session)> review;
    // The share page after rating a teacher's call (QMCommentTeacherShareViewController), with the
    // call's share content; `gaveUp` when the rating was skipped.
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<QMCommonShareContent>& content, bool gaveUp)>
        ratingShare;
    // Shows the share panel of `items` over `host` (the key window when none) and gives it;
    // `picked` hears the chosen item's position once the panel has left (-1: none).
    std::function<std::shared_ptr<UIView>(const QMSharePanelItems& items, const std::shared_ptr<UIView>& host,
                                          std::function<void(long index)> picked)>
        sharePanel;

    static QMPublishOpeners& shared() { static QMPublishOpeners openers; return openers; }
};
