#include "src/net/account/QMAgreementDeclareViewController.h"

#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UITextView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"

std::string QMAgreementDeclareViewController::installationAgreement() {
    auto path = NSBundle::mainBundle()->pathForResource(kNibName, "txt");
    if (!path) return {};
    auto bytes = FileIO::readFile(*path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void QMAgreementDeclareViewController::loadView() {
    QMCommonViewController::loadView();
    // The page's layout: one read-only text view filling the screen, holding the installation
    // agreement until a caller's text replaces it.
    textView = std::make_shared<UITextView>(view()->bounds());
    textView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    textView->editable = false;
    markView(*textView, QMAgreementIds::text);
    textView->setFont(QMStyleSheet::currentStyleSheet()->fontOfH3);
    // The text keeps the app's 15-point side margins (with the line's own padding of 5).
    textView->textContainerInset = {12, 10, 12, 10};
    textView->setText(installationAgreement());
    view()->addSubview(textView);
}

void QMAgreementDeclareViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle(titleString ? *titleString : QMLocalization::stringForKey("login_installAgreementTitle"));
    if (msg) textView->setText(*msg);
    textView->textAlignment = NSTextAlignment::Left;
}

void QMAgreementDeclareViewController::viewWillAppear(bool animated) { UIViewController::viewWillAppear(animated); }

void QMAgreementDeclareViewController::viewWillDisappear(bool animated) { UIViewController::viewWillDisappear(animated); }
