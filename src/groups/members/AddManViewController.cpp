#include "src/groups/members/AddManViewController.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupMemberService.h"

#include <algorithm>

namespace {
constexpr const char* kAddManagerNotification = "addManager";
CGFloat addManSide() { return (CGFloat(QMUtils::GetScreeWidth()) - 75) / 4; }
bool addManIsManager(const Json& member) {
    const int level = intValue(jsonAt(member, "level"));
    return level == 1 || level == 2;
}
}  // namespace

AddMemberListCell::AddMemberListCell() : UITableViewCell(UITableViewCellStyle::Default, "addCell") {
    for (std::size_t i = 0; i < 4; ++i) {
        photos[i] = std::make_shared<UIImageView>();
        photos[i]->tag = NSInteger(100 + i);
        photos[i]->userInteractionEnabled = true;
        photos[i]->layer().cornerRadius = CGFloat((QMUtils::GetScreeWidth() - 75) / 8);
        photos[i]->setClipsToBounds(true);
        photos[i]->setBackgroundColor(UIColor_Hex::colorWithHexString("dcdcdc"));
        names[i] = std::make_shared<UILabel>();
        names[i]->setTextColor(UIColor_Hex::colorWithHexString("555555"));
        names[i]->setFont(UIFont::systemFontOfSize(12));
        names[i]->setTextAlignment(NSTextAlignment::Center);
        marks[i] = std::make_shared<MoreIMageView>();
        marks[i]->tag = NSInteger(100 + i);
        markView(*marks[i], AddManIds::mark);
        marks[i]->userInteractionEnabled = true;
        for (const std::shared_ptr<UIView>& v : std::vector<std::shared_ptr<UIView>>{photos[i], names[i], marks[i]}) {
            v->setHidden(true);
            contentView()->addSubview(v);
        }
    }
}

void AddMemberListCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat side = addManSide();
    for (std::size_t i = 0; i < 4; ++i) {
        const CGFloat x = 15 + CGFloat(i) * (side + 15);
        photos[i]->setFrame(CGRectMake(x, 5, side, side));
        names[i]->setFrame(CGRectMake(x - 5, side + 7, side + 10, 18));
        marks[i]->setFrame(CGRectMake(x + side - 20, 5, 20, 20));
        if (photos[i]->gestureRecognizers().empty()) {
            for (const std::shared_ptr<UIView>& v : std::vector<std::shared_ptr<UIView>>{photos[i], marks[i]}) {
                auto tap = std::make_shared<UITapGestureRecognizer>();
                tap->addTarget(shared_from_this(), [this, i](const std::shared_ptr<Object>&) { taped(i); });
                v->addGestureRecognizer(tap);
            }
        }
    }
}

void AddMemberListCell::reloadData() {
    for (std::size_t i = 0; i < 4; ++i) {
        const bool used = i < photoArr.size();
        photos[i]->setHidden(!used);
        names[i]->setHidden(!used);
        marks[i]->setHidden(!used);
        if (!used) continue;
        const Json& member = photoArr[i];
        marks[i]->dict = member;
        if (addManIsManager(member)) marks[i]->setImage(UIImage::imageNamed("已选icon"));
        else marks[i]->setImage(isTicked && isTicked(member) ? UIImage::imageNamed("选中") : nullptr);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(photos[i], stringValue(jsonAt(member, "avatar")),
                                                            UIImage::imageNamed("default_avatar"), nullptr);
        photos[i]->contentMode = UIViewContentMode::ScaleAspectFill;
        names[i]->setText(stringValue(jsonAt(member, "nickname")));
    }
}

void AddMemberListCell::taped(std::size_t slot) {
    if (slot >= photoArr.size()) return;
    Json member = photoArr[slot];
    if (addManIsManager(member)) return;
    const bool ticked = !(isTicked && isTicked(member));
    marks[slot]->setHidden(false);
    marks[slot]->setImage(ticked ? UIImage::imageNamed("选中") : nullptr);
    member["selected"] = ticked ? "1" : "0";
    NSNotificationCenter::defaultCenter().post(kAddManagerNotification, nullptr, member);
}

AddManViewController::~AddManViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void AddManViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    dataSource.clear();
    dataArray.clear();
    getInfo();
    view()->setBackgroundColor(UIColor::whiteColor());
    const CGRect b = view()->bounds();
    tableView = std::make_shared<UITableView>(CGRectMake(0, 0, b.size.width, b.size.height - 64), UITableViewStyle::Grouped);
    markView(*tableView, AddManIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setDataSourceAndDelegate(self<AddManViewController>());
    view()->addSubview(tableView);
}

void AddManViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    createNavigationItem();
    updateButton();
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kAddManagerNotification,
                                                      [this](const NSNotification& note) { addManager(note.userInfo()); });
}

// The "确定" button on the navigation bar, made each time the screen appears.
void AddManViewController::createNavigationItem() {
    if (auto nav = navigationController()) {
        rightButtonItem = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*rightButtonItem, AddManIds::saveButton);
        rightButtonItem->setFrame(CGRectMake(QMUtils::GetScreeWidth() - 60, 0, 50, 45));
        rightButtonItem->setTitle("确定");
        rightButtonItem->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
        rightButtonItem->setTitleColor(UIColor_Hex::colorWithHexString("89ca30"));
        rightButtonItem->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
        rightButtonItem->addTarget(self<AddManViewController>(), &AddManViewController::makesure, UIControlEventTouchUpInside);
        nav->navigationBar()->addSubview(rightButtonItem);
    }
}

void AddManViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (rightButtonItem) rightButtonItem->removeFromSuperview();
    rightButtonItem.reset();
    NSNotificationCenter::defaultCenter().removeObserver(this, kAddManagerNotification);
}

void AddManViewController::updateButton() {
    if (rightButtonItem) rightButtonItem->setEnabled(!dataArray.empty());
}

void AddManViewController::getInfo() {
    QMGroupEndpoints::memberList.whole().send(
        QMGroupEndpoints::MemberListParams{groupid, "all"},
        guarded(this, [](AddManViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            screen.dataSource.clear();
            const Json& list = jsonAt(reply.json(), "data");
            if (list.is_array()) screen.dataSource.assign(list.begin(), list.end());
            screen.tableView->reloadData();
        }),
        guarded(this, [](AddManViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void AddManViewController::addManager(const Json& info) {
    Json member = info;
    const bool ticked = intValue(jsonAt(member, "selected")) == 1;
    member.erase("selected");
    if (ticked) dataArray.push_back(member);
    else dataArray.erase(std::remove(dataArray.begin(), dataArray.end(), member), dataArray.end());
    updateButton();
}

void AddManViewController::makesure() {
    if (dataArray.empty()) return;
    std::vector<Json> only;
    for (const auto& member : dataArray) {
        if (std::find(only.begin(), only.end(), member) == only.end()) only.push_back(member);
    }
    dataArray = only;
    std::string uids;
    for (const auto& member : dataArray) uids += stringValue(jsonAt(member, "uid")) + ",";
    if (!uids.empty()) uids.pop_back();
    addManagers(uids);
}

void AddManViewController::addManagers(const std::string& uids) {
    QMGroupEndpoints::addAdmin.send(
        QMGroupEndpoints::AdminParams{groupid, uids},
        guarded(this, [](AddManViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                // A refusal keeps the ticks so the leader can see why and try again.
                screen.showHUDHintWithText(reply.msg.value_or(QMLocalization::stringForKey("HUDLoadFailed")));
                return;
            }
            screen.dataArray.clear();
            if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](AddManViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

std::vector<Json> AddManViewController::getPhotocell(NSInteger row) const {
    std::vector<Json> members;
    for (std::size_t i = std::size_t(row) * 4; i < dataSource.size() && i < std::size_t(row) * 4 + 4; ++i) {
        members.push_back(dataSource[i]);
    }
    return members;
}

NSInteger AddManViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger((dataSource.size() + 3) / 4);
}

std::optional<CGFloat> AddManViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return (CGFloat(QMUtils::GetScreeWidth()) - 75) * 0.25 + 30;
}
std::optional<CGFloat> AddManViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> AddManViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

std::shared_ptr<UITableViewCell> AddManViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<AddMemberListCell>(table.dequeueReusableCellWithIdentifier("addCell"));
    if (!cell) {
        cell = std::make_shared<AddMemberListCell>();
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
    }
    cell->photoArr = getPhotocell(indexPath.row);
    std::weak_ptr<AddManViewController> weak = self<AddManViewController>();
    cell->isTicked = [weak](const Json& member) {
        auto screen = weak.lock();
        if (!screen) return false;
        Json plain = member;
        plain.erase("selected");
        return std::find(screen->dataArray.begin(), screen->dataArray.end(), plain) != screen->dataArray.end();
    };
    cell->reloadData();
    return cell;
}
