#pragma once
// The head of the voice-teacher grid: a rounded search button over the two tabs, all teachers
// and saved teachers. It reports a tap on the search button and a change of tab to its
// delegate; choosing the tab already chosen reports nothing.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMDirectionButton;
class QMStyleSheet;
class QMTabControl;

struct QMDubbingTeacherInfoHeaderIds {
    static constexpr UIViewId<QMDirectionButton> searchButton{"dubbingTeacherHeader.searchButton"};
    static constexpr UIViewId<QMTabControl> tabs{"dubbingTeacherHeader.tabControl"};
};

class QMDubbingTeacherInfoHeaderViewDelegate {
public:
    virtual ~QMDubbingTeacherInfoHeaderViewDelegate() = default;
    virtual void teacherInfoHeaderViewDidClickSearch() = 0;
    virtual void teacherInfoHeaderViewDidChangeTabControlValue(NSInteger index) = 0;
};

class QMDubbingTeacherInfoHeaderView : public UICollectionReusableView {
public:
    static constexpr CGFloat kHeight = 88;
    // Views that hand out their own actions are made through create().
    static std::shared_ptr<QMDubbingTeacherInfoHeaderView> create(CGRect frame);
    explicit QMDubbingTeacherInfoHeaderView(CGRect frame);

    std::weak_ptr<QMDubbingTeacherInfoHeaderViewDelegate> delegate;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::shared_ptr<QMDirectionButton> searchButton;
    std::shared_ptr<QMTabControl> tabControl;

    // The tab control's value-changed handler (also run by code after selecting a tab).
    void tabControlValueChanged();
    void layoutSubviews() override;

private:
    void setUp();
};
