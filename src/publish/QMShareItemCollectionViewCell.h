#pragma once
// One item of the bottom share panels: a 50 x 50 icon centred at the top and the title under it.
#include "platform/ui/UICollectionView.h"

#include <memory>

class UIImageView;
class UILabel;

class QMShareItemCollectionViewCell : public UICollectionViewCell {
public:
    QMShareItemCollectionViewCell();
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    void layoutSubviews() override;
};
