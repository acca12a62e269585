#pragma once
// A voice teacher in the three-column teacher grid: the portrait on a white card (dimmed while
// the teacher is offline), the busy badge while the teacher is in a call, the recommended
// mark with a ring round the portrait, the certified or talent mark at the portrait's corner,
// the name, the sex and the hours taught. Every value is set for every teacher, so nothing of
// a previous teacher stays on a reused cell.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMDubTeacherModel;
class QMIconImageView;
class UIImageView;
class UILabel;

struct QMDubTeacherCellIds {
    static constexpr UIViewId<QMIconImageView> avatar{"dubTeacherCell.iconImageView"};
    static constexpr UIViewId<UILabel> name{"dubTeacherCell.nameLabel"};
    static constexpr UIViewId<UIImageView> sex{"dubTeacherCell.sexImageView"};
    static constexpr UIViewId<UILabel> hours{"dubTeacherCell.priceLabel"};
    static constexpr UIViewId<UILabel> busy{"dubTeacherCell.busyStatusLabel"};
    static constexpr UIViewId<UILabel> recommended{"dubTeacherCell.recomentLabel"};
    static constexpr UIViewId<UIImageView> talent{"dubTeacherCell.talentIconImageView"};
};

class QMDubTeacherCollectionViewCell : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMDubTeacherCollectionViewCell";
    // The cell's parts, laid out in a cell of any size (the grid's items are width x width + 40).
    QMDubTeacherCollectionViewCell();

    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> priceLabel;
    std::shared_ptr<UIImageView> sexImageView;
    std::shared_ptr<UILabel> busyStatusLabel;
    std::shared_ptr<UILabel> recomentLabel;
    std::shared_ptr<UIView> backContentView;
    std::shared_ptr<UIImageView> talentIconImageView;

    // Nothing happens for no teacher.
    void updateCellInfo(const std::shared_ptr<QMDubTeacherModel>& teacher);
    // The hours taught: "%.1f 小时", "0 小时" for none, "%.1f 万小时" from 10,000 hours on.
    static std::string taughtTimeText(const std::string& totalTime);

    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;

private:
    void awakeFromNib();
};
