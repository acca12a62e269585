#pragma once
// The older video search's default view: five hot words, a caption and the hot tags, each tag
// standing for a category. The video search screen makes one but never shows it.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIButton;
class UILabel;

class SearchDefaultView : public UIView {
public:
    static std::shared_ptr<SearchDefaultView> create();
    using UIView::UIView;

    std::vector<std::shared_ptr<UIButton>> hotWords;   // hotWord0 ... hotWord4
    std::shared_ptr<UILabel> searchLabel;
    std::vector<std::shared_ptr<UILabel>> tags;        // tag0 ... tag4
    std::vector<std::shared_ptr<UIButton>> tagButtons; // the hot tags, which call hashTagTap
    // The category id of the tapped tag, or nothing for a title the view does not know.
    std::function<void(const std::optional<std::string>& categoryID)> hashTagBlock;

    // The category id of a hot tag's title.
    static std::optional<std::string> categoryIDForTag(const std::string& title);
    void hashTagTap(const std::shared_ptr<UIButton>& button);

private:
    void setUp();
};
