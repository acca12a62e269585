#pragma once
// A teacher's featured lesson on the teacher's page: cover, bought mark, title, length
// ("%@分钟"), price after "￥", and a button to all of the teacher's lessons.
//
// Least form: what a foreign teacher's page shows; completed by the lessons feature that owns it.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class QMTeacherCourseListModel;
class UIButton;
class UIImageView;
class UILabel;

class QMTeacherCourseTableViewCell : public UITableViewCell {
public:
    explicit QMTeacherCourseTableViewCell(std::string reuseIdentifier = "QMTeacherCourseTableViewCell");

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> titleLabel, timeLabel, priceLabel, buyStatus;
    std::shared_ptr<UIButton> allCourseButton;
    // Run by the all-lessons button when set.
    std::function<void()> toTeacherCourseListController;

    void updateCellInfoWithModel(const std::shared_ptr<QMTeacherCourseListModel>& lesson);
    void courseButtonClicked();
    void layoutSubviews() override;
};
