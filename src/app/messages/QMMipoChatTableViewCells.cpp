#include "src/app/messages/QMMipoChatTableViewCells.h"

#include "platform/core/Format.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMCopyLabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/im/api/ESEmoticonManager.h"
#include "src/im/QMBuddleImageView.h"

#include <algorithm>
#include <cmath>

// --- text ---

void QMMipoChatTextTableViewCell::setupView() {
    QMMipoChatBaseTableViewCell::setupView();
    textMessageLabel = std::make_shared<QMCopyLabel>();
    textMessageLabel->setNumberOfLines(0);
    textMessageLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    textMessageLabel->setFont(QMStyleSheet::currentStyleSheet()->fontOfH4);
    textMessageLabel->userInteractionEnabled = false;
    messageContentView->addSubview(textMessageLabel);
}

std::optional<NSAttributedString> QMMipoChatTextTableViewCell::hanleGroupWithString(const std::string& text) {
    if (text.empty()) return std::nullopt;
    NSStringAttributes font;
    font.font = UIFont::systemFontOfSize(14);
    NSAttributedString attributed(text, font);
    ESEmoticonManager::sharedManager()->stringByReplacingQQExpressionNameToAttributedString(text, "", attributed);
    return attributed;
}

CGSize QMMipoChatTextTableViewCell::getMessageContentSizeWithAttributtedString(const std::optional<NSAttributedString>& text) {
    if (!text) return {0, 17};
    const CGRect rect = text->boundingRectWithSize({CGFloat(QMUtils::GetScreeWidth() - 160), 1000},
                                                   NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
    return {rect.size.width, std::max<CGFloat>(rect.size.height, 17)};
}

void QMMipoChatTextTableViewCell::updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) {
    if (!model) return;
    const auto text = hanleGroupWithString(model->content);
    const CGSize size = getMessageContentSizeWithAttributtedString(text);
    model->width = long(size.width + 20);
    model->height = long(size.height + 20);
    QMMipoChatBaseTableViewCell::updateCellInfo(model);
    textMessageLabel->setAttributedText(text);
    if (!text) textMessageLabel->setText("");
    bubbleImageView->setSystemMessageDic(Json{{"content", model->content}});
    layoutMessageContentViewWithOutgoing(model->isOutgoing);
}

void QMMipoChatTextTableViewCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMipoChatBaseTableViewCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    const CGFloat contentHeight = messageContentView->bounds().size.height - 10;
    auto css = QMStyleSheet::currentStyleSheet();
    textMessageLabel->setFrame({outgoing ? 5.0 : 10.0, 5, CGFloat(messageModel->width), contentHeight - 10});
    textMessageLabel->setTextColor(outgoing ? UIColor::whiteColor() : css->color_3);
}

// --- voice ---

void QMMipoChatAudioTableViewCell::setupView() {
    QMMipoChatBaseTableViewCell::setupView();
    auto css = QMStyleSheet::currentStyleSheet();
    audioImageView = std::make_shared<QMBuddleImageView>();
    markView(*audioImageView, QMMipoChatRowIds::voiceWave);
    audioImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    audioImageView->userInteractionEnabled = true;
    audioImageView->animationDuration = 1.0;
    audioImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        guarded(this, [](QMMipoChatAudioTableViewCell& cell, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Began) cell.audioImageView->becomeFirstResponder();
        })));
    messageContentView->addSubview(audioImageView);
    timeLabel = std::make_shared<UILabel>();
    markView(*timeLabel, QMMipoChatRowIds::voiceLength);
    timeLabel->setTextColor(css->color_3);
    timeLabel->setFont(css->fontOfH4);
    messageContentView->addSubview(timeLabel);
    messageContentView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMMipoChatAudioTableViewCell& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.onPlayAudioGesture(); })));
}

float QMMipoChatAudioTableViewCell::audioViewWidthForTimeInterval(long seconds) {
    const float S = float(QMUtils::GetScreeWidth());
    const float M = S * 0.75f - 60;
    if (seconds < 6) return 69;
    if (seconds >= 60) return M;
    return 69 + float(seconds - 5) * (M - 69) / 55;
}

void QMMipoChatAudioTableViewCell::updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) {
    if (!model) return;
    QMMipoChatBaseTableViewCell::updateCellInfo(model);
    model->height = 30;
    if (model->timeLen > 0) model->width = long(audioViewWidthForTimeInterval(long(model->timeLen)));
    model->audioPlayStatus = 0;
    model->fileKey = model->content;
    timeLabel->setText(format("%.f\"", double(model->timeLen)));
    layoutMessageContentViewWithOutgoing(model->isOutgoing);
    setAudioImageViewPlayStatus(false);
}

void QMMipoChatAudioTableViewCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMipoChatBaseTableViewCell::layoutMessageContentViewWithOutgoing(outgoing);
    const CGSize content = messageContentView->bounds().size;
    const CGFloat top = (content.height - 30) / 2;
    if (outgoing) {
        timeLabel->setTextAlignment(NSTextAlignment::Right);
        audioImageView->setFrame({content.width - 35, top, 30, 30});
        timeLabel->setFrame({5, top, content.width - 45, 30});
    } else {
        timeLabel->setTextAlignment(NSTextAlignment::Left);
        audioImageView->setFrame({5, top, 30, 30});
        timeLabel->setFrame({40, top, content.width - 45, 30});
    }
}

void QMMipoChatAudioTableViewCell::setAudioImageViewPlayStatus(bool playing) {
    const bool outgoing = messageModel && messageModel->isOutgoing;
    const std::string side = outgoing ? "right" : "left";
    if (!playing) {
        audioImageView->stopAnimating();
        audioImageView->setImage(UIImage::imageNamed("group_btn_voice_" + side + "_3"));
        return;
    }
    audioImageView->animationImages = {UIImage::imageNamed("group_btn_voice_" + side + "_1"),
                                       UIImage::imageNamed("group_btn_voice_" + side + "_2"),
                                       UIImage::imageNamed("group_btn_voice_" + side + "_3")};
    audioImageView->startAnimating();
}

void QMMipoChatAudioTableViewCell::onPlayAudioGesture() {
    if (!messageModel) return;
    auto player = QMAudioPlayer::sharedInstance();
    if (messageModel->audioPlayStatus == 1) {
        messageModel->audioPlayStatus = 2;
        player->stopPlayRecordAudio();
        setAudioImageViewPlayStatus(false);
        return;
    }
    player->resetLastAudioCellStopPlaying();
    player->setLastPlayCe(sharedAs<QMMipoChatAudioTableViewCell>());
    messageModel->audioPlayStatus = 1;
    setAudioImageViewPlayStatus(true);
    player->setRecordAudioWithFileName(!messageModel->fileKey.empty() ? messageModel->fileKey : messageModel->avFileKey);
}

void QMMipoChatAudioTableViewCell::resetVoicePlayStatus() {
    if (messageModel) messageModel->audioPlayStatus = 0;
    setAudioImageViewPlayStatus(false);
}

// --- picture ---

void QMMipoImageTableViewCell::setupView() {
    QMMipoChatBaseTableViewCell::setupView();
    pictureImageView = std::make_shared<UIImageView>();
    markView(*pictureImageView, QMMipoChatRowIds::picture);
    pictureImageView->setBackgroundColor(UIColor::greenColor());
    pictureImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    pictureImageView->setClipsToBounds(true);
    messageContentView->addSubview(pictureImageView);
}

long QMMipoImageTableViewCell::thumbnailWidthForSize(CGSize pictureSize) {
    if (pictureSize.width <= 0 || pictureSize.height <= 0) return kThumbnailHeight;
    const double width = std::floor(double(kThumbnailHeight) * pictureSize.width / pictureSize.height);
    return long(std::clamp(width, double(kThumbnailHeight) / 3, double(kThumbnailHeight) * 3));
}

void QMMipoImageTableViewCell::updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) {
    if (!model) return;
    QMMipoChatBaseTableViewCell::updateCellInfo(model);
    model->fillPictureKey();
    model->height = kThumbnailHeight;
    if (model->width <= 0) model->width = kThumbnailHeight;
    const auto url = fullSendImageURL(model->picFileKey);
    auto cache = ImageCache::sharedImageCache();
    std::shared_ptr<UIImage> cached = cache->imageFromDiskCacheForKey(model->picFileKey);
    if (!cached && url) cached = cache->imageFromDiskCacheForKey(*url);
    auto sized = [](const std::shared_ptr<QMMipoChatMessageModel>& row, const std::shared_ptr<UIImage>& image) {
        if (image && !image->isBlank()) row->width = thumbnailWidthForSize(image->size());
    };
    if (cached) {
        pictureImageView->setImage(cached);
        sized(model, cached);
    } else if (url && !model->picFileKey.empty()) {
        std::weak_ptr<QMMipoChatMessageModel> weakRow = model;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(
            pictureImageView, *url, CGSize{CGFloat(model->width), CGFloat(model->height)},
            guarded(this, [weakRow, sized](QMMipoImageTableViewCell& cell, const std::shared_ptr<UIImage>& image,
                                           const std::optional<NSError>&, ImageCacheType, const std::string&) {
                auto row = weakRow.lock();
                if (!row || row != cell.messageModel) return;
                sized(row, image);
                cell.setNeedsLayout();
            }));
    } else {
        pictureImageView->setImage(UIImage::imageNamed("mainPageDefaultImg"));
    }
    layoutMessageContentViewWithOutgoing(model->isOutgoing);
}

void QMMipoImageTableViewCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMipoChatBaseTableViewCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    pictureImageView->setFrame({5, 5, CGFloat(messageModel->width), CGFloat(messageModel->height)});
}
