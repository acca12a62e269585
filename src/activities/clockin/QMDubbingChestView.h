#pragma once
// The pop-up that announces what a clock-in earned: one page (a prize, or a medal) shows one
// icon and title; two pages show the medal ("%@勋章") and the prize ("和%@") side by side.
// It covers the screen until its button is pressed.
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

class QMClockInSuccessModel;
class UIButton;
class UIImageView;
class UILabel;
class UIViewController;

class QMDubbingChestView : public UIView {
public:
    // The view sized to the main screen, set up by initMember.
    static std::shared_ptr<QMDubbingChestView> loadDubbingChestView();
    QMDubbingChestView();

    void initMember();
    // One item: the single icon and title; two or more: the first two; none: no change.
    void updateChestViewWithData(const std::vector<std::shared_ptr<QMClockInSuccessModel>>& data);
    // Presents the view over `controller` through a clear, over-full-screen controller.
    void showInViewController(const std::shared_ptr<UIViewController>& controller,
                              const std::vector<std::shared_ptr<QMClockInSuccessModel>>& data);
    void showInView(const std::shared_ptr<UIView>& view, const std::vector<std::shared_ptr<QMClockInSuccessModel>>& data);
    void dismissButtonAction();

    std::weak_ptr<UIImageView> medalIconImageView, awardIconImageView, singleAwardIconImageView;
    std::weak_ptr<UILabel> medalLabel, awardLabel, singleAwardLabel;
    std::weak_ptr<UIButton> dismissButton;
    std::weak_ptr<UIView> containerView;
    std::shared_ptr<UIViewController> containerVC;

private:
    void buildCard();
};
