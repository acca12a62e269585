#pragma once
// One row of square picture buttons 5 pt apart (the first slides of a lesson, the avatars of
// its first buyers). The owner sets the side and corner radius first, then the addresses;
// a strip takes one list in its life. Laying out also sets the strip's own width to the row.
#include "platform/ui/UIView.h"

#include <functional>
#include <string>
#include <vector>

class QMCoursewareDetailImageBrowseView : public UIView {
public:
    using UIView::UIView;

    double photoItemWidth = 0;      // side of each button, in points
    double imageCornerRadius = 0;
    // Runs with the tapped button's index and every address.
    std::function<void(NSInteger index, const std::vector<std::string>& photoUrls)> operation;

    const std::vector<std::string>& photoUrls() const { return photoUrls_; }
    void setPhotoUrls(const std::vector<std::string>& urls);
    void layoutSubviews() override;

private:
    std::vector<std::string> photoUrls_;
};
