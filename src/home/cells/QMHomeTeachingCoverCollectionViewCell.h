#pragma once
// Small tiles of the module pages: the user's current textbook cover ("my_album"), the brand
// zone entry ("pelmo"), and the avatar of a latest dubber on the material page.
#include "src/home/cells/QMHomeBaseCollectionViewCell.h"

class QMLatestDubberModel;
class QMStyleSheet;
class UIButton;

class QMHomeTeachingCoverCollectionViewCell : public QMHomeBaseCollectionViewCell {
public:
    static std::shared_ptr<QMHomeTeachingCoverCollectionViewCell> create() {
        return make<QMHomeTeachingCoverCollectionViewCell>();
    }
    std::shared_ptr<UIButton> addCourseButton;
    // Item: the "my_album" section. With textbooks: the first one's cover and " 正在学习 ";
    // without: the picture "my_img_textbook" and no label.
    void updateCellInfo(const std::shared_ptr<Object>& item) override;
    void awakeFromNib() override;

protected:
    void loadLayout() override;
    void layoutCellViews() override;
};

// The brand zone entry: the base tile; its picture comes with its layout.
class QMHomePelmoCollectionViewCell : public QMHomeBaseCollectionViewCell {
public:
    static std::shared_ptr<QMHomePelmoCollectionViewCell> create() { return make<QMHomePelmoCollectionViewCell>(); }
    void awakeFromNib() override;

protected:
    void layoutCellViews() override;
};

// One latest dubber of a material (50 x 70): a round avatar over the nickname.
class QMLatestDubberCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMLatestDubberCollectionViewCell> create();
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<QMLatestDubberModel> model;
    std::shared_ptr<QMStyleSheet> css;
    void updateCellWithModel(const std::shared_ptr<QMLatestDubberModel>& dubber);
    void layoutSubviews() override;
};
