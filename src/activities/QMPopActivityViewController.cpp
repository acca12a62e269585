#include "src/activities/QMPopActivityViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/activities/api/QMActivityService.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/NSDate+Graph.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMThirdPartPayService.h"

namespace {

// An empty server message counts as none.
std::string popMessageOr(const QMNetMessage& msg, const char* fallback) {
    return msg && !msg->empty() ? *msg : std::string(fallback);
}

// Lies in the host's view while the pop-up lies in the window in front of everything: the pop-up
// shows only while its host is in a window, so a screen pushed over the host, or another tab, is
// not covered by it. When the host comes back, the pop-up comes to the front again once the
// screens have put back what they add to the window (a first-use guide).
class PopHostWatcher : public UIView {
public:
    std::weak_ptr<UIView> popup;
    void didMoveToWindow() override {
        auto view = popup.lock();
        if (!view) return;
        view->setHidden(!window());
        if (!window()) return;
        std::weak_ptr<UIView> weak = view;
        RunLoop::main().post([weak] {
            auto shown = weak.lock();
            if (shown && !shown->isHidden())
                if (auto parent = shown->superview()) parent->bringSubviewToFront(shown);
        });
    }
};

}  // namespace

void QMPopActivityViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    styleSheet = QMStyleSheet::currentStyleSheet();
    auto self = this->self<QMPopActivityViewController>();
    view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    auto dimmed = std::make_shared<UIView>(view()->bounds());
    dimmed->setBackgroundColor(UIColor::clearColor());
    dimmed->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::make(self, &QMPopActivityViewController::doBack)));
    view()->addSubview(dimmed);

    if (needBottomView) {
        bottomView = std::make_shared<UIView>();
        bottomView->setBackgroundColor(UIColor::whiteColor());
        bottomView->layer().cornerRadius = 6;
        view()->addSubview(bottomView);
        needShowButton = std::make_shared<QMDirectionButton>(CGRect{10, 16, 90, 23});
        needShowButton->setImage(UIImage::imageNamed("common_btn_checkbox"));
        needShowButton->setTitle(std::string("不再显示"));
        needShowButton->titleLabel()->setFont(styleSheet->fontOfH4);
        needShowButton->setTitleColor(styleSheet->color_5);
        needShowButton->addTarget(self, &QMPopActivityViewController::didClickNeedShowButton, UIControlEventTouchUpInside);
        bottomView->addSubview(needShowButton);
    }

    imageView = std::make_shared<UIImageView>();
    imageView->setImage(activityImage.lock());
    imageView->contentMode = UIViewContentMode::ScaleAspectFill;
    imageView->setClipsToBounds(true);
    imageView->setBackgroundColor(UIColor::clearColor());
    imageView->userInteractionEnabled = true;
    imageView->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(TargetAction::make(self, &QMPopActivityViewController::didClickActivity)));
    view()->addSubview(imageView);

    closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    closeButton->setImage(UIImage::imageNamed("common_activity_close"));
    closeButton->accessibilityLabel = "close";
    closeButton->addTarget(self, &QMPopActivityViewController::doBack, UIControlEventTouchUpInside);
    view()->addSubview(closeButton);

    lastShowTime = NSDate_Graph::getTimeIntervalSince1970(std::nullopt);
    needShow = true;
}

void QMPopActivityViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    if (!view()->subviews().empty()) view()->subviews().front()->setFrame(bounds);
    // The dimming covers the whole window; the picture is placed in the host's place in it.
    CGRect place = bounds;
    if (auto host = parentViewController(); host && host->isViewLoaded() && view()->window() && host->view()->window() == view()->window())
        place = host->view()->convertRect(host->view()->bounds(), view());
    const double width = 0.7 * QMUtils::GetScreeWidth();
    const double height = 1.349 * width;
    const double top = place.origin.y + (place.size.height - height - 45 - 100) / 2;
    const CGRect picture{place.origin.x + (place.size.width - width) / 2, top, width, height};
    imageView->setFrame(picture);
    if (bottomView) {
        // The bar lies behind the picture, which covers its top 10 points.
        bottomView->setFrame(CGRect{picture.origin.x, CGRectGetMaxY(picture) - 10, width, 45});
        needShowButton->setFrame(CGRect{10, 16, 90, 23});
    }
    closeButton->setFrame(CGRect{CGRectGetMaxX(picture) + 11 - 22.5, picture.origin.y - 11, 22.5, 22.5});
}

void QMPopActivityViewController::attachTo(const std::shared_ptr<UIViewController>& host) {
    if (!host) return;
    auto self = this->self<QMPopActivityViewController>();
    willMoveToParentViewController(host);
    // The pop-up dims the whole screen as an alert does: it lies in the host's window in front of
    // everything there, so the bars over the host (the home tab's clear navigation bar, whose
    // finger would be meant for the close button), the tab bar with the free-call bubble over it
    // and first-use guides put in the window are all behind it. A host not in a window yet is
    // covered in its own view.
    auto cover = host->view();
    CGRect frame = cover->bounds();
    if (auto window = host->view()->window()) {
        cover = window;
        frame = window->bounds();
    }
    view()->setFrame(frame);
    view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    cover->addSubview(view());
    if (cover != host->view()) {
        auto watcher = std::make_shared<PopHostWatcher>();
        watcher->popup = view();
        watcher->userInteractionEnabled = false;
        host->view()->addSubview(watcher);
        hostWatcher_ = watcher;
        view()->setHidden(!host->view()->window());
    }
    host->addChildViewController(self);
    didMoveToParentViewController(host);
    view()->setNeedsLayout();
}

void QMPopActivityViewController::doBack() {
    auto keep = self<QMPopActivityViewController>();
    if (auto host = delegate.lock()) {
        auto record = std::make_shared<QMActivityLocalModel>();
        record->lastShowTime = lastShowTime;
        auto activity = activityModel.lock();
        record->activityId = activity ? activity->activityId : 0;
        record->needShow = needShow;
        host->popActivityViewControllerClosed(record);
    }
    willMoveToParentViewController(nullptr);
    if (hostWatcher_) hostWatcher_->removeFromSuperview();
    hostWatcher_ = nullptr;
    view()->removeFromSuperview();
    removeFromParentViewController();
    didMoveToParentViewController(nullptr);
}

void QMPopActivityViewController::didClickNeedShowButton() {
    needShow = !needShow;
    needShowButton->setImage(UIImage::imageNamed(needShow ? "common_btn_checkbox" : "common_btn_checkbox_sel"));
}

void QMPopActivityViewController::closeLater(double seconds) {
    dispatch_after(seconds, dispatch_get_main_queue(), guarded(this, [](auto& popup) { popup.doBack(); }));
}

void QMPopActivityViewController::didClickActivity() {
    auto activity = activityModel.lock();
    if (!activity) {
        doBack();
        return;
    }
    if (!activity->activityType.empty()) MobClick::event(activity->activityType);
    auto host = parentViewController();
    auto nav = host ? host->navigationController() : nullptr;
    switch (activity->type) {
    case 1:
        recharge(*activity);
        break;
    case 2:
        joinActivity();
        break;
    case 3: {
        auto web = std::make_shared<QMCommonWebViewController>();
        web->titleStr = activity->title.empty() ? "英语Tovimo" : activity->title;
        web->urlString = activity->url;
        web->needShare = boolValue(activity->is_share);
        web->hidesBottomBarWhenPushed = true;
        if (activity->is_share == "1") {
            web->needShare = true;
            web->shareTitle = activity->title;
            web->shareUrl = activity->url;
            web->shareMessage = activity->desc;
            web->shareImageUrl = activity->sharepicUrl;
        }
        // The pushed page comes in front of the pop-up, which lies in the window over the host.
        if (nav) {
            view()->setHidden(true);
            nav->pushViewController(web, true);
        }
        closeLater(1.5);
        break;
    }
    case 6:
        if (nav) view()->setHidden(true);
        QMActivityService::activityPushController(nav, activity->url);
        closeLater(1.5);
        break;
    default:
        break;
    }
}

void QMPopActivityViewController::recharge(const QMActivityModel& activity) {
    startProgressHUD();
    payService_ = std::make_shared<QMThirdPartPayService>();
    // The amount is the exact decimal the server wrote, never a single-precision reading of it.
    const double amount = QMMoney::yuanFromCents(QMMoney::centsFromText(activity.condition));
    payService_->rechargeWithAmount(
        amount, std::to_string(activity.activityId),
        guarded(this, [](auto& popup, long status, const QMNetMessage& msg, const auto&) {
            popup.stopProgressHUD();
            if (status != 1) popup.showHUDErrorMessage(popMessageOr(msg, "加载失败，请重试!"));
        }),
        guarded(this, [](auto& popup, const QMNetReply&) {
            popup.stopProgressHUD();
            popup.showHUDError();
        }),
        guarded(this, [](auto& popup, long result) {
            switch (result) {
            case 9000:
                popup.showHUDErrorMessage("支付成功!");
                popup.closeLater(0.4);
                break;
            case 6001: popup.showHUDErrorMessage("支付取消!"); break;
            case 4000:
            case 6002: popup.showHUDErrorMessage("支付失败,请重新尝试!"); break;
            default: break;
            }
        }),
        guarded(this, [](auto& popup) { popup.stopProgressHUD(); }));
}

void QMPopActivityViewController::joinActivity() {
    auto activity = activityModel.lock();
    if (!activity) return;
    startProgressHUD();
    QMActivityService::joinActivityWithActivityId(
        std::to_string(activity->activityId),
        guarded(this, [](auto& popup, const QMReply<QMRawData>& reply) {
            popup.stopProgressHUD();
            if (reply.ok()) {
                popup.showHUDErrorMessage(popMessageOr(reply.msg, "优惠领取成功!"));
                popup.doBack();
            } else {
                popup.showHUDErrorMessage(popMessageOr(reply.msg, "请求失败,点击重试!"));
            }
        }),
        guarded(this, [](auto& popup, const QMNetReply&) {
            popup.stopProgressHUD();
            popup.showHUDError();
        }));
}
