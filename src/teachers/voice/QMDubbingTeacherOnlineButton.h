#pragma once
// The pill-shaped switch with which a voice teacher starts and stops taking calls: "开始接单"
// on green while offline, "结束接单" over "等待接单中..." on red while online, a darker look
// while pressed and "请求处理中..." while a request runs. It reports taps with the state it
// showed and sends nothing itself.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMStyleSheet;
class UILabel;

struct QMDubbingTeacherOnlineButtonIds {
    static constexpr UIViewId<UILabel> start{"onlineSwitch.startOnlineLabel"};
    static constexpr UIViewId<UILabel> end{"onlineSwitch.endOnlineLabel"};
    static constexpr UIViewId<UILabel> waiting{"onlineSwitch.waitingOrdersLabel"};
    static constexpr UIViewId<UILabel> loading{"onlineSwitch.loadingLabel"};
    static constexpr UIViewId<UIView> pressed{"onlineSwitch.selecteBackgroudView"};
};

class QMDubbingTeacherOnlineButtonDelegate {
public:
    virtual ~QMDubbingTeacherOnlineButtonDelegate() = default;
    virtual void teacherOnlineButtonDidClick(bool isOnline) = 0;
};

class QMDubbingTeacherOnlineButton : public UIView {
public:
    explicit QMDubbingTeacherOnlineButton(CGRect frame);

    bool isOnline() const { return isOnline_; }
    void setIsOnline(bool online);
    bool enabled = true;
    std::weak_ptr<QMDubbingTeacherOnlineButtonDelegate> delegate;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::shared_ptr<UILabel> startOnlineLabel, endOnlineLabel, waitingOrdersLabel, loadingLabel;
    std::shared_ptr<UIView> selecteBackgroudView;

    void startLoading();
    void endLoading();
    void showAnimation() { setHidden(false); }
    void hideAnimation() { setHidden(true); }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    bool isOnline_ = false;
};
