#pragma once
// The row of the visitor list: the visitor's round avatar with a talent or verified mark, his
// nickname, the time of his latest visit, and a follow button telling the follow relation.
// The row only shows; a follow tap goes to its clickDelegate with the row index.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMDirectionButton;
class QMUIVisitorTableViewCell;
class QMULUserModel;
class UIImageView;
class UILabel;

struct QMVisitorCellIds {
    static constexpr UIViewId<UIImageView> talentIcon{"visitorRow.talentIcon"};
    static constexpr UIViewId<UILabel> visitTime{"visitorRow.visitTime"};
    static constexpr UIViewId<QMDirectionButton> followButton{"visitorRow.followButton"};
};

class QMUIVisitorTableViewCellDelegate {
public:
    virtual ~QMUIVisitorTableViewCellDelegate() = default;
    virtual void UIVisitorTableViewCellOnClickFollow(QMUIVisitorTableViewCell& cell, NSInteger row) { (void)cell, (void)row; }
};

class QMUIVisitorTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMUIVisitorTableViewCell> create(UITableViewCellStyle style, std::string reuseIdentifier);
    using UITableViewCell::UITableViewCell;

    std::weak_ptr<QMULUserModel> userModel;
    NSInteger row = 0;
    std::weak_ptr<QMUIVisitorTableViewCellDelegate> clickDelegate;

    std::shared_ptr<UIImageView> avatarImageView, talentIconImageView;
    std::shared_ptr<UILabel> nickNameLabel, visitorTimeLabel;
    std::shared_ptr<QMDirectionButton> followButton;
    std::shared_ptr<UIView> lineView;

    void reloadData(const std::shared_ptr<QMULUserModel>& model, NSInteger row);
    void setFollowStatusIsFollowed(long long isFollowed, long long isFollowing);
    void followTap();
    // The visit time as the row shows it: "HH:mm" today, "MM-dd HH:mm" this year, else
    // "yyyy-MM-dd HH:mm"; an unreadable time gives the empty text.
    static std::string visitTimeText(const std::string& updateTime);

    void layoutSubviews() override;

private:
    void setUp();
};
