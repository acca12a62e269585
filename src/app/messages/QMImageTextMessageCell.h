#pragma once
// The assistant's article card: a small time line, then a card spanning the row with a title,
// a large picture, a summary and the prompt "点击查看更多". A tap anywhere on the card hands the
// article's address to the owner. The row is 307 points high whatever the content.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMMipoChatMessageModel;
class UIImageView;
class UILabel;

struct QMImageTextCardIds {
    static constexpr UIViewId<UIImageView> card{"imageTextCard.bubbleImageView"};
    static constexpr UIViewId<UILabel> title{"imageTextCard.titleLabel"};
    static constexpr UIViewId<UIImageView> picture{"imageTextCard.infoImageView"};
    static constexpr UIViewId<UILabel> summary{"imageTextCard.infoContentLabel"};
    // "阅读全文" at the card's foot.
    static constexpr UIViewId<UILabel> prompt{"imageTextCard.promptLabel"};
};

inline const std::string kQMImageTextMessageCellIdentifier = "messageImageCellIndentifier";

class QMImageTextMessageCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMImageTextMessageCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIImageView> bubbleImageView;   // the card
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIImageView> infoImageView;
    std::shared_ptr<UILabel> infoContentLabel;
    std::shared_ptr<UILabel> promptLabel;
    std::function<void(const std::string& url)> buddleClicked;
    void setBuddleClicked(std::function<void(const std::string& url)> block) { buddleClicked = std::move(block); }

    void awakeFromNib();
    void setImageTextDataWith(const std::shared_ptr<QMMipoChatMessageModel>& model);
    void layoutSubviews() override;

private:
    std::shared_ptr<QMMipoChatMessageModel> model_;
};
