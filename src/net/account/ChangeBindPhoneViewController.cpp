#include "src/net/account/ChangeBindPhoneViewController.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMSpeechCodeRequests.h"
#include "src/net/account/api/QMAccountService.h"
#include "src/net/api/QMNetEndpoints.h"

ChangeBindPhoneViewController::~ChangeBindPhoneViewController() {
    if (sVerView) sVerView->clear();
}

std::string ChangeBindPhoneViewController::maskedNumber(const std::string& number) {
    return Utf16::substringToIndex(number, std::min<std::size_t>(3, Utf16::length(number))) + "****" +
           (Utf16::length(number) > 8 ? Utf16::substringFromIndex(number, 8) : std::string());
}

bool ChangeBindPhoneViewController::NSStringIsValidPhone(const std::string& number) { return BVUtil::isValidateMobilePhoneNumber(number); }

void ChangeBindPhoneViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("更换手机号");
    view()->setBackgroundColor(UIColor::colorWithRed(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    isUpdateSecond = false;
    auto me = self<ChangeBindPhoneViewController>();
    const CGFloat W = view()->bounds().size.width;
    auto tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMChangePhoneIds::form);
    tableView->setBackgroundColor(view()->backgroundColor());
    tableView->setDataSourceAndDelegate(me);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addAction(guarded(this, [](ChangeBindPhoneViewController& screen) { screen.resignAllFirstResponder(); }));
    tableView->addGestureRecognizer(tap);
    table = tableView;

    // Header: the masked number now bound, between two thin lines.
    auto header = std::make_shared<UIView>(CGRect{0, 0, W, 57});
    auto bound = std::make_shared<UILabel>(CGRect{15, 20, W - 30, 17});
    bound->setFont(UIFont::systemFontOfSize(14));
    bound->setTextColor(UIColor_Hex::colorWithHex(0x333333));
    bound->setText("已绑定手机号: " + QMLoginUser::mobile().value_or(""));
    header->addSubview(bound);
    for (CGFloat y : {0.0, 56.5}) {
        auto line = std::make_shared<UIView>(CGRect{0, y, W, 0.5});
        line->setBackgroundColor(UIColor_Hex::colorWithHex(0xcbcbcb));
        header->addSubview(line);
    }
    tableView->setTableHeaderView(header);

    // Rows: the three fields.
    const char* placeholders[] = {"请输入已绑定手机", "新手机号", "验证码"};
    for (int i = 0; i < 3; ++i) {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "field");
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->setBackgroundColor(UIColor::whiteColor());
        auto field = std::make_shared<UITextField>(CGRect{15, 0, (i == 2 ? W - 120 - 15 : W - 15), 44.5});
        field->tag = i + 1;
        field->placeholder = placeholders[i];
        field->setFont(UIFont::systemFontOfSize(14));
        // Typed text in the dark text colour: in the hint's grey a filled row could not be told
        // from an empty one.
        field->textColor = QMStyleSheet::currentStyleSheet()->color_3;
        field->keyboardType = i < 2 ? UIKeyboardType::NumberPad : UIKeyboardType::Default;
        if (i == 2) field->returnKeyType = UIReturnKeyType::Done;
        field->delegate = me;
        field->addTarget(me, &ChangeBindPhoneViewController::textFieldChanged, UIControlEventEditingChanged);
        cell->contentView()->addSubview(field);
        const UIViewId<UITextField> fieldIds[] = {QMChangePhoneIds::oldPhoneField, QMChangePhoneIds::newPhoneField, QMChangePhoneIds::codeField};
        markView(*field, fieldIds[i]);
        if (i == 0) oldPhoneNumTextfield = field;
        if (i == 1) newphoneNumTextfield = field;
        if (i == 2) {
            verficationTextfield = field;
            checkingButton = std::make_shared<CountdownButton>(CGRect{W - 120, 1, 110, 42});
            markView(*checkingButton, QMChangePhoneIds::codeButton);
            checkingButton->delegate = me;
            checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x888888));
            checkingButton->userInteractionEnabled = false;
            checkingButton->addTarget(me, &ChangeBindPhoneViewController::checkingButtonTapped, UIControlEventTouchUpInside);
            cell->contentView()->addSubview(checkingButton);
        }
        rows_.push_back(cell);
    }

    // Footer: the voice-code link and "完成".
    auto footer = std::make_shared<UIView>(CGRect{0, 0, W, 100});
    auto footerLine = std::make_shared<UIView>(CGRect{0, 0, W, 0.5});
    footerLine->setBackgroundColor(UIColor_Hex::colorWithHex(0xcbcbcb));
    footer->addSubview(footerLine);
    sVerView = std::make_shared<QMSpeechVerificationView>();
    sVerView->sendCode = QMSpeechCodeRequests::sendPhoneCode;
    sVerView->codeType = 0;
    sVerView->delegate = std::static_pointer_cast<QMSpeechVerificationViewDelegate>(me);
    sVerView->setFrame({W - 15 - 220, 10, 220, 35});
    footer->addSubview(sVerView);
    auto done = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*done, QMChangePhoneIds::doneButton);
    done->setFrame({15, 55, W - 30, 44});
    done->setTitle("完成");
    done->setTitleColor(UIColor::whiteColor());
    done->setBackgroundColor(UIColor_Hex::colorWithHex(0xcbcbcb));
    done->layer().cornerRadius = 8;
    done->userInteractionEnabled = false;
    done->setEnabled(false);   // drawn and reported as the grey button it is until the fields are filled
    done->addTarget(me, &ChangeBindPhoneViewController::changeBindPhone, UIControlEventTouchUpInside);
    footer->addSubview(done);
    doneBtn = done;
    tableView->setTableFooterView(footer);
    view()->addSubview(tableView);
}

NSInteger ChangeBindPhoneViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(rows_.size()); }

std::shared_ptr<UITableViewCell> ChangeBindPhoneViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return rows_[std::size_t(indexPath.row)];
}

std::optional<CGFloat> ChangeBindPhoneViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44.5; }

void ChangeBindPhoneViewController::setCodeButtonReady(bool ready) {
    checkingButton->userInteractionEnabled = ready;
    checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(ready ? 0x2bc329 : 0x888888));
    sVerView->setAvailable(ready);
}

void ChangeBindPhoneViewController::textFieldChanged(const std::shared_ptr<UITextField>& field) {
    auto oldField = oldPhoneNumTextfield.lock();
    auto newField = newphoneNumTextfield.lock();
    auto codeField = verficationTextfield.lock();
    if (!oldField || !newField || !codeField) return;
    if (field == newField) setCodeButtonReady(!newField->text().empty() && !isUpdateSecond);
    const bool complete = !oldField->text().empty() && !newField->text().empty() && !codeField->text().empty();
    if (auto done = doneBtn.lock()) {
        done->setBackgroundColor(UIColor_Hex::colorWithHex(complete ? 0x2bc329 : 0xcbcbcb));
        done->userInteractionEnabled = complete;
        done->setEnabled(complete);
    }
}

bool ChangeBindPhoneViewController::textFieldShouldReturn(UITextField& textField) {
    if (textField.tag == 1) {
        if (auto next = newphoneNumTextfield.lock()) next->becomeFirstResponder();
    } else if (textField.tag == 2) {
        if (auto next = verficationTextfield.lock()) next->becomeFirstResponder();
    } else {
        textField.resignFirstResponder();
    }
    return true;
}

void ChangeBindPhoneViewController::upOrDownTable(bool up) {
    auto tableView = table.lock();
    if (!tableView) return;
    const CGFloat shift = up ? -50 : 50;
    UIView::animateWithDuration(0.5, [tableView, shift] {
        const CGPoint centre = tableView->center();
        tableView->setCenter({centre.x, centre.y + shift});
    });
}

void ChangeBindPhoneViewController::textFieldDidBeginEditing(UITextField& textField) {
    if (textField.tag == 3 && UIScreen::mainScreen()->bounds().size.height < 568) upOrDownTable(true);
}

void ChangeBindPhoneViewController::textFieldDidEndEditing(UITextField& textField) {
    if (textField.tag == 3 && UIScreen::mainScreen()->bounds().size.height < 568) upOrDownTable(false);
}

void ChangeBindPhoneViewController::resignAllFirstResponder() {
    for (const auto& weak : {oldPhoneNumTextfield, newphoneNumTextfield, verficationTextfield})
        if (auto field = weak.lock()) field->resignFirstResponder();
}

void ChangeBindPhoneViewController::checkingButtonTapped() {
    resignAllFirstResponder();
    auto newField = newphoneNumTextfield.lock();
    const std::string number = newField ? newField->text() : std::string();
    if (Utf16::length(number) <= 10) {
        showHUDHintWithText(QMLocalization::stringForKey("login_cellphoneErrorTip"));
        checkingButton->resetTheState();
        return;
    }
    if (!BVUtil::isValidateMobilePhoneNumber(number)) {
        checkingButton->resetTheState();
        showHUDHintWithText("请填写正确的手机号码");
        return;
    }
    StatusHUD::showSuccessWithStatus("请稍候...");
    isUpdateSecond = true;
    checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x888888));
    QMNetEndpoints::mobileCode.whole().send(
        QMNetEndpoints::MobileCodeParams{number, 1, 4},
        guarded(this, [](ChangeBindPhoneViewController& screen, const QMReply<QMRawData>& reply) {
            const long status = reply.status;
            if (status != 0 && status != 403) {
                StatusHUD::showSuccessWithStatus(QMLocalization::stringForKey("HUDMessageSend"));
                screen.checkingButton->touchesBegan();
                screen.sVerView->setAvailable(false);
                return;
            }
            // Refused, or the session ended (403): no countdown.
            if (status == 403) StatusHUD::dismiss();
            else StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
            screen.isUpdateSecond = false;
            screen.checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x2bc329));
            screen.checkingButton->resetTheState();
            screen.sVerView->setAvailable(true);
        }),
        guarded(this, [](ChangeBindPhoneViewController& screen, const QMNetReply&) {
            screen.isUpdateSecond = false;
            screen.checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x2bc329));
            screen.showHUDError();
            screen.checkingButton->resetTheState();
        }));
}

std::optional<bool> ChangeBindPhoneViewController::cdBtnUpdateTime(int seconds) {
    if (seconds <= 0) sVerView->setAvailable(true);
    return true;
}

std::optional<bool> ChangeBindPhoneViewController::updateDone() {
    isUpdateSecond = false;
    checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x2bc329));
    return true;
}

std::optional<Json> ChangeBindPhoneViewController::sVerParamas() {
    auto newField = newphoneNumTextfield.lock();
    return Json{{"mobile", newField ? newField->text() : std::string()}, {"isreset", 1}, {"type", 4}};
}

void ChangeBindPhoneViewController::sVerStartProgress() { startProgressHUD(); }

void ChangeBindPhoneViewController::sVerStopProgress(const std::optional<std::string>& message) {
    stopProgressHUD();
    if (message) {
        showHUDHintWithText(*message);
        return;
    }
    checkingButton->userInteractionEnabled = false;
    checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0xcbcbcb));
}

void ChangeBindPhoneViewController::sVerRemainTime(long seconds) {
    if (seconds > 0) return;
    // The call's countdown is over: the button takes touches again (the request that started
    // it turned them off) and is back at rest.
    checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x2bc329));
    checkingButton->resetTheState();
    checkingButton->userInteractionEnabled = true;
}

void ChangeBindPhoneViewController::changeBindPhone() {
    auto oldField = oldPhoneNumTextfield.lock();
    auto newField = newphoneNumTextfield.lock();
    auto codeField = verficationTextfield.lock();
    if (!oldField || !newField || !codeField) return;
    const std::string oldNumber = oldField->text(), newNumber = newField->text(), code = codeField->text();
    if (Utf16::length(oldNumber) <= 10) return StatusHUD::showErrorWithStatus("请填写你的原手机号码");
    if (!NSStringIsValidPhone(oldNumber)) return StatusHUD::showErrorWithStatus("请填写正确的原手机号码");
    if (Utf16::length(newNumber) <= 10) return StatusHUD::showErrorWithStatus("请填写你的新手机号码");
    if (!NSStringIsValidPhone(newNumber)) return StatusHUD::showErrorWithStatus("请填写正确的新手机号码");
    if (Utf16::length(code) <= 2) return StatusHUD::showErrorWithStatus("请输入验证码");
    if (auto done = doneBtn.lock()) done->userInteractionEnabled = false;
    QMNetEndpoints::changeMobile.send(
        QMNetEndpoints::ChangeMobileParams{code, oldNumber, newNumber},
        guarded(this, [newNumber](ChangeBindPhoneViewController& screen, const QMReply<QMRawData>& reply) {
            const long status = reply.status;
            if (status != 0 && status != 403) {
                QMLoginUser::setPhone(newNumber);
                QMLoginUser::setMobile(maskedNumber(newNumber));
                screen.showHUDHintWithText("绑定成功");
                RunLoop::main().postAfter(0.5, guarded(&screen, [](ChangeBindPhoneViewController& s) {
                    if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
                }));
                return;
            }
            // Refused, or the session ended (403, the shell logs the user out): nothing stored.
            if (status != 403) StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
            if (auto done = screen.doneBtn.lock()) done->userInteractionEnabled = true;
        }),
        guarded(this, [](ChangeBindPhoneViewController& screen, const QMNetReply&) {
            screen.isUpdateSecond = false;
            screen.checkingButton->timelabel()->setTextColor(UIColor_Hex::colorWithHex(0x2bc329));
            screen.showHUDError();
            screen.checkingButton->resetTheState();
            if (auto done = screen.doneBtn.lock()) done->userInteractionEnabled = true;
        }));
}
