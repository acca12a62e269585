#include "src/wallet/QMRewardCard.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/controls/TapNameLabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/QMPaymentCells.h"

namespace {

constexpr QMRewardPayment kBalance{"0", "账户余额", "my_wallet", "使用账户余额付款,更换"};
constexpr QMRewardPayment kAlipay{"1", "支付宝支付", "common_ico_alipay", "使用支付宝付款,更换"};
constexpr QMRewardPayment kWeChat{"3", "微信支付", "common_ico_weixinpay", "使用微信付款,更换"};

std::shared_ptr<UILabel> pageTitle(const std::string& text, const std::shared_ptr<UIView>& page) {
    auto label = std::make_shared<UILabel>(CGRectMake(40, 12, QMRewardCard::kWidth - 80, 24));
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(17));
    label->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
    label->setTextAlignment(NSTextAlignment::Center);
    page->addSubview(label);
    return label;
}

std::shared_ptr<UIButton> cornerButton(const std::string& image, const std::shared_ptr<UIView>& page) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(4, 4, 36, 36));
    button->setImage(UIImage::imageNamed(image));
    page->addSubview(button);
    return button;
}

}  // namespace

std::string QMRewardAmountText(const std::string& labelText) {
    const std::string suffix = "元";
    if (labelText.size() >= suffix.size() && labelText.compare(labelText.size() - suffix.size(), suffix.size(), suffix) == 0)
        return labelText.substr(0, labelText.size() - suffix.size());
    return labelText;
}

const std::vector<QMRewardPayment>& QMRewardCard::paymentsFor(bool ownWork) {
    static const std::vector<QMRewardPayment> all{kBalance, kAlipay, kWeChat};
    static const std::vector<QMRewardPayment> own{kAlipay, kWeChat};
    return ownWork ? own : all;
}

const QMRewardPayment* QMRewardCard::paymentOfType(const std::string& type) {
    for (const auto& payment : paymentsFor(false))
        if (type == payment.type) return &payment;
    return nullptr;
}

QMRewardCard::QMRewardCard(const std::string& secondTitle, const std::string& secondImage) {
    auto css = QMStyleSheet::currentStyleSheet();
    rewardRootView = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
    markView(*rewardRootView, QMRewardCardIds::card);
    rewardRootView->setBackgroundColor(UIColor::whiteColor());
    rewardRootView->layer().cornerRadius = 10;
    rewardRootView->layer().borderWidth = 0.8;
    rewardRootView->layer().borderColor = css->color_7;
    rewardRootView->setClipsToBounds(true);

    rewardScrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, kWidth, kHeight));
    markView(*rewardScrollView, QMRewardCardIds::pages);
    rewardScrollView->setContentSize(CGSizeMake(kWidth * 2, kHeight));
    rewardScrollView->pagingEnabled = true;
    rewardScrollView->setScrollEnabled(false);
    rewardScrollView->showsHorizontalScrollIndicator = false;
    rewardScrollView->showsVerticalScrollIndicator = false;
    rewardRootView->addSubview(rewardScrollView);

    randomView = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
    paymentView = std::make_shared<UIView>(CGRectMake(kWidth, 0, kWidth, kHeight));
    rewardScrollView->addSubview(randomView);
    rewardScrollView->addSubview(paymentView);

    // The amount page.
    titleLabel = pageTitle("打赏", randomView);
    closeButton = cornerButton("弹窗-叉叉-btn", randomView);
    markView(*closeButton, QMRewardCardIds::closeButton);
    moneyLabel = std::make_shared<UILabel>(CGRectMake(20, 62, kWidth - 40, 34));
    markView(*moneyLabel, QMRewardCardIds::money);
    moneyLabel->setFont(UIFont::fontWithName("Helvetica", 24));
    moneyLabel->setTextColor(css->color_3);
    moneyLabel->setTextAlignment(NSTextAlignment::Center);
    randomView->addSubview(moneyLabel);
    toInputButton = UIButton::buttonWithType(UIButtonType::Custom);
    toInputButton->setFrame(CGRectMake((kWidth - 100) / 2, 104, 100, 26));
    if (!secondImage.empty()) {
        toInputButton->setImage(UIImage::imageNamed(secondImage));
        toInputButton->setTitleEdgeInsets(UIEdgeInsets{0, 6, 0, 0});
    }
    toInputButton->setTitle(secondTitle);
    toInputButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    toInputButton->setTitleColor(css->color_1);
    randomView->addSubview(toInputButton);
    changeInfoLabel = std::make_shared<TapNameLabel>(CGRectMake(20, 150, kWidth - 40, 20));
    markView(*changeInfoLabel, QMRewardCardIds::payInfo);
    changeInfoLabel->setFont(UIFont::systemFontOfSize(13));
    changeInfoLabel->setTextAlignment(NSTextAlignment::Center);
    randomView->addSubview(changeInfoLabel);
    toRewardButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*toRewardButton, QMRewardCardIds::rewardButton);
    toRewardButton->setFrame(CGRectMake((kWidth - 240) / 2, kHeight - 44 - 22, 240, 44));
    toRewardButton->setBackgroundColor(css->color_1);
    toRewardButton->layer().cornerRadius = 4;
    toRewardButton->setClipsToBounds(true);
    toRewardButton->setTitle("立即打赏");
    toRewardButton->setTitleColor(UIColor::whiteColor());
    toRewardButton->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    randomView->addSubview(toRewardButton);

    // The payment page.
    paymentTitleLabel = pageTitle("付款方式", paymentView);
    backButton = cornerButton("common_back_gray", paymentView);
    markView(*backButton, QMRewardCardIds::backButton);
    paymentTableView = std::make_shared<UITableView>(CGRectMake(0, 52, kWidth, 150), UITableViewStyle::Plain);
    markView(*paymentTableView, QMRewardCardIds::methods);
    paymentTableView->rowHeight = 50;
    paymentTableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    paymentTableView->setScrollEnabled(false);
    paymentTableView->setTableFooterView(std::make_shared<UIView>());
    paymentTableView->registerClass<QMPaymentCell>("cell");
    paymentView->addSubview(paymentTableView);
}

void QMRewardCard::writePayInfo(const std::string& type, const UIColor& color) {
    const QMRewardPayment* payment = paymentOfType(type);
    if (!payment) return;
    const std::string line = payment->payInfo;
    const unsigned long length = Utf16::length(line);
    const NSRange link{length - 2, 2};
    NSAttributedString text(line, NSStringAttributes{.font = UIFont::systemFontOfSize(14), .foregroundColor = color});
    text.addAttributes(NSStringAttributes{.foregroundColor = QMStyleSheet::currentStyleSheet()->color_1}, link);
    changeInfoLabel->setAttributedText(text);
    changeInfoLabel->setNameRanges({link});
    // The label is as wide as its line, centred, so a touch finds its character from the left.
    const CGSize size = changeInfoLabel->intrinsicContentSize();
    changeInfoLabel->setFrame(CGRectMake((kWidth - size.width) / 2, 150, size.width, std::max<CGFloat>(size.height, 20)));
}

void QMRewardCard::showPaymentPage() { rewardScrollView->setContentOffset(CGPointMake(kWidth, 0), true); }

void QMRewardCard::showAmountPage() { rewardScrollView->setContentOffset(CGPointMake(0, 0), true); }

bool QMRewardCard::paymentPageShown() const { return rewardScrollView->contentOffset().x >= kWidth / 2; }

std::optional<std::string> QMRewardCard::typeOfRow(long row, bool ownWork) {
    const auto& payments = paymentsFor(ownWork);
    if (row < 0 || row >= static_cast<long>(payments.size())) return std::nullopt;
    return payments[static_cast<std::size_t>(row)].type;
}

long QMRewardCard::rowOfType(const std::string& type, bool ownWork) {
    const auto& payments = paymentsFor(ownWork);
    for (std::size_t i = 0; i < payments.size(); ++i)
        if (type == payments[i].type) return static_cast<long>(i);
    return -1;
}

namespace {

void check(const std::shared_ptr<UIButton>& mark, std::weak_ptr<UIButton>& checkedBefore) {
    auto before = checkedBefore.lock();
    if (before && before != mark) before->setSelected(false);
    mark->setSelected(true);
    checkedBefore = mark;
}

}  // namespace

bool QMRewardCard::rowTakesTouches(long row) const {
    auto cell = paymentTableView->cellForRowAtIndexPath(NSIndexPath{0, row});
    return !cell || cell->userInteractionEnabled;
}

void QMRewardCard::checkRow(long row, std::weak_ptr<UIButton>& checkedBefore) {
    if (auto cell = std::dynamic_pointer_cast<QMPaymentCell>(paymentTableView->cellForRowAtIndexPath(NSIndexPath{0, row})))
        check(cell->seletedButton, checkedBefore);
}

std::shared_ptr<QMPaymentCell> QMRewardCard::rowCell(const NSIndexPath& ip, bool ownWork, const std::string& type,
                                                     const std::string& balance, const std::optional<std::string>& amount,
                                                     std::weak_ptr<UIButton>& checkedBefore,
                                                     std::function<void(long row)> onMark) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto cell = std::static_pointer_cast<QMPaymentCell>(paymentTableView->dequeueReusableCellWithIdentifier("cell", ip));
    const auto& payment = paymentsFor(ownWork).at(static_cast<std::size_t>(ip.row));
    cell->iconImageView->setImage(UIImage::imageNamed(payment.image));
    cell->iconTitlelabel->setText(payment.title);
    cell->iconTitlelabel->setTextColor(css->color_3);
    cell->iconInfoLabel->setHidden(true);
    cell->userInteractionEnabled = true;
    auto mark = cell->seletedButton;
    mark->tag = ip.row;
    mark->setSelected(false);
    mark->removeTarget(nullptr, UIControlEventTouchUpInside);
    std::weak_ptr<UIButton> weakMark = mark;
    mark->addAction(
        [weakMark, onMark = std::move(onMark)] {
            if (auto m = weakMark.lock()) onMark(m->tag);
        },
        UIControlEventTouchUpInside);
    if (rowOfType(type, ownWork) == ip.row) check(mark, checkedBefore);
    if (!ownWork && ip.row == 0) {
        cell->iconInfoLabel->setHidden(false);
        cell->iconInfoLabel->setText("余额: " + balance);
        if (amount && QMMoney::centsFromText(balance) < QMMoney::centsFromText(*amount)) {
            cell->iconTitlelabel->setText("账户余额不足");
            cell->iconTitlelabel->setTextColor(css->color_5);
            cell->userInteractionEnabled = false;
        }
    }
    cell->setNeedsLayout();
    return cell;
}

std::shared_ptr<UIView> QMRewardCard::resultBox(bool success) {
    auto box = std::make_shared<UIView>(CGRectMake(0, 0, 145, 95));
    markView(*box, QMRewardCardIds::result);
    box->setBackgroundColor(UIColor::whiteColor());
    box->layer().cornerRadius = 7;
    box->setClipsToBounds(true);
    auto image = std::make_shared<UIImageView>(CGRectMake((145 - 36) / 2.0, 14, 36, 36));
    image->setImage(UIImage::imageNamed(success ? "reward_success" : "reward_fail"));
    box->addSubview(image);
    auto label = std::make_shared<UILabel>(CGRectMake(0, 58, 145, 24));
    label->setText(success ? "打赏成功" : "打赏失败");
    label->setFont(UIFont::systemFontOfSize(17));
    label->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
    label->setTextAlignment(NSTextAlignment::Center);
    box->addSubview(label);
    return box;
}
