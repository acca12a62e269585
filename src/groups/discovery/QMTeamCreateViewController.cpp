#include "src/groups/discovery/QMTeamCreateViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Regex.h"
#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMTeamSelectTypeViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAccountRoutes.h"

void QMTeamCreateViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->colorOfBackground);
    setTitle(QMLocalization::stringForKey("create_group"));
    const CGFloat width = view()->bounds().size.width;

    textField = std::make_shared<UITextField>(CGRectMake(0, 10, width, 40));
    markView(*textField, QMTeamCreateIds::nameField);
    textField->setBackgroundColor(css->colorOfLighterText);
    textField->clearButtonMode = UITextFieldViewMode::WhileEditing;
    textField->placeholder = QMLocalization::stringForKey("input_group_name");
    textField->textColor = css->colorOfLessDarkText;
    textField->setFont(css->fontOfH3);
    textField->textAlignment = NSTextAlignment::Left;
    textField->contentVerticalAlignment = UIControlContentVerticalAlignment::Center;
    textField->leftView = std::make_shared<UIView>(CGRectMake(0, 0, 10, 40));
    textField->leftViewMode = UITextFieldViewMode::Always;
    textField->delegate = self<QMTeamCreateViewController>();
    view()->addSubview(textField);

    rightButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightButton, QMTeamCreateIds::nextButton);
    rightButton->setFrame(CGRectMake(0, 0, 50, 45));
    rightButton->setTitle(QMLocalization::stringForKey("next_step"));
    rightButton->setTitleColor(css->colorOfMainTint);
    rightButton->setTitleColor(css->colorOfLessDarkText, UIControlStateDisabled);
    rightButton->titleLabel()->setFont(css->fontOfH3);
    rightButton->addTarget(self<QMTeamCreateViewController>(), &QMTeamCreateViewController::nextStep,
                           UIControlEventTouchUpInside);
    rightButton->setEnabled(false);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightButton));

    auto tap = UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMTeamCreateViewController& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.dismissKeyboard(); }));
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);

    groupProtocolBtn = UIButton::buttonWithType(UIButtonType::Custom);
    groupProtocolBtn->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Center;
    const std::string lead = "点击下一步即同意 ";
    const std::string name = "<<Tovimo小组使用协议>>";
    NSStringAttributes plain;
    plain.font = css->fontOfH4;
    plain.foregroundColor = css->color_5;
    NSAttributedString line(lead + name, plain);
    NSStringAttributes link;
    link.foregroundColor = css->color_1;
    line.addAttributes(link, NSRange{Utf16::length(lead), Utf16::length(name)});
    groupProtocolBtn->setAttributedTitle(line);
    groupProtocolBtn->setFrame(CGRectMake((width - 300) / 2, CGRectGetMaxY(textField->frame()), 300, 50));
    groupProtocolBtn->addTarget(self<QMTeamCreateViewController>(), &QMTeamCreateViewController::groupProtocolBtnTapped,
                                UIControlEventTouchUpInside);
    view()->addSubview(groupProtocolBtn);

    // The keyboard is up when the screen shows.
    textField->becomeFirstResponder();
}

void QMTeamCreateViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    textChangeObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, guarded(this, [](QMTeamCreateViewController& screen, const NSNotification& note) {
            if (!note.object || note.object == screen.textField) screen.textDidChange();
        }));
}

void QMTeamCreateViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    textChangeObservation_ = NSNotificationToken();
}

void QMTeamCreateViewController::textDidChange() {
    const std::string text = textField->text();
    if (text.empty()) {
        rightButton->setEnabled(false);
        return;
    }
    rightButton->setEnabled(true);
    if (Utf16::length(text) > kMaxNameLength) {
        // Cut on the next turn, after the field has finished its own change; a character made of
        // two units is never cut in half.
        dispatch_async(dispatch_get_main_queue(), guarded(this, [](QMTeamCreateViewController& screen) {
            const std::string now = screen.textField->text();
            if (Utf16::length(now) > kMaxNameLength) screen.textField->setText(Utf16::prefixFittingUnits(now, kMaxNameLength));
        }));
    }
}

void QMTeamCreateViewController::textFieldDidBeginEditing(UITextField& field) {
    if (field.text().empty()) rightButton->setEnabled(false);
}

bool QMTeamCreateViewController::textFieldShouldClear(UITextField&) {
    rightButton->setEnabled(false);
    return true;
}

void QMTeamCreateViewController::dismissKeyboard() { view()->endEditing(true); }

bool QMTeamCreateViewController::isPureNumAndCharacters(const std::string& text) {
    // Spaces around a number do not make it a name: they go first, then the digits at both
    // ends, then the spaces those digits enclosed.
    const std::string trimmed = Text::trimWhitespaceAndNewlines(text);
    const std::string withoutDigits = Regex::replaceAll("^\\p{Nd}+|\\p{Nd}+$", trimmed, "");
    return !Text::trimWhitespaceAndNewlines(withoutDigits).empty();
}

void QMTeamCreateViewController::nextStep() {
    dismissKeyboard();
    const std::string text = textField->text();
    if (!isPureNumAndCharacters(text)) {
        auto alert = std::make_shared<UIAlertView>(QMLocalization::stringForKey("alert"),
                                                   QMLocalization::stringForKey("group_name_illegal"), nullptr,
                                                   QMLocalization::stringForKey("commit"));
        alert->show();
        return;
    }
    // The next screen's back button shows no text.
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Plain));
    auto info = std::make_shared<QMTeamRegisterInfo>();
    info->groupName = Text::trimWhitespaceAndNewlines(text);
    auto next = std::make_shared<QMTeamSelectTypeViewController>();
    next->registerInfo = info;
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

void QMTeamCreateViewController::groupProtocolBtnTapped() {
    auto page = QMRouter::to<QMAccountRoutes>()->agreement("小组使用协议", protocolString());
    if (!page) return;
    page->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(page, false);
}

std::string QMTeamCreateViewController::protocolString() {
    auto path = NSBundle::mainBundle()->pathForResource(kProtocolResource, "txt");
    if (!path) return {};
    auto bytes = FileIO::readFile(*path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}
