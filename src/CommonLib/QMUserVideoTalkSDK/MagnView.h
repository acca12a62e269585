#pragma once
// The peer's video with magnifying gestures, used in place of the plain render view when the
// library's "MagnView" option is on (it is off unless turned on). A long press shows a round
// lens at the finger; a pinch zooms locally and, on lifting, asks the peer for a magnified
// picture of that region; when it arrives the local zoom is reset at its frame. Pinching waits
// for the peer's first magnified picture.
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/callkit/ZmfView.h"

#include <cstdint>
#include <memory>
#include <string>

class UILongPressGestureRecognizer;
class UIPinchGestureRecognizer;

class MagnView : public ZmfView {
public:
    // The view with its gestures and its observer (call after make_shared).
    static std::shared_ptr<MagnView> create(CGRect frame, std::uint32_t callId);
    MagnView(CGRect frame, std::uint32_t callId);

    void handlePress(const std::shared_ptr<UILongPressGestureRecognizer>& press);
    void scale(const std::shared_ptr<UIPinchGestureRecognizer>& pinch);
    void mangifiedImage(const Json& info);

    // The last JSON text handed to the renderer.
    const std::string& effectJson() const { return _effectJson; }
    bool rtpextReply() const { return _rtpextReply; }
    bool _isMagnViewEnabled = true;

private:
    void applyEffect(double x, double y, double dx, double dy, double zoom, double radius);
    std::uint32_t _callId;
    std::string _renderId;
    CGSize _viewSize{};
    CGPoint _touchPoint{};
    CGPoint _translation{};
    double _scale = 1;
    bool _rtpextReply = false;
    std::string _effectJson;
    NSNotificationToken observer_;
};
