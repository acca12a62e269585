#pragma once
// The row of a paid teacher lesson: cover, title, length ("%@分钟"), the price with its
// whole yuan in the larger font, the old price struck through when there is one, the buyer
// count ("%@人已购买") and, for a bought lesson, the bought mark; with its own bottom separator.
// QMTeacherCourseTableViewCell is the same row as a teacher's page shows it.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class NSAttributedString;
class UIFont;

class QMTeacherCourseListModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMLessonRowIds {
    static constexpr UIViewId<UIImageView> cover{"lessonRow.courseImage"};
    static constexpr UIViewId<UILabel> title{"lessonRow.coursename"};
    static constexpr UIViewId<UILabel> length{"lessonRow.leftTime"};
    static constexpr UIViewId<UILabel> boughtMark{"lessonRow.buyStatus"};
    static constexpr UIViewId<UILabel> price{"lessonRow.realPrice"};
    static constexpr UIViewId<UILabel> oldPrice{"lessonRow.originalPrice"};
    static constexpr UIViewId<UILabel> buyers{"lessonRow.soldCount"};
    static constexpr UIViewId<UIView> strikeLine{"lessonRow.grayLine"};
    static constexpr UIViewId<UIView> separator{"lessonRow.constomSeperator"};
    // "全部课程 >" on a teacher's page.
    static constexpr UIViewId<UIButton> allLessons{"lessonRow.courseList"};
};

class QMTeacherCourseListsCell : public UITableViewCell {
public:
    static std::shared_ptr<QMTeacherCourseListsCell> create(const std::string& reuseIdentifier = "QMTeacherCourseListsCell");
    explicit QMTeacherCourseListsCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> courseImage;
    std::shared_ptr<UILabel> coursename, leftTime;
    std::shared_ptr<UILabel> buyStatus;   // the bought mark
    std::shared_ptr<UILabel> realPrice, originalPrice, soldCount;
    std::shared_ptr<UIView> grayLine;     // across the old price
    std::shared_ptr<UIView> constomSeperator;   // none on a teacher's page

    void updateCellInfoWithModel(const std::shared_ptr<QMTeacherCourseListModel>& lesson);
    void setHideConstomSeperator(bool hidden);
    void layoutSubviews() override;

    // "￥" and the price, the digits of its whole yuan in `large`, the rest in `small`.
    static NSAttributedString realPriceText(const std::string& price, const std::shared_ptr<const UIFont>& large,
                                            const std::shared_ptr<const UIFont>& small);

protected:
    QMTeacherCourseListsCell(std::string reuseIdentifier, bool ownSeparator);
    // The list's rows load the cover over the avatar placeholder.
    virtual void loadCover(const std::string& url);
    // The price line (the price, the struck old price beside it) from x at y.
    void layoutPrices(CGFloat x, CGFloat y);
};
