#pragma once
// The panel with the call kit's live figures of a call: voice, video or network path, chosen by
// a segmented control and refreshed once a second until a tap on the text closes it.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <cstdint>
#include <memory>

class UITextView;
class UISegmentedControl;
class StatisticsView;

struct StatisticsViewIds {
    static constexpr UIViewId<StatisticsView> panel{"callStatistics"};
    static constexpr UIViewId<UISegmentedControl> kinds{"statistics.segmentedControl"};
    static constexpr UIViewId<UITextView> text{"statistics.textView"};
};

class StatisticsViewDelegate {
public:
    virtual ~StatisticsViewDelegate() = default;
    virtual void statisticsViewEndShow(StatisticsView&) {}
};

class StatisticsView : public UIView {
public:
    StatisticsView(CGRect frame, std::uint32_t session, bool isVideo);
    ~StatisticsView() override;
    // Builds the control and the text and starts the refresh (the view must be owned first).
    static std::shared_ptr<StatisticsView> create(CGRect frame, std::uint32_t session, bool isVideo);
    void refreshWithSession(std::uint32_t session);
    void setStatistics();
    void segmentedControlValueChanged();
    void done();
    void setFrame(CGRect frame) override;

    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UISegmentedControl> segmentedControl;
    std::uint32_t session = 0;
    std::weak_ptr<StatisticsViewDelegate> delegate;

private:
    void addSegmentedControl(long selected);
    void addTextView();
    void tap(CGPoint point);
    std::uint64_t refresh_ = 0;
    bool isVideo_ = false;
};
