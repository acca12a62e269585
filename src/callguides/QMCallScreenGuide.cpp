#include "src/callguides/QMCallScreenGuide.h"

#include "src/CommonLib/api/CallScreenGuideHooks.h"
#include "src/callguides/api/QMGuideManager.h"
#include "src/callguides/QMNewGuideView.h"

#include <functional>
#include <memory>

namespace {

// Tells the call screen when its guide is tapped away; kept by the overlay it serves.
class CallScreenGuideDone : public showDoneDelegate {
public:
    explicit CallScreenGuideDone(std::function<void()> done) : done_(std::move(done)) {}
    void showDone() override {
        if (done_) done_();
    }

private:
    std::function<void()> done_;
};

class CallScreenGuideView : public QMNewGuideView {
public:
    using QMNewGuideView::QMNewGuideView;
    std::shared_ptr<CallScreenGuideDone> done;
};

}  // namespace

void QMCallScreenGuide::install() {
    auto& hooks = CallScreenGuideHooks::shared();
    hooks.shown = [] { return QMGuideManager::getGuideOpenFlashShow(); };
    hooks.markShown = [] { QMGuideManager::guideTeacherShowOpenFlash(true); };
    hooks.make = [](CGRect frame, std::function<void()> done) -> std::shared_ptr<UIView> {
        auto guide = std::make_shared<CallScreenGuideView>(frame);
        QMNewGuideView::installTap(guide);
        guide->done = std::make_shared<CallScreenGuideDone>(std::move(done));
        guide->showDoneDelagate = guide->done;
        guide->initSubViewWithTeacherGuideType(7, 0);
        return guide;
    };
}
