#pragma once
// The small floating window that keeps a call's pictures on screen while another screen (the
// whiteboard of a lesson call) covers the call: the peer's video filling it and one's own camera
// in a corner. It can be dragged anywhere on the screen; a tap brings the call screen back.
//
// It starts hidden and appears only through show: an empty window at the alert level would
// swallow every tap on the screen below it.
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIViewId.h"

#include <cstdint>
#include <memory>

class ZmfView;
class NSTimer;
class MtcSessTimer;
class UILabel;
class UIImageView;
class UIPanGestureRecognizer;
class UITapGestureRecognizer;

struct FloatWindowIds {
    static constexpr UIViewId<ZmfView> remote{"callFloatWindow.remote"};
    static constexpr UIViewId<ZmfView> own{"callFloatWindow.localView"};
};

class FloatWindowDelegate {
public:
    virtual ~FloatWindowDelegate() = default;
    virtual void floatWindowClick() {}
    virtual bool respondsToFloatWindowClick() const { return true; }
};

class FloatWindow : public UIWindow {
public:
    explicit FloatWindow(CGRect frame);
    ~FloatWindow() override;
    // Adds the gestures and the camera-type observer (the window must be owned first).
    static std::shared_ptr<FloatWindow> create(CGRect frame);
    void show(std::uint32_t session);
    void dismiss();
    void addLocalView();
    void changeCameraOpenType(std::uint64_t type);
    void cameraBothOpen();
    void cameraBothClose();
    void cameraOtherOpen();
    void cameraSelfOpen();
    void myAddLocalCameraView();
    void myAddRemoteCameraView();
    void myRemoveLocalCameraView();
    void myRemoveRemoteCameraView();
    // The round green badge of a voice call with its time.
    void addBackground();
    // Whether the window is showing (from show until dismiss), across the process.
    static bool showing();
    static void resetForTests();

    std::shared_ptr<ZmfView> remote, localView;
    std::shared_ptr<NSTimer> timer;
    CGRect windowFrame;
    bool isRender = false;
    bool isLocalViewShow = false;
    std::uint32_t dwcallId = 0;
    bool isShow = false;
    bool video = false;
    int cameraStatus = 0;   // 0 front, 1 back, 2 camera off, 3 voice only
    std::weak_ptr<FloatWindowDelegate> floatWindowDelegate;
    std::shared_ptr<MtcSessTimer> sessTimer;
    std::shared_ptr<UIView> backgroundview;
    std::shared_ptr<UIImageView> callImageView;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UITapGestureRecognizer> tapRecognizer;
    std::shared_ptr<UIPanGestureRecognizer> panRecognizer;

private:
    void click(const std::shared_ptr<UITapGestureRecognizer>& tap);
    void locationChange(const std::shared_ptr<UIPanGestureRecognizer>& pan);
    void showCameraType(long type);
    void addNotification();
    std::string ownCamera() const;
    std::shared_ptr<ZmfView> makeRender(CGRect frame, const UIViewId<ZmfView>& id);
    CGRect smallOwnFrame() const;
    std::shared_ptr<MtcSessTimer> badgeTimer_;
};

inline constexpr const char* kVideoTalkShowCameraOpenType = "kVideoTalkShowCameraOpenType";
inline constexpr const char* kVideoTalkShowCameraOpenKey = "kVideoTalkShowCameraOpenKey";
