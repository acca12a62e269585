#include "src/activities/contests/QMMatchInfoHeaderView.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/contests/QMAlreadyJoinListViewController.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/activities/contests/QMMatchDetailViewController.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"

namespace {
constexpr CGFloat kCoverHeight = 230;

std::string deviceTime(const std::string& seconds) {
    return NSDateFormatter::format(double(integerValue(seconds)), "yyyy-MM-dd HH:mm:ss");
}
}  // namespace

std::shared_ptr<QMMatchInfoHeaderView> QMMatchInfoHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMMatchInfoHeaderView>(frame);
    std::weak_ptr<QMMatchInfoHeaderView> weak = header;
    header->tabControlView->tabControlDidChangeSelectedIndex = [weak](NSInteger index, NSInteger previous) {
        auto h = weak.lock();
        if (h && h->tabControlDidChangeSelectedIndex) h->tabControlDidChangeSelectedIndex(index, previous);
    };
    header->signUpButton->addTarget(header, &QMMatchInfoHeaderView::clickSignUp, UIControlEventTouchUpInside);
    header->matchInfoButton->addTarget(header, &QMMatchInfoHeaderView::openDetails, UIControlEventTouchUpInside);
    header->matchPersonListButton->addTarget(header, &QMMatchInfoHeaderView::openParticipants, UIControlEventTouchUpInside);
    header->inviteCodeLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        [weak](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            auto h = weak.lock();
            if (h && recognizer->state() == UIGestureRecognizerState::Began) h->copyInviteCode();
        }));
    return header;
}

QMMatchInfoHeaderView::QMMatchInfoHeaderView(CGRect frame) : UIView(frame) {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->setClipsToBounds(true);
    addSubview(coverImageView);
    markLabel = std::make_shared<UILabel>();
    markLabel->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    markLabel->layer().cornerRadius = 4;
    markLabel->setClipsToBounds(true);
    addSubview(markLabel);
    endTimeLabel = std::make_shared<UILabel>();
    endTimeLabel->accessibilityIdentifier = "matchHeader.endTimeLabel";
    endTimeLabel->setTextColor(UIColor::whiteColor());
    endTimeLabel->setFont(css->fontOfH3);
    addSubview(endTimeLabel);
    matchName = std::make_shared<UILabel>();
    matchName->setFont(css->fontOfBoldH1);
    matchName->setTextColor(css->color_3);
    addSubview(matchName);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH4);
    timeLabel->setTextColor(css->color_5);
    addSubview(timeLabel);
    inviteCodeLabel = std::make_shared<UILabel>();
    inviteCodeLabel->accessibilityIdentifier = "matchHeader.inviteCodeLabel";
    inviteCodeLabel->userInteractionEnabled = true;
    inviteCodeLabel->setHidden(true);
    addSubview(inviteCodeLabel);
    signUpButton = UIButton::buttonWithType(UIButtonType::Custom);
    signUpButton->accessibilityIdentifier = "matchHeader.signUpButton";
    signUpButton->setTitleColor(css->color_1, UIControlStateNormal);
    signUpButton->titleLabel()->setFont(css->fontOfH2);
    signUpButton->layer().cornerRadius = 4;
    signUpButton->layer().borderWidth = 0.5;
    signUpButton->layer().borderColor = css->color_1;
    addSubview(signUpButton);
    matchInfoButton = UIButton::buttonWithType(UIButtonType::Custom);
    matchInfoButton->accessibilityIdentifier = "matchHeader.matchInfoButton";
    matchInfoButton->setTitle(std::string("比赛详情"));
    matchInfoButton->setTitleColor(css->color_12, UIControlStateNormal);
    matchInfoButton->titleLabel()->setFont(css->fontOfH2);
    matchInfoButton->layer().cornerRadius = 4;
    matchInfoButton->layer().borderWidth = 0.5;
    matchInfoButton->layer().borderColor = css->color_12;
    addSubview(matchInfoButton);
    matchPersonListButton = UIButton::buttonWithType(UIButtonType::Custom);
    matchPersonListButton->accessibilityIdentifier = "matchHeader.matchPersonListButton";
    matchPersonListButton->setImage(UIImage::imageNamed("public_icon_more"), UIControlStateNormal);
    matchPersonListButton->setTitleColor(css->color_3, UIControlStateNormal);
    matchPersonListButton->titleLabel()->setFont(css->fontOfH3);
    matchPersonListButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    matchPersonListButton->setImageEdgeInsets({0, 135, 0, 0});
    matchPersonListButton->setTitleEdgeInsets({0, 0, 0, 30});
    matchPersonListButton->layer().cornerRadius = 4;
    matchPersonListButton->setHidden(true);
    addSubview(matchPersonListButton);
    tabBgView = std::make_shared<UIView>();
    tabBgView->setBackgroundColor(css->colorOfBackground);
    addSubview(tabBgView);
    tabControlView = QMCMTabControlView::createWithSectionTitles({"排行榜", "最新作品"}, CGRectMake(0, 10, frame.size.width, 45));
    tabControlView->accessibilityIdentifier = "matchHeader.tabControlView";
    tabControlView->setHorizonEgdeSpace(10);
    tabControlView->setTopSeperatorHidden(true);
    tabBgView->addSubview(tabControlView);
}

void QMMatchInfoHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    const CGFloat H = bounds().size.height;
    coverImageView->setFrame(CGRectMake(0, 0, W, kCoverHeight));
    const CGSize state = endTimeLabel->sizeThatFits(CGSizeMake(W, 20));
    endTimeLabel->setFrame(CGRectMake(15, kCoverHeight - 34, state.width, 24));
    markLabel->setFrame(CGRectMake(10, kCoverHeight - 34, state.width + 10, 24));
    matchName->setFrame(CGRectMake(15, kCoverHeight + 10, W - 30, 24));
    timeLabel->setFrame(CGRectMake(15, kCoverHeight + 38, W - 30, 18));
    inviteCodeLabel->setFrame(CGRectMake(15, kCoverHeight + 60, W - 30, inviteCodeHeightConstraint));
    const CGFloat buttons = kCoverHeight + 66 + inviteCodeHeightConstraint;
    const CGFloat half = (W - 45) / 2;
    signUpButton->setFrame(CGRectMake(15, buttons, half, 36));
    matchInfoButton->setFrame(CGRectMake(30 + half, buttons, half, 36));
    matchPersonListButton->setFrame(CGRectMake(15, buttons + 46, 160, 30));
    tabBgView->setFrame(CGRectMake(0, H - kTabAreaHeight, W, kTabAreaHeight));
    tabControlView->setFrame(CGRectMake(0, 10, W, 45));
}

void QMMatchInfoHeaderView::updateHeaderInfo(const std::shared_ptr<QMMatchInfoModel>& model) {
    detailModel = model;
    const QMMatchInfoModel empty;
    const QMMatchInfoModel& m = model ? *model : empty;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, m.matchPic, UIImage::imageNamed("common_default_photo"), nullptr);
    timeLabel->setText(model ? format("时间：%@ 至 %@", deviceTime(m.macthBeginTime), deviceTime(m.macthEndTime)) : std::string());
    matchName->setText(m.matchTitle);
    signUpButton->setTitle(std::string(m.macthIsJoin == "1" ? "立即参赛" : "点击报名"));

    const bool creator = model && !m.userId.empty() && m.userId == QMLoginUser::userID().value_or("");
    if (m.hasInviteCode() && creator) {
        inviteCodeLabel->setHidden(false);
        inviteCodeHeightConstraint = 20;
        NSStringAttributes whole;
        whole.font = css->fontOfH3;
        whole.foregroundColor = css->color_3;
        NSAttributedString text(format("%@%@（长按可复制)", std::string("邀请码: "), m.code), whole);
        NSStringAttributes codeColour;
        codeColour.foregroundColor = css->color_1;
        text.addAttributes(codeColour, NSRange{Utf16::length(std::string("邀请码: ")), Utf16::length(m.code)});
        inviteCodeLabel->setAttributedText(text);
    } else {
        inviteCodeLabel->setHidden(true);
        inviteCodeHeightConstraint = 0;
        inviteCodeLabel->setAttributedText(std::nullopt);
        inviteCodeLabel->setText("");
    }
    matchPersonListButton->setTitle(format("已有%@人报名", m.joinNums));

    if (model) {
        const auto time = QMDubCompetitionService::matchTimeAt(integerValue(m.macthBeginTime), integerValue(m.macthEndTime), Clock::now());
        using S = QMDubCompetitionService::MatchState;
        if (time.state == S::NotStarted) {
            endTimeLabel->setFont(css->fontOfH3);
            endTimeLabel->setText(format(" 距离开始：%@ ", QMDubCompetitionService::countdownText(time.seconds)));
            isMatchStart = false;
        } else if (time.state == S::Running) {
            endTimeLabel->setFont(css->fontOfH3);
            endTimeLabel->setText(format(" 距离结束：%@ ", QMDubCompetitionService::countdownText(time.seconds)));
            isMatchStart = true;
        } else {
            endTimeLabel->setFont(css->fontOfH4);
            endTimeLabel->setText("已结束");
            isMatchEnd = true;
        }
    }
    setNeedsLayout();
}

void QMMatchInfoHeaderView::showMessage(const std::string& text) {
    if (showMessageBlock) showMessageBlock(text);
}

void QMMatchInfoHeaderView::copyInviteCode() {
    if (!detailModel) return;
    UIPasteboard::generalPasteboard()->setString(detailModel->code);
    showMessage("已复制");
}

void QMMatchInfoHeaderView::clickSignUp() {
    if (isMatchEnd) {
        showMessage("比赛已经结束");
        return;
    }
    const bool joined = detailModel && integerValue(detailModel->macthIsJoin) == 1;
    if (!joined) {
        if (detailModel && detailModel->hasInviteCode()) {
            UIAlertView_Blocks::showWithTitle("邀请码", "请输入大赛的邀请码", UIAlertViewStyle::PlainTextInput, std::string("取消"), {"确定"},
                                              guarded(this, [](QMMatchInfoHeaderView& header, UIAlertView& alert, NSInteger index) {
                                                  if (index != 1) return;
                                                  auto field = alert.textFieldAtIndex(0);
                                                  header.signUpforDubMatch(Text::trimWhitespace(field ? field->text() : std::string()));
                                              }));
        } else {
            signUpforDubMatch(std::nullopt);
        }
        return;
    }
    if (isMatchStart) {
        if (touchDCVideoListButtonBlock) touchDCVideoListButtonBlock();
        return;
    }
    showMessage("比赛还未开始");
}

void QMMatchInfoHeaderView::signUpforDubMatch(const std::optional<std::string>& typedCode) {
    if (!detailModel) return;
    QMActivityEndpoints::ContestJoinParams params{detailModel->macthId, {}};
    if (detailModel->hasInviteCode()) {
        const std::string typed = typedCode.value_or("");
        if (typed.empty() || Text::lowercase(typed) != Text::lowercase(detailModel->code)) {
            UIAlertView_Blocks::showWithTitle("邀请码错误", "请重新输入正确的邀请码", std::string("取消"), {"确定"}, nullptr);
            return;
        }
        params.code = typed;
    } else {
        params.code = detailModel->code;
    }
    QMDubCompetitionService::postJoinMatch(
        params,
        guarded(this, [](QMMatchInfoHeaderView& header, const QMReply<QMRawData>& reply) {
            header.showMessage(reply.msg.value_or(""));
            if (reply.ok() && header.detailModel) {
                header.detailModel->macthIsJoin = "1";
                header.signUpButton->setTitle(std::string("立即参赛"));
            }
        }),
        guarded(this, [](QMMatchInfoHeaderView& header, const QMNetReply&) { header.showMessage("报名失败"); }));
}

void QMMatchInfoHeaderView::openParticipants() {
    auto screen = commonViewController.lock();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav || !detailModel) return;
    auto list = std::make_shared<QMAlreadyJoinListViewController>();
    list->detailModel = detailModel;
    nav->pushViewController(list, true);
}

void QMMatchInfoHeaderView::openDetails() {
    auto screen = commonViewController.lock();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav || !detailModel) return;
    auto details = std::make_shared<QMMatchDetailViewController>();
    details->setTitle("比赛详情");
    details->detailModel = detailModel;
    nav->pushViewController(details, true);
}
