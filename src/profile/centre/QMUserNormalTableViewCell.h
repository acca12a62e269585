#pragma once
// One entry row of the personal centre: icon, title and at most one mark on the right (a red
// dot, a count badge showing "···" from 100 on, or a short text on a red ground). The invite
// code row shows the code on the right instead of the arrow. Every setModel lays out all of
// it again, so a reused cell keeps nothing of its previous row.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMUserCenterModel;
class UIImageView;
class UILabel;

struct QMCenterRowIds {
    static constexpr UIViewId<UILabel> title{"centerRow.titleLabel"};
    static constexpr UIViewId<UIView> unreadDot{"centerRow.unreadFlagView"};
    static constexpr UIViewId<UILabel> unreadCount{"centerRow.unreadCountLabel"};
    static constexpr UIViewId<UILabel> unreadText{"centerRow.unreadNewLabel"};
    static constexpr UIViewId<UILabel> desc{"centerRow.descLabel"};
};

inline constexpr const char* kQMuserNormalTableViewCellIdentifier = "kQMuserNormalTableViewCellIdentifier";

class QMUserNormalTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMUserNormalTableViewCell(std::string reuseIdentifier = kQMuserNormalTableViewCellIdentifier);

    std::shared_ptr<UIImageView> pictureImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIView> unreadFlagView;
    std::shared_ptr<UILabel> unreadCountLabel;
    std::shared_ptr<UILabel> unreadNewLabel;
    std::shared_ptr<UILabel> descLabel;
    // Width of the text mark: its text in the 10-pt system font plus 5.
    CGFloat unreadNewLabelWidth = 0;
    std::shared_ptr<QMUserCenterModel> model;

    void setModel(const std::shared_ptr<QMUserCenterModel>& row);
    void setUnreadCountLabelFrameWithUnreadCount(long count);
    void layoutSubviews() override;

private:
    void awakeFromNib();
};
