#include "src/activities/contests/QMMatchDetailViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"

void QMMatchDetailViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    scrollView_ = std::make_shared<UIScrollView>(view()->bounds());
    view()->addSubview(scrollView_);
    auto label = [&] {
        auto l = std::make_shared<UILabel>();
        l->setFont(css->fontOfH3);
        l->setTextColor(css->color_3);
        l->setNumberOfLines(0);
        scrollView_->addSubview(l);
        return l;
    };
    matchCode = label();
    matchLimit = label();
    matchDesc = label();
    matchRule = label();
    matchPrize = label();
    const QMMatchInfoModel empty;
    const QMMatchInfoModel& m = detailModel ? *detailModel : empty;

    if (m.hasInviteCode() && m.userId == QMLoginUser::userID().value_or("")) {
        const std::string lead = "你的邀请码是:";
        NSStringAttributes whole;
        whole.font = css->fontOfH5;
        whole.foregroundColor = css->color_5;
        NSAttributedString text(format("%@%@（长按可复制)", lead, m.code), whole);
        NSStringAttributes codeColour;
        codeColour.foregroundColor = css->color_1;
        text.addAttributes(codeColour, NSRange{Utf16::length(lead), Utf16::length(m.code)});
        matchCode->setAttributedText(text);
        matchCode->userInteractionEnabled = true;
        const std::string code = m.code;
        matchCode->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
            guarded(this, [code](QMMatchDetailViewController& screen, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
                if (recognizer->state() != UIGestureRecognizerState::Began) return;
                UIPasteboard::generalPasteboard()->setString(code);
                screen.showHUDHintWithText("已复制");
            })));
    } else {
        matchCode->setHidden(true);
    }
    matchLimit->setText(m.hasInviteCode() ? "参赛限制：【凭邀请码参赛】" : "参赛限制：所有人");
    matchDesc->setText(format("比赛简介：%@", m.desc));
    matchRule->setText(format("比赛规则：%@", m.macthrule));
    if (m.macthPrize.empty()) matchPrize->setHidden(true);
    else matchPrize->setText(format("比赛奖品：%@", m.macthPrize));
}

void QMMatchDetailViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGFloat W = view()->bounds().size.width;
    scrollView_->setFrame(view()->bounds());
    CGFloat y = 15;
    for (const auto& label : {matchCode, matchLimit, matchDesc, matchRule, matchPrize}) {
        if (label->isHidden()) continue;
        const CGSize size = label->sizeThatFits(CGSizeMake(W - 30, 10000));
        label->setFrame(CGRectMake(15, y, W - 30, size.height));
        y += size.height + 15;
    }
    scrollView_->setContentSize(CGSizeMake(W, y));
}
