#pragma once
// A teacher's call price: the prices the server offers as a grid three to a row, the price in
// force selected, and the commit button for another one. Prices compare by their amount in
// cents (10 and 10.00 are one price).
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMMyWalletService;
class QMRechargePriceModel;
class QMStyleSheet;
class UIButton;

struct QMChangePriceIds {
    static constexpr UIViewId<UICollectionView> prices{"changePrice.collectionView"};
    static constexpr UIViewId<UIButton> commitButton{"changePrice.commitButton"};
};

class QMChangePriceViewController : public QMCommonViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout {
public:
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIButton> commitButton;
    std::string currentPrice;
    std::function<void(double newPrice)> changePriceSuccessBlock;
    std::vector<std::shared_ptr<QMRechargePriceModel>> priceArray;
    double newPrice = 0;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMStyleSheet> css;
    CGFloat collectionHeightConstraint = 0;

    void viewDidLoad() override;
    void getPriceListFromNetwork();
    void collectionButtonClickAction(const NSIndexPath& indexPath, const std::string& price);
    void commitButtonClickAction();
    void updatePrice();
    // rows of 30 with 20 between, 60 around: 7 prices 190, 3 prices 90, none 40.
    static CGFloat gridHeightForItemCount(std::size_t count);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;

private:
    long long newPriceCents_ = 0;
    void layoutContent();
};
