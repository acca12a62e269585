#pragma once
// The block of fixed rows under a lesson's cover: optionally the teacher strip, then length,
// price, validity, the foldable introduction, the slides row with the first slides, the buyers
// row with the first buyers' avatars and the heading of the comments. Its height is the bottom
// of its last row; it knows nothing of requests and tells its host of taps and of every change
// of its height through the delegate.
//
// Row heights: teacher 60, length, price and validity 44 each, introduction 125 (folded) or
// fitted to a short text, slides 80, buyers 60, comment heading 54.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMCoursewareDetailModel;
class QMCoursewareDetailJoinMemberModel;
class QMCoursewareDetailTeacherInfoView;
class QMCoursewareDetailImageBrowseView;
class UIButton;
class UIImageView;
class UILabel;

// The parts of a row of the block.
struct QMIntroduceRowIds {
    static constexpr UIViewId<UILabel> title{"introduceRow.titleLabel"};
    static constexpr UIViewId<UILabel> detail{"introduceRow.descLabel"};
    static constexpr UIViewId<UILabel> price{"introduceRow.currentPrice"};
    static constexpr UIViewId<UILabel> originalPrice{"introduceRow.origPrice"};
    static constexpr UIViewId<UIView> strikeLine{"introduceRow.strikeLine"};
    // The introduction's unfold arrow.
    static constexpr UIViewId<UIButton> unfoldButton{"lessonIntroduce.switchButton"};
};

// The base row: a title on the left, a right-aligned text and a bottom line from 15 pt (the
// whole width on the last row).
class QMCoursewareDetailIntroduceViewCell : public UIView {
public:
    explicit QMCoursewareDetailIntroduceViewCell(const std::string& title);

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UIView> divideView;

    CGFloat titleWidth() const { return titleWidth_; }
    void setTitleWidth(CGFloat width);
    bool isLastCell() const { return isLastCell_; }
    void setIsLastCell(bool last);
    void layoutSubviews() override;

protected:
    CGFloat titleWidth_ = 60;
    bool isLastCell_ = false;
};

// The price row: the current price in the price colour, the old price struck through at the
// right margin.
class QMCoursewareDetailIntroduceViewDiscountCell : public QMCoursewareDetailIntroduceViewCell {
public:
    explicit QMCoursewareDetailIntroduceViewDiscountCell(const std::string& title);

    std::shared_ptr<UILabel> currentPrice;
    std::shared_ptr<UILabel> origPrice;
    std::shared_ptr<UIView> strikeLine;

    // The current price stands at the right margin (no old price to show).
    void setNoOrigPrice();
    // The current price stands left of the old price again.
    void setHasOrigPrice();
    bool hasOrigPrice() const { return hasOrigPrice_; }
    void layoutSubviews() override;

private:
    bool hasOrigPrice_ = true;
};

class QMCoursewareDetailIntroduceViewSpringCell;
class QMCoursewareDetailIntroduceViewSpringCellDelegate {
public:
    virtual ~QMCoursewareDetailIntroduceViewSpringCellDelegate() = default;
    virtual void springCellDidClickSwitchButton(QMCoursewareDetailIntroduceViewSpringCell& cell,
                                                const std::shared_ptr<UIButton>& button) = 0;
};

// The introduction row: the text under the title, five lines while folded, and the switch
// button along the bottom that unfolds and folds it.
class QMCoursewareDetailIntroduceViewSpringCell : public QMCoursewareDetailIntroduceViewCell {
public:
    static constexpr NSInteger kFoldedLines = 5;
    explicit QMCoursewareDetailIntroduceViewSpringCell(const std::string& title);

    std::shared_ptr<UIButton> switchButton;
    std::weak_ptr<QMCoursewareDetailIntroduceViewSpringCellDelegate> delegate;
    CGFloat foldHeight() const { return foldHeight_; }
    void setFoldHeight(CGFloat height) { foldHeight_ = height; }
    CGFloat unfoldHeight() const { return unfoldHeight_; }
    void setUnfoldHeight(CGFloat height) { unfoldHeight_ = height; }
    // Height of the switch button: 20, or 12 while it is hidden.
    CGFloat switchButtonHeight = 20;

    // The text's width: the screen less the margins and the title.
    static CGFloat maxWidth();
    // How much unfolding grows the row (never negative).
    CGFloat offset() const;

    void switchButtonClick();
    void layoutSubviews() override;

private:
    CGFloat foldHeight_ = 0, unfoldHeight_ = 0;
};

class QMCoursewareDetailIntroduceViewArrowCell;
class QMCoursewareDetailIntroduceViewArrowCellDelegate {
public:
    virtual ~QMCoursewareDetailIntroduceViewArrowCellDelegate() = default;
    virtual void arrowCellDidClicked(QMCoursewareDetailIntroduceViewArrowCell& cell) = 0;
};

// A row that opens something: a clear button over the whole row, the right arrow, and an
// optional content view between the title and the arrow.
class QMCoursewareDetailIntroduceViewArrowCell : public QMCoursewareDetailIntroduceViewCell {
public:
    explicit QMCoursewareDetailIntroduceViewArrowCell(const std::string& title);

    std::shared_ptr<UIButton> cover;
    std::shared_ptr<UIImageView> arrowView;
    std::weak_ptr<QMCoursewareDetailIntroduceViewArrowCellDelegate> delegate;

    const std::shared_ptr<UIView>& customView() const { return customView_; }
    // Replaces the content view (the former one leaves the row).
    void setCustomView(const std::shared_ptr<UIView>& view);
    void buttonClick();
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> customView_;
};

// The rows of the block.
struct QMLessonIntroduceIds {
    static constexpr UIViewId<QMCoursewareDetailTeacherInfoView> teacher{"lessonIntroduce.teacherInfoView"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceViewCell> length{"lessonIntroduce.timeView"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceViewDiscountCell> price{"lessonIntroduce.priceView"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceViewCell> validity{"lessonIntroduce.validView"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceViewSpringCell> introduction{"lessonIntroduce.introduceView"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceViewArrowCell> slides{"lessonIntroduce.courseView"};
    static constexpr UIViewId<QMCoursewareDetailIntroduceViewArrowCell> buyers{"lessonIntroduce.membersView"};
};

class QMCoursewareDetailIntroduceViewDelegate {
public:
    virtual ~QMCoursewareDetailIntroduceViewDelegate() = default;
    // The block's height changed (after every setItem, with NO, and on each fold or unfold).
    virtual void introduceViewDidClickSwitchButton(bool unfolded) { (void)unfolded; }
    virtual void introduceViewDidClickCourseware() {}
    virtual void introduceViewDidClickCoursewareImages(const std::vector<std::string>& images, NSInteger index) {
        (void)images;
        (void)index;
    }
    virtual void introduceViewDidClickTeacher() {}
    virtual void introduceViewDidClickMemberList() {}
};

class QMCoursewareDetailIntroduceView : public UIView,
                                        public QMCoursewareDetailIntroduceViewSpringCellDelegate,
                                        public QMCoursewareDetailIntroduceViewArrowCellDelegate {
public:
    static constexpr CGFloat kFoldedIntroduceHeight = 125;
    // The block with all its rows, as high as they are together (511 with the teacher strip,
    // 451 without). Always made through create: the rows report to it.
    static std::shared_ptr<QMCoursewareDetailIntroduceView> create(bool showTeacher);
    explicit QMCoursewareDetailIntroduceView(bool showTeacher);

    bool isShowTeacher() const { return isShowTeacher_; }
    std::shared_ptr<QMCoursewareDetailModel> item;
    std::weak_ptr<QMCoursewareDetailIntroduceViewDelegate> delegate;
    void setDelegate(const std::weak_ptr<QMCoursewareDetailIntroduceViewDelegate>& d) { delegate = d; }

    // Fills the rows from the lesson, fits the introduction, sets the block's height and tells
    // the delegate. Comes again after every detail load; the fold state is kept.
    void setItem(const std::shared_ptr<QMCoursewareDetailModel>& lesson);
    // The buyers row's avatars (the host gives the first five).
    void setJoinMembers(const std::vector<std::shared_ptr<QMCoursewareDetailJoinMemberModel>>& members);
    // The introduction row's height now.
    CGFloat introduceHeight() const { return introduceHeight_; }

    void springCellDidClickSwitchButton(QMCoursewareDetailIntroduceViewSpringCell& cell,
                                        const std::shared_ptr<UIButton>& button) override;
    void arrowCellDidClicked(QMCoursewareDetailIntroduceViewArrowCell& cell) override;
    void layoutSubviews() override;

private:
    // The rows, identified as "lessonIntroduce.<name>".
    std::shared_ptr<QMCoursewareDetailTeacherInfoView> teacherInfoView;
    std::shared_ptr<QMCoursewareDetailIntroduceViewCell> timeView;
    std::shared_ptr<QMCoursewareDetailIntroduceViewDiscountCell> priceView;
    std::shared_ptr<QMCoursewareDetailIntroduceViewCell> validView;
    std::shared_ptr<QMCoursewareDetailIntroduceViewSpringCell> introduceView;
    std::shared_ptr<QMCoursewareDetailIntroduceViewArrowCell> courseView;
    std::shared_ptr<QMCoursewareDetailIntroduceViewArrowCell> membersView;
    std::shared_ptr<UIView> commentTitleView;
    // The bottom of the comment heading with the rows as they stand.
    CGFloat contentHeight() const;
    void setOwnHeight(CGFloat height);
    bool isShowTeacher_ = false;
    CGFloat introduceHeight_ = kFoldedIntroduceHeight;
};
