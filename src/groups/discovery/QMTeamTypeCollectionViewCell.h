#pragma once
// Group category tiles and tag chips of the category grids and tag grids.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMIconImageView;
class QMTeamTagModel;
class QMTeamTypeModel;
class UIImageView;
class UILabel;

inline const std::string kQMTeamTypeCollectionViewCellIdentifier = "kQMTeamTypeCollectionViewCellIdentifier";
inline const std::string kQMTeamTypeDetailCollectionViewCellIdentifier = "kQMTeamTypeDetailCollectionViewCellIdentifier";

struct QMTeamTypeCellIds {
    static constexpr UIViewId<QMIconImageView> picture{"typeTile.picture"};
    static constexpr UIViewId<UILabel> name{"typeTile.name"};
    static constexpr UIViewId<UIImageView> talentIcon{"typeTile.talentIcon"};
};

// A category: its round icon over its name. Member grids use the same tile for a member's
// picture and name, with the talent badge in the corner.
class QMTeamTypeCollectionViewCell : public UICollectionViewCell {
public:
    // The tile's own talent picture.
    static constexpr const char* kTalentImageName = "my_icon_master_big";
    QMTeamTypeCollectionViewCell();
    std::shared_ptr<QMIconImageView> imageView;
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIImageView> talentIconImageView;   // the badge corner: the talent picture, hidden until a grid shows it
    std::shared_ptr<QMTeamTypeModel> model;
    // Keeps the type, shows its name and its picture ("common_default_photo" until it arrives).
    void setModel(const std::shared_ptr<QMTeamTypeModel>& value);
    void layoutSubviews() override;
};

struct QMTeamTypeDetailCellIds {
    static constexpr UIViewId<UILabel> name{"tagChip.name"};
};

// A tag: its name in a chip, green with white text when chosen, clear with grey text otherwise.
class QMTeamTypeDetailCollectionViewCell : public UICollectionViewCell {
public:
    QMTeamTypeDetailCollectionViewCell();
    std::shared_ptr<UILabel> label;
    std::shared_ptr<QMTeamTagModel> model;
    // Takes the tag's name and, from its isSelected, the look.
    void setModel(const std::shared_ptr<QMTeamTagModel>& value);
    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    void applyLook(bool selected);
};
