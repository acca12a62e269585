#include "src/wallet/QMMyWalletNewViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/wallet/QMCodeExchangeViewController.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/QMWithdrawFailInfoViewController.h"
#include "src/wallet/QMWithdrawViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"

// --- header ---

std::shared_ptr<QMMyWalletTableHeaderView> QMMyWalletTableHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMMyWalletTableHeaderView>(frame);
    header->awakeFromNib();
    return header;
}

QMMyWalletTableHeaderView::QMMyWalletTableHeaderView(CGRect frame) : UIView(frame) {
    auto make = [this] {
        auto v = std::make_shared<UIView>();
        addSubview(v);
        return v;
    };
    balanceView = make();
    withdrawView = make();
    spaceView = make();
    horizontalSeparator = make();
    verticalSeparator = make();
    buttonBottomSeparator = make();
    billSeparator = make();
    bottomLine = make();
    balanceIconImageView = std::make_shared<UIImageView>();
    balanceView->addSubview(balanceIconImageView);
    balanceLabel = std::make_shared<UILabel>();
    markView(*balanceLabel, QMMyWalletHeaderIds::balance);
    balanceLabel->setTextAlignment(NSTextAlignment::Center);
    balanceView->addSubview(balanceLabel);
    withdrawLabel = std::make_shared<UILabel>();
    withdrawView->addSubview(withdrawLabel);
    withdrawButton = UIButton::buttonWithType(UIButtonType::Custom);
    withdrawButton->setTitle("提现");
    withdrawView->addSubview(withdrawButton);
    exchangeButton = UIButton::buttonWithType(UIButtonType::Custom);
    addSubview(exchangeButton);
    chargeButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*chargeButton, QMMyWalletHeaderIds::chargeButton);
    addSubview(chargeButton);
    myBillLabel = std::make_shared<UILabel>();
    myBillLabel->setText("账单明细");
    addSubview(myBillLabel);
}

void QMMyWalletTableHeaderView::awakeFromNib() {
    setupStyle();
    exchangeButton->setHidden(true);
    verticalSeparator->setHidden(true);
    withdrawButton->setHidden(true);
    withdrawLabel->setHidden(true);
    auto css = QMStyleSheet::currentStyleSheet();
    chargeButton->layer().cornerRadius = 22;
    chargeButton->setClipsToBounds(true);
    chargeButton->setBackgroundColor(css->colorOfMainTint);
    chargeButton->titleLabel()->setTextColor(UIColor::whiteColor());
    auto self = sharedAs<QMMyWalletTableHeaderView>();
    withdrawButton->addTarget(self, &QMMyWalletTableHeaderView::withdrawButtonClickAction, UIControlEventTouchUpInside);
    chargeButton->addTarget(self, &QMMyWalletTableHeaderView::chargeButtonClickAction, UIControlEventTouchUpInside);
    exchangeButton->addTarget(self, &QMMyWalletTableHeaderView::exchangeButtonClickAction, UIControlEventTouchUpInside);
}

// Colours, fonts, texts and images of the header.
void QMMyWalletTableHeaderView::setupStyle() {
    auto css = QMStyleSheet::currentStyleSheet();
    for (const auto& line : {horizontalSeparator, verticalSeparator, buttonBottomSeparator, billSeparator, bottomLine})
        line->setBackgroundColor(css->color_7);
    spaceView->setBackgroundColor(css->color_8);
    setBackgroundColor(css->colorOfLighterText);
    balanceLabel->setTextColor(css->color_3);
    withdrawLabel->setTextColor(css->color_5);
    withdrawButton->layer().borderWidth = 1;
    withdrawButton->layer().borderColor = css->color_7;
    withdrawButton->layer().cornerRadius = 2;
    withdrawButton->setClipsToBounds(true);
    withdrawButton->setTitleColor(css->color_3);
    chargeButton->setTitle(QMLocalization::stringForKey("recharge"));
    chargeButton->setTitleColor(css->colorOfLighterText);
    exchangeButton->setTitle(QMLocalization::stringForKey("exchange_code"));
    exchangeButton->setTitleColor(css->color_3);
    balanceIconImageView->setImage(UIImage::imageNamed("wallet_ico_money"));
    myBillLabel->setFont(css->fontOfH2);
    myBillLabel->setTextColor(css->color_3);
}

void QMMyWalletTableHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat width = bounds().size.width;
    const CGFloat pixel = 1.0 / UIScreen::mainScreen()->scale();
    balanceView->setFrame(CGRectMake(0, 0, width, 90));
    balanceIconImageView->setFrame(CGRectMake(width / 2 - 12, 14, 24, 24));
    balanceLabel->setFrame(CGRectMake(15, 38, width - 30, 48));
    withdrawView->setFrame(CGRectMake(0, 90, width, 0));
    horizontalSeparator->setFrame(CGRectMake(15, 90, width - 30, pixel));
    verticalSeparator->setFrame(CGRectMake(width / 2, 96, pixel, 44));
    chargeButton->setFrame(CGRectMake(40, 106, width - 80, 44));
    exchangeButton->setFrame(CGRectMake(width / 2, 106, width / 2, 44));
    buttonBottomSeparator->setFrame(CGRectMake(0, 165, width, pixel));
    spaceView->setFrame(CGRectMake(0, 165, width, 10));
    billSeparator->setFrame(CGRectMake(0, 175, width, pixel));
    myBillLabel->setFrame(CGRectMake(15, 175, width - 30, 44));
    bottomLine->setFrame(CGRectMake(0, 219 - pixel, width, pixel));
}

void QMMyWalletTableHeaderView::withdrawButtonClickAction() {
    if (withdrawBlock) withdrawBlock();
}
void QMMyWalletTableHeaderView::chargeButtonClickAction() {
    if (chargeBlock) chargeBlock();
}
void QMMyWalletTableHeaderView::exchangeButtonClickAction() {
    if (exchangeBlock) exchangeBlock();
}

// --- screen ---

void QMMyWalletNewViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    walletService = std::make_shared<QMMyWalletService>();
    payService = std::make_shared<QMThirdPartPayService>();
    css = QMStyleSheet::currentStyleSheet();
    billsArray.clear();
    sectionArray.clear();

    setTitle(QMLocalization::stringForKey("my_wallet"));
    if (loadingView) {
        loadingView->clickButtonBlock = guarded(this, [](QMMyWalletNewViewController& screen, const std::shared_ptr<Object>&) {
            screen.loadingView->show();
            screen.getWalletDataFromNetwork();
        });
    }
    const CGFloat width = view()->bounds().size.width;
    headerView = QMMyWalletTableHeaderView::create(CGRectMake(0, 0, width, 219));
    headerView->withdrawBlock = guarded(this, [](QMMyWalletNewViewController& screen) { screen.toWithdraw(); });
    headerView->chargeBlock = guarded(this, [](QMMyWalletNewViewController& screen) { screen.toCharge(); });
    headerView->exchangeBlock = guarded(this, [](QMMyWalletNewViewController& screen) { screen.toExchange(); });

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMMyWalletNewIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // fills the view below the bar
    tableView->setBackgroundColor(css->color_8);
    tableView->rowHeight = 94;
    tableView->registerClass<QMBillRecordTableViewCell>(kQMBillRecordTableViewCellIdentifier);
    tableView->registerHeaderFooterClass(kQMBillSectionHeaderViewIdentifier, [](const std::string& id) {
        return std::make_shared<QMBillSectionHeaderView>(id);
    });
    tableView->setDataSourceAndDelegate(self<QMMyWalletNewViewController>());
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMMyWalletNewViewController& screen) {
        screen.getBillFromNetwork(true);
        screen.getWalletDataFromNetwork();
    }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMMyWalletNewViewController& screen) {
        screen.getBillFromNetwork(false);
        screen.getWalletDataFromNetwork();
    }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    tableView->setTableFooterView(std::make_shared<UIView>());
    view()->addSubview(tableView);
    if (loadingView) {
        view()->bringSubviewToFront(loadingView);
        loadingView->show();
    }
}

void QMMyWalletNewViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getBillFromNetwork(true);
    hideTabBar();
}

void QMMyWalletNewViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    getWalletDataFromNetwork();
    tableView->setTableHeaderView(headerView);
}

void QMMyWalletNewViewController::getWalletDataFromNetwork() {
    walletService->getMyWalletWithSuccess(
        guarded(this, [](QMMyWalletNewViewController& screen, const QMReply<QMMyWalletNewModel>& reply) {
            if (!reply.ok()) {
                screen.failedLoadingViewWithTitle(std::nullopt);
                return;
            }
            screen.hideLoadingView();
            screen.walletModel = reply.model;
            screen.setupHeaderLabelText();
        }),
        guarded(this, [](QMMyWalletNewViewController& screen, const QMNetReply&) {
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}

void QMMyWalletNewViewController::setupHeaderLabelText() {
    NSStringAttributes flag;
    flag.font = UIFont::systemFontOfSize(17);
    NSStringAttributes amount;
    amount.font = UIFont::systemFontOfSize(35);
    NSAttributedString text(QMLocalization::stringForKey("dollar_flag"), flag);
    text.appendAttributedString(
        NSAttributedString(QMMoney::textFromCents(QMMoney::centsFromText(walletModel ? walletModel->balance : "")), amount));
    headerView->balanceLabel->setAttributedText(text);
}

void QMMyWalletNewViewController::getBillFromNetwork(bool refresh) {
    const QMPageParams params{refresh ? 0L : static_cast<long>(billsArray.size()), kPageRows};
    walletService->getBillListWithParams(
        params,
        guarded(this, [refresh](QMMyWalletNewViewController& screen, const QMReply<QMList<QMBillRecordModel>>& reply) {
            screen.refreshHeader->endRefreshing();
            screen.refreshFooter->endRefreshing();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            if (refresh) {
                screen.billsArray.clear();
                screen.sectionArray.clear();
                screen.refreshFooter->resetNoMoreData();
            }
            auto bills = reply.rows();
            screen.billsArray.insert(screen.billsArray.end(), bills.begin(), bills.end());
            screen.makeSectionArrayWithBillsArray(bills);
            screen.tableView->reloadData();
            if (static_cast<long>(bills.size()) < kPageRows) screen.refreshFooter->endRefreshingWithNoMoreData();
        }),
        guarded(this, [](QMMyWalletNewViewController& screen, const QMNetReply&) {
            screen.refreshHeader->endRefreshing();
            screen.refreshFooter->endRefreshing();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMMyWalletNewViewController::makeSectionArrayWithBillsArray(const std::vector<std::shared_ptr<QMBillRecordModel>>& bills) {
    QMBillSectionModel::appendBillsByMonth(sectionArray, bills, "MM-dd HH:mm");
}

CGFloat QMMyWalletNewViewController::getContentSize(const std::shared_ptr<QMBillRecordModel>& bill) {
    return NSString_Size::textSizeWithFont(bill->desc, css->fontOfH2,
                                           CGSizeMake(QMBillRecordTableViewCell::titleWidthForRowWidth(tableView ? tableView->bounds().size.width : 375), 100000),
                                           NSLineBreakMode::ByTruncatingTail)
        .height;
}

std::shared_ptr<QMBillRecordModel> QMMyWalletNewViewController::billAt(const NSIndexPath& ip) const {
    return QMBillSectionModel::billAt(sectionArray, ip.section, ip.row);
}

NSInteger QMMyWalletNewViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(sectionArray.size());
}

NSInteger QMMyWalletNewViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return static_cast<NSInteger>(sectionArray.at(static_cast<std::size_t>(section))->billArray.size());
}

std::shared_ptr<UITableViewCell> QMMyWalletNewViewController::tableViewCellForRowAtIndexPath(UITableView& tv,
                                                                                          const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMBillRecordTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(kQMBillRecordTableViewCellIdentifier, ip));
    cell->setModel(billAt(ip));
    return cell;
}

std::optional<CGFloat> QMMyWalletNewViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    auto bill = billAt(ip);
    if (!bill) return 94;
    bill->titleHeight = getContentSize(bill);
    return bill->titleHeight + 42;
}

std::optional<CGFloat> QMMyWalletNewViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 35; }
std::optional<CGFloat> QMMyWalletNewViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

std::shared_ptr<UIView> QMMyWalletNewViewController::tableViewViewForHeaderInSection(UITableView& tv, NSInteger section) {
    auto header = std::dynamic_pointer_cast<QMBillSectionHeaderView>(
        tv.dequeueReusableHeaderFooterViewWithIdentifier(kQMBillSectionHeaderViewIdentifier));
    if (header) header->titleLabel->setText(sectionArray.at(static_cast<std::size_t>(section))->sectionTitle);
    return header;
}

void QMMyWalletNewViewController::tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    tv.deselectRowAtIndexPath(ip, true);
    auto bill = billAt(ip);
    if (!bill) return;
    if (bill->state == 1 && bill->type == 2) {
        payAgain(bill, ip);
    } else if ((bill->state == 1 || bill->state == 3) && bill->type == 3) {
        auto info = std::make_shared<QMWithdrawFailInfoViewController>();
        if (bill->state == 3) info->setFailInfo(bill->failInfo);
        if (auto nav = navigationController()) nav->pushViewController(info, true);
    }
}

void QMMyWalletNewViewController::payAgain(const std::shared_ptr<QMBillRecordModel>& bill, const NSIndexPath& ip) {
    startProgressHUD();
    auto deselect = [](QMMyWalletNewViewController& screen) {
        if (auto selected = screen.tableView->indexPathForSelectedRow()) screen.tableView->deselectRowAtIndexPath(*selected, true);
    };
    payService->rechargeWithOrderId(
        bill->orderId,
        guarded(this, [bill, ip, deselect](QMMyWalletNewViewController& screen, long status, const QMNetMessage& msg,
                                          const std::shared_ptr<QMRechargeOrderModel>& order) {
            screen.stopProgressHUD();
            deselect(screen);
            if (status != 1) {
                screen.showHUDErrorMessage(msg.value_or(""));
                return;
            }
            if (order && order->wx_app_id) {
                QMWXPayManager::sharedManager()->wxPayRequestWithResponseBlock(
                    guarded(&screen, [bill, ip](QMMyWalletNewViewController& s, long code, const std::string& message) {
                        s.stopProgressHUD();
                        if (code != 0) s.showHUDErrorMessage(message);
                        if (code == 1) s.markPaid(bill, ip);
                    }),
                    order);
            }
        }),
        guarded(this, [deselect](QMMyWalletNewViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            deselect(screen);
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }),
        guarded(this, [bill, ip](QMMyWalletNewViewController& screen, long resultStatus) {
            if (resultStatus == 9000) screen.markPaid(bill, ip);
            else if (auto key = QMThirdPartPayService::resultTextKey(resultStatus))
                screen.showHUDErrorMessage(QMLocalization::stringForKey(*key));
        }),
        guarded(this, [](QMMyWalletNewViewController& screen) { screen.stopProgressHUD(); }));
}

void QMMyWalletNewViewController::markPaid(const std::shared_ptr<QMBillRecordModel>& bill, const NSIndexPath& ip) {
    bill->state = 2;
    bill->remark = QMLocalization::stringForKey("pay_bill_success");
    if (billAt(ip) == bill) tableView->reloadRowsAtIndexPaths({ip}, UITableViewRowAnimation::Automatic);
    else tableView->reloadData();
    getWalletDataFromNetwork();
}

void QMMyWalletNewViewController::toWithdraw() {
    MobClick::event("me_my_purse_withdraw");
    if (!walletModel || QMMoney::centsFromText(walletModel->withdraw) <= 0) {
        showHUDHintWithText(QMLocalization::stringForKey("cant_withdraw"));
        return;
    }
    auto withdraw = std::make_shared<QMWithdrawViewController>();
    withdraw->setAlipayAccount(walletModel->alipayAccount);
    withdraw->withdrawSuccessBlock = guarded(this, [](QMMyWalletNewViewController& screen, double amount) {
        if (!screen.walletModel) return;
        screen.walletModel->withdraw =
            QMMoney::textFromCents(QMMoney::centsFromText(screen.walletModel->withdraw) - QMMoney::centsFromYuan(amount));
        screen.setupHeaderLabelText();
    });
    if (auto nav = navigationController()) nav->pushViewController(withdraw, true);
}

void QMMyWalletNewViewController::toCharge() {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMMyWalletNewViewController>());
        return;
    }
    MobClick::event("me_my_purse_charge", std::map<std::string, std::string>{{"click", "me_my_purse_charge"}});
    auto recharge = std::make_shared<QMRechargeViewController>();
    recharge->rechargeSuccessBlock = guarded(this, [](QMMyWalletNewViewController& screen, double amount) {
        if (!screen.walletModel) screen.walletModel = std::make_shared<QMMyWalletNewModel>();
        screen.walletModel->balance =
            QMMoney::textFromCents(QMMoney::centsFromText(screen.walletModel->balance) + QMMoney::centsFromYuan(amount));
        screen.setupHeaderLabelText();
    });
    if (auto nav = navigationController()) nav->pushViewController(recharge, true);
}

void QMMyWalletNewViewController::toExchange() {
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMCodeExchangeViewController>(), true);
}
