#include "src/publish/QMPublishScreens.h"

#include "src/publish/QMCommentTeacherShareViewController.h"
#include "src/publish/QMReviewAndShareController.h"
#include "src/publish/QMShareView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/studio/api/QMDubbingSession.h"

namespace {

// The review screen of a dubbing just composed takes its session over.
std::shared_ptr<UIViewController> reviewScreenFor(const QMDubbingSession& session) {
    return std::make_shared<QMReviewAndShareController>(session);
}

}  // namespace

namespace {

class PublishRoutes final : public QMPublishRoutes {
public:
    std::shared_ptr<UIViewController> review(const QMDubbingSession& session) override { return reviewScreenFor(session); }
    std::shared_ptr<UIViewController> ratingShare(const std::shared_ptr<QMCommonShareContent>& content, bool gaveUp) override {
        auto page = std::make_shared<QMCommentTeacherShareViewController>();
        page->shareContent = content;
        page->isHideBottomView = true;
        page->isHaveGroup = false;
        page->isGaveUp = gaveUp;
        return page;
    }
    std::shared_ptr<UIView> sharePanel(const QMSharePanelItems& items, const std::shared_ptr<UIView>& host, std::function<void(long index)> picked) override {
        std::shared_ptr<QMShareView> panel;
        if (items.feedRemark) panel = QMShareViewWithRemake::create(items.title, items.titles, items.images);
        else panel = QMShareView::create(items.title, items.titles, items.images);
        if (items.columns != panel->itemColumn) panel->setItemColumn(items.columns);
        panel->setShareViewDidClickItemBlock([picked = std::move(picked)](QMShareView&, long index)
        {
            if (picked) picked(index);
        });
        panel->showInview(host);
        return panel;
    }
};

}  // namespace

void registerPublishRoutes() { QMRouter::registerRoutes<QMPublishRoutes>(std::make_shared<PublishRoutes>()); }
