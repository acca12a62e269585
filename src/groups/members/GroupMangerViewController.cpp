#include "src/groups/members/GroupMangerViewController.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/members/AddManViewController.h"
#include "src/groups/members/ModifyNameViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>

namespace {
constexpr const char* kModifyNameNotification = "modifyName";
}  // namespace

ManagerCell::ManagerCell() : UITableViewCell(UITableViewCellStyle::Default, "manageCell") {
    avatar = QMIconImageView::create(CGRectMake(15, 10, 47, 47), QMIconImageView::Circle);
    casual = UIButton::buttonWithType(UIButtonType::Custom);
    casual->titleLabel()->setFont(UIFont::systemFontOfSize(11));
    casual->setTitleColor(UIColor::whiteColor());
    casual->setBackgroundColor(UIColor_Hex::colorWithHexString("89ca30"));
    casual->layer().cornerRadius = 2;
    casual->setClipsToBounds(true);
    casual->setTitle("管理员");
    name = std::make_shared<UILabel>();
    name->setTextAlignment(NSTextAlignment::Left);
    name->setFont(UIFont::systemFontOfSize(15));
    name->setTextColor(UIColor_Hex::colorWithHexString("181818"));
    name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    modify = std::make_shared<MoreButton>();
    modify->setTitle("修改头衔");
    modify->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    modify->setTitleColor(UIColor_Hex::colorWithHexString("666666"));
    modify->setHidden(true);
    for (const std::shared_ptr<UIView>& v : std::vector<std::shared_ptr<UIView>>{avatar, casual, name, modify}) {
        contentView()->addSubview(v);
    }
}

void ManagerCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (!targetAdded_) {
        targetAdded_ = true;
        modify->addTarget(self<ManagerCell>(), &ManagerCell::modifyName, UIControlEventTouchUpInside);
    }
    const CGRect b = contentView()->bounds();
    const CGRect a = avatar->frame();
    const CGFloat badgeWidth = std::max<CGFloat>(46, BVUtil::getRectwithString(casual->titleForState(UIControlStateNormal).value_or(""), 13, 1000).size.width);
    casual->setFrame(CGRectMake(CGRectGetMaxX(a) + 5, CGRectGetMidY(a) - 10, badgeWidth, 20));
    modify->setFrame(CGRectMake(b.size.width - 80, CGRectGetMidY(a) - 15, 70, 30));
    const CGFloat right = modify->isHidden() ? b.size.width - 5 : modify->frame().origin.x - 5;
    const CGFloat x = CGRectGetMaxX(casual->frame()) + 2;
    name->setFrame(CGRectMake(x, CGRectGetMidY(a) - 15, std::max<CGFloat>(0, right - x), 30));
}

void ManagerCell::reloadData() {
    modify->dict = dict;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, stringValue(jsonAt(dict, "avatar")),
                                                        UIImage::imageNamed("default_avatar"), nullptr);
    casual->setTitle(stringValue(jsonAt(dict, "rank")));
    name->setText(stringValue(jsonAt(dict, "nickname")));
    modify->setHidden(level != "1");
    setNeedsLayout();
}

void ManagerCell::modifyName() {
    NSNotificationCenter::defaultCenter().post(kModifyNameNotification, nullptr, modify->dict);
}

GroupMangerViewController::~GroupMangerViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

bool GroupMangerViewController::isLeader() const { return intValue(level) == 1; }

void GroupMangerViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, GroupMangerIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->allowsSelectionDuringEditing = true;
    tableView->userInteractionEnabled = false;
    tableView->setDataSourceAndDelegate(self<GroupMangerViewController>());
    view()->addSubview(tableView);
}

void GroupMangerViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    uid = QMLoginUser::userID().value_or("");
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kModifyNameNotification,
                                                      [this](const NSNotification& note) { modifyName(note.userInfo()); });
    getInfo();
}

void GroupMangerViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().removeObserver(this, kModifyNameNotification);
    tableView->setEditing(false, false);
    navigationItem()->setRightBarButtonItem(nullptr);
}

void GroupMangerViewController::getInfo() {
    QMGroupEndpoints::memberList.whole().send(
        QMGroupEndpoints::MemberListParams{groupid, "manager"},
        guarded(this, [](GroupMangerViewController& screen, const QMReply<QMRawData>& reply) {
            screen.tableView->userInteractionEnabled = true;
            if (!reply.ok()) return;
            screen.dataSource.clear();
            const Json& list = jsonAt(reply.json(), "data");
            if (list.is_array()) {
                for (const auto& member : list) {
                    screen.dataSource.push_back(member);
                    if (stringValue(jsonAt(member, "uid")) == screen.uid && jsonAt(member, "level") == Json("1")) {
                        auto edit = std::make_shared<UIBarButtonItem>(
                            QMLocalization::stringForKey("person_mysave_edit"), UIBarButtonItemStyle::Done,
                            TargetAction::make(screen.self<GroupMangerViewController>(), &GroupMangerViewController::message));
                        screen.navigationItem()->setRightBarButtonItem(edit);
                    }
                }
            }
            screen.tableView->reloadData();
        }),
        guarded(this, [](GroupMangerViewController& screen, const QMNetReply&) {
            screen.tableView->userInteractionEnabled = true;
            screen.showHUDError();
        }));
}

void GroupMangerViewController::message() {
    auto button = navigationItem()->rightBarButtonItem();
    if (tableView->isEditing()) {
        tableView->setEditing(false, true);
        if (button) button->title = QMLocalization::stringForKey("person_mysave_edit");
    } else {
        tableView->setEditing(true, false);
        if (button) button->title = "取消";
    }
    if (button) navigationItem()->setRightBarButtonItem(button);
}

NSInteger GroupMangerViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataSource.size()) + (isLeader() ? 1 : 0);
}

std::optional<CGFloat> GroupMangerViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 67; }
std::optional<CGFloat> GroupMangerViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> GroupMangerViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

std::shared_ptr<UITableViewCell> GroupMangerViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    if (std::size_t(indexPath.row) >= dataSource.size()) {
        auto cell = table.dequeueReusableCellWithIdentifier("cc");
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cc");
            cell->selectionStyle = UITableViewCellSelectionStyle::None;
            auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("添加icon"));
            icon->setFrame(CGRectMake(15, 20, 30, 30));
            cell->contentView()->addSubview(icon);
            auto label = std::make_shared<UILabel>(CGRectMake(60, 20, 100, 30));
            label->setTextAlignment(NSTextAlignment::Left);
            label->setFont(UIFont::systemFontOfSize(15));
            label->setTextColor(UIColor::colorWithRed(89 / 255.0, 185 / 255.0, 215 / 255.0, 1));
            label->setText("添加管理员");
            cell->contentView()->addSubview(label);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ManagerCell>(table.dequeueReusableCellWithIdentifier("manageCell"));
    if (!cell) {
        cell = std::make_shared<ManagerCell>();
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
    }
    cell->level = level;
    cell->dict = dataSource[std::size_t(indexPath.row)];
    cell->reloadData();
    return cell;
}

std::optional<bool> GroupMangerViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (std::size_t(indexPath.row) >= dataSource.size()) return false;
    const Json& rowLevel = jsonAt(dataSource[std::size_t(indexPath.row)], "level");
    return isLeader() && !rowLevel.is_null() && intValue(rowLevel) > 1;
}

void GroupMangerViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                            const NSIndexPath& indexPath) {
    if (style != UITableViewCellEditingStyle::Delete || std::size_t(indexPath.row) >= dataSource.size()) return;
    deleteManger(dataSource[std::size_t(indexPath.row)]);
}

void GroupMangerViewController::deleteManger(const Json& member) {
    const std::string adminUid = stringValue(jsonAt(member, "uid"));
    QMGroupEndpoints::deleteAdmin.send(
        QMGroupEndpoints::AdminParams{groupid, adminUid},
        guarded(this, [adminUid](GroupMangerViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(QMLocalization::stringForKey("HUDLoadFailed")));
                return;
            }
            // The row leaves once the server has removed the administrator.
            for (std::size_t i = 0; i < screen.dataSource.size(); ++i) {
                if (stringValue(jsonAt(screen.dataSource[i], "uid")) != adminUid) continue;
                screen.dataSource.erase(screen.dataSource.begin() + long(i));
                screen.tableView->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(NSInteger(i), 0)}, UITableViewRowAnimation::Fade);
                break;
            }
        }),
        guarded(this, [](GroupMangerViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void GroupMangerViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (std::size_t(indexPath.row) < dataSource.size()) return;
    if (table.isEditing()) table.setEditing(false, true);
    auto add = std::make_shared<AddManViewController>();
    add->groupid = groupid;
    add->setTitle("添加管理员");
    if (auto nav = navigationController()) nav->pushViewController(add, true);
}

void GroupMangerViewController::modifyName(const Json& member) {
    if (tableView->isEditing()) return;
    auto title = std::make_shared<ModifyNameViewController>();
    title->setTitle("修改头衔");
    title->groupid = groupid;
    title->rank = stringValue(jsonAt(member, "rank"));
    title->groupUid = stringValue(jsonAt(member, "uid"));
    if (auto nav = navigationController()) nav->pushViewController(title, true);
}
