#pragma once
// One bill in the bill lists: an icon by kind (the paying user's avatar, recharge, withdrawal,
// reward or purchase), the title, the status (red while unpaid or failed), the time, the
// amount signed, and for a failed withdrawal a line inviting the user to see why. The origin
// label is filled with the application the bill came from but kept hidden.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMBillRecordModel;
class UIImageView;
class UILabel;

struct QMBillRecordCellIds {
    static constexpr UIViewId<UIImageView> icon{"billRecordCell.iconImageView"};
    static constexpr UIViewId<UILabel> title{"billRecordCell.titleLabel"};
    static constexpr UIViewId<UILabel> message{"billRecordCell.messageLabel"};
    static constexpr UIViewId<UILabel> reason{"billRecordCell.seeReasonLabel"};
    static constexpr UIViewId<UILabel> price{"billRecordCell.priceLabel"};
    static constexpr UIViewId<UILabel> origin{"billRecordCell.fromLabel"};
};

inline constexpr const char* kQMBillRecordTableViewCellIdentifier = "kQMBillRecordTableViewCellIdentifier";

class QMBillRecordTableViewCell : public UITableViewCell {
public:
    QMBillRecordTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel, messageLabel, seeReasonLabel, timeLabel, priceLabel, fromLabel;
    std::shared_ptr<QMBillRecordModel> model;
    // Set by a list that reads bills in the older coding (1 a recharge, 2 a withdrawal, no
    // user-to-user kinds): the icon is chosen by the kind that coding means.
    bool olderCoding = false;

    void setModel(const std::shared_ptr<QMBillRecordModel>& value);
    void layoutSubviews() override;
    // The icon of a bill kind.
    static std::string iconNameForType(long type);
    // The same for a bill kind in the older coding: 1 a recharge, 2 a withdrawal, the rewards and
    // purchases as in the newer one (never a person's head).
    static std::string iconNameForOlderType(long type);
    // "+12.50" for a positive amount, "-3.00" or "0.00" otherwise.
    static std::string amountText(const std::string& amountString);
    // The title's width in a row of that width where the list measures the title: 149 points
    // on phones up to 375 points wide, and the room a wider phone adds besides, so a title
    // wraps no sooner there. Unmeasured, the one-line title runs up to the amount's text.
    static CGFloat titleWidthForRowWidth(CGFloat rowWidth);
};

// The month above a run of bills.
inline constexpr const char* kQMBillSectionHeaderViewIdentifier = "kQMBillSectionHeaderViewIdentifier";

class QMBillSectionHeaderView : public UITableViewHeaderFooterView {
public:
    explicit QMBillSectionHeaderView(std::string reuseIdentifier = {});
    std::shared_ptr<UILabel> titleLabel;
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> background_;
};
