#pragma once
// Group category tiles and tag pills of the category grids and tag grids.
#include "platform/ui/UICollectionView.h"

#include <memory>

class QMIconImageView;
class QMTeamTagModel;
class QMTeamTypeModel;
class UILabel;

inline const std::string kQMTeamTypeCollectionViewCellIdentifier = "QMTeamTypeCollectionViewCell";
inline const std::string kQMTeamTypeDetailCollectionViewCellIdentifier = "QMTeamTypeDetailCollectionViewCell";

// A category: its round icon over its name.
class QMTeamTypeCollectionViewCell : public UICollectionViewCell {
public:
    QMTeamTypeCollectionViewCell();
    std::shared_ptr<QMIconImageView> iconView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<QMTeamTypeModel> model;
    void setModel(const std::shared_ptr<QMTeamTypeModel>& value);
    void layoutSubviews() override;
};

// A tag: its name in a pill, green with white text when selected, plain grey text otherwise.
class QMTeamTypeDetailCollectionViewCell : public UICollectionViewCell {
public:
    QMTeamTypeDetailCollectionViewCell();
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMTeamTagModel> model;
    // Takes the tag's name and, from its isSelected, the look.
    void setModel(const std::shared_ptr<QMTeamTagModel>& value);
    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    void applyLook(bool selected);
};
