#pragma once
// The top of a strategy page: the strategy's cover with the title "《album》名师讲解" and the
// learn count, the teacher (avatar, nickname, ID; hidden when the strategy names none) and the
// two tabs "讲解介绍" and "讲解内容". It only shows and forwards: a tab the user chooses and a
// tap on the teacher go to the page's blocks.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class QMAlbumStrategyDetailModel;
class QMCMTabControlView;
class QMIconImageView;
class UIImageView;
class UILabel;

class QMDubbingStrategyHeaderView : public UIView {
public:
    static constexpr CGFloat kTabHeight = 45;
    static constexpr CGFloat kTeacherHeight = 70;
    // Height of the header: the cover (0.53125 of the width) and the tabs, plus the teacher
    // block and the gap under it when there is a teacher.
    static CGFloat heightFor(CGFloat width, bool withTeacher);

    static std::shared_ptr<QMDubbingStrategyHeaderView> create();

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UIView> coverShadeView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> learnCountLabel;
    std::shared_ptr<UIView> tabBgView;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<UIView> teacherInfoView;
    std::shared_ptr<QMIconImageView> teacherIconImageView;
    std::shared_ptr<UILabel> teacherNameLabel;
    std::shared_ptr<UILabel> teacherIDLabel;
    std::shared_ptr<UILabel> teacherMarkLabel;
    CGFloat teacherInfoHeightConstraint = 0;   // 70 shown, 0 hidden

    std::function<void(NSInteger selectedIndex, NSInteger prevSelectedIndex)> tabControlDidChangeSelectedIndex;
    std::function<void(const std::string& teacherUserID)> touchTeacherInfoBlock;
    std::shared_ptr<QMAlbumStrategyDetailModel> model;

    // Selects a tab as code does: animated, without reporting it through the block.
    void setTabControlViewSelectedIndex(NSInteger index);
    void updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& detail);
    // The learn count as shown: up to 10000 as it is, then in 万 and 亿 with two decimals.
    static std::string displayStringForNumber(long long n);

    void layoutSubviews() override;

private:
    void build();
};
