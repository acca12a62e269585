#pragma once
// A tile of one new work of a contest: the cover, the author's round avatar and name. The
// contest page's new-works cell lays out one or two per row and opens the work on a tap.
#include "platform/ui/UIView.h"

#include <memory>

class QMMatchDubBModel;
class UIImageView;
class UILabel;

class QMNewDubbingView : public UIView {
public:
    static std::shared_ptr<QMNewDubbingView> create(CGRect frame = {0, 0, 170, 130});
    using UIView::UIView;

    std::shared_ptr<UIImageView> coverImageView, personImageView;
    std::shared_ptr<UILabel> nickName;

    void updateData(const std::shared_ptr<QMMatchDubBModel>& work);
    void layoutSubviews() override;

private:
    void setUp();
};
