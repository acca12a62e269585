#include "src/wallet/QMChangePriceViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMRechargeCollectionViewCell.h"
#include "src/model/QMRechargeOrderModel.h"

#include <cmath>

void QMChangePriceViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    walletService = std::make_shared<QMMyWalletService>();
    css = QMStyleSheet::currentStyleSheet();
    priceArray.clear();

    setTitle(QMLocalization::stringForKey("change_price_title"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = CGSizeMake(std::floor((width - 60) / 3), 30);
    layout->minimumLineSpacing = 20;
    layout->minimumInteritemSpacing = 14;
    layout->sectionInset = UIEdgeInsetsMake(30, 15, 30, 15);
    collectionView = std::make_shared<UICollectionView>(CGRectMake(0, 0, width, 40), layout);
    markView(*collectionView, QMChangePriceIds::prices);
    collectionView->setBackgroundColor(css->colorOfLighterText);
    collectionView->setScrollEnabled(false);
    collectionView->registerClass<QMRechargeCollectionViewCell>(kQMRechargeCollectionViewCellIdentifier);
    collectionView->setDataSourceAndDelegate(self<QMChangePriceViewController>());
    view()->addSubview(collectionView);

    commitButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*commitButton, QMChangePriceIds::commitButton);
    commitButton->setTitle(QMLocalization::stringForKey("commit"));
    commitButton->setTitleColor(css->colorOfLighterText);
    commitButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1));
    commitButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    commitButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    commitButton->layer().cornerRadius = 4;
    commitButton->setClipsToBounds(true);
    commitButton->setEnabled(false);
    commitButton->addTarget(self<QMChangePriceViewController>(), &QMChangePriceViewController::commitButtonClickAction,
                            UIControlEventTouchUpInside);
    view()->addSubview(commitButton);
    layoutContent();

    if (loadingView) {
        loadingView->clickButtonBlock = guarded(this, [](QMChangePriceViewController& screen, const std::shared_ptr<Object>&) {
            screen.loadingView->show();
            screen.getPriceListFromNetwork();
        });
        loadingView->show();
    }
    getPriceListFromNetwork();
}

void QMChangePriceViewController::layoutContent() {
    const CGFloat width = view()->bounds().size.width;
    collectionView->setFrame(CGRectMake(0, 0, width, collectionHeightConstraint));
    commitButton->setFrame(CGRectMake(15, collectionHeightConstraint + 30, width - 30, 44));
}

CGFloat QMChangePriceViewController::gridHeightForItemCount(std::size_t count) {
    const float rows = std::ceil(static_cast<float>(count) / 3.0f);
    return static_cast<CGFloat>(rows * 30.0f + (rows - 1.0f) * 20.0f + 60.0f);
}

void QMChangePriceViewController::getPriceListFromNetwork() {
    walletService->getPriceListWithSuccess(
        guarded(this, [](QMChangePriceViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                screen.failedLoadingViewWithTitle(reply.msg);
                return;
            }
            screen.hideLoadingView();
            const Json& prices = reply.json();
            screen.currentPrice = stringValue(jsonAt(prices, "price"));
            const long long current = QMMoney::centsFromText(screen.currentPrice);
            screen.priceArray.clear();
            const Json& list = jsonAt(prices, "price_list");
            if (list.is_array()) {
                for (const auto& item : list) {
                    auto price = std::make_shared<QMRechargePriceModel>();
                    price->price = stringValue(item);
                    price->isDefault = QMMoney::centsFromText(price->price) == current;
                    screen.priceArray.push_back(price);
                }
            }
            screen.collectionHeightConstraint = gridHeightForItemCount(screen.priceArray.size());
            screen.layoutContent();
            screen.collectionView->reloadData();
            screen.collectionView->layoutIfNeeded();
        }),
        guarded(this, [](QMChangePriceViewController& screen, const QMNetReply&) {
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}

NSInteger QMChangePriceViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(priceArray.size());
}

std::shared_ptr<UICollectionViewCell> QMChangePriceViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                     const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMRechargeCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMRechargeCollectionViewCellIdentifier, ip));
    // The model first, so the price in force is marked without counting as a choice.
    cell->rechargeChangeBlock = nullptr;
    cell->setModel(priceArray.at(static_cast<std::size_t>(ip.item())));
    cell->rechargeChangeBlock = guarded(this, [ip](QMChangePriceViewController& screen, const std::string& price) {
        screen.collectionButtonClickAction(ip, price);
    });
    return cell;
}

std::optional<CGSize> QMChangePriceViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                             UICollectionViewLayout&,
                                                                                             const NSIndexPath&) {
    return CGSizeMake(std::floor((view()->bounds().size.width - 60) / 3), 30);
}

void QMChangePriceViewController::collectionButtonClickAction(const NSIndexPath&, const std::string& price) {
    newPriceCents_ = QMMoney::centsFromText(price);
    newPrice = QMMoney::yuanFromCents(newPriceCents_);
    commitButton->setEnabled(newPriceCents_ != QMMoney::centsFromText(currentPrice));
    for (const auto& visible : collectionView->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<QMRechargeCollectionViewCell>(visible);
        if (cell && cell->model && cell->model->price != price) cell->setButtonSelected(false);
    }
}

void QMChangePriceViewController::commitButtonClickAction() { updatePrice(); }

void QMChangePriceViewController::updatePrice() {
    const double chosen = newPrice;
    startProgressHUD();
    walletService->changePriceWithParams(
        QMTeacherEndpoints::UpPriceParams{chosen},
        guarded(this, [chosen](QMChangePriceViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(QMLocalization::stringForKey("change_price_success"));
            if (screen.changePriceSuccessBlock) screen.changePriceSuccessBlock(chosen);
            dispatch_after(2.0, dispatch_get_main_queue(), guarded(&screen, [](QMChangePriceViewController& s) {
                if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
            }));
        }),
        networkFailure());
}
