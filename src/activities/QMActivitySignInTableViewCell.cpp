#include "src/activities/QMActivitySignInTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMActivitySinInModel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"

#include <initializer_list>
#include <utility>

namespace {

struct SignInMedal {
    long tag;
    long days;
    const char* gray;
    const char* lit;
};
constexpr SignInMedal kSignInMedals[] = {
    {1, 1, "xmas_ico_1medal_gray", "xmas_ico_1medal"},
    {2, 7, "xmas_ico_7medal_gray", "xmas_ico_7medal"},
    {3, 15, "xmas_ico_15medal_gray", "xmas_ico_15medal"},
    {4, 30, "xmas_ico_30medal_gray", "xmas_ico_30medal"},
};

// One piece of the progress text with red ranges (UTF-16 units of the piece).
NSAttributedString signInPiece(const std::string& text, const QMStyleSheet& css,
                               std::initializer_list<std::pair<unsigned long, unsigned long>> red) {
    NSAttributedString piece(text);
    for (const auto& [at, length] : red) piece.addAttributes(NSStringAttributes{.foregroundColor = css.color_10}, NSRange{at, length});
    return piece;
}

unsigned long units(const std::string& text) { return Utf16::length(text); }

}  // namespace

double QMActivitySignInTableViewCell::heightForWidth(double width) { return width * 0.589 + 146 + 80; }

QMActivitySignInTableViewCell::QMActivitySignInTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    styleSheet = QMStyleSheet::defaultStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(UIColor_Hex::colorWithHexString("#ff5850"));
    bgImageView = std::make_shared<UIImageView>();
    bgImageView->setImage(UIImage::imageNamed("xmas_title"));
    bgImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    bgImageView->setClipsToBounds(true);
    contentView()->addSubview(bgImageView);

    sinInProgressRootView = std::make_shared<UIView>();
    sinInProgressRootView->setBackgroundColor(UIColor::whiteColor());
    sinInProgressRootView->layer().cornerRadius = 4;
    sinInProgressRootView->setClipsToBounds(true);
    contentView()->addSubview(sinInProgressRootView);
    sinIndDaysLabel = std::make_shared<UILabel>();
    sinIndDaysLabel->setFont(styleSheet->fontOfH3);
    sinIndDaysLabel->setTextColor(styleSheet->color_3);
    sinIndDaysLabel->setTextAlignment(NSTextAlignment::Center);
    sinIndDaysLabel->setNumberOfLines(0);
    sinIndDaysLabel->setText("我与外教支持学习了8天\n还差7天就可以获得320元的奖金啦");
    sinInProgressRootView->addSubview(sinIndDaysLabel);
    for (const auto& medal : kSignInMedals) {
        auto view = std::make_shared<UIImageView>();
        view->contentMode = UIViewContentMode::ScaleAspectFill;
        view->setHidden(true);
        view->tag = medal.tag;
        view->setImage(UIImage::imageNamed(medal.gray));
        sinInProgressRootView->addSubview(view);
    }
    joinButton = UIButton::buttonWithType(UIButtonType::Custom);
    joinButton->setTitle(std::string("报名"));
    joinButton->titleLabel()->setFont(styleSheet->fontOfH2);
    joinButton->setTitleColor(UIColor::whiteColor());
    joinButton->setBackgroundColor(styleSheet->color_1);
    joinButton->layer().cornerRadius = 4;
    joinButton->setClipsToBounds(true);
    joinButton->addTargetAction(TargetAction::block([this] { clickJoinActivityButton(); }), UIControlEventTouchUpInside);
    sinInProgressRootView->addSubview(joinButton);

    activityInfoLabel = std::make_shared<UILabel>();
    activityInfoLabel->setText("活动详情>");
    activityInfoLabel->setFont(styleSheet->fontOfH3);
    activityInfoLabel->setTextColor(UIColor_Hex::colorWithHexString("#970801"));
    activityInfoLabel->setTextAlignment(NSTextAlignment::Center);
    activityInfoLabel->userInteractionEnabled = true;
    activityInfoLabel->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(TargetAction::block([this] { clickInfoActivityButton(); })));
    contentView()->addSubview(activityInfoLabel);
    bottomLineView = std::make_shared<UIImageView>();
    bottomLineView->setImage(UIImage::imageNamed("xmas_bottom"));
    bottomLineView->contentMode = UIViewContentMode::ScaleAspectFill;
    bottomLineView->setClipsToBounds(true);
    contentView()->addSubview(bottomLineView);
    auto strip = std::make_shared<UIView>();
    strip->setBackgroundColor(UIColor::whiteColor());
    strip->tag = 100;
    contentView()->addSubview(strip);
}

void QMActivitySignInTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const double W = QMUtils::GetScreeWidth();
    bgImageView->setFrame(CGRect{0, 0, W, W * 0.589});
    const CGRect box{10, W * 0.589 + 1, W - 20, 145};
    sinInProgressRootView->setFrame(box);
    // The text keeps its place; the box's font needs a few points more than the sample's lines.
    sinIndDaysLabel->setFrame(CGRect{0, textTop_, box.size.width, textHeight_ + 6});
    const double gap = (W - 20 - 220) / 5;
    for (int i = 0; i < 4; ++i) {
        if (auto medal = sinInProgressRootView->viewWithTag(i + 1)) medal->setFrame(CGRect{(i + 1) * gap + 55 * i, 145 - 17 - 50, 55, 50});
    }
    joinButton->setFrame(CGRect{40, 22 + 34 + 26, box.size.width - 80, 40});
    activityInfoLabel->setFrame(CGRect{10, CGRectGetMaxY(box) + 20, W - 20, 18});
    bottomLineView->setFrame(CGRect{0, CGRectGetMaxY(activityInfoLabel->frame()) + 20, W, 12});
    if (auto strip = contentView()->viewWithTag(100)) strip->setFrame(CGRect{0, CGRectGetMaxY(bottomLineView->frame()), W, 10});
}

void QMActivitySignInTableViewCell::setImageWithTag(long tag, const std::string& imageName) {
    if (auto view = std::dynamic_pointer_cast<UIImageView>(sinInProgressRootView->viewWithTag(tag)))
        view->setImage(UIImage::imageNamed(imageName));
}

void QMActivitySignInTableViewCell::reloadData(const std::shared_ptr<QMActivitySinInModel>& model) {
    if (!model) return;
    const auto& css = *styleSheet;
    const std::string D = std::to_string(model->total_day), F = std::to_string(model->diff_day),
                      P = std::to_string(model->price), A = std::to_string(model->total_amount),
                      M = std::to_string(model->minutes);
    textTop_ = 22;
    textHeight_ = 34;
    auto showMedals = [this](bool shown) {
        for (const auto& medal : kSignInMedals) {
            if (auto view = sinInProgressRootView->viewWithTag(medal.tag)) view->setHidden(!shown);
        }
    };
    const bool ended = model->is_end == 1;
    if (model->is_join == 1) {
        joinButton->setHidden(true);
        showMedals(true);
        // A reused row starts from the grey medals; the days reached light theirs.
        for (const auto& medal : kSignInMedals)
            setImageWithTag(medal.tag, model->total_day >= medal.days ? medal.lit : medal.gray);
        if (ended && model->total_day < 1) {
            sinIndDaysLabel->setText("活动已结束~\n下次要抓住机会哦~");
        } else if (ended) {
            NSAttributedString text("活动已结束~\n");
            text.appendAttributedString(signInPiece(format("我与外教坚持学习了%@天\n", D), css, {{9, units(D)}}));
            text.appendAttributedString(signInPiece(format("不仅口语进步还获得了%@元学习金", A), css, {{10, units(A) + 1}}));
            sinIndDaysLabel->setAttributedText(text);
            textTop_ = 14;
            textHeight_ = 51;
        } else if (model->total_day < 30) {
            auto text = signInPiece(format("我与外教坚持学习了%@天\n", D), css, {{9, units(D)}});
            text.appendAttributedString(signInPiece(format("还差%@天就可以获得%@元学习金啦", F, P), css,
                                                    {{2, units(F)}, {units(F) + 8, units(P) + 1}}));
            sinIndDaysLabel->setAttributedText(text);
        } else {
            auto text = signInPiece("我与外教坚持学习了30天\n", css, {{9, 2}});
            text.appendAttributedString(signInPiece(format("不仅口语进步还获得了%@元学习金", A), css, {{10, units(A) + 1}}));
            sinIndDaysLabel->setAttributedText(text);
        }
    } else {
        showMedals(false);
        if (ended) {
            joinButton->setHidden(true);
            sinIndDaysLabel->setText("活动已经结束\n下次要抓住机会哦~");
            textTop_ = 50;
        } else {
            joinButton->setHidden(false);
            auto text = signInPiece(format("每天与外教学习了%@分钟\n", M), css, {});
            text.appendAttributedString(
                signInPiece(format("%@天就可以获得%@元学习金", F, P), css, {{0, units(F)}, {units(F) + 6, units(P) + 1}}));
            sinIndDaysLabel->setAttributedText(text);
        }
    }
    setNeedsLayout();
}

void QMActivitySignInTableViewCell::clickJoinActivityButton() {
    if (joinBlock) joinBlock();
}

void QMActivitySignInTableViewCell::clickInfoActivityButton() {
    if (infoBlock) infoBlock();
}
