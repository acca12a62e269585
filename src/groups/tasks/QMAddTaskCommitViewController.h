#pragma once
// The last step of a new group task: the materials of the basket as a grid of thumbnails (each
// previewed with a tap and removed with its delete button while another stays, an add tile
// leading back to the picker while there is room), a remark of at most 120 characters, and the
// commit button that publishes the task. A published task empties the basket, goes back to its
// group's main page, is announced there in the group chat and tells the task list.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMPlaceholderTextView;
class QMStyleSheet;
class QMTeamTaskService;
class UIButton;
class UIImageView;
class UITapGestureRecognizer;
class UILabel;
class UINavigationController;
class UIScrollView;

// A thumbnail of the publish grid: a material with its album tag and delete button, or (without
// a model) the add tile.
class QMAddTaskDetailCollectionViewCell : public UICollectionViewCell {
public:
    QMAddTaskDetailCollectionViewCell();
    static std::shared_ptr<QMAddTaskDetailCollectionViewCell> create();

    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UIButton> deleteBtn;
    std::shared_ptr<UIButton> albumBtn;
    std::shared_ptr<QMHomeCourseModel> model;
    std::shared_ptr<QMSpecialTaskTools::Basket> courseMutableArray;
    // Run when the user confirmed the removal; `lastBlock` when he tried to remove the only one.
    std::function<void(const std::shared_ptr<QMAddTaskDetailCollectionViewCell>&)> block;
    std::function<void()> lastBlock;

    void setModel(const std::shared_ptr<QMHomeCourseModel>& value);
    void deleteTapped();
    void layoutSubviews() override;
};

struct QMAddTaskCommitIds {
    static constexpr UIViewId<QMPlaceholderTextView> taskText{"taskCommit.taskText"};
    static constexpr UIViewId<UILabel> wordCount{"taskCommit.wordCount"};
    static constexpr UIViewId<UICollectionView> pictures{"taskCommit.pictures"};
    static constexpr UIViewId<UIButton> commitButton{"taskCommit.commitButton"};
};

class QMAddTaskCommitViewController : public QMCommonViewController,
                                      public UICollectionViewDataSource,
                                      public UICollectionViewDelegateFlowLayout,
                                      public UITextViewDelegate {
public:
    static constexpr std::size_t kRemarkLimit = 120;
    static constexpr const char* kDefaultTitle = "早晚各一篇，英语牛翻天！任务来咯！";
    static constexpr const char* kItemIdentifier = "QMAddTaskDetailCollectionViewCell";

    std::string groupid;
    std::shared_ptr<QMSpecialTaskTools::Basket> taskMutableArray;
    // Run with the removed row after the user took a video out (already out of the list).
    std::function<void(const std::shared_ptr<QMHomeCourseModel>&)> refreshSelectedblock;

    std::shared_ptr<QMTeamTaskService> teamTaskService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIView> contentView;
    std::shared_ptr<QMPlaceholderTextView> taskTextView;
    std::shared_ptr<UILabel> wordCountLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIButton> commitButton;
    // Ends the remark's editing with a tap beside it; on the content view only while the remark
    // is edited, so that otherwise taps reach the grid.
    std::shared_ptr<UITapGestureRecognizer> endEditingTap;

    // The next step of a picker's basket: for a contest, back to the contest's video list
    // (the first one on the stack, found by its class name); for a group task, this screen
    // pushed with the group and the basket's own list, `removed` running after the user took
    // a video out.
    static void continueFromPicker(UINavigationController& nav, bool contest, const std::string& groupID,
                                   std::function<void(const std::shared_ptr<QMHomeCourseModel>&)> removed);

    // The grid's item size and height for a screen width.
    static CGSize itemSizeForScreenWidth(CGFloat width);
    static CGFloat gridHeightForScreenWidth(CGFloat width);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void commit();
    // Previews a material: its clip from "course_detail_new" in the preview screen.
    void previewCourse(const std::shared_ptr<QMHomeCourseModel>& row);
    void removeCourseAtIndex(std::size_t index);
    // A change of the remark: the 120-character cut and the counter.
    void remarkDidChange();
    void endRemarkEditing();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidEndEditing(UITextView& textView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;

private:
    void published(long status, const std::string& taskId, const std::string& title, const std::vector<std::string>& pictures,
                   const std::vector<std::string>& albumFlags);
    NSNotificationToken textObserver_;
};
