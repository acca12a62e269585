#pragma once
#include "platform/ui/UICollectionView.h"

#include <memory>

class QMLatestDubberModel;
class QMStyleSheet;
class UIImageView;
class UILabel;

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
