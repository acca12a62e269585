#include "src/activities/QMTalentSharedInstance.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

namespace {
std::shared_ptr<QMTalentSharedInstance>& talentInstanceSlot() {
    static std::shared_ptr<QMTalentSharedInstance> instance;
    return instance;
}
}  // namespace

std::shared_ptr<QMTalentSharedInstance> QMTalentSharedInstance::sharedInstance() {
    auto& slot = talentInstanceSlot();
    if (!slot) slot = std::make_shared<QMTalentSharedInstance>();
    return slot;
}

void QMTalentSharedInstance::checkTalentWithViewControll(const std::shared_ptr<QMCommonViewController>& screen) {
    if (!screen) return;
    screen->startProgressHUD();
    std::weak_ptr<QMCommonViewController> weakScreen = screen;
    QMNetWorkManager::sharedInstance()->GET(
        QMAPIGenerate::sharedInstance()->API("talent_check").value_or(""), false, Json::object(), nullptr,
        guarded(this, [weakScreen](auto& talent, long, const QMNetMessage&, const QMResponseData& data) {
            auto screen = weakScreen.lock();
            if (!screen) return;
            screen->stopProgressHUD();
            talent.showPopup(screen, integerValue(jsonAt(data.jsonValue(), "status")));
        }),
        [weakScreen](std::shared_ptr<const Json>, const std::optional<NSError>&) {
            if (auto screen = weakScreen.lock()) screen->stopProgressHUD();
        });
}

void QMTalentSharedInstance::showPopup(const std::shared_ptr<QMCommonViewController>& screen, long status) {
    auto host = screen->view();
    auto dim = std::make_shared<UIView>(host->bounds());
    dim->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    auto card = std::make_shared<UIView>(CGRect{(host->bounds().size.width - 280) / 2, (host->bounds().size.height - 403) / 2, 280, 403});
    card->setBackgroundColor(UIColor::whiteColor());
    card->layer().cornerRadius = 6;
    auto label = std::make_shared<UILabel>(CGRect{20, 180, 240, 40});
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(QMStyleSheet::currentStyleSheet()->fontOfH2);
    static const char* const kTexts[] = {"尚未申请达人认证", "达人认证审核中", "已通过达人认证", "已通过达人认证"};
    label->setText(status >= 0 && status <= 3 ? kTexts[status] : kTexts[0]);
    card->addSubview(label);
    dim->addSubview(card);
    std::weak_ptr<UIView> weakDim = dim;
    dim->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        [weakDim](const std::shared_ptr<UIGestureRecognizer>& tap) {
            auto dimView = weakDim.lock();
            if (!dimView) return;
            const CGPoint p = tap->locationInView(dimView);
            if (!dimView->subviews().empty() && CGRectContainsPoint(dimView->subviews().front()->frame(), p)) return;
            dimView->removeFromSuperview();
        }));
    host->addSubview(dim);
    popup_ = dim;
}
