#include "src/wallet/QMRewardView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMRewardView> QMRewardView::create(CGRect frame) {
    auto view = std::make_shared<QMRewardView>(frame);
    auto css = QMStyleSheet::currentStyleSheet();
    view->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.35));
    view->sheetView = std::make_shared<UIView>(CGRect{30, frame.size.height / 2 - 100, frame.size.width - 60, 200});
    view->sheetView->setBackgroundColor(UIColor::whiteColor());
    view->addSubview(view->sheetView);
    view->titleLabel = std::make_shared<UILabel>(CGRect{0, 20, frame.size.width - 60, 30});
    view->titleLabel->setTextAlignment(NSTextAlignment::Center);
    view->titleLabel->setFont(css->fontOfH1);
    view->titleLabel->setText("打赏作者");
    view->sheetView->addSubview(view->titleLabel);
    view->closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    view->closeButton->setFrame({frame.size.width - 60 - 44, 0, 44, 44});
    view->closeButton->setTitle("关闭", UIControlStateNormal);
    view->closeButton->setTitleColor(css->color_5, UIControlStateNormal);
    std::weak_ptr<QMRewardView> weak = view;
    view->closeButton->addAction([weak] {
        if (auto v = weak.lock()) v->dismiss();
    }, UIControlEventTouchUpInside);
    view->sheetView->addSubview(view->closeButton);
    view->setHidden(true);
    return view;
}

void QMRewardView::showRewardViewWithAuthorID(const std::string& authorId) {
    authorID = authorId;
    setHidden(false);
}

void QMRewardView::rewardSucceeded() {
    auto block = rewardSuccessBlock;
    dismiss();
    if (block) block();
}

void QMRewardView::dismiss() {
    auto keep = sharedAs<QMRewardView>();
    removeFromSuperview();
}
