#pragma once
// A row of the message centre: round icon, title, and either a count badge (above 99 shown as
// "99") or, for the assistant row, a red dot; nothing at 0 or below.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

inline const std::string kQMMessageCenterSystemTableViewCellIdentifier = "QMMessageCenterSystemTableViewCell";

struct QMMessageCenterSystemCellIds {
    static constexpr UIViewId<UILabel> title{"messageCenterRow.title"};
    static constexpr UIViewId<UILabel> count{"messageCenterRow.count"};
};

class QMMessageCenterSystemTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMMessageCenterSystemTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> countLabel;
    std::shared_ptr<UIView> redDotView;
    std::shared_ptr<UIImageView> moreImageView;
    std::shared_ptr<UIView> bottomLine;

    long long unreadCount() const { return unreadCount_; }
    void setUnreadCount(long long count);
    bool showRedDot = false;
    void setShowRedDot(bool dot) { showRedDot = dot; }
    void setBottomViewHiden(bool hidden);
    void layoutSubviews() override;

private:
    void build();
    long long unreadCount_ = 0;
};
