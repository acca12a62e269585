#pragma once
// The contest page's header: the cover with the state and countdown, the name, the times, the
// invite code (the creator's alone, long-pressed to copy), the sign-up and details buttons, the
// participants button (the creator's alone) and the strip of the two lists, "排行榜" and
// "最新作品". It signs the viewer up itself (checking an invite code before anything is sent)
// and reports hints, the way to the contest's materials and tab changes to its page.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMCMTabControlView;
class QMCommonViewController;
class QMMatchInfoModel;
class UIButton;
class UIImageView;
class UILabel;

class QMMatchInfoHeaderView : public UIView {
public:
    static constexpr CGFloat kTabAreaHeight = 55;
    static std::shared_ptr<QMMatchInfoHeaderView> create(CGRect frame);
    explicit QMMatchInfoHeaderView(CGRect frame);

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> matchName;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> endTimeLabel;
    std::shared_ptr<UILabel> markLabel;   // the dark pill behind the state text
    std::shared_ptr<UILabel> inviteCodeLabel;
    CGFloat inviteCodeHeightConstraint = 0;
    std::shared_ptr<UIButton> signUpButton;
    std::shared_ptr<UIButton> matchInfoButton;
    std::shared_ptr<UIButton> matchPersonListButton;
    std::shared_ptr<UIView> tabBgView;
    std::shared_ptr<QMCMTabControlView> tabControlView;

    std::shared_ptr<QMMatchInfoModel> detailModel;
    std::weak_ptr<QMCommonViewController> commonViewController;
    bool isMatchStart = false;
    bool isMatchEnd = false;

    std::function<void(long selectedIndex, long previousIndex)> tabControlDidChangeSelectedIndex;
    std::function<void()> touchDCVideoListButtonBlock;
    std::function<void(const std::string& text)> showMessageBlock;

    // Fills the header from a contest detail (none empties it) and keeps the detail.
    void updateHeaderInfo(const std::shared_ptr<QMMatchInfoModel>& model);
    void clickSignUp();
    // Signs up with the typed code (none without an invite code).
    void signUpforDubMatch(const std::optional<std::string>& typedCode);
    void layoutSubviews() override;

private:
    void showMessage(const std::string& text);
    void copyInviteCode();
    void openParticipants();
    void openDetails();
};
