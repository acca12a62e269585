#include "src/groups/discovery/QMGroupJoinApplyViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMGroupJoinCheck.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/net/QMLoginManager.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <cstdlib>

namespace {
const char* const kJoinApplyLivenessRule =
    "小组成员一周内获得的贡献值总和。每人每天最多贡献10个贡献值。当日小组内完成任务人数低于总人数5%时，将降低相应的周活跃度。";

// A 0.5-point (or 1-point) separator line of the profile's rows.
std::shared_ptr<UIView> joinApplyLine(CGRect frame) {
    auto line = std::make_shared<UIView>(frame);
    line->setBackgroundColor(UIColor_Hex::colorWithHexString("ededed"));
    return line;
}

std::shared_ptr<UIImageView> joinApplyArrow(CGFloat W) {
    auto arrow = std::make_shared<UIImageView>(CGRectMake(W - 15, 12, 8, 14));
    arrow->setImage(UIImage::imageNamed("my箭头"));
    return arrow;
}

bool joinApplyHasDesc(const QMHotGroupModel* group) { return group && group->desc && !group->desc->empty(); }
}  // namespace

void QMGroupJoinApplyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    setTitle(QMLocalization::stringForKey("grouppage_mygroup_groupProfile"));
    teamService = std::make_shared<QMTeamTaskService>();
    memberService = std::make_shared<QMGroupMemberService>();
    css = QMStyleSheet::currentStyleSheet();
    createTableView();
    switchLocationService = std::make_shared<QMSwitchLocationService>();
    switchLocationService->queryLocationDataWithSuccessBlock(
        guarded(this, [](QMGroupJoinApplyViewController& screen, std::shared_ptr<QMSwitchLocationModel> cities) {
            screen.locationModel = std::move(cities);
            screen.setLocation();
            screen.tableView->reloadData();
        }),
        [] {});
}

void QMGroupJoinApplyViewController::createTableView() {
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMGroupJoinApplyIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->showsVerticalScrollIndicator = false;
    tableView->showsHorizontalScrollIndicator = false;
    tableView->setDataSourceAndDelegate(self<QMGroupJoinApplyViewController>());
    view()->addSubview(tableView);
}

void QMGroupJoinApplyViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    getInfo();
    getMember();
    conditionPopup.startObserving(self<QMGroupJoinApplyViewController>());
}

void QMGroupJoinApplyViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    conditionPopup.stopObserving();
}

std::string QMGroupJoinApplyViewController::actionTitle() const {
    std::string title = "申请加入小组";
    if (QMLoginManager::sharedManager().hasLogin() && model && model->levelValue() != 0) title = "进入小组";
    if (isInvite) title = "同意加入小组";
    return title;
}

std::pair<std::string, bool> QMGroupJoinApplyViewController::weekRankText() const {
    if (!model) return {"0", false};
    // A value the record lacks is not "0"; a missing rank then reads as the number 0.
    if (model->weektop == "0" || model->weekliveness == "0") return {"暂无排名", true};
    return {format("%zd", static_cast<long>(std::atol(model->weektop.c_str()))), false};
}

// ---- loading

void QMGroupJoinApplyViewController::getInfo() {
    if (!model) return;
    teamService->getGroupDetailWithParams(
        QMGroupEndpoints::GroupParams{model->identifier},
        guarded(this, [](QMGroupJoinApplyViewController& screen, const QMReply<QMHotGroupModel>& reply) {
            if (!reply.ok()) {
                screen.showHUDError();
                return;
            }
            if (auto group = reply.model) {
                screen.model = group;
                screen.setLocation();
                screen.tableView->reloadData();
            }
        }),
        guarded(this, [](QMGroupJoinApplyViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void QMGroupJoinApplyViewController::getMember() {
    if (!model) return;
    memberService->queryGroupMemberWithParams(
        QMGroupEndpoints::MemberListParams{model->identifier, "all"},
        guarded(this, [](QMGroupJoinApplyViewController& screen, const QMReply<QMList<QMGroupMemberModel>>& reply) {
            if (!reply.ok()) {
                screen.showHUDError();
                return;
            }
            screen.Memberarray = reply.rows();
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMGroupJoinApplyViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void QMGroupJoinApplyViewController::setLocation() {
    if (!locationModel || !model || model->areaID == "0") return;
    for (const auto& city : locationModel->dataArray) {
        if (city && city->locationId == model->areaID) {
            areaName = city->areaName;
            return;
        }
    }
}

// ---- layout pieces

std::shared_ptr<UILabel> QMGroupJoinApplyViewController::getLabelWithFrame(CGRect frame, CGFloat fontSize,
                                                                           const std::string& hexColor) const {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(UIColor_Hex::colorWithHexString(hexColor));
    return label;
}

CGRect QMGroupJoinApplyViewController::getRectwithtext(const std::string& text, CGFloat height) {
    const CGFloat W = view()->bounds().size.width;
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(13);
    return NSStringDrawing::boundingRectWithSize(text, CGSize{W - 76 - 70, height},
                                                 NSStringDrawingUsesLineFragmentOrigin, attributes);
}

CGRect QMGroupJoinApplyViewController::getNameRectwithtext(const std::string& text, CGFloat width,
                                                           const UIFontPtr& font) const {
    NSStringAttributes attributes;
    attributes.font = font;
    return NSStringDrawing::boundingRectWithSize(text, CGSize{width, CGFLOAT_MAX}, NSStringDrawingUsesLineFragmentOrigin,
                                                 attributes);
}

std::shared_ptr<UIView> QMGroupJoinApplyViewController::getTagView(
    const std::vector<std::shared_ptr<QMHotGroupSimpleTagModel>>& tags, CGFloat& height) {
    const CGFloat W = view()->bounds().size.width;
    auto tagView = std::make_shared<UIView>(CGRectMake(0, 0, W, 50));
    auto title = getLabelWithFrame(CGRectMake(10, 5, 40, 30), 17, "1b1b1b");
    title->setTextColor(css->color_3);
    title->setText("标签");
    tagView->addSubview(title);
    CGFloat x = 70, y = 10;
    for (const auto& tag : tags) {
        if (!tag) continue;
        const CGFloat t = getRectwithtext(tag->name, 13).size.width;
        if (x + t + 30 > W) {
            x = 70;
            y += 25;
        }
        CGFloat chipWidth = t + 30;
        if (t > 150) chipWidth += 20;
        auto chip = std::make_shared<MoreButton>(CGRectMake(x, y, chipWidth, 20));
        chip->userInteractionEnabled = false;
        chip->setTitle(tag->name);
        chip->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        chip->titleLabel()->setTextAlignment(NSTextAlignment::Center);
        chip->setTitleColor(UIColor_Hex::colorWithHexString("636363"));
        chip->setTitleEdgeInsets(UIEdgeInsets{0, 5, 0, 5});
        chip->setBackgroundColor(css->colorOfBackground);
        chip->layer().cornerRadius = 10;
        tagView->addSubview(chip);
        x += chipWidth + 8;
    }
    height = y < 30 ? 50 : y + 30;
    CGRect frame = tagView->frame();
    frame.size.height = height;
    tagView->setFrame(frame);
    return tagView;
}

CGFloat QMGroupJoinApplyViewController::memberItemSide() { return CGFloat((QMUtils::GetScreeWidth() - 60) / 5); }

std::shared_ptr<UIView> QMGroupJoinApplyViewController::getMemberView() {
    const CGFloat W = view()->bounds().size.width;
    auto strip = std::make_shared<UIView>(CGRectMake(0, 30, W, 70));
    const CGFloat w = memberItemSide();
    const std::size_t n = std::min<std::size_t>(4, Memberarray.size());
    CGFloat x = 5;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& member = Memberarray[i];
        auto item = std::make_shared<UIView>(CGRectMake(x, 5, w, w));
        auto avatar = std::make_shared<UIImageView>(CGRectMake(6, 5, w, w));
        avatar->layer().cornerRadius = w / 2;
        avatar->contentMode = UIViewContentMode::ScaleAspectFill;
        avatar->setClipsToBounds(true);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(
            avatar, member ? member->avatarUrlString : std::string(), CGSize{w, w});
        item->addSubview(avatar);
        auto name = getLabelWithFrame(CGRectMake(6, w + 10, w, 15), 11, "555555");
        name->setTextAlignment(NSTextAlignment::Center);
        // A nickname longer than the avatar is wide ends in an ellipsis under it.
        name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        name->setText(member ? member->nickName : std::string());
        item->addSubview(name);
        strip->addSubview(item);
        x += w + 10;
    }
    return strip;
}

CGFloat QMGroupJoinApplyViewController::getIntrodution(const QMHotGroupModel* group) {
    if (!joinApplyHasDesc(group)) return 44;
    const CGFloat h = getNameRectwithtext(*group->desc, QMUtils::GetScreeWidth() - 90, UIFont::systemFontOfSize(13)).size.height;
    return h < 24 ? 44 : h + 20;
}

// ---- rows

NSInteger QMGroupJoinApplyViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return RowCount; }

std::optional<CGFloat> QMGroupJoinApplyViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return 0.1;
}

std::optional<CGFloat> QMGroupJoinApplyViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return 15;
}

std::optional<CGFloat> QMGroupJoinApplyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    switch (indexPath.row) {
        case RowHeader: return 85;
        case RowWeekRank:
        case RowWeekLiveness:
        case RowLocation:
        case RowReport: return 43;
        case RowTags: {
            if (!model) return 1;
            CGFloat height = 50;
            getTagView(model->tags, height);
            return height;
        }
        case RowIntroduction: return getIntrodution(model.get());
        case RowMembers: return memberItemSide() + 70;
        default: return 83;
    }
}

std::shared_ptr<UITableViewCell> QMGroupJoinApplyViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                const NSIndexPath& indexPath) {
    // Every row is drawn anew from the latest record, members and city.
    auto cell = table.dequeueReusableCellWithIdentifier("cell");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    while (!cell->contentView()->subviews().empty()) cell->contentView()->subviews().back()->removeFromSuperview();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(UIColor::whiteColor());
    fillRow(*cell, indexPath.row);
    return cell;
}

void QMGroupJoinApplyViewController::fillRow(UITableViewCell& cell, NSInteger row) {
    const CGFloat W = view()->bounds().size.width;
    auto content = cell.contentView();
    auto add = [&](const std::shared_ptr<UIView>& v) { content->addSubview(v); };
    auto titled = [&](CGRect frame, CGFloat size, const std::string& text) {
        auto label = getLabelWithFrame(frame, size, "1b1b1b");
        label->setTextColor(css->color_3);
        label->setText(text);
        add(label);
        return label;
    };
    const CGFloat fullLineY = tableViewHeightForRowAtIndexPath(*tableView, NSIndexPath::indexPathForRow(row, 0)).value_or(43) - 2;
    switch (row) {
        case RowHeader: {
            im = std::make_shared<UIImageView>(CGRectMake(10, 10, 51, 51));
            im->layer().cornerRadius = 5;
            im->setClipsToBounds(true);
            UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(im, model ? model->imageUrlString : std::string(),
                                                                 UIImage::imageNamed("group_default_avatar"), nullptr);
            add(im);
            const std::string name = model ? model->groupName : std::string();
            const CGFloat h = getNameRectwithtext(name, 180, UIFont::systemFontOfSize(14)).size.height;
            auto nameLabel = std::make_shared<UILabel>(CGRectMake(76, 10, 180, h));
            nameLabel->setNumberOfLines(0);
            nameLabel->setFont(css->fontOfH2);
            nameLabel->setTextColor(css->color_3);
            nameLabel->setText(name);
            add(nameLabel);
            auto numberTitle = getLabelWithFrame(CGRectMake(76, h + 30, 40, 17), 12, "828282");
            numberTitle->setTextColor(css->color_5);
            numberTitle->setText("小组号");
            add(numberTitle);
            auto number = getLabelWithFrame(CGRectMake(121, h + 30, 80, 15), 12, "828282");
            number->setTextColor(css->color_5);
            number->setText(model ? model->identifier : std::string());
            add(number);
            add(joinApplyLine(CGRectMake(0, 78.5, W, 0.5)));
            break;
        }
        case RowWeekRank: {
            auto title = getLabelWithFrame(CGRectMake(10, 5, 200, 30), 17, "555555");
            title->setText("小组周排名");
            add(title);
            auto value = getLabelWithFrame(CGRectMake(W - 100, 10, 75, 20), 15, "1b1b1b");
            value->setTextAlignment(NSTextAlignment::Right);
            markView(*value, QMGroupJoinApplyIds::weekRank);
            const auto [text, unranked] = weekRankText();
            value->setText(text);
            value->setTextColor(unranked ? css->color_5 : css->color_3);
            add(value);
            add(joinApplyLine(CGRectMake(0, 42.5, W, 0.5)));
            break;
        }
        case RowWeekLiveness: {
            auto title = titled(CGRectMake(10, 5, 70, 30), 17, "周活跃度");
            auto info = UIButton::buttonWithType(UIButtonType::Custom);
            info->setFrame(CGRectMake(CGRectGetMaxX(title->frame()) + 10, title->frame().origin.y + 5, 20, 20));
            info->setImage(UIImage::imageNamed("common_ico_info"));
            info->addTarget(self<QMGroupJoinApplyViewController>(), &QMGroupJoinApplyViewController::introductionGroup,
                            UIControlEventTouchUpInside);
            add(info);
            auto value = titled(CGRectMake(W - 100, 10, 75, 20), 15,
                                format("%d", model ? std::atoi(model->weekliveness.c_str()) : 0));
            value->setTextAlignment(NSTextAlignment::Right);
            add(joinApplyLine(CGRectMake(0, 42.5, W, 0.5)));
            break;
        }
        case RowTags: {
            if (!model) break;
            CGFloat height = 50;
            add(getTagView(model->tags, height));
            add(joinApplyLine(CGRectMake(0, height - 1.5 - 0.5, W, 0.5)));
            break;
        }
        case RowIntroduction: {
            titled(CGRectMake(10, 5, 40, 30), 17, "介绍");
            const std::string text = joinApplyHasDesc(model.get()) ? *model->desc : std::string("暂无小组介绍");
            const CGFloat width = QMUtils::GetScreeWidth() - 90;
            const CGRect size = getNameRectwithtext(text, width, UIFont::systemFontOfSize(13));
            auto desc = getLabelWithFrame(CGRectMake(70, 10, width, size.size.height), 13, "888888");
            desc->setNumberOfLines(0);
            desc->setText(text);
            add(desc);
            add(joinApplyLine(CGRectMake(0, fullLineY, W, 1)));
            break;
        }
        case RowLocation: {
            titled(CGRectMake(10, 5, 60, 30), 17, "所在地");
            auto value = getLabelWithFrame(CGRectMake(80, 5, 150, 30), 13, "888888");
            markView(*value, QMGroupJoinApplyIds::city);
            value->setText(areaName);
            add(value);
            add(joinApplyLine(CGRectMake(0, fullLineY, W, 1)));
            break;
        }
        case RowMembers: {
            titled(CGRectMake(10, 0, 200, 30), 16, "成员");
            auto count = std::make_shared<UILabel>(CGRectMake(W - 100, 10, 75, 20));
            count->setFont(UIFont::systemFontOfSize(15));
            count->setTextColor(UIColor::lightGrayColor());
            count->setTextAlignment(NSTextAlignment::Right);
            markView(*count, QMGroupJoinApplyIds::memberCount);
            count->setText(format("%lu人", static_cast<unsigned long>(Memberarray.size())));
            add(count);
            add(joinApplyArrow(W));
            add(getMemberView());
            add(joinApplyLine(CGRectMake(0, fullLineY, W, 1)));
            break;
        }
        case RowReport: {
            titled(CGRectMake(10, 5, 200, 30), 16, "举报小组");
            add(joinApplyLine(CGRectMake(0, 42.5, W, 0.5)));
            add(joinApplyArrow(W));
            break;
        }
        default: {
            cell.setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
            auto action = std::make_shared<UILabel>(CGRectMake(10, 20, W - 20, 43));
            action->setFont(UIFont::systemFontOfSize(16));
            action->setTextColor(UIColor::whiteColor());
            action->setTextAlignment(NSTextAlignment::Center);
            action->setBackgroundColor(css->color_1);
            action->layer().cornerRadius = 21.5;
            action->setClipsToBounds(true);
            markView(*action, QMGroupJoinApplyIds::action);
            action->setText(actionTitle());
            add(action);
            break;
        }
    }
}

void QMGroupJoinApplyViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    switch (indexPath.row) {
        case RowMembers: toGroupMembersListView(); break;
        case RowReport: reportTapped(); break;
        case RowAction: actionTapped(); break;
        default: break;
    }
}

// ---- actions

void QMGroupJoinApplyViewController::introductionGroup() {
    auto alert = std::make_shared<UIAlertView>("", kJoinApplyLivenessRule, nullptr, std::string("确定"));
    alert->show();
}

void QMGroupJoinApplyViewController::toGroupMembersListView() {
    if (!model) return;
    auto members = std::make_shared<QMGroupMemberViewController>();
    members->groupId = model->identifier;
    members->level = QMLoginManager::sharedManager().hasLogin() ? model->level.value_or("0") : "-1";
    members->memberArray = Memberarray;
    members->setTitle(format("小组成员(%lu)", static_cast<unsigned long>(Memberarray.size())));
    if (auto nav = navigationController()) nav->pushViewController(members, true);
}

void QMGroupJoinApplyViewController::reportTapped() {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    auto web = std::make_shared<QMCommonWebViewController>();
    web->setTitle("举报小组");
    web->titleStr = "举报小组";
    web->urlString = model ? model->reportUrl : std::string();
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMGroupJoinApplyViewController::actionTapped() {
    if (!model) return;
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    if (isInvite) {
        userAgreeTojoin();
        return;
    }
    MobClick::event(isFromPersonHomePage ? "potrait_info_group_apply_join" : "click_apply_join_group");
    if (model->levelValue() == 0) {
        joinGroup();
        return;
    }
    auto page = std::make_shared<QMGroupChatMainViewController>();
    page->groupModel = model;
    page->targetInfo = std::make_shared<QMIMTargetInfo>(model->identifier, model->groupName, 3);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void QMGroupJoinApplyViewController::joinGroup() { QMGroupJoinCheck(*this, *memberService, model->identifier); }

void QMGroupJoinApplyViewController::userAgreeTojoin() {
    startProgressHUD();
    memberService->userAgreeInvitationWithParams(
        QMGroupEndpoints::GroupParams{model->identifier},
        guarded(this, [](QMGroupJoinApplyViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            const std::string done = QMLocalization::stringForKey("user_agree_invitation");
            auto nav = screen.navigationController();
            // The hint goes onto the screen the user returns to, so that leaving does not take it away.
            std::shared_ptr<QMCommonViewController> below;
            if (nav && nav->viewControllers().size() > 1) {
                const auto& stack = nav->viewControllers();
                below = std::dynamic_pointer_cast<QMCommonViewController>(stack[stack.size() - 2]);
            }
            (below ? below.get() : &screen)->showHUDErrorMessage(done);
            if (nav) nav->popViewControllerAnimated(true);
        }),
        networkFailure());
}
