#include "src/groups/members/ModifyNameViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupWeightedText.h"
#include "src/net/QMEndpoint.h"

void ModifyNameViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    createName();
}

// The title field on a white strip and the hint under it, with the keyboard up.
void ModifyNameViewController::createName() {
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    const CGFloat width = view()->bounds().size.width;
    auto panel = std::make_shared<UIView>(CGRectMake(0, 20, width, 40));
    panel->setBackgroundColor(UIColor::whiteColor());
    tf = std::make_shared<UITextField>(CGRectMake(15, 8, width - 20, 24));
    markView(*tf, ModifyNameIds::field);
    // The name being edited in the dark text colour, not in a grey that reads as a hint.
    tf->textColor = QMStyleSheet::currentStyleSheet()->color_3;
    tf->adjustsFontSizeToFitWidth = true;
    tf->textAlignment = NSTextAlignment::Left;
    tf->setText(rank);
    tf->clearButtonMode = UITextFieldViewMode::Always;
    tf->delegate = self<ModifyNameViewController>();
    panel->addSubview(tf);
    view()->addSubview(panel);
    auto hint = std::make_shared<UILabel>(CGRectMake(20, 60, width, 30));
    hint->setTextAlignment(NSTextAlignment::Left);
    hint->setTextColor(UIColor::lightGrayColor());
    hint->setText("请编辑管理员头衔（如班长、班委）");
    view()->addSubview(hint);
    tf->becomeFirstResponder();
}

void ModifyNameViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    createNavigationItem();
    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](ModifyNameViewController& screen, const NSNotification& note) { screen.textDidChange(note); }));
}

// The "确定" button on the navigation bar, made each time the screen appears; off until the
// title is edited.
void ModifyNameViewController::createNavigationItem() {
    if (auto nav = navigationController()) {
        rightButtonItem = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*rightButtonItem, ModifyNameIds::saveButton);
        rightButtonItem->setFrame(CGRectMake(QMUtils::GetScreeWidth() - 60, 0, 50, 45));
        rightButtonItem->setTitle("确定");
        rightButtonItem->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
        rightButtonItem->setTitleColor(UIColor_Hex::colorWithHexString("89ca30"));
        rightButtonItem->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
        rightButtonItem->setEnabled(false);
        rightButtonItem->addTarget(self<ModifyNameViewController>(), &ModifyNameViewController::makesure,
                                   UIControlEventTouchUpInside);
        nav->navigationBar()->addSubview(rightButtonItem);
    }
}

void ModifyNameViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (rightButtonItem) rightButtonItem->removeFromSuperview();
    rightButtonItem.reset();
    textObserver_.reset();
}

bool ModifyNameViewController::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void ModifyNameViewController::textDidChange(const NSNotification& note) {
    if (!tf || note.object.get() != tf.get()) return;
    const std::string text = tf->text();
    if (rightButtonItem) rightButtonItem->setEnabled(!text.empty());
    if (QMGroupWeightedText::weight(text) > kMaxWeight) {
        tf->setText(QMGroupWeightedText::fittingPrefix(text, kMaxWeight));
        showHUDErrorMessage("已超出字符限制");
    }
}

void ModifyNameViewController::makesure() {
    QMGroupEndpoints::modifyRank.send(
        QMGroupEndpoints::ModifyRankParams{groupid, tf ? tf->text() : std::string(), groupUid},
        guarded(this, [](ModifyNameViewController& screen, const QMReply<QMRawData>& reply) {
            if (reply.ok()) {
                // Leaving dismisses the window's HUD, so the success HUD comes after the pop
                // has begun and shows over the administrators screen.
                if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
                StatusHUD::showSuccessWithStatus("修改成功");
                return;
            }
            screen.showHUDHintWithText(reply.msg.value_or("修改出错,请重新尝试!"));
        }),
        guarded(this, [](ModifyNameViewController& screen, const QMNetReply&) {
            screen.showHUDHintWithText("修改失败");
        }));
}
