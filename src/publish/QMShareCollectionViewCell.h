#pragma once
// A round channel button of the share page and of the review screen's share targets: the
// picture over its title.
#include "platform/ui/UICollectionView.h"

#include <memory>

class UIImageView;
class UILabel;

class QMShareCollectionViewCell : public UICollectionViewCell {
public:
    QMShareCollectionViewCell();
    std::shared_ptr<UIImageView> shareImageView;
    std::shared_ptr<UILabel> headLabel;
    void layoutSubviews() override;
};
