#include "src/profile/edit/ChangeUsernameViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/profile/api/QMProfileEndpoints.h"

namespace {
bool allowedUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           (unit >= 0x4E00 && unit <= 0x9FA5) || unit == u'-' || unit == u'_';
}
}  // namespace

void ChangeUsernameViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("修改昵称");
    view()->setBackgroundColor(UIColor::colorWithRed(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
    personService = std::make_shared<QMPersonCenterService>();
    textFeild = std::make_shared<UITextField>(CGRect{0, 15, CGFloat(QMUtils::GetScreeWidth()), 38});
    markView(*textFeild, QMChangeNameIds::nameField);
    textFeild->setBackgroundColor(UIColor::whiteColor());
    textFeild->textColor = UIColor::grayColor();
    textFeild->clearButtonMode = UITextFieldViewMode::WhileEditing;
    textFeild->leftView = std::make_shared<UIView>(CGRect{0, 0, 15, 38});
    textFeild->leftViewMode = UITextFieldViewMode::Always;
    textFeild->returnKeyType = UIReturnKeyType::Done;
    textFeild->keyboardType = UIKeyboardType::Default;
    textFeild->setText(QMLoginUser::nickname().value_or(""));
    textFeild->delegate = self<ChangeUsernameViewController>();
    view()->addSubview(textFeild);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "保存", UIBarButtonItemStyle::Done, TargetAction::make(self<ChangeUsernameViewController>(), &ChangeUsernameViewController::sureBtnTapped)));
    textFeild->becomeFirstResponder();
}

void ChangeUsernameViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    textObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](ChangeUsernameViewController& screen, const NSNotification&) { screen.textDidChange(); }));
}

void ChangeUsernameViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    textObservation_.reset();
}

void ChangeUsernameViewController::textDidChange() {
    const std::string text = textFeild->text();
    const auto measured = BVUtil::stringLengthWithString(text, kMaxWeight);
    if (measured.size() < 2 || measured[0] <= kMaxWeight) return;
    // The cut keeps whole characters: a pair of surrogates is never split.
    textFeild->setText(Utf16::prefixFittingUnits(text, std::size_t(measured[1])));
    showHUDHintWithText("已超出字符限制");
}

bool ChangeUsernameViewController::textFieldShouldChangeCharactersInRange(UITextField&, NSRange, const std::string& string) {
    if (string != "\n") return true;
    upDateUserInfo();
    return false;
}

bool ChangeUsernameViewController::textFieldShouldReturn(UITextField&) {
    upDateUserInfo();
    return false;
}

void ChangeUsernameViewController::sureBtnTapped() { upDateUserInfo(); }

std::optional<std::string> ChangeUsernameViewController::checkNickname(const std::string& trimmed) {
    if (trimmed.empty()) return std::string("昵称不能为空哦!");
    if (trimmed == QMLoginUser::nickname().value_or("")) return std::string("昵称不能跟之前的相同哦!");
    if (NSString_QMNumber::isPureInt(trimmed)) return QMLocalization::stringForKey("changeUser_cannotBeAllNumbers");
    for (char16_t unit : Utf16::toUtf16(trimmed)) {
        if (!allowedUnit(unit)) return std::string("昵称不能含有特殊字符，请重新输入");
    }
    return std::nullopt;
}

void ChangeUsernameViewController::upDateUserInfo() {
    const std::string typed = textFeild->text();
    if (auto hint = checkNickname(NSString_Enhanced::stringToTrimWhiteSpace(typed).value_or(""))) {
        showHUDErrorMessage(*hint);
        return;
    }
    startProgressHUD();
    personService->editMemberInfoWithParams(
        QMProfileEndpoints::EditMemberParams{.nickname = typed},
        guarded(this, [typed](ChangeUsernameViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg : QMLocalization::stringForKey("changeUser_error"));
                return;
            }
            // A reply without the name keeps the one that was sent rather than erasing it.
            const Json& stored = jsonAt(reply.json(), "nickname");
            QMLoginUser::setNickname(stored.is_null() ? Json(typed) : stored);
            screen.showHUDHintWithText(QMLocalization::stringForKey("changeUser_nickNameSave"));
            dispatch_after(0.6, dispatch_get_main_queue(), guarded(&screen, [](ChangeUsernameViewController& s) { s.doBack(); }));
        }),
        guarded(this, [](ChangeUsernameViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}
