#include "src/CommonLib/QMUserVideoTalkSDK/QMCallWaitView.h"

#include "platform/core/Json.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/UIFont.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"

#include <random>

QMCallWaitView::QMCallWaitView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::colorWithWhite(0, 0.2));
    layer().cornerRadius = 4;
    callWaitLabel = std::make_shared<UILabel>(CGRect{10, 0, frame.size.width - 20, frame.size.height});
    markView(*callWaitLabel, QMCallWaitViewIds::text);
    callWaitLabel->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    callWaitLabel->setTextColor(UIColor::whiteColor());
    callWaitLabel->setTextAlignment(NSTextAlignment::Center);
    callWaitLabel->setFont(UIFont::systemFontOfSize(14));
    callWaitLabel->setNumberOfLines(0);
    addSubview(callWaitLabel);
}

QMCallWaitView::~QMCallWaitView() {
    if (callWaitTimer) callWaitTimer->invalidate();
    if (hideTask_) RunLoop::main().cancel(hideTask_);
}

std::shared_ptr<QMCallWaitView> QMCallWaitView::create(CGRect frame) {
    auto view = std::make_shared<QMCallWaitView>(frame);
    const auto list = NSUserDefaults::standardUserDefaults()->objectForKey("kUserCallWaitInfoArray");
    if (list.is_array())
        for (const auto& text : list)
            if (text.is_string()) view->array.push_back(text.get<std::string>());
    view->callWaitTime = -5;
    view->callWaitShowText();
    std::weak_ptr<QMCallWaitView> weak = view;
    view->callWaitTimer = NSTimer::scheduledTimer(5.0, true, [weak](NSTimer& timer) {
        if (auto me = weak.lock()) me->callWaitShowText();
        else timer.invalidate();
    });
    return view;
}

void QMCallWaitView::setCallWaitTalkType(std::uint64_t type) {
    talkType = type;
    if (type == 2) setHidden(true);
}

void QMCallWaitView::changeCallWaitWaitingStatusWithType(int state) {
    if (talkType == 2 || state > 9) return;
    if (state == 1 || state == 3 || state == 5) setHidden(false);
    else if (state == 6 || state == 9) setHidden(true);
}

void QMCallWaitView::callWaitShowText() {
    if (array.empty()) {
        setHidden(true);
        return;
    }
    callWaitTime += 5;
    if (array.size() == 1 || callWaitTime > 29) {
        // The last text shows last, then the view goes 5 s later.
        callWaitLabel->setText(array.back());
        if (callWaitTimer) callWaitTimer->invalidate();
        hideTask_ = RunLoop::main().postAfter(5.0, guarded(this, [](QMCallWaitView& me) {
            me.setHidden(true);
        }));
        return;
    }
    std::size_t pick = 0;
    if (array.size() > 2) {
        static std::mt19937 random{std::random_device{}()};
        pick = std::uniform_int_distribution<std::size_t>(0, array.size() - 3)(random);
    }
    callWaitLabel->setText(array[pick]);
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(pick));
}
