#include "src/groups/tasks/QMTeamTaskListCell.h"

#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/NSDate+QMTaskDateString.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/api/QMTeamTaskListModel.h"

#include <algorithm>

namespace {
constexpr const char* kTaskCellEvent = "group_Mygroup_duty";
constexpr CGFloat kBadgeFloor = 30;

std::shared_ptr<UILabel> taskCellLabel(const UIFontPtr& font, const UIColor& color) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// A tap on `view` runs `action` with the row, while the row lives.
void onTap(const std::shared_ptr<UIView>& view, const std::shared_ptr<QMTeamTaskListCell>& cell,
           void (*action)(QMTeamTaskListCell&)) {
    view->userInteractionEnabled = true;
    std::weak_ptr<QMTeamTaskListCell> weak = cell;
    view->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        [weak, action](const std::shared_ptr<UIGestureRecognizer>&) {
            if (auto row = weak.lock()) action(*row);
        }));
}
}  // namespace

QMTeamTaskListCell::QMTeamTaskListCell(Design design, std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)), design_(design) {
    setClipsToBounds(true);
    selectionStyle = UITableViewCellSelectionStyle::None;
    if (design_ == Design::TaskHeader) buildTaskHeader();
    else buildMaterial();
}

std::shared_ptr<QMTeamTaskListCell> QMTeamTaskListCell::taskHeaderCell(std::string reuseIdentifier) {
    auto cell = std::make_shared<QMTeamTaskListCell>(Design::TaskHeader, std::move(reuseIdentifier));
    onTap(cell->headImage, cell, [](QMTeamTaskListCell& row) { row.reportAvatarTap(); });
    std::weak_ptr<QMTeamTaskListCell> weak = cell;
    cell->deleteButton->addAction([weak] { if (auto row = weak.lock()) row->deleteTheTaskAction(); },
                                  UIControlEventTouchUpInside);
    return cell;
}

std::shared_ptr<QMTeamTaskListCell> QMTeamTaskListCell::materialCell(std::string reuseIdentifier) {
    auto cell = std::make_shared<QMTeamTaskListCell>(Design::Material, std::move(reuseIdentifier));
    onTap(cell->courseImage, cell, [](QMTeamTaskListCell& row) { row.reportCourseTap(); });
    onTap(cell->doneView, cell, [](QMTeamTaskListCell& row) { row.reportCourseTap(); });
    auto complete = [](QMTeamTaskListCell& row) {
        if (row.toCourseCompleteBlock) row.toCourseCompleteBlock();
    };
    onTap(cell->courseDiscription, cell, complete);
    onTap(cell->dubbedMember, cell, complete);
    std::weak_ptr<QMTeamTaskListCell> weak = cell;
    cell->toDubbing->addAction([weak] { if (auto row = weak.lock()) row->toDubbingViewContrller(); },
                               UIControlEventTouchUpInside);
    return cell;
}

void QMTeamTaskListCell::registerDesigns(UITableView& table) {
    table.registerClass(kTaskHeaderIdentifier, [](const std::string& id) -> std::shared_ptr<UITableViewCell> { return taskHeaderCell(id); });
    table.registerClass(kMaterialIdentifier, [](const std::string& id) -> std::shared_ptr<UITableViewCell> { return materialCell(id); });
}

std::shared_ptr<QMTeamTaskListCell> QMTeamTaskListCell::dequeueForTask(UITableView& table, const NSIndexPath& indexPath,
                                                                      const std::shared_ptr<QMTeamTaskListModel>& task, bool canDelete,
                                                                      const std::shared_ptr<QMHotGroupModel>& group) {
    if (indexPath.row == 0) {
        auto cell = std::static_pointer_cast<QMTeamTaskListCell>(table.dequeueReusableCellWithIdentifier(kTaskHeaderIdentifier, indexPath));
        cell->deleteButton->setHidden(!canDelete);
        cell->uploadPersonInfoWithModel(task);
        return cell;
    }
    auto cell = std::static_pointer_cast<QMTeamTaskListCell>(table.dequeueReusableCellWithIdentifier(kMaterialIdentifier, indexPath));
    cell->groupModel = group;
    cell->setIsCompletePage(false);
    cell->taskmodel = task->courseArray[std::size_t(indexPath.row - 1)];
    cell->uploadCourseInfoWithModel(cell->taskmodel);
    return cell;
}

void QMTeamTaskListCell::buildTaskHeader() {
    auto css = QMStyleSheet::currentStyleSheet();
    headImage = std::make_shared<UIImageView>(CGRectMake(15, 8, 30, 30));
    markView(*headImage, QMTeamTaskListCellIds::avatar);
    headImage->layer().cornerRadius = 15;
    headImage->setClipsToBounds(true);
    headImage->setImage(UIImage::imageNamed("default_avatar"));
    nickName = taskCellLabel(css->fontOfH3, css->color_3);
    rankLevel = taskCellLabel(UIFont::systemFontOfSize(11), UIColor::whiteColor());
    markView(*rankLevel, QMTeamTaskListCellIds::rank);
    rankLevel->setTextAlignment(NSTextAlignment::Center);
    rankLevel->layer().cornerRadius = 2;
    rankLevel->setClipsToBounds(true);
    talentIconImageView = std::make_shared<UIImageView>();
    markView(*talentIconImageView, QMTeamTaskListCellIds::talentIcon);
    talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
    timeLabel = taskCellLabel(css->fontOfH4, css->color_5);
    markView(*timeLabel, QMTeamTaskListCellIds::time);
    publishOn = taskCellLabel(css->fontOfH4, css->color_5);
    publishOn->setText("发布");
    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*deleteButton, QMTeamTaskListCellIds::deleteButton);
    deleteButton->setTitle("删除");
    deleteButton->titleLabel()->setFont(css->fontOfH3);
    deleteButton->setTitleColor(css->color_5);
    taskDescription = taskCellLabel(css->fontOfH3, css->color_5);
    taskDescription->setNumberOfLines(0);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{headImage, nickName, rankLevel, talentIconImageView,
                                                                        timeLabel, publishOn, deleteButton}) {
        contentView()->addSubview(v);
    }
}

void QMTeamTaskListCell::buildMaterial() {
    auto css = QMStyleSheet::currentStyleSheet();
    courseImage = std::make_shared<UIImageView>();
    markView(*courseImage, QMTeamTaskListCellIds::cover);
    courseImage->layer().cornerRadius = 2;
    courseImage->setClipsToBounds(true);
    courseImage->contentMode = UIViewContentMode::ScaleAspectFill;
    albumFlag = std::make_shared<UIImageView>();
    albumFlag->setHidden(true);
    doneView = std::make_shared<UIView>();
    markView(*doneView, QMTeamTaskListCellIds::doneMark);
    doneView->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    doneView->layer().cornerRadius = 2;
    doneView->setClipsToBounds(true);
    doneImage = std::make_shared<UIImageView>();
    doneImage->setImage(UIImage::imageNamed("group_task_done"));
    completeImage = std::make_shared<UIImageView>();
    completeImage->setImage(UIImage::imageNamed("group_task_complete"));
    doneView->addSubview(doneImage);
    doneView->addSubview(completeImage);
    doneView->setHidden(true);
    courseDiscription = taskCellLabel(css->fontOfBoldH3, css->color_3);
    markView(*courseDiscription, QMTeamTaskListCellIds::material);
    dubbedMember = taskCellLabel(css->fontOfH4, css->color_5);
    dubbedMember->sizeToFit();
    dubbedMember->setHidden(true);
    toDubbing = UIButton::buttonWithType(UIButtonType::Custom);
    toDubbing->layer().cornerRadius = 5;
    toDubbing->setClipsToBounds(true);
    toDubbing->setBackgroundColor(css->color_1);
    toDubbing->setTitleColor(UIColor::whiteColor());
    toDubbing->setTitle("去配音");
    toDubbing->titleLabel()->setFont(css->fontOfBoldH3);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{courseImage, doneView, albumFlag, courseDiscription,
                                                                        dubbedMember, toDubbing}) {
        contentView()->addSubview(v);
    }
}

void QMTeamTaskListCell::uploadPersonInfoWithModel(const std::shared_ptr<QMTeamTaskListModel>& task) {
    task_ = task;
    if (!task) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(headImage, task->teacherAvatar, UIImage::imageNamed("default_avatar"),
                                                         nullptr);
    nickName->setText(task->teacherNickName);
    // A reused row keeps no description of an earlier task.
    taskDescription->removeFromSuperview();
    if (task->descripationHeight >= 1) {
        taskDescription->setText(task->taskDescription);
        taskDescription->setFrame(CGRectMake(15, 55, CGFloat(QMUtils::GetScreeWidth()) - 30, 0));
        taskDescription->sizeToFit();
        CGRect frame = taskDescription->frame();
        frame.size.width = CGFloat(QMUtils::GetScreeWidth()) - 30;
        taskDescription->setFrame(frame);
        contentView()->addSubview(taskDescription);
    }
    rankLevel->setText(task->rank);
    rankWidth = std::max(kBadgeFloor, BVUtil::getRectwithString(task->rank, 13, 1000).size.width);
    const bool leader = intValue(task->rankLevel) == 1;
    rankLevel->setBackgroundColor(leader ? css->color_1 : css->color_7);
    // White reads on the leader's green; on the others' light grey the title is dark.
    rankLevel->setTextColor(leader ? UIColor::whiteColor() : css->color_4);
    timeLabel->setAttributedText(NSDate_QMTaskDateString::taskPublishTimeString(task->createTime));
    if (!task->dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        talentIconImageView->setHidden(false);
    } else if (task->talentStatus == 2) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
        talentIconImageView->setHidden(false);
    } else {
        talentIconImageView->setHidden(true);
    }
    setNeedsLayout();
}

void QMTeamTaskListCell::uploadCourseInfoWithModel(const std::shared_ptr<QMTeamTaskCourseModel>& course) {
    taskmodel = course;
    if (!course) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(courseImage, course->courseIcon,
                                                         UIImage::imageNamed("mainPageDefaultImg"), nullptr);
    // The album tag: emptied first, so a course in a row that showed an album shows none.
    albumFlag->setHidden(true);
    albumFlag->setImage(nullptr);
    for (const auto& sub : albumFlag->subviews()) sub->removeFromSuperview();
    if (course->isalbum != 0) {
        albumFlag->setImage(UIImage::imageNamed("albumTag"));
        auto tag = taskCellLabel(css->fontOfBoldH3, UIColor::whiteColor());
        tag->setFrame(CGRectMake(0, 0, 35, 20));
        tag->setTextAlignment(NSTextAlignment::Center);
        tag->setText("专辑");
        tag->sizeToFit();
        tag->setCenter(CGPointMake(35 / 2.0, 20 / 2.0));
        albumFlag->addSubview(tag);
        albumFlag->setHidden(false);
    }
    courseDiscription->setText(course->courseName);
    dubbedMember->setText(course->completeness);
    dubbedMember->setHidden(false);
    if (course->isAnswered()) {
        toDubbing->setTitle("已完成");
        toDubbing->setTitleColor(css->color_5);
        toDubbing->layer().borderColor = css->color_7;
        toDubbing->layer().borderWidth = 1;
        toDubbing->setBackgroundColor(css->colorOfLighterText);
        doneView->setHidden(false);
    } else {
        toDubbing->setTitle("去配音");
        toDubbing->titleLabel()->setFont(css->fontOfBoldH3);
        toDubbing->setTitleColor(UIColor::whiteColor());
        toDubbing->setBackgroundColor(css->color_1);
        toDubbing->layer().borderWidth = 0;
        doneView->setHidden(true);
    }
    if (isCompletePage) {
        dubbedMember->setHidden(true);
        courseDiscription->setNumberOfLines(0);
        courseDiscription->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        descriptionHeight = 40;
    } else {
        courseDiscription->setNumberOfLines(1);
        courseDiscription->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        descriptionHeight = 20;
    }
    setNeedsLayout();
}

void QMTeamTaskListCell::deleteTheTaskAction() {
    UIAlertView_Blocks::showWithTitle("提示", "确定删除此任务?", std::string("取消"), {"确定"},
                                      guarded(this, [](QMTeamTaskListCell& row, UIAlertView&, NSInteger buttonIndex) {
                                          if (buttonIndex != 1 || !row.deleteTheTask) return;
                                          row.deleteTheTask(sharedFromThis(&row));
                                      }));
}

void QMTeamTaskListCell::toDubbingViewContrller() {
    if (CourseDetailBlock) CourseDetailBlock(taskmodel);
}

void QMTeamTaskListCell::reportCourseTap() {
    MobClick::event(kTaskCellEvent, {{"tap", "works"}});
    if (CourseDetailBlock) CourseDetailBlock(taskmodel);
}

void QMTeamTaskListCell::reportAvatarTap() {
    MobClick::event(kTaskCellEvent, {{"tap", "video"}});
    if (toUserDetailBlock && task_) toUserDetailBlock(task_->teacherId);
}

void QMTeamTaskListCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = bounds().size.width;
    if (design_ == Design::TaskHeader) {
        nickName->sizeToFit();
        const CGFloat nameWidth = std::min<CGFloat>(nickName->frame().size.width, W - 55 - 60 - rankWidth - 30);
        nickName->setFrame(CGRectMake(55, 6, std::max<CGFloat>(nameWidth, 0), 18));
        rankLevel->setFrame(CGRectMake(CGRectGetMaxX(nickName->frame()) + 5, 7, rankWidth, 16));
        talentIconImageView->setFrame(CGRectMake(CGRectGetMaxX(rankLevel->frame()) + 5, 7, 16, 16));
        timeLabel->sizeToFit();
        timeLabel->setFrame(CGRectMake(55, 25, timeLabel->frame().size.width, 15));
        publishOn->sizeToFit();
        publishOn->setFrame(CGRectMake(CGRectGetMaxX(timeLabel->frame()) + 5, 25, publishOn->frame().size.width, 15));
        deleteButton->setFrame(CGRectMake(W - 60, 8, 50, 30));
        return;
    }
    const CGFloat H = bounds().size.height;
    const CGRect picture = CGRectMake(15, (H - 60) / 2, 96, 60);
    courseImage->setFrame(picture);
    albumFlag->setFrame(CGRectMake(picture.origin.x, picture.origin.y, 35, 20));
    doneView->setFrame(picture);
    doneImage->setFrame(CGRectMake((picture.size.width - 24) / 2, (picture.size.height - 24) / 2, 24, 24));
    completeImage->setFrame(CGRectMake(picture.size.width - 20, 0, 20, 20));
    const CGFloat textX = CGRectGetMaxX(picture) + 10;
    const CGFloat buttonWidth = 65;
    toDubbing->setFrame(CGRectMake(W - 15 - buttonWidth, (H - 30) / 2, buttonWidth, 30));
    const CGFloat textWidth = std::max<CGFloat>(0, toDubbing->frame().origin.x - 10 - textX);
    courseDiscription->setFrame(CGRectMake(textX, picture.origin.y + 2, textWidth, descriptionHeight));
    dubbedMember->setFrame(CGRectMake(textX, CGRectGetMaxY(courseDiscription->frame()) + 8, textWidth, 16));
}
