#pragma once
// The row of a paid teacher lesson: picture, title, duration ("%@分钟") and, for a bought
// lesson, the bought mark; with its own bottom separator.
//
// Least form: what the personal page's lesson rows show; completed by the lessons feature
// that owns it.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMTeacherCourseListModel;
class UIImageView;
class UILabel;

class QMTeacherCourseListsCell : public UITableViewCell {
public:
    static std::shared_ptr<QMTeacherCourseListsCell> create(const std::string& reuseIdentifier = "QMTeacherCourseListsCell");
    explicit QMTeacherCourseListsCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> picImageView;
    std::shared_ptr<UILabel> titleLabel, timeLabel;
    std::shared_ptr<UILabel> buyStatus;   // the bought mark
    std::shared_ptr<UIView> constomSeperator;

    void updateCellInfoWithModel(const std::shared_ptr<QMTeacherCourseListModel>& lesson);
    void setHideConstomSeperator(bool hidden) { constomSeperator->setHidden(hidden); }
    void layoutSubviews() override;
};
