#pragma once
// A small overlay that, while a call waits to be answered, shows one text after another from
// the list kept under "kUserCallWaitInfoArray" in the user defaults: the others in random order,
// then the one before the last, then the last, at the latest 30 s after it appeared, and hides
// 5 s after the last.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UILabel;
class NSTimer;

struct QMCallWaitViewIds {
    static constexpr UIViewId<UILabel> text{"callWait.callWaitLabel"};
};

class QMCallWaitView : public UIView {
public:
    explicit QMCallWaitView(CGRect frame);
    ~QMCallWaitView() override;
    // Reads the list and starts the rotation (the view must be owned first).
    static std::shared_ptr<QMCallWaitView> create(CGRect frame);
    void setCallWaitTalkType(std::uint64_t type);
    void changeCallWaitWaitingStatusWithType(int state);
    void callWaitShowText();

    std::shared_ptr<UILabel> callWaitLabel;
    std::uint64_t talkType = 0;
    std::vector<std::string> array;
    std::shared_ptr<NSTimer> callWaitTimer;
    int callWaitTime = -5;

private:
    std::uint64_t hideTask_ = 0;
};
