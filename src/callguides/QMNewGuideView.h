#pragma once
// A first-use guide: a full-screen overlay that dims everything except a hole over one
// control of the screen below, with a short white text beside it. Detail guides (types 0 to
// 9) take their texts from the application's text table and carry a blue button and a ring;
// teacher guides (types 0 to 8) take theirs from the call library's table and draw leader
// lines. A tap anywhere removes the overlay and tells the screen that showed it.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>
#include <vector>

class QMCGContextView;
class QMDetailGuideView;
class NSLayoutConstraint;

class showDoneDelegate {
public:
    virtual ~showDoneDelegate() = default;
    // Whether the screen answers each operation (the overlay asks before calling).
    virtual bool respondsToShowDone() const { return true; }
    virtual void showDone() {}
    virtual bool respondsToResetGuideSubviews() const { return false; }
    virtual void resetGuideSubviews() {}
};

// Posted after a dismissal that the screen was told of.
inline constexpr const char* kGuideAddViewNotification = "addView";

struct QMNewGuideIds {
    // The text block, with the guide's texts, leader lines and button as its subviews.
    static constexpr UIViewId<QMDetailGuideView> block{"newGuide.guideView"};
};

class QMNewGuideView : public UIView {
public:
    // The overlay with its tap (call after make_shared).
    static std::shared_ptr<QMNewGuideView> create(CGRect frame);
    // Gives an overlay (of this class or a screen's own) its dismissing tap.
    static void installTap(const std::shared_ptr<QMNewGuideView>& view);
    explicit QMNewGuideView(CGRect frame);

    void initSubViewWithTeacherGuideType(long type, unsigned contextViewType);
    void initSubViewWithDetailType(long type, unsigned contextViewType);

    void layoutGuideSubviewsWithFrame(CGRect rect);
    void layoutFlashWithFrame(CGRect rect);
    void layoutCloseFlashWithFrame(CGRect rect);
    void layoutGuideDoodleWithFrame(CGRect rect);
    void layoutOpenFlashWithFrame(CGRect rect);
    void layoutFlashLessonWithFrame(CGRect rect);
    void resetFlashSubViews(CGRect rect);

    void tap();

    static std::vector<std::string> getDetailTitleArray();
    static std::vector<std::string> getTeacherGuideTitleArray();

    double rectTypeOriginalY = 0;
    double rectTypeOriginalX = 0;
    std::weak_ptr<showDoneDelegate> showDoneDelagate;

private:
    std::shared_ptr<QMDetailGuideView> guideView;
    std::shared_ptr<QMCGContextView> cgContextView;
    unsigned contextType = 0;
    void makeLayers(long guideType);
    // Gives the dim layer the hole and pins the block's sides to it with one vertical anchor;
    // `replace` drops the earlier vertical anchors.
    void placeBlock(CGRect hole, const std::shared_ptr<NSLayoutConstraint>& vertical, bool replace);
    std::shared_ptr<UIView> ringImage(const std::string& name, CGRect frame);
    std::vector<std::shared_ptr<NSLayoutConstraint>> verticalAnchors_;
    bool sidesPinned_ = false;
};
