#pragma once
// A row of the voice-teacher call records: the other party's round portrait (a tap reports
// its user id and whether that id is the teacher's), name, duration or call status, the money
// earned or paid, and the date.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class QMChattingRecordModel;
class QMIconImageView;
class UILabel;

struct QMChattingRecordCellIds {
    static constexpr UIViewId<QMIconImageView> avatar{"chattingRecordCell.iconImageView"};
    static constexpr UIViewId<UILabel> name{"chattingRecordCell.nameLabel"};
    static constexpr UIViewId<UILabel> duration{"chattingRecordCell.callDurationLabel"};
    static constexpr UIViewId<UILabel> consume{"chattingRecordCell.consumeLabel"};
    static constexpr UIViewId<UILabel> time{"chattingRecordCell.createTimeLabel"};
};

class QMChattingRecordTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMChattingRecordTableViewCell";
    static constexpr CGFloat kHeight = 70;

    static std::shared_ptr<QMChattingRecordTableViewCell> create();
    QMChattingRecordTableViewCell();

    std::shared_ptr<QMChattingRecordModel> model;
    void updateCellInfo(const std::shared_ptr<QMChattingRecordModel>& record);

    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nameLabel, callDurationLabel, consumeLabel, createTimeLabel;
    CGFloat timeWidthConstraint = 0;
    std::function<void(long userId, bool isTeacher)> avatarTapBlock;

    void layoutSubviews() override;

private:
    void awakeFromNib();
    void avatarTapped();
};
