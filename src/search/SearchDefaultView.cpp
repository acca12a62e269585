#include "src/search/SearchDefaultView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <utility>

namespace {
const std::vector<std::pair<std::string, std::string>>& searchDefaultTags() {
    static const std::vector<std::pair<std::string, std::string>> tags = {
        {"电影", "294"}, {"演讲", "303"}, {"发音", "302"}, {"名人", "301"}, {"节日", "300"}, {"搞笑", "299"},
        {"歌曲", "298"}, {"动漫", "297"}, {"剧集", "296"}, {"教育", "295"}, {"记录", "294"}, {"考试", "304"}};
    return tags;
}
}  // namespace

std::shared_ptr<SearchDefaultView> SearchDefaultView::create() {
    auto view = std::make_shared<SearchDefaultView>(CGRect{0, 0, 320, 300});
    view->setUp();
    return view;
}

std::optional<std::string> SearchDefaultView::categoryIDForTag(const std::string& title) {
    for (const auto& [tag, id] : searchDefaultTags())
        if (tag == title) return id;
    return std::nullopt;
}

void SearchDefaultView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    for (int i = 0; i < 5; ++i) {
        auto word = std::make_shared<UIButton>(CGRect{15, 10 + 30.0 * i, 290, 28});
        word->setTitleColor(css->color_3);
        word->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
        addSubview(word);
        hotWords.push_back(word);
    }
    searchLabel = std::make_shared<UILabel>(CGRect{15, 165, 290, 20});
    searchLabel->setFont(css->fontOfH3);
    searchLabel->setTextColor(css->color_5);
    addSubview(searchLabel);
    const auto& all = searchDefaultTags();
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto button = std::make_shared<UIButton>(CGRect{15 + 75.0 * static_cast<double>(i % 4), 190 + 30.0 * static_cast<double>(i / 4), 70, 26});
        button->setTitle(all[i].first);
        button->setTitleColor(css->color_1);
        std::weak_ptr<UIButton> tapped = button;
        button->addAction(guarded(this, [tapped](auto& view) { view.hashTagTap(tapped.lock()); }), UIControlEventTouchUpInside);
        addSubview(button);
        tagButtons.push_back(button);
    }
    for (int i = 0; i < 5; ++i) {
        auto tag = std::make_shared<UILabel>();
        tag->setHidden(true);
        addSubview(tag);
        tags.push_back(tag);
    }
}

void SearchDefaultView::hashTagTap(const std::shared_ptr<UIButton>& button) {
    if (!hashTagBlock) return;
    hashTagBlock(button ? categoryIDForTag(button->currentTitle()) : std::nullopt);
}
