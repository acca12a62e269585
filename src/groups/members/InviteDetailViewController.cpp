#include "src/groups/members/InviteDetailViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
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
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/net/QMEndpoint.h"

namespace {
std::shared_ptr<UILabel> inviteDetailLabel(CGRect frame, CGFloat fontSize, const std::string& hex, bool bold = false) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(bold ? UIFont::boldSystemFontOfSize(fontSize) : UIFont::systemFontOfSize(fontSize));
    label->setTextColor(UIColor_Hex::colorWithHexString(hex));
    return label;
}

CGFloat inviteDetailTextWidth(const std::string& text, CGFloat width) {
    return NSStringDrawing::sizeWithFont(text, UIFont::boldSystemFontOfSize(13), CGSize{width, 13}).width;
}
}  // namespace

InviteDetailViewController::InviteDetailViewController() : infoDict(Json::object()), Memberarray(Json::array()) {}
InviteDetailViewController::~InviteDetailViewController() = default;

void InviteDetailViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    setTitle("邀请消息");
    infoDict = Json::object();
    Memberarray = Json::array();
    getInfo();
    getMember();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->showsVerticalScrollIndicator = false;
    tableView->showsHorizontalScrollIndicator = false;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setDataSourceAndDelegate(self<InviteDetailViewController>());
    view()->addSubview(tableView);
}

void InviteDetailViewController::getInfo() {
    if (!model) return;
    QMGroupEndpoints::groupDetail.whole().send(
        QMGroupEndpoints::GroupParams{model->groupId},
        guarded(this, [](InviteDetailViewController& s, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            const Json& data = jsonAt(reply.json(), "data");
            s.infoDict = data.is_object() ? data : Json::object();
            if (s.tableView) s.tableView->reloadData();
        }),
        guarded(this, [](InviteDetailViewController& s, const QMNetReply&) { s.showHUDError(); }));
}

void InviteDetailViewController::getMember() {
    if (!model) return;
    QMGroupEndpoints::memberList.whole().send(
        QMGroupEndpoints::MemberListParams{model->groupId, "all"},
        guarded(this, [](InviteDetailViewController& s, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            const Json& members = jsonAt(reply.json(), "data");
            s.Memberarray = members.is_array() ? members : Json::array();
            if (s.tableView) s.tableView->reloadData();
        }),
        guarded(this, [](InviteDetailViewController& s, const QMNetReply&) { s.showHUDError(); }));
}

void InviteDetailViewController::joinOrRefuse(bool join) {
    if (!model) return;
    startProgressHUD();
    (join ? QMGroupEndpoints::selfJoin.whole() : QMGroupEndpoints::selfRefuse).send(
        QMGroupEndpoints::GroupParams{model->groupId},
        guarded(this, [](InviteDetailViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            if (!reply.ok()) {
                // A refusal says why.
                const std::string msg = reply.msg.value_or("");
                if (!msg.empty()) s.showHUDHintWithText(msg);
                return;
            }
            s.showHUDHintWithText(QMLocalization::stringForKey("operate_success"));
            dispatch_after(2.0, dispatch_get_main_queue(), guarded(&s, [](InviteDetailViewController& screen) {
                if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
            }));
        }),
        networkFailure());
}

std::shared_ptr<UIView> InviteDetailViewController::getTagView(const Json& tags) {
    const CGFloat W = view()->bounds().size.width;
    auto block = std::make_shared<UIView>(CGRectMake(76, 70, W - 76, 50));
    auto title = inviteDetailLabel(CGRectMake(0, 5, 70, 15), 13, "888888", true);
    title->setText("小组标签:");
    block->addSubview(title);
    CGFloat x = 70, y = 5;
    if (tags.is_array()) {
        for (const auto& tag : tags) {
            const std::string name = stringValue(jsonAt(tag, "name"));
            const CGFloat w = inviteDetailTextWidth(name, W - 76);
            if (x + w + 30 > block->frame().size.width) {
                x = 0;
                y += 25;
            }
            auto chip = std::make_shared<MoreButton>(CGRectMake(x, y, w > 150 ? w + 50 : w + 30, 20));
            chip->setEnabled(false);
            chip->bigDict = tag;
            chip->setTitle(name);
            chip->titleLabel()->setFont(UIFont::systemFontOfSize(13));
            chip->setTitleColor(UIColor_Hex::colorWithHexString("636363"));
            chip->setTitleColor(UIColor_Hex::colorWithHexString("636363"), UIControlStateDisabled);
            chip->layer().borderWidth = 1;
            chip->layer().borderColor = UIColor_Hex::colorWithHexString("a0a0a0");
            chip->layer().cornerRadius = 10;
            block->addSubview(chip);
            x = chip->frame().origin.x + chip->frame().size.width + 8;
        }
    }
    CGRect frame = block->frame();
    frame.size.height = y;
    block->setFrame(frame);
    return block;
}

std::shared_ptr<UIView> InviteDetailViewController::getIntrodution(CGFloat y) {
    const CGFloat W = view()->bounds().size.width;
    std::string info = stringValue(jsonAt(infoDict, "info"));
    if (info.empty()) info = "暂无小组介绍";
    // The text wraps beside its title, 10 points short of the screen's right edge.
    const CGFloat textWidth = W - 76 - 70 - 10;
    auto text = inviteDetailLabel(CGRectMake(70, 0, textWidth, 0), 13, "888888");
    const CGFloat h = NSStringDrawing::sizeWithFont(info, text->font(), CGSize{textWidth, 10000}).height;
    auto block = std::make_shared<UIView>(CGRectMake(76, y, W - 76, h + 10));
    auto title = inviteDetailLabel(CGRectMake(0, 5, 70, 15), 13, "888888", true);
    title->setText("小组介绍:");
    block->addSubview(title);
    text->setFrame(CGRectMake(70, 0, textWidth, block->frame().size.height));
    text->setNumberOfLines(0);
    text->setText(info);
    block->addSubview(text);
    return block;
}

std::shared_ptr<UIView> InviteDetailViewController::getHeadView() {
    const CGFloat W = view()->bounds().size.width;
    auto head = std::make_shared<UIView>(CGRectMake(0, 0, W, 140));
    auto picture = std::make_shared<UIImageView>(CGRectMake(10, 10, 51, 51));
    picture->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    picture->layer().cornerRadius = 5;
    picture->layer().setMasksToBounds(true);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(picture, stringValue(jsonAt(infoDict, "image")),
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    head->addSubview(picture);
    auto name = inviteDetailLabel(CGRectMake(76, 10, 180, 20), 17, "333333");
    name->setText(stringValue(jsonAt(infoDict, "name")));
    head->addSubview(name);
    auto badge = std::make_shared<UIView>(CGRectMake(76, 40, 34, 17));
    badge->setBackgroundColor(UIColor_Hex::colorWithHexString("f2593a"));
    badge->layer().cornerRadius = 3;
    auto badgeText = inviteDetailLabel(CGRectMake(2, 0, 30, 15), 10, "ffffff");
    badgeText->setText("小组号");
    badgeText->setTextAlignment(NSTextAlignment::Center);
    badgeText->adjustsFontSizeToFitWidth = true;
    badge->addSubview(badgeText);
    head->addSubview(badge);
    auto number = inviteDetailLabel(CGRectMake(121, 40, 80, 15), 14, "055555");
    number->setText(stringValue(jsonAt(infoDict, "id")));
    head->addSubview(number);
    auto dashes = std::make_shared<UIImageView>(CGRectMake(76, 68, W - 76, 1));
    dashes->setImage(UIImage::imageNamed("dashed_line"));
    head->addSubview(dashes);
    const auto parsed = parseJSON(stringValue(jsonAt(infoDict, "tag")));
    auto tags = getTagView(parsed ? *parsed : Json::array());
    head->addSubview(tags);
    const CGFloat introTop = 77 + tags->frame().size.height + 15;
    auto intro = getIntrodution(introTop);
    head->addSubview(intro);
    headView_height = introTop + intro->frame().size.height;
    if (headView_height > 140) head->setFrame(CGRectMake(0, 0, W, headView_height));
    return head;
}

std::shared_ptr<UIView> InviteDetailViewController::getMemberView() {
    const CGFloat W = view()->bounds().size.width;
    auto strip = std::make_shared<UIView>(CGRectMake(0, 30, W, 70));
    const std::size_t n = std::min<std::size_t>(Memberarray.size(), 5);
    for (std::size_t i = 0; i < n; ++i) {
        const Json& member = Memberarray[i];
        auto item = std::make_shared<UIView>(CGRectMake(5 + CGFloat(i) * W / 5, 5, W / 5, 60));
        auto avatar = std::make_shared<UIImageView>(CGRectMake(6, 5, 52, 52));
        avatar->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
        avatar->layer().cornerRadius = 26;
        avatar->contentMode = UIViewContentMode::ScaleAspectFill;
        avatar->layer().setMasksToBounds(true);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, stringValue(jsonAt(member, "avatar")),
                                                             UIImage::imageNamed("default_avatar"), nullptr);
        auto name = inviteDetailLabel(CGRectMake(0, 60, W / 5, 15), 11, "555555");
        name->setTextAlignment(NSTextAlignment::Center);
        name->setText(stringValue(jsonAt(member, "nickname")));
        item->addSubview(avatar);
        item->addSubview(name);
        strip->addSubview(item);
    }
    return strip;
}

NSInteger InviteDetailViewController::numberOfSectionsInTableView(UITableView&) { return 4; }

NSInteger InviteDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::shared_ptr<UITableViewCell> InviteDetailViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                          const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("cell");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(UIColor::whiteColor());
    const auto olds = cell->contentView()->subviews();
    for (const auto& old : olds) old->removeFromSuperview();
    const CGFloat W = view()->bounds().size.width;
    switch (indexPath.section) {
        case 0: cell->contentView()->addSubview(getHeadView()); break;
        case 1: {
            auto title = inviteDetailLabel(CGRectMake(10, 0, 200, 30), 16, "555555", true);
            title->setText("成员");
            auto count = inviteDetailLabel(CGRectMake(W - 100, 10, 75, 20), 15, "aaaaaa");
            count->setTextAlignment(NSTextAlignment::Right);
            count->setText(format("%lu/200", (unsigned long)Memberarray.size()));
            auto arrow = std::make_shared<UIImageView>(CGRectMake(W - 15, 12, 8, 14));
            arrow->setImage(UIImage::imageNamed("my箭头"));
            cell->contentView()->addSubview(title);
            cell->contentView()->addSubview(count);
            cell->contentView()->addSubview(arrow);
            cell->contentView()->addSubview(getMemberView());
            break;
        }
        default: {
            const bool accept = indexPath.section == 2;
            cell->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
            auto label = inviteDetailLabel(CGRectMake(10, 0, W - 20, 43), 16, "000000");
            label->setText(accept ? "同意加入" : "拒绝");
            label->setTextAlignment(NSTextAlignment::Center);
            label->setBackgroundColor(UIColor_Hex::colorWithHexString(accept ? "89ca30" : "ec5050"));
            label->layer().cornerRadius = 5;
            label->layer().setMasksToBounds(true);
            cell->contentView()->addSubview(label);
        }
    }
    return cell;
}

std::optional<CGFloat> InviteDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    switch (indexPath.section) {
        case 0: getHeadView(); return headView_height > 130 ? headView_height : 140;
        case 1: return 130;
        default: return 43;
    }
}

std::optional<CGFloat> InviteDetailViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> InviteDetailViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 15; }

void InviteDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    switch (indexPath.section) {
        case 1: {
            auto members = std::make_shared<QMGroupMemberViewController>();
            members->memberArray = QMModelAdapter::modelsOfClass<QMGroupMemberModel>(Memberarray)
                                       .value_or(std::vector<std::shared_ptr<QMGroupMemberModel>>{});
            members->check = true;
            members->level = "0";
            members->groupId = stringValue(jsonAt(infoDict, "group_id"));
            members->setTitle(format("小组成员(%lu)", (unsigned long)members->memberArray.size()));
            if (auto nav = navigationController()) nav->pushViewController(members, true);
            break;
        }
        case 2: joinOrRefuse(true); break;
        case 3: joinOrRefuse(false); break;
        default: break;
    }
}
