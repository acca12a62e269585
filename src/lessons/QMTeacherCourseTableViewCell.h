#pragma once
// A teacher's featured lesson on the teacher's page: the lesson list's row (cover without a
// placeholder, title, length, buyer count, the price with the struck old price, the bought
// mark), without its own separator, and a button to all of the teacher's lessons.
#include "src/lessons/QMTeacherCourseListsCell.h"

#include <functional>
#include <memory>
#include <string>

class QMStyleSheet;
class UIButton;

class QMTeacherCourseTableViewCell : public QMTeacherCourseListsCell {
public:
    explicit QMTeacherCourseTableViewCell(std::string reuseIdentifier = "QMTeacherCourseTableViewCell");

    std::shared_ptr<QMStyleSheet> css;   // the style sheet the cell was made with
    std::shared_ptr<UIButton> courseList;
    // Run by the all-lessons button when set.
    std::function<void()> toTeacherCourseListController;

    void courseButtonClicked();
    void layoutSubviews() override;

protected:
    void loadCover(const std::string& url) override;
};
