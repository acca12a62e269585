#include "src/groups/discovery/QMEnterGroupSettingViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMGroupEndpoints.h"

QMEnterGroupSettingTableViewCell::QMEnterGroupSettingTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "cellID") {
    selectedButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*selectedButton, QMEnterGroupSettingIds::check);
    selectedButton->setImage(UIImage::imageNamed("common_btn_checkbox"));
    selectedButton->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    limitLabel = std::make_shared<UILabel>();
    limitLabel->setFont(UIFont::systemFontOfSize(15));
    limitLabel->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
    singleline = std::make_shared<UILabel>();
    singleline->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfSeperatorOnLightBackground);
    contentView()->addSubview(selectedButton);
    contentView()->addSubview(limitLabel);
    contentView()->addSubview(singleline);
}

void QMEnterGroupSettingTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (!targetAdded_) {
        targetAdded_ = true;
        selectedButton->addTarget(self<QMEnterGroupSettingTableViewCell>(),
                                  &QMEnterGroupSettingTableViewCell::selectedButtonTapped, UIControlEventTouchUpInside);
    }
    const CGRect b = contentView()->bounds();
    selectedButton->setFrame(CGRectMake(5, (b.size.height - 34) / 2, 34, 34));
    limitLabel->setFrame(CGRectMake(44, 0, b.size.width - 130, b.size.height));
    singleline->setFrame(CGRectMake(15, b.size.height - 0.5, b.size.width - 15, 0.5));
}

void QMEnterGroupSettingTableViewCell::selectedButtonTapped() {
    if (selectedBlock) selectedBlock(*this);
}

void QMEnterGroupSettingViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    dataArray = {"允许任何人加入", "需要身份验证", "配音作品最少限制", "不允许任何人加入"};
    editInfoServer = std::make_shared<QMEditGroupInfo>();
    const std::string joinSet = groupModel ? groupModel->joinSet : std::string();
    limitDubbingCount = intValue(joinSet);
    originalValue_ = limitDubbingCount;
    if (limitDubbingCount == -1) checkedRow_ = 0;
    else if (limitDubbingCount >= 0) checkedRow_ = 1;
    else if (limitDubbingCount == -2) checkedRow_ = 3;

    auto sheet = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(sheet->colorOfBackground);
    setTitle("加群设置");
    const CGFloat width = view()->bounds().size.width;
    tableview = std::make_shared<UITableView>(CGRectMake(0, 0, width, 196), UITableViewStyle::Plain);
    markView(*tableview, QMEnterGroupSettingIds::table);
    tableview->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableview->rowHeight = 44;
    tableview->setScrollEnabled(false);
    tableview->setDataSourceAndDelegate(self<QMEnterGroupSettingViewController>());
    view()->addSubview(tableview);

    textfield = std::make_shared<UITextField>(CGRectMake(width - 15 - 60, 115, 60, 30));
    markView(*textfield, QMEnterGroupSettingIds::countField);
    textfield->setText(limitDubbingCount < 0 ? "0" : joinSet);
    textfield->setTintColor(sheet->color_1);
    textfield->textColor = sheet->color_5;
    textfield->setFont(sheet->fontOfBoldH3);
    textfield->textAlignment = NSTextAlignment::Right;
    textfield->keyboardType = UIKeyboardType::NumberPad;
    textfield->delegate = self<QMEnterGroupSettingViewController>();
    textfield->addTarget(self<QMEnterGroupSettingViewController>(), &QMEnterGroupSettingViewController::textFieldDidChange,
                         UIControlEventEditingChanged);
    view()->addSubview(textfield);
    if (checkedRow_ == 1) textfield->becomeFirstResponder();

    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMEnterGroupSettingViewController>(), &QMEnterGroupSettingViewController::touchedOutside);
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);
}

NSInteger QMEnterGroupSettingViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::optional<CGFloat> QMEnterGroupSettingViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return 20;
}

std::shared_ptr<UIView> QMEnterGroupSettingViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger) {
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, view()->bounds().size.width, 20));
    header->setBackgroundColor(UIColor::clearColor());
    return header;
}

std::shared_ptr<UITableViewCell> QMEnterGroupSettingViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMEnterGroupSettingTableViewCell>(tableView.dequeueReusableCellWithIdentifier("cellID"));
    if (!cell) cell = std::make_shared<QMEnterGroupSettingTableViewCell>();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->row = indexPath.row;
    cell->limitLabel->setText(dataArray[std::size_t(indexPath.row)]);
    cell->selectedButton->setHidden(indexPath.row == 2);
    cell->selectedButton->setSelected(indexPath.row == checkedRow_);
    cell->selectedBlock = guarded(this, [](QMEnterGroupSettingViewController& screen, QMEnterGroupSettingTableViewCell& tapped) {
        screen.selectRow(tapped.row);
    });
    return cell;
}

void QMEnterGroupSettingViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    selectRow(indexPath.row);
}

void QMEnterGroupSettingViewController::selectRow(NSInteger row) {
    switch (row) {
    case 0:
        limitDubbingCount = -1;
        textfield->setText("0");
        textfield->resignFirstResponder();
        checkedRow_ = 0;
        break;
    case 1:
        checkedRow_ = 1;
        limitDubbingCount = shownValue();
        textfield->becomeFirstResponder();
        break;
    case 3:
        textfield->setText("0");
        limitDubbingCount = -2;
        textfield->resignFirstResponder();
        checkedRow_ = 3;
        break;
    default:
        textfield->becomeFirstResponder();
        break;
    }
    tableview->reloadData();
}

void QMEnterGroupSettingViewController::textFieldDidBeginEditing(UITextField&) {
    // The number belongs to the verification row: editing it checks that row, and the value
    // follows what the row and the number show.
    checkedRow_ = 1;
    limitDubbingCount = shownValue();
    tableview->reloadData();
}

void QMEnterGroupSettingViewController::textFieldDidChange() {
    std::string text = textfield->text();
    if (Utf16::length(text) > 3) {
        text = Utf16::substringToIndex(text, 3);
        textfield->setText(text);
    }
    if (checkedRow_ == 1) limitDubbingCount = intValue(text);
}

long QMEnterGroupSettingViewController::shownValue() const {
    switch (checkedRow_) {
    case 0: return -1;
    case 1: return intValue(textfield->text());
    case 3: return -2;
    default: return originalValue_;
    }
}

void QMEnterGroupSettingViewController::touchedOutside() { view()->endEditing(true); }

void QMEnterGroupSettingViewController::doBack() {
    limitDubbingCount = shownValue();
    if (leaveWithoutSaving_ || limitDubbingCount == originalValue_) {
        QMCommonViewController::doBack();
        return;
    }
    if (saving_) return;
    saving_ = true;
    editInfoServer->editGroupInfoWithParamaters(
        QMGroupEndpoints::EditInfoParams{.id = groupModel ? groupModel->identifier : std::string(), .joinSet = limitDubbingCount},
        guarded(this, [](QMEnterGroupSettingViewController& screen, const QMReply<QMRawData>& answer) {
            screen.saving_ = false;
            const Json& whole = answer.json();
            if (integerValue(jsonAt(whole, "status")) == 1) {
                screen.QMCommonViewController::doBack();
                return;
            }
            const Json& msg = jsonAt(whole, "msg");
            if (msg.is_string() && !stringValue(msg).empty()) screen.showHUDHintWithText(stringValue(msg));
        }),
        guarded(this, [](QMEnterGroupSettingViewController& screen, const QMNetReply&) {
            screen.saving_ = false;
            screen.showHUDHintWithText("网络连接失败");
            screen.leaveWithoutSaving_ = true;
        }));
}
