#pragma once
// A grid cell of the picker: the item's thumbnail with a check mark in its top right corner
// whose tap asks the delegate to select or deselect the item.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class ALAsset;
class UIButton;
class UIImageView;
class QMAssetsViewCell;

struct QMAssetCellIds {
    static constexpr UIViewId<UIImageView> picture{"assetCell.imageView"};
    // The top right quarter that chooses the photo, and its mark.
    static constexpr UIViewId<UIButton> checkButton{"assetCell.checkButton"};
    static constexpr UIViewId<UIImageView> checkMark{"assetCell.checkImageView"};
};

class QMAssetsViewCellDelegate {
public:
    virtual ~QMAssetsViewCellDelegate() = default;
    virtual void didSelectItemAssetsViewCell(const std::shared_ptr<QMAssetsViewCell>& cell) { (void)cell; }
    virtual void didDeselectItemAssetsViewCell(const std::shared_ptr<QMAssetsViewCell>& cell) { (void)cell; }
};

class QMAssetsViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMAssetsViewCell> create(CGRect frame = CGRectZero);
    explicit QMAssetsViewCell(CGRect frame = CGRectZero);
    std::shared_ptr<ALAsset> asset;
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected);
    std::weak_ptr<QMAssetsViewCellDelegate> delegate;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UIButton> checkButton;
    std::shared_ptr<UIImageView> checkImageView;

    void fillWithAsset(const std::shared_ptr<ALAsset>& asset, bool isSelected);
    void updateCheckImageView();
    void checkButtonAction();
    void prepareForReuse() override;

private:
    void setupViews();
    bool isSelected_ = false;
    bool built_ = false;
};
