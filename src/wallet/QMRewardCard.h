#pragma once
// The card both tipping forms show: a white 270 x 255 card with two pages side by side that only
// its buttons move, the amount page (title "打赏", close button, amount, the second button, the
// pay-info line whose last two characters open the method list, "立即打赏") and the payment
// page (title "付款方式", back arrow, the method list). The owner wires the actions and decides
// amounts and methods; the card also knows the payment methods and how their rows look.
#include "platform/ui/UIKitTypes.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMPaymentCell;
class TapNameLabel;
class UIButton;
class UILabel;
class UIScrollView;
class UITableView;

struct QMRewardCardIds {
    static constexpr UIViewId<UIView> card{"rewardCard.rewardRootView"};
    // The amount page and the payment page side by side.
    static constexpr UIViewId<UIScrollView> pages{"rewardCard.rewardScrollView"};
    static constexpr UIViewId<UIButton> closeButton{"rewardCard.closeButton"};
    static constexpr UIViewId<UILabel> money{"rewardCard.moneyLabel"};
    static constexpr UIViewId<TapNameLabel> payInfo{"rewardCard.changeInfoLabel"};
    static constexpr UIViewId<UIButton> rewardButton{"rewardCard.toRewardButton"};
    static constexpr UIViewId<UIButton> backButton{"rewardCard.backButton"};
    static constexpr UIViewId<UITableView> methods{"rewardCard.paymentTableView"};
    // The box that tells how the tip went.
    static constexpr UIViewId<UIView> result{"rewardCard.result"};
};

// A way to pay a tip: the "type" the server is sent, the list row's title and picture, and the
// pay-info line of the amount page.
struct QMRewardPayment {
    const char* type;
    const char* title;
    const char* image;
    const char* payInfo;
};

class QMRewardCard {
public:
    static constexpr CGFloat kWidth = 270;
    static constexpr CGFloat kHeight = 255;

    // The methods for a viewer: balance, Alipay, WeChat Pay; for the author's own work Alipay
    // and WeChat Pay only.
    static const std::vector<QMRewardPayment>& paymentsFor(bool ownWork);
    // The method of a "type", or nothing.
    static const QMRewardPayment* paymentOfType(const std::string& type);

    // A card whose second button has the title and the picture (none when empty).
    QMRewardCard(const std::string& secondTitle, const std::string& secondImage);

    // The pay-info line of a method: all but the last two characters in `color`, "更换" in
    // color_1 and the only tappable range.
    void writePayInfo(const std::string& type, const UIColor& color);
    // Slides the pages (animated).
    void showPaymentPage();
    void showAmountPage();
    bool paymentPageShown() const;

    // The "type" of a list row, or nothing outside the list; the row of a "type", or -1.
    static std::optional<std::string> typeOfRow(long row, bool ownWork);
    static long rowOfType(const std::string& type, bool ownWork);

    // A method row of the list: picture, title, check mark tagged with the row, wired to `onMark`
    // and checked when the row is `type` (the mark checked before is then unchecked). The balance
    // row shows the balance and, when it is below `amount` (both compared in whole cents), reads
    // "账户余额不足" and takes no touches.
    std::shared_ptr<QMPaymentCell> rowCell(const NSIndexPath& ip, bool ownWork, const std::string& type,
                                           const std::string& balance, const std::optional<std::string>& amount,
                                           std::weak_ptr<UIButton>& checkedBefore, std::function<void(long row)> onMark);
    // The result box: a white 145 x 95 box with "reward_success" and "打赏成功", or
    // "reward_fail" and "打赏失败".
    static std::shared_ptr<UIView> resultBox(bool success);
    // Whether the row takes touches (a short balance row does not, nor does the table select it).
    bool rowTakesTouches(long row) const;
    // Checks the row's mark and unchecks the one checked before.
    void checkRow(long row, std::weak_ptr<UIButton>& checkedBefore);

    std::shared_ptr<UIView> rewardRootView;
    std::shared_ptr<UIScrollView> rewardScrollView;
    std::shared_ptr<UIView> randomView;
    std::shared_ptr<UIView> paymentView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> closeButton;
    std::shared_ptr<UILabel> moneyLabel;
    std::shared_ptr<UIButton> toInputButton;
    std::shared_ptr<TapNameLabel> changeInfoLabel;
    std::shared_ptr<UIButton> toRewardButton;
    std::shared_ptr<UILabel> paymentTitleLabel;
    std::shared_ptr<UIButton> backButton;
    std::shared_ptr<UITableView> paymentTableView;
};

// The amount label's text without "元".
std::string QMRewardAmountText(const std::string& labelText);
