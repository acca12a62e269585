#pragma once
// The contest form's header: the cover (a tap asks for one; a round "更换封面" button shows once
// one is set) and the contest name, at most 16 Chinese characters or 32 letters and digits. A
// longer name is cut to the whole characters that fit, with the message "限制在16个字以内"; the
// trimmed name is handed on when editing ends or the return key is pressed.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButton;
class UIImage;
class UIImageView;
class UILabel;

class QMDCTableHeaderView : public UIView, public UITextFieldDelegate {
public:
    static constexpr long kNameLimit = 32;   // weighted: a letter or digit 1, anything else 2
    static std::shared_ptr<QMDCTableHeaderView> create(CGRect frame);
    explicit QMDCTableHeaderView(CGRect frame);

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UIButton> replaceImageButon;
    std::shared_ptr<UILabel> prefixNameLabel;
    std::shared_ptr<UITextField> nameTextField;
    std::shared_ptr<UIView> bottomSeperatorView;

    std::function<void()> touchAddIconImageBlock;
    std::function<void(const std::optional<std::string>& name)> didInputDCNameBlock;
    std::function<void(const std::string& text)> showMessageBlock;

    std::shared_ptr<UIImage> iconImage;
    std::optional<std::string> dcName;

    void setIconImage(const std::shared_ptr<UIImage>& image);
    void hideKeyBoard();
    // The name's text after a change: cut to the limit when it went past it.
    void nameDidChange();
    // The leading whole characters of `text` whose weighted length is at most `limit`.
    static std::string cutName(const std::string& text, long limit);

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;
    void textFieldDidEndEditing(UITextField& field) override;
    bool textFieldShouldReturn(UITextField& field) override;
    void layoutSubviews() override;

private:
    void finishName();
    NSNotificationToken changeObserver_;
};
