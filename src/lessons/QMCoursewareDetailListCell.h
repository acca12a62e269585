#pragma once
// One learner's comment on a lesson's page: round avatar, name, time and the whole text. Filling
// a cell also measures its row: the comment's cellHeight is the text's bottom plus 15 pt, so
// the page fills a cell with every comment as it arrives and knows each row's height.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMCoursewareDetailCommentModel;
class UIButton;
class UILabel;

struct QMLessonCommentRowIds {
    static constexpr UIViewId<UILabel> time{"lessonComment.timeLabel"};
};

class QMCoursewareDetailListCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMCoursewareDetailListCell";
    // A reusable cell of the table, or a new one as wide as the table.
    static std::shared_ptr<QMCoursewareDetailListCell> cellWithTableView(UITableView& tableView);
    QMCoursewareDetailListCell();

    std::shared_ptr<UIButton> iconView;   // the author's avatar
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> descLabel;   // the comment, every line of it
    std::shared_ptr<UIView> divide;
    std::shared_ptr<QMCoursewareDetailCommentModel> item;

    // Shows the comment, lays the cell out at once and writes its row height into it.
    void setItem(const std::shared_ptr<QMCoursewareDetailCommentModel>& comment);
    void layoutSubviews() override;
};
