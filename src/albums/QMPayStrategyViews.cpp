#include "src/albums/QMPayStrategyViews.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UILabel.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {

std::shared_ptr<UIView> payViewLine(const UIColor& color) {
    auto line = std::make_shared<UIView>();
    line->setBackgroundColor(color);
    return line;
}

constexpr CGFloat kPayHeaderRow = 50;

}  // namespace

// --- header ---

std::shared_ptr<QMPayStrategyHeaderView> QMPayStrategyHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMPayStrategyHeaderView>();
    header->setFrame(frame);
    header->build();
    return header;
}

void QMPayStrategyHeaderView::build() {
    const auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    preNameLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_4);
    preNameLabel->accessibilityIdentifier = "purchaseHeader.preNameLabel";
    preNameLabel->setText(std::string("名师讲解"));
    preAlbumCountLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_4);
    preAlbumCountLabel->accessibilityIdentifier = "purchaseHeader.preAlbumCountLabel";
    preAlbumCountLabel->setText(std::string("讲解视频"));
    prePriceLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_4);
    prePriceLabel->setText(std::string("价格"));
    nameLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_3);
    nameLabel->accessibilityIdentifier = "purchaseHeader.nameLabel";
    albumCountLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_3);
    albumCountLabel->accessibilityIdentifier = "purchaseHeader.albumCountLabel";
    originPriceLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_3);
    originPriceLabel->accessibilityIdentifier = "purchaseHeader.originPriceLabel";
    for (const auto& label : {nameLabel, albumCountLabel, originPriceLabel}) label->setTextAlignment(NSTextAlignment::Right);
    firstSeperatorView = payViewLine(css->color_7);
    secondSeperatorView = payViewLine(css->color_7);
    bottomSeperatorView = payViewLine(css->color_7);
    sectionHeaderSeperatorView = payViewLine(css->color_8);
    sectionTitleLabel = QMAlbumsViewKit::label(css->fontOfH3, css->color_5);
    sectionTitleLabel->setText(std::string("选择支付方式"));
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{preNameLabel, preAlbumCountLabel, prePriceLabel, nameLabel, albumCountLabel,
                                                              originPriceLabel, firstSeperatorView, secondSeperatorView,
                                                              bottomSeperatorView, sectionHeaderSeperatorView, sectionTitleLabel})
        addSubview(v);
}

void QMPayStrategyHeaderView::setIsAlbum(bool album) {
    isAlbum_ = album;
    if (!album) return;
    preNameLabel->setText(std::string("购买专辑"));
    preAlbumCountLabel->setText(std::string("专辑视频"));
}

void QMPayStrategyHeaderView::updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& model) {
    if (!model) return;
    nameLabel->setText(model->albumTitle);
    albumCountLabel->setText(format("一共%@集", model->courseNum));
    originPriceLabel->setText(format("￥%@", model->stratePrice));
}

void QMPayStrategyHeaderView::updateAlbumHeaderInfo(const std::shared_ptr<QMSpecialDetailDataModel>& model) {
    if (!model) return;
    nameLabel->setText(model->album_title);
    albumCountLabel->setText(format("一共%ld部", model->course_num));
    originPriceLabel->setText(format("￥%@", describeNumber(model->albumPrice)));
}

void QMPayStrategyHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    const CGFloat captionWidth = 90;
    const std::shared_ptr<UILabel> captions[] = {preNameLabel, preAlbumCountLabel, prePriceLabel};
    const std::shared_ptr<UILabel> values[] = {nameLabel, albumCountLabel, originPriceLabel};
    for (int i = 0; i < 3; ++i) {
        captions[i]->setFrame({15, i * kPayHeaderRow, captionWidth, kPayHeaderRow});
        values[i]->setFrame({15 + captionWidth, i * kPayHeaderRow, W - 30 - captionWidth, kPayHeaderRow});
    }
    firstSeperatorView->setFrame({15, kPayHeaderRow - 0.5, W - 15, 0.5});
    secondSeperatorView->setFrame({15, 2 * kPayHeaderRow - 0.5, W - 15, 0.5});
    bottomSeperatorView->setFrame({0, 3 * kPayHeaderRow - 0.5, W, 0.5});
    sectionHeaderSeperatorView->setFrame({0, 3 * kPayHeaderRow, W, 10});
    sectionTitleLabel->setFrame({15, 3 * kPayHeaderRow + 10, W - 30, bounds().size.height - 3 * kPayHeaderRow - 10});
}

// --- footer ---

std::shared_ptr<QMPayStrategyFooterView> QMPayStrategyFooterView::create(CGRect frame) {
    auto footer = std::make_shared<QMPayStrategyFooterView>();
    footer->setFrame(frame);
    footer->build();
    return footer;
}

void QMPayStrategyFooterView::build() {
    const auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->colorOfBackground);
    preDescLabel = QMAlbumsViewKit::label(css->fontOfH4, css->color_5);
    preDescLabel->setText(std::string("购买须知："));
    addSubview(preDescLabel);
    descLabel = QMAlbumsViewKit::label(css->fontOfH4, css->color_5);
    descLabel->accessibilityIdentifier = "purchaseFooter.descLabel";
    descLabel->setNumberOfLines(0);
    descLabel->setText(std::string("1、名师讲解一旦购买不予退费 \n2、名师讲解购买后可以在“我”-“我的购买”查看"));
    addSubview(descLabel);
}

void QMPayStrategyFooterView::setIsAlbum(bool album) {
    isAlbum_ = album;
    if (album) descLabel->setText(std::string("1、付费专辑一旦购买不予退费 \n2、付费专辑购买后可以在“我”-“我的购买”查看"));
}

void QMPayStrategyFooterView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    preDescLabel->setFrame({15, 12, W - 30, 16});
    descLabel->setFrame({15, 30, W - 30, bounds().size.height - 34});
}
