#include "src/albums/QMDubbingStrategyHeaderView.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/QMSpecialHeaderView.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {

constexpr CGFloat kStrategyTeacherGap = 10;

}  // namespace

CGFloat QMDubbingStrategyHeaderView::heightFor(CGFloat width, bool withTeacher) {
    return width * 0.53125 + kTabHeight + (withTeacher ? kTeacherHeight + kStrategyTeacherGap : 0);
}

std::shared_ptr<QMDubbingStrategyHeaderView> QMDubbingStrategyHeaderView::create() {
    auto header = std::make_shared<QMDubbingStrategyHeaderView>();
    header->build();
    return header;
}

void QMDubbingStrategyHeaderView::build() {
    const auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    setBackgroundColor(css->color_8);
    setClipsToBounds(true);

    iconImageView = std::make_shared<UIImageView>();
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    iconImageView->setClipsToBounds(true);
    iconImageView->setBackgroundColor(css->color_9);
    addSubview(iconImageView);
    // A dark band under the white title keeps it readable on any cover.
    coverShadeView = std::make_shared<UIView>();
    coverShadeView->setBackgroundColor(UIColor::colorWithWhite(0, 0.35));
    addSubview(coverShadeView);
    nameLabel = QMAlbumsViewKit::label(css->fontOfH2, UIColor::whiteColor());
    addSubview(nameLabel);
    learnCountLabel = QMAlbumsViewKit::label(css->fontOfH3, UIColor::whiteColor());
    addSubview(learnCountLabel);

    teacherInfoView = std::make_shared<UIView>();
    teacherInfoView->setBackgroundColor(UIColor::whiteColor());
    teacherInfoView->setHidden(true);
    addSubview(teacherInfoView);
    teacherIconImageView = QMIconImageView::create({15, 12, 46, 46}, 2);
    teacherIconImageView->setBorderWidth(0);
    teacherInfoView->addSubview(teacherIconImageView);
    teacherNameLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_3);
    teacherInfoView->addSubview(teacherNameLabel);
    teacherIDLabel = QMAlbumsViewKit::label(css->fontOfH4, css->color_5);
    teacherInfoView->addSubview(teacherIDLabel);
    teacherMarkLabel = QMAlbumsViewKit::label(css->fontOfH5, UIColor::whiteColor());
    teacherMarkLabel->setBackgroundColor(css->color_12);
    teacherMarkLabel->setText(std::string("讲师"));
    teacherMarkLabel->setTextAlignment(NSTextAlignment::Center);
    teacherMarkLabel->layer().cornerRadius = 2;
    teacherMarkLabel->setClipsToBounds(true);
    teacherInfoView->addSubview(teacherMarkLabel);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMDubbingStrategyHeaderView>(), [this](const std::shared_ptr<Object>&) {
        if (touchTeacherInfoBlock) touchTeacherInfoBlock(model ? model->strateTeacherID : std::string());
    });
    teacherInfoView->addGestureRecognizer(tap);

    tabBgView = std::make_shared<UIView>();
    tabBgView->setBackgroundColor(UIColor::whiteColor());
    addSubview(tabBgView);
    tabControlView = QMCMTabControlView::createWithSectionTitles({"讲解介绍", "讲解内容"}, {0, 64, W, kTabHeight});
    tabControlView->setHorizonEgdeSpace(10);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->tabControl->selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    tabControlView->tabControl->selectionIndicatorEdgeInsets = UIEdgeInsets{0, -10, 0, -20};
    tabControlView->tabControlDidChangeSelectedIndex = [this](NSInteger selected, NSInteger previous) {
        if (tabControlDidChangeSelectedIndex) tabControlDidChangeSelectedIndex(selected, previous);
    };
    tabBgView->addSubview(tabControlView);
}

void QMDubbingStrategyHeaderView::setTabControlViewSelectedIndex(NSInteger index) {
    tabControlView->setTabControlViewSelectedIndex(index);
}

std::string QMDubbingStrategyHeaderView::displayStringForNumber(long long n) {
    return QMSpecialHeaderView::displayStringForNumber(n);
}

void QMDubbingStrategyHeaderView::updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& detail) {
    model = detail;
    if (!detail) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(iconImageView, detail->stratePic, {0, 0});
    nameLabel->setText(format("《%@》名师讲解", detail->albumTitle));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(teacherIconImageView, detail->strateAvatar,
                                                                                    {0, 0});
    if (detail->hasTeacher()) {
        teacherNameLabel->setText(detail->strateNickname);
        teacherIDLabel->setText(format("ID:%@", detail->strateUserNumber));
        teacherInfoHeightConstraint = kTeacherHeight;
        teacherInfoView->setHidden(false);
    } else {
        teacherNameLabel->setText(std::string());
        teacherIDLabel->setText(std::string());
        teacherInfoHeightConstraint = 0;
        teacherInfoView->setHidden(true);
    }
    learnCountLabel->setText(format("学习：%@次", displayStringForNumber(detail->strateView)));
    setNeedsLayout();
}

void QMDubbingStrategyHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    const CGFloat coverHeight = W * 0.53125;
    iconImageView->setFrame({0, 0, W, coverHeight});
    coverShadeView->setFrame({0, coverHeight - 62, W, 62});
    nameLabel->setFrame({15, coverHeight - 56, W - 30, 24});
    learnCountLabel->setFrame({15, coverHeight - 28, W - 30, 18});
    teacherInfoView->setFrame({0, coverHeight, W, teacherInfoHeightConstraint});
    const CGFloat textX = 71;
    const CGSize nameSize = teacherNameLabel->sizeThatFits({W - textX - 60, 22});
    teacherNameLabel->setFrame({textX, 14, std::min<CGFloat>(nameSize.width, W - textX - 60), 22});
    teacherMarkLabel->setFrame({textX + teacherNameLabel->frame().size.width + 6, 17, 30, 16});
    teacherIDLabel->setFrame({textX, 40, W - textX - 15, 16});
    tabBgView->setFrame({0, bounds().size.height - kTabHeight, W, kTabHeight});
    tabControlView->setFrame(tabBgView->bounds());
}
