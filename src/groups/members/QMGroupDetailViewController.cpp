#include "src/groups/members/QMGroupDetailViewController.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/discovery/QMEnterGroupSettingViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/members/GroupMangerViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupDetailViewControllerDelegate.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/api/QMSwitchLocationService.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kDetailClickEvent = "group_mygroup_groupinformation";
constexpr const char* kMuteFailedText = "免打扰设置失败,请重新尝试!";

void detailClick(const char* value) { MobClick::event(kDetailClickEvent, {{"click", value}}); }

std::shared_ptr<UILabel> detailLabel(CGRect frame, CGFloat fontSize, const UIColor& color) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

UIColor detailHex(const char* hex) { return UIColor_Hex::colorWithHexString(hex); }

void detailLine(const std::shared_ptr<UIView>& into, CGFloat y, CGFloat width, CGFloat height = 0.5) {
    auto line = std::make_shared<UIView>(CGRectMake(0, y, width, height));
    line->setBackgroundColor(detailHex("ededed"));
    into->addSubview(line);
}

void detailArrow(const std::shared_ptr<UIView>& into, CGFloat width) {
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("my箭头"));
    arrow->setFrame(CGRectMake(width - 15, 12, 8, 14));
    into->addSubview(arrow);
}

std::string detailBBS(const std::shared_ptr<QMHotGroupModel>& group) { return group ? group->groupBBS : std::string(); }
}  // namespace

void QMGroupDetailViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(detailHex("efefef"));
    setTitle(QMLocalization::stringForKey("grouppage_mygroup_groupProfile"));
    teamService = std::make_shared<QMTeamTaskService>();
    memberService = std::make_shared<QMGroupMemberService>();
    lastBBS = detailBBS(model);
    // Opened without a chat target (from the to-do list): the group's own conversation.
    if (!targetInfo && model) targetInfo = std::make_shared<QMIMTargetInfo>(model->identifier, model->groupName, 3);
    createTableView();
    switchLocationService = std::make_shared<QMSwitchLocationService>();
    switchLocationService->queryLocationDataWithSuccessBlock(
        guarded(this, [](QMGroupDetailViewController& screen, std::shared_ptr<QMSwitchLocationModel> list) {
            screen.locationModel = std::move(list);
            screen.setLocation();
            screen.tableView_->reloadData();
        }),
        nullptr);
    auto sheet = QMStyleSheet::currentStyleSheet();
    rightButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightButton, QMGroupDetailIds::editButton);
    rightButton->setFrame(CGRectMake(0, 0, 60, 44));
    rightButton->setTitle("编辑");
    rightButton->setTitleColor(sheet->color_1);
    rightButton->titleLabel()->setFont(sheet->fontOfH2);
    rightButton->addTarget(self<QMGroupDetailViewController>(), &QMGroupDetailViewController::edit,
                           UIControlEventTouchUpInside);
    rightButton->setHidden(true);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightButton));
}

void QMGroupDetailViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getInfo();
    getMember();
}

bool QMGroupDetailViewController::isManager() const { return model && model->isManagedByViewer(); }

void QMGroupDetailViewController::getInfo() {
    teamService->getGroupDetailWithParams(
        QMGroupEndpoints::GroupParams{model ? model->identifier : std::string()},
        guarded(this, [](QMGroupDetailViewController& screen, const QMReply<QMHotGroupModel>& reply) {
            auto group = reply.model;
            if (!reply.ok() || !group) {
                screen.showHUDError();
                return;
            }
            screen.model = group;
            screen.lastBBS = group->groupBBS;
            screen.setLocation();
            if (auto opener = screen.delegate.lock()) opener->groupDetailViewControllerDidChangeGroupModel(group);
            screen.tableView_->reloadData();
            screen.rightButton->setHidden(!screen.isManager());
        }),
        guarded(this, [](QMGroupDetailViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void QMGroupDetailViewController::getMember() {
    memberService->queryGroupMemberWithParams(
        QMGroupEndpoints::MemberListParams{model ? model->identifier : std::string(), "all"},
        guarded(this, [](QMGroupDetailViewController& screen, const QMReply<QMList<QMGroupMemberModel>>& reply) {
            if (!reply.ok()) {
                screen.showHUDError();
                return;
            }
            screen.Memberarray = reply.rows();
            screen.tableView_->reloadData();
        }),
        guarded(this, [](QMGroupDetailViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void QMGroupDetailViewController::setLocation() {
    if (!locationModel || !model || model->areaID == "0") return;
    if (auto city = locationModel->cityWithId(model->areaID)) areaName = city->areaName;
}

void QMGroupDetailViewController::createTableView() {
    tableView_ = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView_, QMGroupDetailIds::table);
    tableView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->showsHorizontalScrollIndicator = false;
    tableView_->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView_->separatorInset = UIEdgeInsetsZero;
    tableView_->setDataSourceAndDelegate(self<QMGroupDetailViewController>());
    view()->addSubview(tableView_);
}

NSInteger QMGroupDetailViewController::numberOfSectionsInTableView(UITableView&) { return 5; }

NSInteger QMGroupDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    switch (section) {
    case 0: return 7;
    case 1: return 5;
    case 2: return 2;
    case 3: return isManager() ? 2 : 1;
    default: return 1;
    }
}

std::optional<CGFloat> QMGroupDetailViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> QMGroupDetailViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 15; }

CGFloat QMGroupDetailViewController::getIntrodution(const std::string& text) {
    if (text.empty()) return 44;
    const CGFloat h = BVUtil::getRectwithString(text, 13, QMUtils::GetScreeWidth() - 90).size.height;
    return h < 24 ? 44 : h + 20;
}

std::optional<CGFloat> QMGroupDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                     const NSIndexPath& indexPath) {
    const CGFloat width = QMUtils::GetScreeWidth();
    if (indexPath.section == 0) {
        switch (indexPath.row) {
        case 0: return 85;
        case 3: return getTagView()->frame().size.height;
        case 4: return getIntrodution(model && model->desc ? *model->desc : std::string());
        case 6: return getgroupBBS(detailBBS(model));
        default: return 43;
        }
    }
    if (indexPath.section == 1 && indexPath.row == 2) return std::max<CGFloat>(name_height, 43);
    if (indexPath.section == 1 && indexPath.row == 4) return std::floor((width - 60) / 5) + 75;
    return 43;
}

std::shared_ptr<UITableViewCell> QMGroupDetailViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                             const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(UIColor::whiteColor());
    for (auto& sub : std::vector<std::shared_ptr<UIView>>(cell->contentView()->subviews())) sub->removeFromSuperview();
    buildRow(cell, indexPath.section, indexPath.row);
    return cell;
}

std::shared_ptr<UIView> QMGroupDetailViewController::getTagView() const {
    const CGFloat width = QMUtils::GetScreeWidth();
    auto tagView = std::make_shared<UIView>(CGRectMake(0, 0, width, 50));
    auto title = detailLabel(CGRectMake(10, 5, 40, 30), 17, QMStyleSheet::currentStyleSheet()->color_3);
    title->setText("标签");
    tagView->addSubview(title);
    Json tags = Json::array();
    if (model && model->tagString) {
        if (auto parsed = parseJSON(*model->tagString); parsed && parsed->is_array()) tags = *parsed;
    }
    CGFloat x = 70, y = 10;
    for (const auto& tag : tags) {
        const std::string name = stringValue(jsonAt(tag, "name"));
        const CGFloat w = BVUtil::getRectwithString(name, 13, width - 146).size.width;
        if (x + w + 30 > width) {
            y += 25;
            x = 70;
        }
        auto button = std::make_shared<MoreButton>();
        button->setFrame(CGRectMake(x, y, w > 150 ? w + 50 : w + 30, 20));
        button->setEnabled(false);
        button->setTitle(name);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setTitleColor(detailHex("636363"));
        button->setTitleColor(detailHex("636363"), UIControlStateDisabled);
        button->setTitleEdgeInsets(UIEdgeInsetsMake(5, 5, 5, 5));
        button->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
        button->layer().cornerRadius = 10;
        tagView->addSubview(button);
        x = button->frame().origin.x + button->frame().size.width + 8;
    }
    tagView->setFrame(CGRectMake(0, 0, width, y < 30 ? 50 : y + 30));
    return tagView;
}

std::shared_ptr<UIView> QMGroupDetailViewController::getMemberView() const {
    const CGFloat width = QMUtils::GetScreeWidth();
    auto strip = std::make_shared<UIView>(CGRectMake(0, 30, width, 70));
    const CGFloat s = std::floor((width - 60) / 5);
    for (std::size_t i = 0; i < Memberarray.size() && i < 5; ++i) {
        const auto& member = Memberarray[i];
        auto box = std::make_shared<UIView>(CGRectMake(5 + CGFloat(i) * (s + 10), 5, s, s));
        auto avatar = std::make_shared<UIImageView>(CGRectMake(6, 5, s, s));
        avatar->layer().cornerRadius = s / 2;
        avatar->contentMode = UIViewContentMode::ScaleAspectFill;
        avatar->setClipsToBounds(true);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatar, member->avatarUrlString, CGSizeZero);
        box->addSubview(avatar);
        auto name = detailLabel(CGRectMake(6, s + 10, s, 15), 11, detailHex("555555"));
        name->setTextAlignment(NSTextAlignment::Center);
        // A nickname longer than the avatar is wide ends in an ellipsis under it.
        name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        name->setText(member->nickName);
        box->addSubview(name);
        strip->addSubview(box);
    }
    return strip;
}

std::string QMGroupDetailViewController::timeFormatted(long long seconds) {
    return NSDateFormatter::format(Date(seconds), "yyyy-MM-dd", TimeZone::named("Asia/Shanghai"));
}

std::string QMGroupDetailViewController::gettime(long long seconds) {
    if (seconds < 60) return format("%ld秒前", long(seconds));
    if (seconds <= 3600) return format("%ld分钟前", long(seconds / 60));
    if (seconds <= 86400) return format("%ld小时前", long(seconds / 3600));
    return timeFormatted(seconds);
}

void QMGroupDetailViewController::buildRow(const std::shared_ptr<UITableViewCell>& cell, NSInteger section, NSInteger row) {
    auto content = cell->contentView();
    auto sheet = QMStyleSheet::currentStyleSheet();
    const CGFloat width = QMUtils::GetScreeWidth();
    auto title = [&](const std::string& text, CGFloat labelWidth, CGFloat y = 5) {
        auto label = detailLabel(CGRectMake(10, y, labelWidth, 30), section == 0 ? 17 : 16, sheet->color_3);
        label->setText(text);
        content->addSubview(label);
        return label;
    };
    auto value = [&](const std::string& text, CGRect frame, const UIColor& color) {
        auto label = detailLabel(frame, 15, color);
        label->setTextAlignment(NSTextAlignment::Right);
        label->setText(text);
        content->addSubview(label);
        return label;
    };
    auto longText = [&](const std::string& text, const std::string& empty, CGFloat minWidth) {
        const std::string shown = text.empty() ? empty : text;
        CGRect measured = BVUtil::getRectwithString(shown, 13, width - 90);
        auto label = detailLabel(CGRectMake(70, 10, std::max(measured.size.width, minWidth), measured.size.height), 13,
                                 detailHex("888888"));
        label->setNumberOfLines(0);
        label->setText(shown);
        content->addSubview(label);
    };
    const CGFloat lineY = 42.5;
    if (section == 0) {
        switch (row) {
        case 0: {
            im = std::make_shared<UIImageView>(CGRectMake(10, 10, 51, 51));
            im->layer().cornerRadius = 5;
            im->setClipsToBounds(true);
            UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(im, model ? model->imageUrlString : std::string(), UIImage::imageNamed("group_default_avatar"), nullptr);
            content->addSubview(im);
            const std::string name = model ? model->groupName : std::string();
            const CGFloat nameHeight = BVUtil::getRectwithString(name, 14, 180).size.height;
            auto nameLabel = detailLabel(CGRectMake(76, 10, 180, nameHeight), 14, detailHex("333333"));
            nameLabel->setNumberOfLines(0);
            nameLabel->setText(name);
            content->addSubview(nameLabel);
            auto numberTitle = detailLabel(CGRectMake(76, nameHeight + 30, 40, 17), 12, sheet->color_5);
            numberTitle->setText("小组号");
            content->addSubview(numberTitle);
            auto number = detailLabel(CGRectMake(121, nameHeight + 30, 80, 15), 12, sheet->color_5);
            number->setText(model ? model->identifier : std::string());
            content->addSubview(number);
            detailLine(content, 78.5, width);
            return;
        }
        case 1: {
            title("小组周排名", 200);
            const bool unranked = !model || model->weektop == "0" || model->weekliveness == "0";
            value(unranked ? "暂无排名" : model->weektop, CGRectMake(width - 100, 10, 75, 20),
                  unranked ? sheet->color_5 : sheet->color_3);
            break;
        }
        case 2: {
            title("周活跃度", 70);
            auto info = UIButton::buttonWithType(UIButtonType::Custom);
            info->setFrame(CGRectMake(10 + 70 + 10, 10, 20, 20));
            info->setImage(UIImage::imageNamed("common_ico_info"));
            info->addTarget(self<QMGroupDetailViewController>(), &QMGroupDetailViewController::introductionGroup,
                            UIControlEventTouchUpInside);
            content->addSubview(info);
            value(model ? model->weekliveness : std::string(), CGRectMake(width - 100, 10, 75, 20), sheet->color_3);
            break;
        }
        case 3: {
            auto tags = getTagView();
            content->addSubview(tags);
            detailLine(content, tags->frame().size.height - 2, width);
            return;
        }
        case 4: {
            title("介绍", 40);
            longText(model && model->desc ? *model->desc : std::string(), "暂无小组介绍", 0);
            detailLine(content, getIntrodution(model && model->desc ? *model->desc : std::string()) - 2, width, 1);
            return;
        }
        case 5: {
            title("所在地", 60);
            auto city = detailLabel(CGRectMake(80, 5, 150, 30), 13, detailHex("888888"));
            city->setText(areaName);
            content->addSubview(city);
            detailLine(content, 43 - 2, width, 1);
            return;
        }
        default:
            title("公告", 50);
            longText(detailBBS(model), "暂无小组公告", 100);
            return;
        }
        detailLine(content, lineY, width);
        return;
    }
    if (section == 1) {
        switch (row) {
        case 0:
            title("创建时间", 200);
            value(model ? gettime(integerValue(Json(model->createTime))) : std::string(), CGRectMake(width - 100, 7, 90, 30),
                  UIColor::lightGrayColor());
            break;
        case 1:
            title("上限人数", 200);
            value(model && model->maxCount ? format("%@人", *model->maxCount) : std::string("人"),
                  CGRectMake(width - 100, 10, 75, 20), UIColor::lightGrayColor());
            break;
        case 2: {
            title("我在小组的昵称", 120);
            const std::string nick = model ? model->nickName : std::string();
            const CGFloat h = BVUtil::getRectwithString(nick, 15, 160).size.height;
            auto label = value(nick, CGRectMake(width - 180, 5, 160, std::max<CGFloat>(h, 30)), UIColor::lightGrayColor());
            label->setNumberOfLines(0);
            detailArrow(content, width);
            name_height = h + 13;
            break;
        }
        case 3:
            title("小组管理员", 200);
            detailArrow(content, width);
            break;
        default:
            title("成员", 200, 0);
            value(format("%lu人", (unsigned long)Memberarray.size()), CGRectMake(width - 100, 10, 75, 20),
                  UIColor::lightGrayColor());
            detailArrow(content, width);
            content->addSubview(getMemberView());
            return;
        }
        detailLine(content, lineY, width);
        return;
    }
    if (section == 2) {
        auto label = title(row == 0 ? "消息免打扰" : "清空聊天记录", 200);
        label->setFrame(CGRectMake(10, 5, 200, 27));
        if (row == 0) {
            switchon = std::make_shared<UISwitch>(CGRectMake(width - 60, 5, 51, 31));
            switchon->setOn(targetInfo && QMIMManager::shareManager()->isCloseGroupMessageTip(targetInfo->targetId));
            switchon->addTarget(self<QMGroupDetailViewController>(), &QMGroupDetailViewController::switchValueChanged,
                                UIControlEventValueChanged);
            content->addSubview(switchon);
        }
        detailLine(content, lineY, width);
        return;
    }
    if (section == 3) {
        title(isManager() && row == 0 ? "加群设置" : "举报小组", 200);
        detailArrow(content, width);
        detailLine(content, lineY, width);
        return;
    }
    cell->setBackgroundColor(detailHex("efefef"));
    auto quit = detailLabel(CGRectMake(10, 0, width - 20, 43), 16, UIColor::whiteColor());
    quit->setText("删除并退出");
    quit->setTextAlignment(NSTextAlignment::Center);
    quit->setBackgroundColor(detailHex("ec5050"));
    quit->layer().cornerRadius = 5;
    quit->setClipsToBounds(true);
    content->addSubview(quit);
}

void QMGroupDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto nav = navigationController();
    if (!model || !nav) return;
    if (indexPath.section == 1 && indexPath.row == 2) {
        detailClick("team_nickname");
        auto screen = std::make_shared<EditNameViewController>();
        screen->name = model->nickName;
        screen->groupId = model->identifier;
        screen->editnameDelegate = self<QMGroupDetailViewController>();
        screen->setTitle("我在小组的昵称");
        nav->pushViewController(screen, true);
    } else if (indexPath.section == 1 && indexPath.row == 3) {
        detailClick("groupmanager");
        auto screen = std::make_shared<GroupMangerViewController>();
        screen->setTitle("小组管理员");
        screen->level = model->level.value_or("");
        screen->groupid = model->identifier;
        nav->pushViewController(screen, true);
    } else if (indexPath.section == 1 && indexPath.row == 4) {
        detailClick("mumber");
        auto screen = std::make_shared<QMGroupMemberViewController>();
        screen->memberArray = Memberarray;
        screen->check = false;
        screen->level = model->level.value_or("");
        screen->groupId = model->identifier;
        screen->setTitle(format("小组成员(%lu)", (unsigned long)Memberarray.size()));
        nav->pushViewController(screen, true);
    } else if (indexPath.section == 2 && indexPath.row == 1) {
        showSheet(1, "确定要清空聊天记录吗？", "清空聊天记录");
    } else if (indexPath.section == 3 && isManager() && indexPath.row == 0) {
        detailClick("add_settings");
        auto screen = std::make_shared<QMEnterGroupSettingViewController>();
        screen->groupModel = model;
        nav->pushViewController(screen, true);
    } else if (indexPath.section == 3) {
        auto web = std::make_shared<QMCommonWebViewController>();
        web->setTitle("举报小组");
        web->titleStr = "举报小组";
        web->urlString = model->reportUrl;
        nav->pushViewController(web, true);
    } else if (indexPath.section == 4) {
        showSheet(2, "确定要删除并退出吗？", "删除并退出");
    }
}

void QMGroupDetailViewController::showSheet(NSInteger tag, const std::string& title, const std::string& destructive) {
    auto sheet = std::make_shared<UIActionSheet>(title, self<QMGroupDetailViewController>(), std::string("取消"), destructive);
    sheet->tag = tag;
    sheet->showInView(view());
}

void QMGroupDetailViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (sheet.tag == 1) {
        if (buttonIndex != 0 || !targetInfo) return;
        detailClick("empeychat");
        // The notice names the conversation, so only this group's chat clears.
        NSNotificationCenter::defaultCenter().post(
            kQMGroupChatClearMessageNotification, nullptr,
            Json{{"targetId", targetInfo->targetId}, {"conversationType", targetInfo->conversationType}});
    } else if (sheet.tag == 2) {
        detailClick("deleteandqiut");
        if (buttonIndex == 0) outOfGroup();
    }
}

void QMGroupDetailViewController::outOfGroup() {
    startProgressHUD();
    QMGroupEndpoints::deleteMember.whole().send(
        QMGroupEndpoints::DeleteMemberParams{model->identifier, 2, QMLoginUser::userID().value_or("")},
        guarded(this, [](QMGroupDetailViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            if (screen.targetInfo) {
                QMIMManager::shareManager()->clearMessages(screen.targetInfo->conversationType, screen.targetInfo->targetId);
                QMIMManager::shareManager()->removeConversation(screen.targetInfo->conversationType, screen.targetInfo->targetId);
            }
            NSNotificationCenter::defaultCenter().post("Notice_Tag_DeleteGroup");
            if (auto nav = screen.navigationController()) nav->popToRootViewControllerAnimated(true);
        }),
        guarded(this, [](QMGroupDetailViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMGroupDetailViewController::switchValueChanged() {
    detailClick("message_free_disturb");
    if (!switchon || !targetInfo) return;
    const bool wanted = switchon->isOn();
    auto back = [](QMGroupDetailViewController& screen) {
        screen.switchon->setOn(!screen.switchon->isOn());
        screen.showHUDHintWithText(kMuteFailedText);
    };
    QMIMManager::shareManager()->setConversationNotificationStatus(
        targetInfo->conversationType, targetInfo->targetId, wanted,
        guarded(this, [back, wanted](QMGroupDetailViewController& screen, bool blocked) {
            if (blocked != wanted) back(screen);
        }),
        guarded(this, [back](QMGroupDetailViewController& screen, long) { back(screen); }));
}

void QMGroupDetailViewController::edit() {
    detailClick("group_nickname");
    auto editor = std::make_shared<QMEditGroupInfoViewController>();
    editor->setModel(model);
    editor->delegate = self<QMGroupDetailViewController>();
    editor->setTitle("编辑资料");
    if (auto nav = navigationController()) nav->pushViewController(editor, true);
}

void QMGroupDetailViewController::introductionGroup() {
    auto alert = std::make_shared<UIAlertView>(
        "", "小组成员一周内获得的贡献值总和。每人每天最多贡献10个贡献值。当日小组内完成任务人数低于总人数5%时，将降低相应的周活跃度。",
        nullptr, std::string("确定"));
    alert->show();
}

void QMGroupDetailViewController::editGroupInfoViewControllerDidChangeGroupInfo(QMEditGroupInfoViewController&,
                                                                               const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    Json info = {{"groupId", group->identifier}, {"usedName", model ? model->groupName : std::string()}};
    model = group;
    tableView_->reloadData();
    const std::string notice = group->groupBBS;
    const bool changed = notice != lastBBS;
    info["className"] = group->groupName;
    info["groupbbs"] = changed ? notice : std::string();
    NSNotificationCenter::defaultCenter().post(kQMGroupInfoDidChangeNotification, nullptr, info);
    if (!changed) return;
    // The group's own main page sends the notice on the notification; without one on the stack
    // (opened from the to-do list) this screen sends it.
    auto page = QMGroupChatMainViewController::findOnStack(self<UIViewController>());
    if (!page || !page->groupModel || page->groupModel->identifier != group->identifier) {
        sendBBSToGroupModel(group, notice);
    }
}

void QMGroupDetailViewController::sendBBSToGroupModel(const std::shared_ptr<QMHotGroupModel>& group,
                                                      const std::string& bbsMessage) {
    auto row = QMMessageBaseModel::groupCard(*group, 0);
    auto& message = *row->imMessage;
    message.withUsers = "ALL";
    message.content = "@所有人 " + bbsMessage;
    QMIMManager::shareManager()->sendMessage(row->imMessage, 3, nullptr);
}

void QMGroupDetailViewController::editGroupInfoViewControllerDidChangeAvatar(QMEditGroupInfoViewController&,
                                                                            const std::shared_ptr<UIImage>& image,
                                                                            const std::string& avatarURL) {
    if (!im) return;
    if (image) im->setImage(image);
    else if (!avatarURL.empty()) UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(im, avatarURL, UIImage::imageNamed("group_default_avatar"), nullptr);
}

void QMGroupDetailViewController::editNameSuccess(const std::string& name) {
    if (model) model->nickName = name;
    tableView_->reloadData();
    getMember();
}
