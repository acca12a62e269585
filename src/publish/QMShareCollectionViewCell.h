#pragma once
// A round channel button of the share page and of the review screen's share targets: the
// picture over its title.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class UIImageView;
class UILabel;

// The views of a target in the review screen's share grid, the same in every cell.
struct QMShareCellIds {
    static constexpr UIViewId<UIImageView> icon{"shareCell.shareImageView"};
    static constexpr UIViewId<UILabel> title{"shareCell.headLabel"};
};

class QMShareCollectionViewCell : public UICollectionViewCell {
public:
    QMShareCollectionViewCell();
    std::shared_ptr<UIImageView> shareImageView;
    std::shared_ptr<UILabel> headLabel;
    void layoutSubviews() override;
};
