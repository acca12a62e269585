#pragma once
// One day of the clock-in screen's two-week strip: a 35-point disc whose colours, icon and
// text tell the day's status (past, clocked in, can be made up, chest day, today or later).
#include "platform/ui/UICollectionView.h"

#include <memory>

class QMClockInDayModel;
class UIImageView;
class UILabel;

inline constexpr const char* kQMClockInCollectionViewCellIdentifier = "kQMClockInCollectionViewCellIdentifier";

class QMClockInCollectionViewCell : public UICollectionViewCell {
public:
    QMClockInCollectionViewCell();
    // A status outside 1-5 leaves what the cell showed before.
    void setCellWithModel(const std::shared_ptr<QMClockInDayModel>& model);

    std::shared_ptr<UIView> mainView;
    std::shared_ptr<UIImageView> clockInImageView;
    std::shared_ptr<UILabel> timeLabel;
};
