#pragma once
// The hint a video search without results shows above its empty grid: a line saying nothing
// was found and a button that opens the video request form. The hot-words label and the
// separator of the row are hidden here.
#include "platform/ui/UITableView.h"

#include <memory>

class UIButton;
class UILabel;

class SearchNoResultView : public UITableViewCell {
public:
    static std::shared_ptr<SearchNoResultView> create();
    SearchNoResultView();

    std::shared_ptr<UILabel> messageLabel;
    std::shared_ptr<UIButton> replyButton;
    std::shared_ptr<UILabel> hotView;
    std::shared_ptr<UIView> line;

    void layoutSubviews() override;
};
