#pragma once
// The author strip shared by the feed cells: avatar, talent and member badges, name, time,
// the optional distance and follow button, and the author area that opens the author's page.
// The work cell and the talent cell derive from it.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMLatestFeedModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMFeedAuthorIds {
    static constexpr UIViewId<UIImageView> avatar{"feedAuthor.avatarImageView"};
    static constexpr UIViewId<UIImageView> talentBadge{"feedAuthor.talentImageView"};
    static constexpr UIViewId<UIImageView> vipBadge{"feedAuthor.vipImageView"};
    static constexpr UIViewId<UILabel> name{"feedAuthor.nameLabel"};
    static constexpr UIViewId<UILabel> time{"feedAuthor.timeLabel"};
    static constexpr UIViewId<UILabel> distance{"feedAuthor.distanceLabel"};
    static constexpr UIViewId<UIButton> followButton{"feedAuthor.concernButton"};
};

class QMFeedAuthorTableViewCell : public UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;

    // The feed's row side: W - 85 wide, 34 : 64 high. Row heights add the cell's own parts.
    static CGFloat coverHeight(CGFloat screenWidth) { return (screenWidth - 85) * 34 / 64; }

    bool needLocation = false;
    bool needConcernButton = false;
    std::function<void(const std::string& userID, bool concern)> concernBlock;
    std::function<void(const std::string& userID)> toUserBlock;

    std::shared_ptr<UIImageView> avatarImageView, talentImageView, vipImageView;
    std::shared_ptr<UILabel> nameLabel, timeLabel, distanceLabel;
    std::shared_ptr<UIButton> concernButton;
    std::shared_ptr<UIView> topTouchView;
    std::shared_ptr<QMLatestFeedModel> model;

    // Shows or hides the distance label now.
    void setNeedLocation(bool need);
    // Takes effect at the next updateCellWithModel.
    void setNeedConcernButton(bool need) { needConcernButton = need; }
    // The follow button's look from the flag and the model's follow state.
    void updateConcernButton();
    void concernButtonClickAction();
    void topViewTagGestureAction();
    void layoutSubviews() override;

protected:
    void setUpAuthorParts();
    // Stores the model and fills the author strip.
    void updateAuthorWithModel(const std::shared_ptr<QMLatestFeedModel>& feed);
};
