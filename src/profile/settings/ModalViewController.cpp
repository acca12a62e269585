#include "src/profile/settings/ModalViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

void ModalViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    if (title().empty()) setTitle(kVideoRequestTitle);
    view()->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    textView = QMPlaceholderTextView::create({10, 30, view()->bounds().size.width - 20, 130});
    textView->setBackgroundColor(UIColor::whiteColor());
    textView->textColor = UIColor::grayColor();
    textView->setFont(UIFont::boldSystemFontOfSize(15));
    textView->setPlaceholder("请在这里输入视频的信息、来源、链接哦~ ");
    textView->setTintColor(css->colorOfGreenButtonNormal);
    view()->addSubview(textView);

    OKBtn = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    OKBtn->setTitle(std::string("确定"));
    OKBtn->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
    OKBtn->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    OKBtn->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
    OKBtn->titleLabel()->setFont(css->fontOfH3);
    OKBtn->addAction(guarded(this, [](auto& form) { form.OKBtnTapped(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(OKBtn));
}

void ModalViewController::OKBtnTapped() {
    if (textView->text().empty()) {
        showHUDHintWithText("请输入内容");
        return;
    }
    upLoad();
}

void ModalViewController::upLoad() {
    if (title() != kVideoRequestTitle) return;
    startLoadingView();
    QMNetWorkManager::sharedInstance()->POST(
        QMAPIGenerate::sharedInstance()->API("public_feedback").value_or(""), Json{{"content", textView->text()}}, nullptr,
        guarded(this, [](auto& form, const QMResponseData&) {
            form.stopLoadingView();
            if (form.showSuccess) form.showSuccess();
            form.view()->endEditing(true);
            if (auto nav = form.navigationController()) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](auto& form, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            form.stopLoadingView();
            form.showHUDError();
        }));
}
