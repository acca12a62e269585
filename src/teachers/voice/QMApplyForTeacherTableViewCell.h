#pragma once
// A condition of the teacher application as a row: the condition, what is still missing
// (orange, under it), and on the right a tick once it is met or a shortcut button to meet it.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/QMBaseModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

struct QMApplyForTeacherCellIds {
    static constexpr UIViewId<UILabel> title{"applyForTeacherCell.titleLabel"};
    static constexpr UIViewId<UILabel> subtitle{"applyForTeacherCell.subtitleLabel"};
    static constexpr UIViewId<UIButton> taskButton{"applyForTeacherCell.taskButton"};
    static constexpr UIViewId<UIImageView> tick{"applyForTeacherCell.successImageView"};
};

inline constexpr const char* kApplyBindingPhone = "kApplyBindingPhone";
inline constexpr const char* kApplyShowsCount = "kApplyShowsCount";
inline constexpr const char* kApplyFansCount = "kApplyFansCount";

// One condition row, built by the application screen from the server's counts.
class QMApplyTeacherModel : public QMBaseModel {
public:
    std::string identifier;
    std::string title;
    // What is still missing; nothing once the condition is met.
    std::optional<std::string> subtitle;
    long totalCount = 0, notEnoughCount = 0;
    bool taskButtonHidden = false;
    bool successIconHidden = false;
    QM_MODEL(QMApplyTeacherModel)
};

class QMApplyForTeacherTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMApplyForTeacherTableViewCell";
    static constexpr CGFloat kRowHeight = 60;
    QMApplyForTeacherTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    // A row as the table registers it: laid out, styled and its button wired.
    static std::shared_ptr<QMApplyForTeacherTableViewCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    void awakeFromNib();

    std::weak_ptr<UILabel> titleLabel, subtitleLabel;
    std::weak_ptr<UIButton> taskButton;
    std::weak_ptr<UIImageView> successImageView;
    std::shared_ptr<QMApplyTeacherModel> model;
    std::function<void()> taskButtonBlock;

    void updateCellInfo(const QMApplyTeacherModel& model);
    // With a subtitle the title sits 9 pt from the top and the subtitle 9 pt above the bottom;
    // without one the title is centred.
    void applyConstraistsWithSubtitleExists(bool exists);
    void onTaskButton();
    void layoutSubviews() override;

private:
    bool subtitleExists_ = false;
};
