#pragma once
// The app's tab row: the segmented control in the house style, and a view that wraps one
// between two hairlines and reports the user's change of tab through a block.
#include "platform/ui/UIViewId.h"
#include "src/foundation/controls/TitleSegmentedControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSLayoutConstraint;
class QMTabControl;

struct QMTabRowIds {
    // The segmented control inside a tab row.
    static constexpr UIViewId<QMTabControl> control{"tabRow.tabControl"};
    // The hairlines above and below.
    static constexpr UIViewId<UIView> topLine{"tabRow.topSeperatorLineView"};
    static constexpr UIViewId<UIView> bottomLine{"tabRow.bottomSeperatorLineView"};
};

class QMTabControl : public TitleSegmentedControl {
public:
    QMTabControl();
    explicit QMTabControl(CGRect frame);
    explicit QMTabControl(std::vector<std::string> sectionTitles);
    QMTabControl(std::vector<std::shared_ptr<UIImage>> sectionImages, std::vector<std::shared_ptr<UIImage>> sectionSelectedImages);
    QMTabControl(std::vector<std::shared_ptr<UIImage>> sectionImages, std::vector<std::shared_ptr<UIImage>> sectionSelectedImages,
                 std::vector<std::string> titlesForSections);
    // The house style; every constructor runs it.
    void customInit();

    // Kept by whoever handles the value-changed event; the control never updates it.
    NSInteger prevSelectedSegmentIndex() const { return prevSelectedSegmentIndex_; }
    void setPrevSelectedSegmentIndex(NSInteger index) { prevSelectedSegmentIndex_ = index; }

private:
    NSInteger prevSelectedSegmentIndex_ = -1;
};

class QMCMTabControlView : public UIView {
public:
    using ChangeBlock = std::function<void(NSInteger selectedIndex, NSInteger prevSelectedIndex)>;

    // Views that need shared_from_this during set-up are made through create().
    static std::shared_ptr<QMCMTabControlView> create(CGRect frame);
    static std::shared_ptr<QMCMTabControlView> createWithSectionTitles(std::vector<std::string> titles, CGRect frame);
    static std::shared_ptr<QMCMTabControlView> createWithSectionImages(std::vector<std::shared_ptr<UIImage>> images,
                                                                       std::vector<std::shared_ptr<UIImage>> selectedImages,
                                                                       CGRect frame);
    static std::shared_ptr<QMCMTabControlView> createWithSectionImages(std::vector<std::shared_ptr<UIImage>> images,
                                                                       std::vector<std::shared_ptr<UIImage>> selectedImages,
                                                                       std::vector<std::string> titles, CGRect frame);
    QMCMTabControlView(CGRect frame, std::shared_ptr<QMTabControl> control);
    std::shared_ptr<QMTabControl> tabControl;
    std::shared_ptr<UIView> topSeperatorLineView;
    std::shared_ptr<UIView> bottomSeperatorLineView;
    ChangeBlock tabControlDidChangeSelectedIndex;

    // Selects a tab as code does: animated, without calling the change block.
    void setTabControlViewSelectedIndex(NSInteger index);
    NSInteger selectedSegmentIndex() const;

    double horizonEgdeSpace() const { return horizonEgdeSpace_; }
    void setHorizonEgdeSpace(double space);
    bool topSeperatorHidden() const { return topSeperatorHidden_; }
    void setTopSeperatorHidden(bool hidden);
    bool bottomSeperatorHidden() const { return bottomSeperatorHidden_; }
    void setBottomSeperatorHidden(bool hidden);
    // Taken into account the next time that hairline's constraints are made.
    double topSeperatorHeight() const { return topSeperatorHeight_; }
    void setTopSeperatorHeight(double h) { topSeperatorHeight_ = h; }
    double bottomSeperatorHeight() const { return bottomSeperatorHeight_; }
    void setBottomSeperatorHeight(double h) { bottomSeperatorHeight_ = h; }

    // Replaces the constraints of the control and both hairlines.
    void updateSubviewsLayout();
    void tabControlValueChanged(const std::shared_ptr<QMTabControl>& sender);

private:
    void setupView();
    void remakeTopConstraints();
    void remakeBottomConstraints();
    void remakeControlConstraints();
    using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;
    static void replace(Constraints& old, Constraints fresh);
    Constraints topConstraints_, bottomConstraints_, controlConstraints_;
    double horizonEgdeSpace_ = 0;
    bool topSeperatorHidden_ = false, bottomSeperatorHidden_ = false;
    double topSeperatorHeight_ = 0.5, bottomSeperatorHeight_ = 0.5;
};
