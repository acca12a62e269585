#pragma once
// Small tiles of the module pages: the user's current textbook cover ("my_album") and the brand
// zone entry ("pelmo").
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"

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
