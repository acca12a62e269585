#pragma once
// The tipping pop-up of a work: a card over the dimmed screen that proposes a random amount and
// a way to pay (the balance, Alipay or WeChat Pay), slides to the list of methods when the
// viewer wants another one, sends the tip and shows a result box. The host sets the work's id
// and its success callback, adds the view to the key window and opens it for the author.
//
// Amounts are compared with the balance in whole cents. The tip button takes one tap per
// request: the busy HUD lets touches through, so the card stays usable meanwhile.
#include "platform/ui/UIView.h"
#include "src/wallet/QMRewardFlow.h"

#include <functional>
#include <memory>
#include <string>

class ProgressHUD;

class QMRewardView : public UIView, public QMRewardFlow {
public:
    static std::shared_ptr<QMRewardView> create(CGRect frame);
    explicit QMRewardView(CGRect frame);
    ~QMRewardView() override;

    void setCourseID(const std::string& workId) { courseID = workId; }
    void setRewardSuccessBlock(std::function<void()> block) { rewardSuccessBlock = std::move(block); }
    // Opens the pop-up for the author; the caller has added the view to the key window.
    void showRewardViewWithAuthorID(const std::string& authorId);

    // `from` plus a uniform draw from 0 to `to` - `from`: every integer of the two bounds
    // equally likely.
    static long getRandomNumber(long from, long to);
    // Tests script the draws; nothing gives the uniform draws back.
    static void setRandomSource(std::function<long(long from, long to)> source);

    void dismissView();
    void toChangeOtherReward();
    void toReward();
    void tapNameLabel(TapNameLabel& label, long index, NSRange range) override;
    // Hides the card, calls the host on success and shows the box; the pop-up closes 2 s later.
    void showSuccessOrErrorAlertViewWithIsShowSuccess(bool success);
    // The text HUD over the superview for 2 s; the pop-up closes at once.
    void showHUDErrorMessage(const std::string& message);
    // A tip went through (the success box).
    void rewardSucceeded() { showSuccessOrErrorAlertViewWithIsShowSuccess(true); }

    std::string authorID;
    bool isSelf = false;
    std::shared_ptr<ProgressHUD> hud;
    // The busy HUD over the window while a tip request runs.
    std::shared_ptr<ProgressHUD> rewardHUD;

    bool isRewarding() const { return rewarding_; }
    bool isClosing() const { return closing_; }

protected:
    bool ownWork() const override { return isSelf; }
    UIColor payInfoColor() const override;
    std::shared_ptr<QMRewardFlow> flow() override;

private:
    void walletAnswered();
    void buildCard();
    void hideRewardHUD();
    void rewardEnded();
    bool rewarding_ = false;
    bool closing_ = false;
    bool succeeded_ = false;
};
