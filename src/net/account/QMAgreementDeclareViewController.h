#pragma once
// A page that shows an agreement: by default the installation agreement (the bundle's
// "QMAgreementDeclareViewController.txt") under the "login_installAgreementTitle" title, or the
// title and text its caller sets before the view loads (the group rules, for one). The user
// leaves through the back button; the page offers no action of its own.
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>

class UITextView;

struct QMAgreementIds {
    static constexpr UIViewId<UITextView> text{"agreement.textView"};
};

class QMAgreementDeclareViewController : public QMCommonViewController {
public:
    // The resource of the page's own text.
    static constexpr const char* kNibName = "QMAgreementDeclareViewController";

    std::optional<std::string> titleString;
    std::optional<std::string> msg;

    void loadView() override;
    void viewDidLoad() override;
    // Empty appearance hooks: the page starts no page-view analytics and leaves the status bar.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<UITextView> textView;

    // The installation agreement of the bundle ("" when the resource is missing).
    static std::string installationAgreement();
};
