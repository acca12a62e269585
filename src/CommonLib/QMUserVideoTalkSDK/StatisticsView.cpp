#include "src/CommonLib/QMUserVideoTalkSDK/StatisticsView.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/UIFont.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextView.h"
#include "src/CommonLib/api/Settings.h"
#include "src/foundation/utils/QMStringsTable.h"

namespace {
std::string statisticsText(const std::string& key) { return QMLocalizedStringFromTable(key, "Justalk"); }
}  // namespace

StatisticsView::StatisticsView(CGRect frame, std::uint32_t sess, bool isVideo) : UIView(frame), session(sess), isVideo_(isVideo) {
    setBackgroundColor(UIColor::colorWithWhite(1, 0.5));
    autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    markView(*this, StatisticsViewIds::panel);
}

StatisticsView::~StatisticsView() {
    if (refresh_) RunLoop::main().cancel(refresh_);
}

std::shared_ptr<StatisticsView> StatisticsView::create(CGRect frame, std::uint32_t sess, bool isVideo) {
    auto view = std::make_shared<StatisticsView>(frame, sess, isVideo);
    view->addSegmentedControl(isVideo ? 1 : 0);
    view->addTextView();
    view->refreshWithSession(sess);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    std::weak_ptr<StatisticsView> weak = view;
    tap->addTarget(view, [weak](const std::shared_ptr<Object>& sender) {
        auto me = weak.lock();
        auto gr = std::dynamic_pointer_cast<UIGestureRecognizer>(sender);
        if (me && gr) me->tap(gr->locationInView(me));
    });
    view->textView->addGestureRecognizer(tap);
    return view;
}

void StatisticsView::addSegmentedControl(long selected) {
    segmentedControl = std::make_shared<UISegmentedControl>(std::vector<std::string>{statisticsText("Voice"), statisticsText("Video"), "NAT"});
    markView(*segmentedControl, StatisticsViewIds::kinds);
    for (NSInteger i = 0; i < 3; ++i) segmentedControl->setWidth(75, i);
    segmentedControl->setSelectedSegmentIndex(selected);
    segmentedControl->addTarget(self<StatisticsView>(), guarded(this, [](StatisticsView& me, const std::shared_ptr<Object>&) {
        me.segmentedControlValueChanged();
    }), UIControlEventValueChanged);
    segmentedControl->sizeToFit();
    const CGSize size = segmentedControl->frame().size;
    segmentedControl->setFrame(CGRect{(bounds().size.width - size.width) / 2, 20, size.width, size.height});
    addSubview(segmentedControl);
}

void StatisticsView::addTextView() {
    const CGFloat top = segmentedControl->frame().origin.y + segmentedControl->frame().size.height;
    textView = std::make_shared<UITextView>(CGRect{0, top, bounds().size.width, bounds().size.height - top});
    markView(*textView, StatisticsViewIds::text);
    textView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    textView->editable = false;
    // The kit lays its figures out in columns.
    textView->setFont(UIFont::fontWithName("Courier", 10));
    textView->textColor = Settings::primaryTextColor();
    textView->setBackgroundColor(UIColor::clearColor());
    addSubview(textView);
}

void StatisticsView::refreshWithSession(std::uint32_t sess) {
    session = sess;
    RunLoop::main().post(guarded(this, [](StatisticsView& me) {
        me.setStatistics();
    }));
}

void StatisticsView::setStatistics() {
    segmentedControlValueChanged();
    if (refresh_) RunLoop::main().cancel(refresh_);
    refresh_ = RunLoop::main().postAfter(1.0, guarded(this, [](StatisticsView& me) {
        me.refresh_ = 0;
        me.setStatistics();
    }));
}

void StatisticsView::segmentedControlValueChanged() {
    std::string figures;
    switch (segmentedControl->selectedSegmentIndex()) {
    case 0: figures = ConnGetAudioStat(session); break;
    case 1: figures = ConnGetVideoStat(session); break;
    case 2: figures = ConnGetMptStat(session); break;
    default: break;
    }
    textView->setText(figures.empty() ? statisticsText("Not running") : figures);
}

void StatisticsView::tap(CGPoint point) {
    const CGRect s = segmentedControl->frame();
    const CGPoint p = point;   // in the panel
    if (p.x >= s.origin.x && p.x < s.origin.x + s.size.width && p.y >= s.origin.y && p.y < s.origin.y + s.size.height) return;
    done();
}

void StatisticsView::done() {
    if (refresh_) RunLoop::main().cancel(refresh_);
    refresh_ = 0;
    const CGRect f = frame();
    UIView::animateWithDuration(0.3, guarded(this, [f](StatisticsView& me) {
        me.setFrame(CGRect{f.origin.x, f.size.height, f.size.width, f.size.height});
    }), guarded(this, [](StatisticsView& me, bool) {
        me.setHidden(true);
        if (auto d = me.delegate.lock()) d->statisticsViewEndShow(me);
    }));
}

void StatisticsView::setFrame(CGRect frame) {
    UIView::setFrame(frame);
    if (!segmentedControl) return;
    const CGRect s = segmentedControl->frame();
    segmentedControl->setFrame(CGRect{(frame.size.width - s.size.width) / 2, s.origin.y, s.size.width, s.size.height});
}
