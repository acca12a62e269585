#include "src/profile/edit/GenderSelectViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMPersonCenterService.h"

namespace {
std::shared_ptr<UITableViewCell> genderCell(const std::string& title) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    auto label = std::make_shared<UILabel>(CGRect{20, 0, 80, 44});
    label->setText(title);
    cell->contentView()->addSubview(label);
    return cell;
}
}  // namespace

void GenderSelectViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("修改性别");
    view()->setBackgroundColor(UIColor::colorWithRed(248 / 255.0, 248 / 255.0, 248 / 255.0, 1));
    maleCell = genderCell("男");
    femaleCell = genderCell("女");
    markView(*maleCell, QMGenderSelectIds::male);
    markView(*femaleCell, QMGenderSelectIds::female);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->setDataSourceAndDelegate(self<GenderSelectViewController>());
    view()->addSubview(tableView);
}

void GenderSelectViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (valueString == "男") maleCell->accessoryType = UITableViewCellAccessoryType::Checkmark;
    if (valueString == "女") femaleCell->accessoryType = UITableViewCellAccessoryType::Checkmark;
    maleCell->setNeedsDisplay();
    femaleCell->setNeedsDisplay();
}

NSInteger GenderSelectViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 2; }

std::shared_ptr<UITableViewCell> GenderSelectViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.row == 0 ? maleCell : femaleCell;
}

void GenderSelectViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    maleCell->accessoryType = UITableViewCellAccessoryType::None;
    femaleCell->accessoryType = UITableViewCellAccessoryType::None;
    auto tapped = indexPath.row == 0 ? maleCell : femaleCell;
    tapped->accessoryType = UITableViewCellAccessoryType::Checkmark;
    maleCell->setNeedsDisplay();
    femaleCell->setNeedsDisplay();
    upDateUserInfo(std::to_string(indexPath.row + 1));
}

void GenderSelectViewController::upDateUserInfo(const std::string& value) {
    StatusHUD::showWithStatus("稍等...");
    QMProfileEndpoints::editMember.send(
        QMProfileEndpoints::EditMemberParams{.sex = value},
        guarded(this, [value](GenderSelectViewController& screen, const QMReply<QMRawData>& reply) {
            const long status = reply.status;
            // 403 ends the session; it is never a saved value.
            if (status != 0 && status != 403) {
                StatusHUD::showSuccessWithStatus("");
                QMLoginUser::setSex(std::stol(value));
                if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
                return;
            }
            if (status == 403) {
                StatusHUD::dismiss();
                return;
            }
            StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
        }),
        guarded(this, [](GenderSelectViewController& screen, const QMNetReply&) {
            StatusHUD::dismiss();
            screen.showHUDError();
        }));
}
