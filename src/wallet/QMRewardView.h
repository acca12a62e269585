#pragma once
// The tipping pop-up of a work: a dimmed cover with a sheet that offers to reward the author.
//
// Least form: the pop-up opens for an author with a close button, and rewardSucceeded() runs
// the success callback and closes it; the wallet feature that owns it completes the amounts,
// the balance and the payment in place.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UILabel;

class QMRewardView : public UIView {
public:
    static std::shared_ptr<QMRewardView> create(CGRect frame);
    explicit QMRewardView(CGRect frame) : UIView(frame) {}
    void setCourseID(const std::string& workId) { courseID = workId; }
    void setRewardSuccessBlock(std::function<void()> block) { rewardSuccessBlock = std::move(block); }
    // Opens the pop-up for the author; the caller has added the view to the key window.
    void showRewardViewWithAuthorID(const std::string& authorId);
    // A tip went through: the callback runs and the pop-up closes.
    void rewardSucceeded();
    void dismiss();

    std::string courseID;
    std::string authorID;
    std::function<void()> rewardSuccessBlock;
    std::shared_ptr<UIView> sheetView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> closeButton;
};
