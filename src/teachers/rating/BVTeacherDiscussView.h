#pragma once
// The reviews of one teacher, as rows of the host's table: pages of ten from "brivo_comments",
// kept in server order, the host told about every page, one BVTeacherCommitTableViewCell per
// review (avatar, name, date, five stars, text; its height follows the text), or a single
// empty-state row while none is held. The host owns the table, the load-more control and the
// decision whether more pages exist (a page of fewer than ten is the last).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <vector>

class QMTeacherCommentsDataModel;
class QMTeacherCommentsModel;
class UIImageView;
class UILabel;

struct BVTeacherCommitCellIds {
    static constexpr UIViewId<UILabel> time{"teacherCommitCell.beforeTime"};
    static constexpr UIViewId<UILabel> content{"teacherCommitCell.contentLabel"};
};

struct BVTeacherDiscussIds {
    // The row shown while there is no review.
    static constexpr UIViewId<UIImageView> emptyImage{"teacherDiscuss.emptyMessageImageView"};
    static constexpr UIViewId<UILabel> emptyText{"teacherDiscuss.emptyMessageLabel"};
};

class BVTeacherDiscussViewDelegate {
public:
    virtual ~BVTeacherDiscussViewDelegate() = default;
    // The page just received, or nothing when the reply had no reviews list.
    virtual void didReceiveCommentMsg(const std::optional<std::vector<std::shared_ptr<QMTeacherCommentsDataModel>>>& page) = 0;
};

class BVTeacherCommitTableViewCell : public UITableViewCell {
public:
    BVTeacherCommitTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<UIImageView> headerImageView;
    std::shared_ptr<UILabel> peopleNameLabel, beforeTime, contentLabel, contactLabel;
    // Builds the cell afresh for the review and sets its height.
    void setCellForModel(const std::shared_ptr<QMTeacherCommentsDataModel>& model);
    // The row height setCellForModel gives the review.
    static CGFloat heightForModel(const QMTeacherCommentsDataModel& model);
    // Five 12 x 12 stars 14 pt apart, the first `level` of them lit.
    std::shared_ptr<UIView> createLevelView(CGRect frame, long level);

private:
    void setUpSubview() {}
};

class BVTeacherDiscussView : public UIView {
public:
    static constexpr long kPageRows = 10;
    static constexpr CGFloat kEmptyRowHeight = 200;
    explicit BVTeacherDiscussView(CGRect frame);

    long long teacherId = 0;
    long long start = 0;
    CGFloat tableViewHeight = 0;   // given by the host; not used for layout
    std::vector<std::shared_ptr<QMTeacherCommentsDataModel>> infoDicussArray;
    std::shared_ptr<QMTeacherCommentsModel> teacherCommentsModel;
    std::weak_ptr<BVTeacherDiscussViewDelegate> delegate;
    std::shared_ptr<UIImageView> emptyMessageImageView;
    std::shared_ptr<UILabel> emptyMessageLabel;

    void setTeacherId(long long identifier) { teacherId = identifier; }
    void setDelegate(const std::shared_ptr<BVTeacherDiscussViewDelegate>& d) { delegate = d; }
    // Forgets the reviews held; sends nothing.
    void refreshGetData();
    // Asks for the next page.
    void getTeacherComments();

    NSInteger discussTableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) const;
    std::shared_ptr<UITableViewCell> discussTableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    CGFloat discussTableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);

private:
    void createEmptyView(const std::shared_ptr<UIView>& contentView);
    void receive(const std::shared_ptr<QMTeacherCommentsModel>& reply);
};
