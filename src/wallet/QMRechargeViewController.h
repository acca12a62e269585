#pragma once
// Putting money into the balance through Alipay or WeChat Pay: the server's amounts as a grid,
// a field for the amount, the running recharge activities (each asks for a fixed amount), the
// two pay buttons and the page that explains recharging. Opened wherever money is missing; an
// opener may pass a success callback (the amount recharged) and a refresh delegate, and a
// presenting opener asks for the close button.
//
// The amount is read in whole cents from the field's text (or the chosen activity's amount);
// the field takes digits and one point with at most two decimals, judged on the text an edit
// would make.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMWalletRoutes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMActivityModel;
class QMCommentTeacherService;
class QMDisableMenuTextField;
class QMMyWalletService;
class QMRechargePriceModel;
class QMStyleSheet;
class QMThirdPartPayService;
class UIButton;
class UIScrollView;

struct QMRechargeIds {
    static constexpr UIViewId<UICollectionView> amounts{"recharge.collectionView"};
    static constexpr UIViewId<QMDisableMenuTextField> amountField{"recharge.textField"};
    static constexpr UIViewId<UIView> activity{"recharge.activityView"};
    static constexpr UIViewId<UIButton> alipayButton{"recharge.payButton"};
    static constexpr UIViewId<UIButton> wechatButton{"recharge.wxPayButton"};
    // In the navigation bar, outside the screen's view.
    static constexpr UIViewId<UIButton> instructionButton{"recharge.rechargeInstructionButton"};
};

class QMRechargeViewController : public QMCommonViewController,
                                 public UICollectionViewDataSource,
                                 public UICollectionViewDelegateFlowLayout,
                                 public UITextFieldDelegate {
public:
    ~QMRechargeViewController() override;

    std::vector<std::shared_ptr<QMRechargePriceModel>> priceArray;
    std::vector<std::shared_ptr<QMActivityModel>> activityArray;
    long selectedActivityIndex = -1;
    std::shared_ptr<QMThirdPartPayService> payService;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMCommentTeacherService> getInfoService;
    std::shared_ptr<QMStyleSheet> css;
    std::weak_ptr<QMMyAccountRefreshDelegate> delegate;
    std::function<void(double amount)> rechargeSuccessBlock;
    bool isPresentToShowSelfViewController = false;
    std::shared_ptr<UIButton> rechargeInstructionButton;

    std::shared_ptr<UIScrollView> backscroll;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMDisableMenuTextField> textField;
    std::shared_ptr<UIButton> payButton;
    std::shared_ptr<UIButton> wxPayButton;
    std::shared_ptr<UIView> activityView;
    // The heights the layout gives the grid and the activity area.
    CGFloat collectionHeightConstraint = 30;
    CGFloat activityHeightConstraint = 1;

    void viewDidLoad() override;

    void setupData();
    void setupView();
    void getRechargePrice();
    void quertyRechargeActivities();
    void collectionButtonClickAction(const NSIndexPath& indexPath, const std::string& price);
    void controlRechargeActivity(long index);
    void didClickRechargeActivityButton(const std::shared_ptr<UIButton>& sender);
    void doneWithNumberPad();
    void wxPayButtonClickAction();
    void payButtonClickAction();
    void paySuccess(double amount);
    void instructionButtonClickAction();
    void dismissViewController();
    void loadActivityView();
    void updateCollectionViewHeightConstraitWithHeight(CGFloat height);

    // The grid's height for a number of prices: rows of 30 with 10 between, 40 around; 30 when empty.
    static CGFloat gridHeightForItemCount(std::size_t count);
    // Whether the amount field may become `text`: digits and one point, at most two decimals.
    static bool isAcceptableAmountText(const std::string& text);

    // collection view
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    // text field
    void textFieldDidBeginEditing(UITextField& field) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;

private:
    // The amount to pay, in cents, and the activity it belongs to.
    std::pair<long long, std::optional<std::string>> chosenAmount() const;
    void startPaying();
    void layoutContent();
};
