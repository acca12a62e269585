#pragma once
// The contest form's rows: an ordinary row (title, the chosen value or its hint, an arrow and a
// separator when the resource asks for one), the explanation under a section (long-pressed to
// copy what it offers), and the row with the done button and the agreement link.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>

class QMDCItemModel;
class UIButton;
class UIImageView;
class UILabel;

class QMDCCreateTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMDCCreateTableViewCell";
    explicit QMDCCreateTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = kIdentifier);

    std::shared_ptr<UILabel> prefixTitleLabel;
    std::shared_ptr<UILabel> detailLabel;
    std::shared_ptr<UIImageView> arrowImageView;
    std::shared_ptr<UIView> bottomSeperatorView;
    bool arrowImageHidden = false;
    bool seperatorHidden = false;

    void updateCellInfo(const std::shared_ptr<QMDCItemModel>& item);
    void setArrowImageHidden(bool hidden);
    void setSeperatorHidden(bool hidden);
    void layoutSubviews() override;
};

class QMDCCreateSectionFooterView : public UITableViewHeaderFooterView {
public:
    static constexpr const char* kIdentifier = "QMDCCreateSectionFooterView";
    explicit QMDCCreateSectionFooterView(std::string reuseIdentifier = kIdentifier);
    static std::shared_ptr<QMDCCreateSectionFooterView> create(const std::string& reuseIdentifier = kIdentifier);

    std::shared_ptr<UILabel> titleLabel;
    std::function<void()> longPressTitleBlock;
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> panel_;
};

class QMDCDoneCreateItemTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMDCDoneCreateItemTableViewCell";
    explicit QMDCDoneCreateItemTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                             std::string reuseIdentifier = kIdentifier);
    static std::shared_ptr<QMDCDoneCreateItemTableViewCell> create(const std::string& reuseIdentifier = kIdentifier);

    std::shared_ptr<UIButton> doneButton;
    std::shared_ptr<UILabel> agreeLabel;
    std::function<void()> touchDoneButtonBlock;
    std::function<void()> touchAgreeButtonBlock;

    void onDoneButtonAction();
    void updateCellInfo(const std::shared_ptr<QMDCItemModel>& item) { (void)item; }
    void layoutSubviews() override;
};
