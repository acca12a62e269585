#pragma once
// One row of the teacher-chat conversation list: avatar, name, preview, time and unread bubble.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class BVChatListModel;
class UIImageView;
class UILabel;

struct BVChatListCellIds {
    static constexpr UIViewId<UIImageView> avatar{"chatListCell.avatarImage"};
    static constexpr UIViewId<UILabel> unread{"chatListCell.bubbleLabel"};
};

class BVChatListCell : public UITableViewCell {
public:
    BVChatListCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
    void setHighlighted(bool highlighted, bool animated = false) override;

    std::shared_ptr<UIImageView> avatarImage;
    std::shared_ptr<UILabel> bubbleLabel;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UILabel> subContentLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<BVChatListModel> model;

    // Fills the row; list type 0 shows Chinese time labels.
    void configureViewWithData(const std::shared_ptr<BVChatListModel>& data, unsigned long type);
    // The name shortened to the list's width: "<start>... <last word>", or "<start>..." when the
    // last word leaves no room (a name without blanks, a very long last word).
    static std::string getSubStrWithString(const std::string& text, double fontSize);
    // The text's bounding box in the system font of that size within the width (height 1000).
    static CGRect getRectwithString(const std::string& text, double fontSize, double width);
};
