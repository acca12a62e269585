#include "src/CommonLib/QMUserVideoTalkSDK/MagnView.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/ui/UIGestureRecognizer.h"

#include <algorithm>
#include <cstdio>

MagnView::MagnView(CGRect frame, std::uint32_t callId) : ZmfView(frame), _callId(callId), _renderId(SessGetRenderId(callId)) {}

std::shared_ptr<MagnView> MagnView::create(CGRect frame, std::uint32_t callId) {
    auto view = std::make_shared<MagnView>(frame, callId);
    Zmf_VideoRenderEffect(view.get(), view->_renderId, 0, "");
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->addTarget(view, &MagnView::handlePress);
    view->addGestureRecognizer(press);
    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    pinch->addTarget(view, &MagnView::scale);
    view->addGestureRecognizer(pinch);
    std::weak_ptr<MagnView> weak = view;
    view->observer_ = NSNotificationCenter::defaultCenter().addObserver(MtcCallReceivedMangifiedImageNotification,
                                                                         [weak](const NSNotification& n) {
        if (auto me = weak.lock()) me->mangifiedImage(n.userInfo());
    });
    return view;
}

void MagnView::applyEffect(double x, double y, double dx, double dy, double zoom, double radius) {
    char text[1024];
    std::snprintf(text, sizeof text, "{\"x\":%f,\"y\":%f,\"dx\":%f,\"dy\":%f,\"zoom\":%f,\"radius\":%f}", x, y, dx, dy, zoom, radius);
    _effectJson = text;
    Zmf_VideoRenderEffect(this, _renderId, 4, _effectJson);
}

void MagnView::handlePress(const std::shared_ptr<UILongPressGestureRecognizer>& press) {
    if (!_isMagnViewEnabled) return;
    if (press->state() == UIGestureRecognizerState::Ended) {
        Zmf_VideoRenderEffect(this, _renderId, 0, "");
        return;
    }
    _viewSize = bounds().size;
    if (_viewSize.width <= 0 || _viewSize.height <= 0) return;
    const CGPoint l = press->locationInView(self<UIView>());
    applyEffect(std::max(l.x / _viewSize.width, 0.0), l.y / _viewSize.height, 0, 0, 2, 0.3);
}

void MagnView::scale(const std::shared_ptr<UIPinchGestureRecognizer>& pinch) {
    if (!_isMagnViewEnabled || !_rtpextReply) return;
    _scale = pinch->scale;
    _viewSize = bounds().size;
    if (_viewSize.width <= 0 || _viewSize.height <= 0 || !(_scale > 0)) return;
    const CGPoint location = pinch->locationInView(self<UIView>());
    if (pinch->numberOfTouches() == 2) _translation = CGPoint{location.x - _touchPoint.x, location.y - _touchPoint.y};
    if (pinch->state() == UIGestureRecognizerState::Began) {
        _touchPoint = location;
        _translation = CGPoint{0, 0};
        pinch->scale = 1;
    }
    const double w = _viewSize.width, h = _viewSize.height;
    applyEffect(_touchPoint.x / w, _touchPoint.y / h, _translation.x / w / _scale, _translation.y / h / _scale, _scale, 10);
    if (pinch->state() == UIGestureRecognizerState::Ended) {
        Mtc_CallMangify(_callId, _touchPoint.x / w, _touchPoint.y / h, _scale, _translation.x / w, _translation.y / h);
        _rtpextReply = false;
    }
}

void MagnView::mangifiedImage(const Json& info) {
    const auto stamp = static_cast<std::uint32_t>(longLongValue(jsonAt(info, MtcCallImageTimeStampKey)));
    if (_rtpextReply) return;
    char text[1024];
    std::snprintf(text, sizeof text, "{\"timestamp\":%u,\"action\":\"ResetEffect\"}", stamp);
    _effectJson = text;
    Zmf_VideoRenderMatch(this, _renderId);
    _rtpextReply = true;
}
