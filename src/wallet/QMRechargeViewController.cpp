#include "src/wallet/QMRechargeViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/activities/api/QMActivityService.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/teachers/api/QMCommentTeacherService.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMRechargeCollectionViewCell.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWXPayManager.h"

#include <cmath>

namespace {

constexpr CGFloat kFieldHeight = 44;
constexpr CGFloat kButtonHeight = 44;

}  // namespace

QMRechargeViewController::~QMRechargeViewController() {
    // A WeChat answer that comes after the screen has gone reaches nobody.
    QMWXPayManager::sharedManager()->clear();
}

void QMRechargeViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    if (loadingView) {
        loadingView->show();
        loadingView->clickButtonBlock = guarded(this, [](QMRechargeViewController& screen, const std::shared_ptr<Object>&) {
            screen.loadingView->show();
            screen.getRechargePrice();
        });
    }
    getRechargePrice();
}

void QMRechargeViewController::setupData() {
    payService = std::make_shared<QMThirdPartPayService>();
    walletService = std::make_shared<QMMyWalletService>();
    getInfoService = std::make_shared<QMCommentTeacherService>();
    css = QMStyleSheet::currentStyleSheet();
    activityArray.clear();
}

void QMRechargeViewController::setupView() {
    setTitle(QMLocalization::stringForKey("recharge"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;

    backscroll = std::make_shared<UIScrollView>(view()->bounds());
    backscroll->alwaysBounceVertical = true;
    view()->addSubview(backscroll);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = CGSizeMake(std::floor((width - 60) / 3), 30);
    layout->minimumLineSpacing = 10;
    layout->minimumInteritemSpacing = 14;
    layout->sectionInset = UIEdgeInsetsMake(20, 15, 20, 15);
    collectionView = std::make_shared<UICollectionView>(CGRectMake(0, 0, width, collectionHeightConstraint), layout);
    markView(*collectionView, QMRechargeIds::amounts);
    collectionView->setBackgroundColor(css->colorOfLighterText);
    collectionView->setScrollEnabled(false);
    collectionView->registerClass<QMRechargeCollectionViewCell>(kQMRechargeCollectionViewCellIdentifier);
    collectionView->setDataSourceAndDelegate(self<QMRechargeViewController>());
    backscroll->addSubview(collectionView);

    textField = std::make_shared<QMDisableMenuTextField>(CGRectMake(0, 0, width, kFieldHeight));
    markView(*textField, QMRechargeIds::amountField);
    auto left = std::make_shared<UIView>(CGRectMake(0, 0, 100, 44));
    auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 85, 44));
    label->setText(QMLocalization::stringForKey("recharge_price"));
    label->setTextColor(css->color_3);
    label->setFont(css->fontOfH2);
    label->setTextAlignment(NSTextAlignment::Left);
    left->addSubview(label);
    textField->leftView = left;
    textField->leftViewMode = UITextFieldViewMode::Always;
    textField->setFont(css->fontOfH2);
    textField->textColor = css->color_3;
    textField->setBackgroundColor(css->colorOfLighterText);
    textField->keyboardType = UIKeyboardType::DecimalPad;
    textField->enablePaste = false;
    textField->delegate = self<QMRechargeViewController>();
    auto toolbar = std::make_shared<UIToolbar>(CGRectMake(0, 0, width, 30));
    toolbar->barStyle = UIBarStyle::Black;
    toolbar->translucent = true;
    toolbar->setItems({UIBarButtonItem::flexibleSpace(),
                       std::make_shared<UIBarButtonItem>(QMLocalization::stringForKey("commit"), UIBarButtonItemStyle::Done,
                                                         TargetAction::make(self<QMRechargeViewController>(),
                                                                            &QMRechargeViewController::doneWithNumberPad))});
    textField->inputAccessoryView = toolbar;
    backscroll->addSubview(textField);

    activityView = std::make_shared<UIView>(CGRectMake(0, 0, width, activityHeightConstraint));
    markView(*activityView, QMRechargeIds::activity);
    activityView->setHidden(true);
    backscroll->addSubview(activityView);

    payButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*payButton, QMRechargeIds::alipayButton);
    payButton->setTitle(QMLocalization::stringForKey("pay_with_alipay"));
    UIButton_QMGreenButton::applyGreenBackgroundColor(payButton);
    payButton->addTarget(self<QMRechargeViewController>(), &QMRechargeViewController::payButtonClickAction,
                         UIControlEventTouchUpInside);
    backscroll->addSubview(payButton);

    wxPayButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*wxPayButton, QMRechargeIds::wechatButton);
    wxPayButton->setTitle("微信支付");
    UIButton_QMGreenButton::applyGreenBackgroundColor(wxPayButton);
    wxPayButton->addTarget(self<QMRechargeViewController>(), &QMRechargeViewController::wxPayButtonClickAction,
                           UIControlEventTouchUpInside);
    backscroll->addSubview(wxPayButton);

    rechargeInstructionButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rechargeInstructionButton, QMRechargeIds::instructionButton);
    rechargeInstructionButton->setFrame(CGRectMake(0, 0, 60, 45));
    rechargeInstructionButton->setTitle(QMLocalization::stringForKey("recharge_instruction"));
    rechargeInstructionButton->setTitleColor(css->color_1);
    rechargeInstructionButton->setTitleColor(css->color_2, UIControlStateHighlighted);
    rechargeInstructionButton->titleLabel()->setFont(css->fontOfH3);
    rechargeInstructionButton->addTarget(self<QMRechargeViewController>(),
                                         &QMRechargeViewController::instructionButtonClickAction,
                                         UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(rechargeInstructionButton)});

    if (isPresentToShowSelfViewController) {
        auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 45, 40));
        auto close = UIButton::buttonWithType(UIButtonType::Custom);
        close->setFrame(CGRectMake(15, 5, 30, 30));
        close->setImage(UIImage::imageNamed("common_close"));
        close->setImageEdgeInsets(UIEdgeInsetsMake(4, 4, -4, -4));
        close->addTarget(self<QMRechargeViewController>(), &QMRechargeViewController::dismissViewController,
                         UIControlEventTouchUpInside);
        holder->addSubview(close);
        navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(holder)});
    }
    layoutContent();
}

void QMRechargeViewController::layoutContent() {
    const CGFloat width = view()->bounds().size.width;
    collectionView->setFrame(CGRectMake(0, 0, width, collectionHeightConstraint));
    CGFloat y = collectionHeightConstraint + 10;
    textField->setFrame(CGRectMake(0, y, width, kFieldHeight));
    y += kFieldHeight + 15;
    activityView->setFrame(CGRectMake(0, y, width, activityHeightConstraint));
    if (!activityView->isHidden()) y += activityHeightConstraint + 15;
    payButton->setFrame(CGRectMake(15, y + 10, width - 30, kButtonHeight));
    wxPayButton->setFrame(CGRectMake(15, y + 10 + kButtonHeight + 15, width - 30, kButtonHeight));
    const CGFloat contentHeight = CGRectGetMaxY(wxPayButton->frame()) + 20;
    backscroll->setContentSize(CGSizeMake(width, std::max(contentHeight, backscroll->contentSize().height)));
}

CGFloat QMRechargeViewController::gridHeightForItemCount(std::size_t count) {
    if (count == 0) return 30;
    const auto rows = static_cast<CGFloat>((count + 2) / 3);
    return rows * 30 + (rows - 1) * 10 + 40;
}

void QMRechargeViewController::updateCollectionViewHeightConstraitWithHeight(CGFloat height) {
    collectionHeightConstraint = height;
    layoutContent();
}

void QMRechargeViewController::getRechargePrice() {
    walletService->getRechargeListWithSuccess(
        guarded(this, [](QMRechargeViewController& screen, const QMReply<QMList<QMRechargePriceModel>>& reply) {
            if (!reply.ok()) {
                screen.failedLoadingViewWithTitle(reply.msg);
                return;
            }
            screen.priceArray = reply.rows();
            screen.updateCollectionViewHeightConstraitWithHeight(gridHeightForItemCount(screen.priceArray.size()));
            screen.collectionView->reloadData();
            screen.collectionView->layoutIfNeeded();
            screen.quertyRechargeActivities();
        }),
        guarded(this, [](QMRechargeViewController& screen, const QMNetReply&) {
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}

void QMRechargeViewController::quertyRechargeActivities() {
    QMActivityService::queryActivitiesWithType(
        "1",
        guarded(this, [](QMRechargeViewController& screen, const QMReply<QMLenientList<QMActivityModel>>& reply) {
            screen.hideLoadingView();
            if (!reply.ok() || !reply.list) {
                screen.failedLoadingViewWithTitle(reply.msg && !reply.msg->empty() ? *reply.msg : std::string("请求失败,点击重试!"));
                return;
            }
            screen.activityArray.clear();
            for (const auto& activity : *reply.list) {
                if (activity->status != 1) screen.activityArray.push_back(activity);
            }
            if (!screen.activityArray.empty()) {
                screen.controlRechargeActivity(static_cast<long>(screen.activityArray.size()) - 1);
            } else {
                screen.activityHeightConstraint = 1;
                screen.loadActivityView();
            }
        }),
        guarded(this, [](QMRechargeViewController& screen, const QMNetReply&) {
            screen.hideLoadingView();
        }));
}

NSInteger QMRechargeViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(priceArray.size());
}

std::shared_ptr<UICollectionViewCell> QMRechargeViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                  const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMRechargeCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMRechargeCollectionViewCellIdentifier, ip));
    // The callback first: a default price selects its cell as the model arrives, exactly like a tap.
    cell->rechargeChangeBlock = guarded(this, [ip](QMRechargeViewController& screen, const std::string& price) {
        screen.collectionButtonClickAction(ip, price);
    });
    cell->setModel(priceArray.at(static_cast<std::size_t>(ip.item())));
    return cell;
}

std::optional<CGSize> QMRechargeViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                          UICollectionViewLayout&,
                                                                                          const NSIndexPath&) {
    return CGSizeMake(std::floor((view()->bounds().size.width - 60) / 3), 30);
}

void QMRechargeViewController::collectionButtonClickAction(const NSIndexPath&, const std::string& price) {
    MobClick::event("me_my_purse_charge", std::map<std::string, std::string>{{"click", format("charge_%@", price)}});
    textField->setText(price);
    textField->setEnabled(true);
    selectedActivityIndex = -1;
    view()->endEditing(true);
    for (const auto& visible : collectionView->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<QMRechargeCollectionViewCell>(visible);
        if (cell && cell->model && cell->model->price != price) cell->setButtonSelected(false);
    }
    loadActivityView();
}

void QMRechargeViewController::controlRechargeActivity(long index) {
    const auto activity = NSArray_Extension::mr_objectAtIndex(activityArray, index);
    if (!activity) return;
    textField->setText(activity->condition);
    selectedActivityIndex = index;
    textField->setEnabled(false);
    MobClick::event("me_my_purse_charge", std::map<std::string, std::string>{{"click", format("send_%@", activity->condition)}});
    for (const auto& visible : collectionView->visibleCells()) {
        if (auto cell = std::dynamic_pointer_cast<QMRechargeCollectionViewCell>(visible)) cell->setButtonSelected(false);
    }
    loadActivityView();
}

void QMRechargeViewController::didClickRechargeActivityButton(const std::shared_ptr<UIButton>& sender) {
    if (sender) controlRechargeActivity(static_cast<long>(sender->tag) - 1);
}

void QMRechargeViewController::loadActivityView() {
    activityView->setHidden(activityArray.empty());
    const auto old = activityView->subviews();
    for (const auto& sub : old) sub->removeFromSuperview();
    if (!activityArray.empty()) {
        const CGFloat width = view()->bounds().size.width;
        const auto n = static_cast<CGFloat>(activityArray.size());
        activityHeightConstraint = 55 * n - 15;
        backscroll->setContentSize(CGSizeMake(width, activityHeightConstraint + 180 + 192 + 40));
        for (std::size_t i = 0; i < activityArray.size(); ++i) {
            auto button = UIButton::buttonWithType(UIButtonType::Custom);
            button->setFrame(CGRectMake(15, 55 * static_cast<CGFloat>(i), width - 30, 35));
            button->layer().cornerRadius = 4;
            button->layer().borderWidth = 1;
            button->tag = static_cast<NSInteger>(i) + 1;
            button->setTitle(activityArray[i]->title);
            button->titleLabel()->setFont(css->fontOfH3);
            const bool chosen = static_cast<long>(i) == selectedActivityIndex;
            button->layer().borderColor = chosen ? css->color_1 : css->color_7;
            button->setTitleColor(chosen ? css->color_1 : css->color_5);
            button->setBackgroundColor(css->colorOfLighterText);
            button->addTarget(self<QMRechargeViewController>(), &QMRechargeViewController::didClickRechargeActivityButton,
                              UIControlEventTouchUpInside);
            activityView->addSubview(button);
        }
    }
    layoutContent();
}

void QMRechargeViewController::textFieldDidBeginEditing(UITextField&) {
    for (const auto& visible : collectionView->visibleCells()) {
        if (auto cell = std::dynamic_pointer_cast<QMRechargeCollectionViewCell>(visible)) cell->setButtonSelected(false);
    }
}

bool QMRechargeViewController::isAcceptableAmountText(const std::string& text) {
    std::size_t points = 0, decimals = 0;
    for (char c : text) {
        if (c == '.') {
            if (++points > 1) return false;
        } else if (c >= '0' && c <= '9') {
            if (points == 1 && ++decimals > 2) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool QMRechargeViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                      const std::string& string) {
    if (string.empty()) return true;
    // Judged on the text the edit makes, wherever the cursor stands.
    const std::string& now = field.text();
    const std::string after = Utf16::substringToIndex(now, range.location) + string +
                              Utf16::substringFromIndex(now, std::min(range.location + range.length, Utf16::length(now)));
    return isAcceptableAmountText(after);
}

void QMRechargeViewController::doneWithNumberPad() { view()->endEditing(true); }

std::pair<long long, std::optional<std::string>> QMRechargeViewController::chosenAmount() const {
    // The activities come from a reply, which may have listed fewer since one was chosen.
    if (selectedActivityIndex >= 0)
        if (const auto activity = NSArray_Extension::mr_objectAtIndex(activityArray, selectedActivityIndex))
            return {QMMoney::centsFromText(activity->condition), std::to_string(activity->activityId)};
    return {QMMoney::centsFromText(textField->text()), std::nullopt};
}

void QMRechargeViewController::startPaying() {
    view()->endEditing(true);
    startProgressHUD();
}

void QMRechargeViewController::wxPayButtonClickAction() {
    MobClick::event("me_my_purse_charge_WeChat");
    MobClick::event("me_mypurse_charge_WeChat");
    startPaying();
    const auto [cents, activityId] = chosenAmount();
    const double amount = QMMoney::yuanFromCents(cents);
    QMWXPayManager::sharedManager()->wxDepositRequestWithResponseBlock(
        guarded(this, [amount](QMRechargeViewController& screen, long code, const std::string& message) {
            screen.stopProgressHUD();
            if (code == 1) screen.paySuccess(amount);
            else if (code == 2 || code == 3) screen.showHUDErrorMessage(message);
        }),
        amount, activityId);
}

void QMRechargeViewController::payButtonClickAction() {
    MobClick::event("me_my_purse_charge_Alipay");
    startPaying();
    const auto [cents, activityId] = chosenAmount();
    const double amount = QMMoney::yuanFromCents(cents);
    payService->rechargeWithAmount(
        amount, activityId,
        guarded(this, [](QMRechargeViewController& screen, long status, const QMNetMessage& msg,
                         const std::shared_ptr<QMRechargeOrderModel>&) {
            screen.stopProgressHUD();
            if (status == 0) screen.showHUDErrorMessage(msg.value_or(""));
        }),
        networkFailure(),
        guarded(this, [amount](QMRechargeViewController& screen, long resultStatus) {
            if (resultStatus == 9000) screen.paySuccess(amount);
            else if (auto key = QMThirdPartPayService::resultTextKey(resultStatus))
                screen.showHUDErrorMessage(QMLocalization::stringForKey(*key));
        }),
        guarded(this, [](QMRechargeViewController& screen) { screen.stopProgressHUD(); }));
}

void QMRechargeViewController::paySuccess(double amount) {
    showHUDHintWithText(QMLocalization::stringForKey("recharge_success"));
    if (auto d = delegate.lock()) d->shouldReloadAccountPage();
    if (rechargeSuccessBlock) rechargeSuccessBlock(amount);
    if (selectedActivityIndex >= 0 && selectedActivityIndex < static_cast<long>(activityArray.size())) {
        activityArray.erase(activityArray.begin() + selectedActivityIndex);
        // The used activity is gone: the next payment is for what the field says, not for a
        // neighbour that took its place.
        selectedActivityIndex = -1;
        textField->setEnabled(true);
        loadActivityView();
    }
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](QMRechargeViewController& screen) {
        if (auto nav = screen.navigationController(); nav && nav->viewControllers().size() > 1 &&
                                                      nav->topViewController().get() == &screen) {
            nav->popViewControllerAnimated(true);
        }
    }));
}

void QMRechargeViewController::instructionButtonClickAction() {
    MobClick::event("me_my_purse_charge_illustration");
    startProgressHUD();
    getInfoService->queryReportUrl(
        QMTeacherEndpoints::ReportParams{},
        guarded(this, [](QMRechargeViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto page = std::make_shared<QMCommonWebViewController>();
            page->urlString = stringValue(jsonAt(reply.json(), "deposit_url"));
            page->titleStr = QMLocalization::stringForKey("recharge_instruction");
            if (auto nav = screen.navigationController()) nav->pushViewController(page, true);
        }),
        networkFailure());
}

void QMRechargeViewController::dismissViewController() {
    if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimated(true, nullptr);
    else if (auto nav = navigationController()) nav->dismissViewControllerAnimated(true, nullptr);
}
