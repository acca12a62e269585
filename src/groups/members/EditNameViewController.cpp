#include "src/groups/members/EditNameViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupWeightedText.h"
#include "src/net/QMEndpoint.h"

void EditNameViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    createName();
}

// The name field on a white strip, with the keyboard up.
void EditNameViewController::createName() {
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    const CGFloat width = view()->bounds().size.width;
    auto strip = std::make_shared<UIView>(CGRectMake(0, 20, width, 40));
    strip->setBackgroundColor(UIColor::whiteColor());
    tf = std::make_shared<UITextField>(CGRectMake(15, 8, width - 20, 24));
    markView(*tf, EditNameIds::field);
    // The name being edited in the dark text colour, not in a grey that reads as a hint.
    tf->textColor = QMStyleSheet::currentStyleSheet()->color_3;
    tf->textAlignment = NSTextAlignment::Left;
    tf->adjustsFontSizeToFitWidth = true;
    tf->clearButtonMode = UITextFieldViewMode::Always;
    tf->setText(name);
    tf->delegate = self<EditNameViewController>();
    strip->addSubview(tf);
    view()->addSubview(strip);
    tf->becomeFirstResponder();
}

void EditNameViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    createNavigationItem();
    // An empty name cannot be confirmed, from the first moment on.
    updateButton();
    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](EditNameViewController& screen, const NSNotification& note) { screen.textDidChange(note); }));
}

// The "确定" button on the navigation bar, made each time the screen appears.
void EditNameViewController::createNavigationItem() {
    auto nav = navigationController();
    if (nav && !rightButtonItem) {
        rightButtonItem = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*rightButtonItem, EditNameIds::saveButton);
        rightButtonItem->setFrame(CGRectMake(QMUtils::GetScreeWidth() - 60, 0, 50, 45));
        rightButtonItem->setTitle("确定");
        rightButtonItem->setTitleColor(UIColor_Hex::colorWithHexString("89ca30"));
        rightButtonItem->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
        rightButtonItem->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
        rightButtonItem->addTarget(self<EditNameViewController>(), &EditNameViewController::makesure,
                                   UIControlEventTouchUpInside);
        nav->navigationBar()->addSubview(rightButtonItem);
    }
}

void EditNameViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (rightButtonItem) rightButtonItem->removeFromSuperview();
    rightButtonItem.reset();
    textObserver_.reset();
}

void EditNameViewController::updateButton() {
    if (rightButtonItem) rightButtonItem->setEnabled(tf && !tf->text().empty());
}

void EditNameViewController::textDidChange(const NSNotification& note) {
    if (!tf || note.object.get() != tf.get()) return;
    updateButton();
    const std::string text = tf->text();
    if (QMGroupWeightedText::weight(text) > kMaxWeight) {
        tf->setText(QMGroupWeightedText::fittingPrefix(text, kMaxWeight));
        showHUDHintWithText("已超出字符限制");
    }
}

void EditNameViewController::makesure() {
    view()->endEditing(true);
    postname(tf ? tf->text() : std::string());
}

void EditNameViewController::postname(const std::string& text) {
    QMGroupEndpoints::editNickname.send(
        QMGroupEndpoints::EditNicknameParams{groupId, text},
        guarded(this, [text](EditNameViewController& screen, const QMReply<QMRawData>& reply) {
            if (reply.ok()) {
                screen.mydict = std::make_shared<const Json>(jsonAt(reply.json(), "data"));
                if (screen.editnameDelegate) screen.editnameDelegate->editNameSuccess(text);
                if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
                return;
            }
            screen.showHUDHintWithText(reply.msg.value_or("修改出错,请重新尝试!"));
        }),
        guarded(this, [](EditNameViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}
