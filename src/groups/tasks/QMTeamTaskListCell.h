#pragma once
// The row of the group task lists, in one of two designs:
//   - the task header: the publisher's avatar, nickname, title badge and talent or verified
//     icon, the publishing time and the task's description, with a delete button that the
//     list shows to the leader and administrators only;
//   - a material: its picture with the album tag, its title, the group's progress and a
//     go-dubbing button that turns into a done mark once the viewer has answered it. In
//     completion mode (the completion screen's head row) the progress is hidden and the
//     title may wrap.
// The row only lays out and reports taps through its blocks; the screens decide what a tap
// opens. A row filled again acts on taps for what it shows at that moment.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMHotGroupModel;
class QMTeamTaskCourseModel;
class QMTeamTaskListModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMTeamTaskListCellIds {
    static constexpr UIViewId<UIImageView> talentIcon{"taskRow.talentIcon"};
    static constexpr UIViewId<UILabel> time{"taskRow.time"};
    static constexpr UIViewId<UIView> doneMark{"taskRow.doneMark"};
    static constexpr UIViewId<UIButton> deleteButton{"taskRow.deleteButton"};
    static constexpr UIViewId<UIImageView> avatar{"taskRow.avatar"};
    static constexpr UIViewId<UIImageView> cover{"taskRow.cover"};
    static constexpr UIViewId<UILabel> rank{"taskRow.rankLevel"};
    static constexpr UIViewId<UILabel> material{"taskRow.courseDiscription"};
};

class QMTeamTaskListCell : public UITableViewCell {
public:
    enum class Design { TaskHeader, Material };
    // The task lists' reuse identifiers of the two designs.
    static constexpr const char* kTaskHeaderIdentifier = "cellID";
    static constexpr const char* kMaterialIdentifier = "cellID1";

    QMTeamTaskListCell(Design design, std::string reuseIdentifier);
    // The two designs as the lists make them.
    static std::shared_ptr<QMTeamTaskListCell> taskHeaderCell(std::string reuseIdentifier = "QMTeamTaskListCellHeader");
    static std::shared_ptr<QMTeamTaskListCell> materialCell(std::string reuseIdentifier = "QMTeamTaskListCellCourse");

    Design design() const { return design_; }
    // Registers both designs on a task list under their reuse identifiers.
    static void registerDesigns(UITableView& table);
    // The row of a task list at `indexPath` within `task`'s section, filled: row 0 the task
    // header (its delete button shown when `canDelete`), the others its materials. The screen
    // sets the blocks.
    static std::shared_ptr<QMTeamTaskListCell> dequeueForTask(UITableView& table, const NSIndexPath& indexPath,
                                                              const std::shared_ptr<QMTeamTaskListModel>& task, bool canDelete,
                                                              const std::shared_ptr<QMHotGroupModel>& group);

    // --- task header ---
    std::shared_ptr<UIImageView> headImage;
    std::shared_ptr<UILabel> nickName;
    std::shared_ptr<UILabel> rankLevel;
    CGFloat rankWidth = 40;   // width of the title badge
    std::shared_ptr<UIImageView> talentIconImageView;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> publishOn;
    std::shared_ptr<UIButton> deleteButton;
    std::shared_ptr<UILabel> taskDescription;

    // --- material ---
    std::shared_ptr<UIImageView> courseImage;
    std::shared_ptr<UIImageView> albumFlag;
    std::shared_ptr<UIView> doneView;
    std::shared_ptr<UIImageView> doneImage;
    std::shared_ptr<UIImageView> completeImage;
    std::shared_ptr<UILabel> courseDiscription;
    std::shared_ptr<UILabel> dubbedMember;
    CGFloat descriptionHeight = 20;   // height of the title: 20, or 40 in completion mode
    std::shared_ptr<UIButton> toDubbing;
    std::shared_ptr<QMTeamTaskCourseModel> taskmodel;
    std::shared_ptr<QMHotGroupModel> groupModel;   // carried for the screens
    bool isCompletePage = false;
    void setIsCompletePage(bool value) { isCompletePage = value; }

    // --- blocks, each called only when set ---
    std::function<void(const std::string& userId)> toUserDetailBlock;
    std::function<void(const std::shared_ptr<QMTeamTaskCourseModel>&)> CourseDetailBlock;
    std::function<void()> toCourseCompleteBlock;
    std::function<void(const std::shared_ptr<QMTeamTaskListCell>&)> deleteTheTask;

    // Fills the task header from a task.
    void uploadPersonInfoWithModel(const std::shared_ptr<QMTeamTaskListModel>& task);
    // Fills the material design (also setting `taskmodel`).
    void uploadCourseInfoWithModel(const std::shared_ptr<QMTeamTaskCourseModel>& course);
    // The delete button: asks "确定删除此任务?" and reports the row on "确定".
    void deleteTheTaskAction();
    // The go-dubbing button: reports `taskmodel`.
    void toDubbingViewContrller();

    // The task shown in the header design.
    const std::shared_ptr<QMTeamTaskListModel>& task() const { return task_; }

    void layoutSubviews() override;

private:
    void buildTaskHeader();
    void buildMaterial();
    void reportCourseTap();
    void reportAvatarTap();
    Design design_;
    std::shared_ptr<QMTeamTaskListModel> task_;
};
