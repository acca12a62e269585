#include "src/groups/discovery/QMGroupJoinViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMGroupJoinCheck.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <algorithm>

namespace {
std::string joinScreenCount(const std::optional<long long>& value) { return value ? std::to_string(*value) : std::string("0"); }
}  // namespace

std::size_t QMGroupJoinViewController::memberTileCount(std::size_t members, CGFloat screenWidth) {
    const long fit = (long(screenWidth) - 14) / 60;
    return std::min(members, std::size_t(std::max(0L, fit)));
}

CGFloat QMGroupJoinViewController::introductionHeight(CGFloat textHeight) { return std::clamp<CGFloat>(textHeight, 44, 120); }

void QMGroupJoinViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    groupMemberService = std::make_shared<QMGroupMemberService>();
    const CGFloat w = view()->bounds().size.width;
    setTitle(model ? model->groupName : std::string());
    view()->setBackgroundColor(css->colorOfBackground);

    auto header = std::make_shared<UIView>(CGRectMake(0, 0, w, 100));
    header->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(header);
    avatarImageView = std::make_shared<UIImageView>(CGRectMake(15, 15, 70, 70));
    avatarImageView->setBackgroundColor(css->color_8);
    avatarImageView->layer().cornerRadius = 4;
    avatarImageView->layer().setMasksToBounds(true);
    titleLabel = std::make_shared<UILabel>(CGRectMake(100, 15, w - 115, 20));
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->colorOfDarkText);
    groupIdLabel = std::make_shared<UILabel>(CGRectMake(100, 40, w - 115, 16));
    groupIdLabel->setFont(css->fontOfH4);
    groupIdLabel->setTextColor(css->color_5);
    groupRed = std::make_shared<UILabel>(CGRectMake(100, 64, 40, 16));
    groupRed->setText("周排名");
    groupRed->setFont(css->fontOfH5);
    groupRed->setTextColor(UIColor::whiteColor());
    groupRed->setBackgroundColor(css->color_10);
    groupRed->setTextAlignment(NSTextAlignment::Center);
    groupRed->layer().cornerRadius = 2;
    groupRed->layer().setMasksToBounds(true);
    weekRank = std::make_shared<UILabel>(CGRectMake(145, 64, 50, 16));
    weekRank->setFont(css->fontOfH4);
    weekRank->setTextColor(css->color_10);
    weekLivenessLabel = std::make_shared<UILabel>(CGRectMake(w - 115, 64, 100, 16));
    weekLivenessLabel->setFont(css->fontOfH4);
    weekLivenessLabel->setTextColor(css->color_1);
    weekLivenessLabel->setTextAlignment(NSTextAlignment::Right);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{avatarImageView, titleLabel, groupIdLabel, groupRed,
                                                                        weekRank, weekLivenessLabel}) {
        header->addSubview(v);
    }
    descLabel = std::make_shared<UITextView>(CGRectMake(0, 110, w, 80));
    markView(*descLabel, QMGroupJoinIds::introduction);
    descLabel->editable = false;
    descLabel->setFont(css->fontOfH3);
    descLabel->textColor = css->color_4;
    descLabel->textContainerInset = {10, 10, 10, 10};
    if (model) descLabel->setText(model->desc.value_or(""));
    // The introduction's box is as high as its text (a long one scrolls inside it); the
    // members and the button follow it.
    descLabel->setFrame(CGRectMake(0, 110, w, introductionHeight(descLabel->sizeThatFits(CGSizeMake(w, 10000)).height)));
    view()->addSubview(descLabel);
    const CGFloat membersTop = CGRectGetMaxY(descLabel->frame()) + 10;

    auto members = std::make_shared<UIView>(CGRectMake(0, membersTop, w, 110));
    members->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(members);
    auto membersTitle = std::make_shared<UILabel>(CGRectMake(15, 0, 100, 30));
    membersTitle->setText("小组成员");
    membersTitle->setFont(css->fontOfH3);
    membersTitle->setTextColor(css->colorOfDarkText);
    members->addSubview(membersTitle);
    numLabel = std::make_shared<UILabel>(CGRectMake(w - 115, 0, 100, 30));
    markView(*numLabel, QMGroupJoinIds::memberCount);
    numLabel->setFont(css->fontOfH4);
    numLabel->setTextColor(css->color_5);
    numLabel->setTextAlignment(NSTextAlignment::Right);
    members->addSubview(numLabel);
    memberView = std::make_shared<UIView>(CGRectMake(7, 30, w - 14, 74));
    markView(*memberView, QMGroupJoinIds::members);
    memberView->setClipsToBounds(true);
    members->addSubview(memberView);
    reviewMemberBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*reviewMemberBtn, QMGroupJoinIds::membersButton);
    reviewMemberBtn->setFrame(members->bounds());
    reviewMemberBtn->addTarget(self<QMGroupJoinViewController>(), &QMGroupJoinViewController::toGroupMembersListView,
                               UIControlEventTouchUpInside);
    members->addSubview(reviewMemberBtn);

    joinButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*joinButton, QMGroupJoinIds::joinButton);
    joinButton->setFrame(CGRectMake(30, membersTop + 140, w - 60, 39));
    joinButton->layer().cornerRadius = 19.5;
    joinButton->layer().setMasksToBounds(true);
    joinButton->setBackgroundColor(css->colorOfMainTint);
    joinButton->setTitleColor(UIColor::whiteColor());
    joinButton->addTarget(self<QMGroupJoinViewController>(), &QMGroupJoinViewController::joinButtonClickAction,
                          UIControlEventTouchUpInside);
    view()->addSubview(joinButton);

    if (model) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatarImageView, model->imageUrlString,
                                                             UIImage::imageNamed("group_default_avatar"), nullptr);
        titleLabel->setText(model->groupName);
        weekLivenessLabel->setText(format("%@", model->weekliveness));
        weekRank->setText(format("%@", model->weektop));
        groupIdLabel->setText(model->identifier);
        numLabel->setText(format("%@/%@", joinScreenCount(model->currentCount), joinScreenCount(model->maxCount)));
        joinButton->setTitle(QMLocalization::stringForKey(model->levelValue() != 0 ? "go_into_group" : "apply_for_group"));
    }
    getGroupMember();
}

void QMGroupJoinViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    conditionPopup.startObserving(self<QMGroupJoinViewController>());
}

void QMGroupJoinViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    conditionPopup.stopObserving();
}

void QMGroupJoinViewController::getGroupMember() {
    if (!model) return;
    groupMemberService->queryGroupMemberWithParams(
        QMGroupEndpoints::MemberListParams{model->identifier, "all"},
        guarded(this, [](QMGroupJoinViewController& screen, const QMReply<QMList<QMGroupMemberModel>>& reply) {
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.memberArray = reply.rows();
            screen.ui_addMemberItems();
        }),
        guarded(this, [](QMGroupJoinViewController& screen, const QMNetReply&) {
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMGroupJoinViewController::ui_addMemberItems() {
    const std::size_t n = memberTileCount(memberArray.size(), CGFloat(QMUtils::GetScreeWidth()));
    for (std::size_t i = 0; i < n; ++i) {
        const auto& member = memberArray[i];
        auto tile = std::make_shared<UIView>(CGRectMake(60 * CGFloat(i), 0, 60, 74));
        tile->setBackgroundColor(UIColor::clearColor());
        auto avatar = std::make_shared<UIImageView>(CGRectMake(2.5, 0, 55, 55));
        avatar->setBackgroundColor(css->color_8);
        avatar->layer().cornerRadius = 27.5;
        avatar->contentMode = UIViewContentMode::ScaleAspectFill;
        avatar->layer().setMasksToBounds(true);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, member->avatarUrlString, UIImage::imageNamed("default_avatar"),
                                                             nullptr);
        auto name = std::make_shared<UILabel>(CGRectMake(0, 60, 60, 14));
        name->setTextAlignment(NSTextAlignment::Center);
        name->setFont(css->fontOfH5);
        name->setTextColor(css->colorOfDarkText);
        name->setText(member->nickName);
        tile->addSubview(avatar);
        tile->addSubview(name);
        memberView->addSubview(tile);
    }
    if (auto parent = reviewMemberBtn->superview()) parent->bringSubviewToFront(reviewMemberBtn);
}

void QMGroupJoinViewController::toGroupMembersListView() {
    if (!model) return;
    auto members = std::make_shared<QMGroupMemberViewController>();
    members->groupId = model->identifier;
    members->level = model->level.value_or("0");
    members->memberArray = memberArray;
    if (auto nav = navigationController()) nav->pushViewController(members, true);
}

void QMGroupJoinViewController::joinButtonClickAction() {
    if (!model) return;
    MobClick::event("click_apply_join_group");
    auto nav = navigationController();
    if (model->levelValue() != 0) {
        auto page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = model;
        page->targetInfo = std::make_shared<QMIMTargetInfo>(model->identifier, model->groupName, 3);
        if (nav) nav->pushViewController(page, true);
        return;
    }
    if (QMLoginUser::isUserType(0)) {
        QMCommonTool::bindCellPhoneWithSuccessBlock(guarded(this, [](QMGroupJoinViewController& screen) { screen.joinGroup(); }), nav,
                                                    "亲，绑定手机号才能申请加组哦！", "暂不加组", "立即绑定");
        return;
    }
    joinGroup();
}

void QMGroupJoinViewController::joinGroup() { QMGroupJoinCheck(*this, *groupMemberService, model->identifier); }
