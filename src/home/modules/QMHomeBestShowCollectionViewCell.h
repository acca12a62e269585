#pragma once
// One published work in the "best_show" and "show" sections of the module pages: cover, course
// title, the author's avatar and nickname, like count, a verified or talent badge and a member
// badge. A tap on the author strip under the cover goes to touchAvatarBlock; a tap anywhere
// else is an ordinary item tap of the collection view.
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"

class QMHomeShowRecommendModel;
class QMIconImageView;

class QMHomeBestShowCollectionViewCell : public QMHomeBaseCollectionViewCell {
public:
    static std::shared_ptr<QMHomeBestShowCollectionViewCell> create() { return make<QMHomeBestShowCollectionViewCell>(); }

    std::shared_ptr<QMIconImageView> avatarImageView;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UIImageView> talentIconImageView;
    std::shared_ptr<UILabel> vipLabel;
    std::shared_ptr<UIView> touchAvatarMaskView;   // the author strip's touch area
    // (the work shown, the section's module)
    std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>&, const std::string&)> touchAvatarBlock;
    std::string module;   // "best_show" or "show"

    void setModule(const std::string& value) { module = value; }
    void updateCellInfo(const std::shared_ptr<Object>& item) override;
    void awakeFromNib() override;

protected:
    void loadLayout() override;
    void layoutCellViews() override;

private:
    void touchAvatar();
};
