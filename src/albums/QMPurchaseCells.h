#pragma once
// The rows with which the purchase page lets the user choose how to pay: they draw a method,
// show a check mark and report taps; the page decides what is selected and what it costs.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

inline constexpr const char* kQMPaymentTableViewCellIdentifier = "QMPaymentTableViewCellIdentifier";

// A method row with its check mark. Kinds: setType: and the stored `type` count 0 WeChat Pay,
// 1 Alipay, 2 balance; setTitle's `type` counts 0 balance, 1 Alipay, 2 WeChat Pay.
class QMPaymentTableViewCell : public UITableViewCell {
public:
    QMPaymentTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> balanceLabel;
    std::shared_ptr<UIButton> selectButton;
    std::shared_ptr<UIImageView> typeImageView;
    std::shared_ptr<UIView> separatorView;
    std::function<void(long type, bool selected)> selectTypeBlock;
    bool canDeselect = false;
    NSIndexPath indexPath{};
    long type = 0;
    double balance = 0;

    void setTitle(const std::string& title, long iconType, bool needBalance, double balanceValue, bool enable);
    void setType(long value);
    void setEnableSelected(bool enable);
    void setButtonSelectStatus(bool selected);
    void setButtonEnable(bool enable);
    bool selectedStatus() const;
    void selectAction();
    void selectButtonClickAction();
    void layoutSubviews() override;
    // "3.46元" for 3.456.
    static std::string balanceText(double value);

private:
    bool wired_ = false;
    void wire();
};

// The head row of a purchase page: picture, name and price.
class QMPaymentTopTableViewCell : public UITableViewCell {
public:
    QMPaymentTopTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<UIImageView> courseImageView;
    std::shared_ptr<UILabel> courseNameLabel;
    std::shared_ptr<UILabel> priceLabel;
    void setTitle(const std::string& title, double price);
    void layoutSubviews() override;
};

inline constexpr const char* kQMOtherPayMethodViewIdentifier = "QMOtherPayMethodViewIdentifier";

// The footer that reveals further payment methods when tapped.
class QMOtherPayMethodView : public UITableViewHeaderFooterView {
public:
    explicit QMOtherPayMethodView(std::string reuseIdentifier = {});
    std::shared_ptr<UILabel> otherLabel;
    std::shared_ptr<UIButton> mainView;
    std::shared_ptr<UIView> separatorView;
    std::shared_ptr<UIView> topLine;
    std::function<void()> showMoreBlock;
    void setShowMoreBlock(std::function<void()> block) { showMoreBlock = std::move(block); }
    void showMoreAction();
    void layoutSubviews() override;

private:
    bool wired_ = false;
};
