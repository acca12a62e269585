#pragma once
// A row of the foreign-teacher call records: the teacher's round portrait (a tap on it reports
// the teacher id), name, date, duration or "未接通", the amount spent and the teacher's comment.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMForeignChatRecordModel;
class QMIconImageView;
class UILabel;

struct QMForeignRecordCellIds {
    static constexpr UIViewId<UILabel> name{"foreignRecordCell.nickNameLabel"};
    static constexpr UIViewId<UILabel> date{"foreignRecordCell.dateLabel"};
    static constexpr UIViewId<UILabel> duration{"foreignRecordCell.callMinutesLabel"};
    static constexpr UIViewId<UILabel> spend{"foreignRecordCell.spendLabel"};
    static constexpr UIViewId<UILabel> comment{"foreignRecordCell.commentLabel"};
};

class QMForeignTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMForeignTableViewCell";
    static constexpr CGFloat kBaseHeight = 70;

    static std::shared_ptr<QMForeignTableViewCell> create();
    QMForeignTableViewCell();

    // "%02ld:%02ld:%02ld" of whole seconds.
    static std::string durationText(long seconds);
    // The height of a comment in the 14 pt system font within the row's text width.
    static CGFloat commentHeight(const std::string& comment);
    // 70 pt, and with a comment 15 pt more plus its height.
    static CGFloat heightOfRecord(const QMForeignChatRecordModel& record);

    std::shared_ptr<QMForeignChatRecordModel> chatRecordModel;
    void setChatRecordModel(const std::shared_ptr<QMForeignChatRecordModel>& model);

    std::shared_ptr<QMIconImageView> avatarImageView;
    std::shared_ptr<UILabel> nickNameLabel, dateLabel, callMinutesLabel, spendLabel, commentLabel;
    CGFloat timeWidthConstraint = 0;
    CGFloat callCommentLabelHeight = 0;
    std::function<void(long teacherId)> avatarTapBlock;

    void layoutSubviews() override;

private:
    void awakeFromNib();
    void avatarTapped();
};
