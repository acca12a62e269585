#include "src/profile/settings/ModalViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/profile/api/QMProfileEndpoints.h"

void ModalViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle(kVideoRequestTitle);
    view()->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    const CGFloat width = view()->bounds().size.width;
    textView = QMPlaceholderTextView::create({10, 30, width - 20, 130});
    markView(*textView, QMVideoRequestIds::text);
    textView->setBackgroundColor(UIColor::whiteColor());
    textView->textColor = UIColor::grayColor();
    textView->setFont(UIFont::boldSystemFontOfSize(15));
    textView->setPlaceholder("请在这里输入视频的信息、来源、链接哦~ ");
    textView->setPlaceholderColor(UIColor::lightGrayColor());
    textView->setTintColor(css->colorOfGreenButtonNormal);
    textView->setDelegate(self<ModalViewController>());
    view()->addSubview(textView);

    cancelBtn = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    markView(*cancelBtn, QMVideoRequestIds::cancelButton);
    cancelBtn->setTitle("取消", UIControlStateNormal);
    cancelBtn->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
    cancelBtn->titleLabel()->setFont(css->fontOfH3);
    cancelBtn->addTarget(self<ModalViewController>(), &ModalViewController::backButtonTaped, UIControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(cancelBtn));

    OKBtn = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    markView(*OKBtn, QMVideoRequestIds::sendButton);
    OKBtn->setTitle("确定", UIControlStateNormal);
    OKBtn->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
    OKBtn->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    OKBtn->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
    OKBtn->titleLabel()->setFont(css->fontOfH3);
    OKBtn->addTarget(self<ModalViewController>(), &ModalViewController::OKBtnTapped, UIControlEventTouchUpInside);
    OKBtn->setEnabled(false);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(OKBtn));

    // A touch on the background ends editing.
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addAction(guarded(this, [](ModalViewController& form) { form.view()->endEditing(true); }));
    view()->addGestureRecognizer(tap);

    // Where users make videos themselves.
    const char* lines[] = {"希望自己制作视频？", "上传制作平台：", "可用您的Tovimo帐号密码登录"};
    CGFloat y = 30 + 130 + 15;
    for (const char* text : lines) {
        auto label = std::make_shared<UILabel>(CGRect{10, y, 200, 20});
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(UIColor::grayColor());
        label->setText(text);
        label->sizeToFit();
        view()->addSubview(label);
        if (std::string(text) == "上传制作平台：") {
            const CGRect frame = label->frame();
            urlBtn = std::make_shared<UIButton>(CGRect{frame.origin.x + frame.size.width + 2, y - 2, width - frame.size.width - 30, 24});
            markView(*urlBtn, QMVideoRequestIds::urlButton);
            urlBtn->setTitle(QMAppSettings::text("videoPlatformHost"), UIControlStateNormal);
            urlBtn->setTitleColor(UIColor::colorWithRed(0.51, 0.77, 0, 1), UIControlStateNormal);
            urlBtn->titleLabel()->setFont(UIFont::systemFontOfSize(13));
            urlBtn->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
            urlBtn->addTarget(self<ModalViewController>(), &ModalViewController::urlBtnTapped, UIControlEventTouchUpInside);
            view()->addSubview(urlBtn);
        }
        y += 24;
    }
}

void ModalViewController::backButtonTaped() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ModalViewController::urlBtnTapped() {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "英语Tovimo";
    web->urlString = QMAppSettings::text("videoPlatformURL");
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Done));
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void ModalViewController::textViewDidChange(UITextView& view) {
    OKBtn->setEnabled(!view.text().empty());
    if (long(Utf16::length(view.text())) > kMaxLength) {
        showHUDHintWithText("已超过最大支持字数");
        view.setText(Utf16::prefixFittingUnits(view.text(), std::size_t(kMaxLength)));
    }
}

bool ModalViewController::textViewShouldChangeTextInRange(UITextView& view, NSRange, const std::string& text) {
    if (text != "\n") return true;
    view.resignFirstResponder();
    return false;
}

void ModalViewController::OKBtnTapped() {
    if (textView->text().empty()) {
        showHUDErrorMessage("请输入内容");
        return;
    }
    upLoad();
}

void ModalViewController::upLoad() {
    startLoadingView();
    QMProfileEndpoints::feedback.send(
        QMProfileEndpoints::FeedbackParams{textView->text()},
        guarded(this, [](ModalViewController& form, const QMReply<QMRawData>& reply) {
            form.stopLoadingView();
            if (!reply.ok()) {
                // Not taken: the text stays for another try.
                const std::string msg = reply.msg.value_or("");
                if (msg.empty()) form.showHUDError();
                else form.showHUDHintWithText(msg);
                return;
            }
            if (form.showSuccess) form.showSuccess();
            form.view()->endEditing(true);
            if (auto nav = form.navigationController()) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](ModalViewController& form, const QMNetReply&) {
            form.stopLoadingView();
            form.showHUDError();
        }));
}
