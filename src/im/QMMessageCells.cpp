#include "src/im/QMMessageCells.h"

#include "platform/core/Format.h"
#include "platform/device/UIDeviceProximity.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMCopyLabel.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/QMBuddleImageView.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

namespace {
const char* const kTaskCellDefaultTitle = "早晚各一篇，英语牛翻天！任务来咯！";
const char* const kWebCellDefaultTitle = "#为电影配音学英语#";

// A label's attributed text in one colour (the row's text carries only its font and pictures).
void chatTextColour(const std::shared_ptr<UILabel>& label, const UIColor& colour) {
    label->setTextColor(colour);
    if (!label->attributedText()) return;
    NSAttributedString text = *label->attributedText();
    NSStringAttributes attributes;
    attributes.foregroundColor = colour;
    text.addAttributes(attributes, {0, text.length()});
    label->setAttributedText(text);
}

// A label sized to its text within `width`, at (x, y).
void chatFitLabel(const std::shared_ptr<UILabel>& label, CGFloat x, CGFloat y, CGFloat width) {
    label->setFrame({x, y, width, 0});
    const CGSize fit = label->sizeThatFits({width, CGFLOAT_MAX});
    label->setFrame({x, y, std::min(fit.width, width), fit.height});
}

CGFloat chatBottom(const std::shared_ptr<UIView>& view) { return view->frame().origin.y + view->frame().size.height; }

bool chatIsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

std::vector<std::string> chatSplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(';', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}
// The row's laid-out text (with emoticon pictures), else the message's plain text.
void chatShowRowText(const std::shared_ptr<UILabel>& label, const QMMessageBaseModel& model) {
    if (model.attributedContent) label->setAttributedText(*model.attributedContent);
    else label->setText(model.imMessage->content);
}

std::shared_ptr<UILabel> chatLabel(const UIFontPtr& font, const UIColor& colour, NSInteger lines) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(lines);
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

std::shared_ptr<UIImageView> chatThumbnail(CGFloat cornerRadius) {
    auto thumb = std::make_shared<UIImageView>();
    thumb->contentMode = UIViewContentMode::ScaleAspectFill;
    thumb->setClipsToBounds(true);
    thumb->layer().cornerRadius = cornerRadius;
    return thumb;
}
}  // namespace

// --- text ---

void QMTextMessageCell::setupView() {
    QMMessageBaseCell::setupView();
    textMessageLabel = std::make_shared<QMCopyLabel>();
    markView(*textMessageLabel, QMTextMessageCellIds::text);
    textMessageLabel->setNumberOfLines(0);
    textMessageLabel->setFont(UIFont::systemFontOfSize(16));
    messageContentView->addSubview(textMessageLabel);
}

void QMTextMessageCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    chatShowRowText(textMessageLabel, *model);
    layoutMessageContentViewWithOutgoing(isOutgoing());
}

void QMTextMessageCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMessageBaseCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    const CGFloat w = messageModel->width, h = messageModel->height;
    CGFloat labelHeight = h;
    // One line: a 40-point bubble, the text centred in it. A line of the system font is 22
    // points high at most on the phone; the font here has a taller line, so one line is what
    // is no higher than a line of it as the row was measured (with the 2 points an emoticon
    // row adds).
    NSStringAttributes font;
    font.font = UIFont::systemFontOfSize(16);
    const CGFloat line = NSAttributedString("中 ", font).boundingRectWithSize({CGFLOAT_MAX, CGFLOAT_MAX},
                             NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading).size.height;
    const CGFloat oneLine = std::max<CGFloat>(22, std::ceil(line) + 2);
    if (messageModel->textHeight <= oneLine) {
        CGRect bubble = bubbleImageView->frame();
        bubble.size.height = 40;
        bubbleImageView->setFrame(bubble);
        labelHeight = 31;
    }
    if (outgoing) {
        textMessageLabel->setFrame({10, 5, w - 5, labelHeight});
        chatTextColour(textMessageLabel, UIColor::whiteColor());
    } else {
        // The row's width is the measured text plus 10: the label wraps at the measured width
        // and keeps those 10 points free before the bubble's right border, also where the text
        // was measured as wrapped (a line of emoticons wider than the widest bubble).
        textMessageLabel->setFrame({15, 5, std::max<CGFloat>(0, w - 10), labelHeight});
        chatTextColour(textMessageLabel, QMStyleSheet::currentStyleSheet()->color_3);
    }
}

// --- picture ---

void QMImageMessageCell::setupView() {
    QMMessageBaseCell::setupView();
    pictureImageView = std::make_shared<UIImageView>();
    markView(*pictureImageView, QMImageMessageCellIds::picture);
    pictureImageView->setBackgroundColor(UIColor::greenColor());
    pictureImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    pictureImageView->setClipsToBounds(true);
    pictureImageView->layer().cornerRadius = 8;
    pictureImageView->layer().borderWidth = 0.2;
    pictureImageView->layer().borderColor = UIColor_Hex::colorWithHexString("#00000000");
    messageContentView->addSubview(pictureImageView);
}

bool QMImageMessageCell::isSandboxFile(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto home = std::filesystem::weakly_canonical(Sandbox::home(), error);
    if (error) return false;
    const auto relative = file.lexically_relative(home);
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

void QMImageMessageCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    const auto& message = *model->imMessage;
    const std::string& address = message.dataUrl;
    auto fallback = [&message] {
        return message.thumbnailImage ? message.thumbnailImage : UIImage::imageNamed("mainPageDefaultImg");
    };
    if (chatIsWebAddress(address)) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(pictureImageView, address,
                                                                                   pictureImageView->bounds().size);
    } else if (!address.empty()) {
        // Another's message never makes this device read one of its files; one's own picture
        // is read only from the app's own folders.
        UIImageView_WebCache::cancelCurrentImageLoad(pictureImageView);
        std::shared_ptr<UIImage> picture;
        if (message.messageDirection == 1 && isSandboxFile(address)) picture = UIImage::imageWithContentsOfFile(address);
        pictureImageView->setImage(picture ? picture : fallback());
    } else {
        UIImageView_WebCache::cancelCurrentImageLoad(pictureImageView);
        pictureImageView->setImage(message.thumbnailImage ? message.thumbnailImage : fallback());
    }
    layoutMessageContentViewWithOutgoing(isOutgoing());
}

void QMImageMessageCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMessageBaseCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    pictureImageView->setFrame({outgoing ? 15.0 : 5.0, 5, messageModel->width, messageModel->height});
}

// --- voice ---

void QMAudioMessageCell::setupView() {
    QMMessageBaseCell::setupView();
    auto css = QMStyleSheet::currentStyleSheet();
    audioImageView = std::make_shared<QMBuddleImageView>();
    markView(*audioImageView, QMAudioMessageCellIds::wave);
    audioImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    audioImageView->userInteractionEnabled = true;
    audioImageView->animationDuration = 1;
    messageContentView->addSubview(audioImageView);
    timeLabel = std::make_shared<UILabel>();
    markView(*timeLabel, QMAudioMessageCellIds::duration);
    timeLabel->setFont(css->fontOfH4);
    messageContentView->addSubview(timeLabel);
    unreadImageView = std::make_shared<UIImageView>();
    markView(*unreadImageView, QMAudioMessageCellIds::unreadDot);
    unreadImageView->setBackgroundColor(css->color_10);
    unreadImageView->layer().cornerRadius = 4;
    unreadImageView->setClipsToBounds(true);
    containerView->addSubview(unreadImageView);
}

void QMAudioMessageCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    timeLabel->setText(format("%lld\"", model->imMessage->dataSize));
    audioImageView->longpressModel = model;
    if (!iconPressAttached_) {
        iconPressAttached_ = true;
        audioImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
            guarded(this, [](QMAudioMessageCell& cell, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
                if (recognizer->state() == UIGestureRecognizerState::Began) cell.audioImageView->becomeFirstResponder();
            })));
    }
    layoutMessageContentViewWithOutgoing(isOutgoing());
    // A reused row always starts still, even for the clip that plays.
    setAudioImageViewPlayStatus(0);
}

void QMAudioMessageCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMessageBaseCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    const CGRect c = messageContentView->frame();
    const CGFloat cw = c.size.width;
    const CGFloat iconY = (c.size.height - 30) / 2;
    if (outgoing) {
        timeLabel->setTextAlignment(NSTextAlignment::Right);
        timeLabel->setTextColor(UIColor::whiteColor());
        audioImageView->setFrame({cw - 35, iconY, 30, 30});
        timeLabel->setFrame({8, iconY, cw - 30 - 15, 30});
        unreadImageView->setHidden(true);
    } else {
        timeLabel->setTextAlignment(NSTextAlignment::Left);
        timeLabel->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
        audioImageView->setFrame({5, iconY, 30, 30});
        timeLabel->setFrame({40, iconY, cw - 30 - 15, 30});
        unreadImageView->setFrame({c.origin.x + cw + 10, c.origin.y + c.size.height / 2 - 4, 8, 8});
        unreadImageView->setHidden(messageModel->imMessage->receivedStatus == 2);
    }
}

void QMAudioMessageCell::setAudioImageViewPlayStatus(long long status) {
    const std::string side = isOutgoing() ? "right" : "left";
    if (status == 0) {
        audioImageView->stopAnimating();
        audioImageView->animationImages.clear();
        audioImageView->setImage(UIImage::imageNamed("group_btn_voice_" + side + "_3"));
        return;
    }
    audioImageView->animationImages = {UIImage::imageNamed("group_btn_voice_" + side + "_1"),
                                       UIImage::imageNamed("group_btn_voice_" + side + "_2"),
                                       UIImage::imageNamed("group_btn_voice_" + side + "_3")};
    audioImageView->animationDuration = 1;
    audioImageView->startAnimating();
}

void QMAudioMessageCell::startPlayAudio() {
    if (!messageModel) return;
    auto& message = *messageModel->imMessage;
    unreadImageView->setHidden(true);
    message.receivedStatus = 2;
    QMIMManager::shareManager()->setMessageReceivedStatus(message.messageId, 2);
    auto player = QMAudioPlayer::sharedInstance();
    player->resetLastAudioCellStopPlaying();
    player->setLastPlayCell(std::static_pointer_cast<QMVoicePlayingCell>(self<QMAudioMessageCell>()));
    messageModel->audioPlayStatus = 1;
    setAudioImageViewPlayStatus(1);
    UIDeviceProximity::setProximityMonitoringEnabled(true);
    player->recordPlayCompletedBlock = audioPlayCompletedBlock;
    if (!message.audioData.empty()) player->playRecordAudioWithData(message.audioData);
}

void QMAudioMessageCell::stopPlayAudio() {
    UIDeviceProximity::setProximityMonitoringEnabled(false);
    if (messageModel) messageModel->audioPlayStatus = 2;
    QMAudioPlayer::sharedInstance()->stopPlayRecordAudio();
    setAudioImageViewPlayStatus(0);
}

void QMAudioMessageCell::onTapGesture() {
    if (tapMessageBlock) tapMessageBlock(messageModel);
    if (!messageModel) return;
    if (messageModel->audioPlayStatus == 1) stopPlayAudio();
    else startPlayAudio();
}

void QMAudioMessageCell::resetVoicePlayStatus() {
    if (messageModel) messageModel->audioPlayStatus = 0;
    setAudioImageViewPlayStatus(0);
}

// --- cards ---

void QMWebMessageCell::setupView() {
    QMMessageBaseCell::setupView();
    auto css = QMStyleSheet::currentStyleSheet();
    thumbImageView = chatThumbnail(2);
    titleLabel = chatLabel(css->fontOfH3, css->color_3, 2);
    descLabel = chatLabel(css->fontOfH3, css->color_5, 0);
    albumMarkLabel = std::make_shared<UILabel>();
    albumMarkLabel->setBackgroundColor(css->color_1);
    albumMarkLabel->setTextColor(UIColor::whiteColor());
    albumMarkLabel->setFont(css->fontOfH6);
    albumMarkLabel->setText(" 专辑 ");
    albumMarkLabel->setHidden(true);
    markView(*thumbImageView, QMWebMessageCellIds::thumbnail);
    markView(*titleLabel, QMWebMessageCellIds::title);
    markView(*descLabel, QMWebMessageCellIds::description);
    markView(*albumMarkLabel, QMWebMessageCellIds::albumMark);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{thumbImageView, titleLabel, descLabel, albumMarkLabel})
        messageContentView->addSubview(view);
}

void QMWebMessageCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    const auto& message = *model->imMessage;
    setBubbleImage("sms_textbox_greenline_right", "sms_textbox_lightgray", 10);
    titleLabel->setText(message.dataName.empty() ? kWebCellDefaultTitle : message.dataName);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(thumbImageView, fullSendImageURL(message.dataUrl),
                                                                               CGSize{75, 50});
    descLabel->setText(message.content);
    layoutMessageContentViewWithOutgoing(isOutgoing());
    albumMarkLabel->setHidden(message.type != 9);
}

void QMWebMessageCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMessageBaseCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    const CGFloat cw = messageContentView->frame().size.width;
    const CGFloat x0 = outgoing ? 10 : 15;
    chatFitLabel(titleLabel, x0, 15, cw - x0);
    thumbImageView->setFrame({x0, chatBottom(titleLabel) + 10, 75, 50});
    const CGRect thumb = thumbImageView->frame();
    descLabel->setFrame({thumb.origin.x + 75 + 10, thumb.origin.y, cw - 15 - 75 - 20, 50});
    const CGFloat markWidth = albumMarkLabel->sizeThatFits({CGFLOAT_MAX, 14}).width;
    albumMarkLabel->setFrame({thumb.origin.x + thumb.size.width - markWidth, thumb.origin.y, markWidth, 14});
}

QMGroupTaskMessageCollectionViewCell::QMGroupTaskMessageCollectionViewCell() {
    pictureImageView = chatThumbnail(2);
    markView(*pictureImageView, QMGroupTaskPictureCellIds::picture);
    contentView()->addSubview(pictureImageView);
    albumMarkView = std::make_shared<UIView>();
    markView(*albumMarkView, QMGroupTaskPictureCellIds::albumMark);
    albumMarkView->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_1);
    albumMarkLabel = std::make_shared<UILabel>();
    markView(*albumMarkLabel, QMGroupTaskPictureCellIds::albumMarkLabel);
    albumMarkLabel->setFont(QMStyleSheet::currentStyleSheet()->fontOfH5);
    albumMarkLabel->setTextColor(UIColor::whiteColor());
    albumMarkLabel->setText("专辑");
    albumMarkLabel->setTextAlignment(NSTextAlignment::Center);
    albumMarkView->addSubview(albumMarkLabel);
    contentView()->addSubview(albumMarkView);
}

void QMGroupTaskMessageCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    pictureImageView->setFrame(b);
    const CGFloat width = albumMarkLabel->sizeThatFits({CGFLOAT_MAX, 14}).width + 8;
    albumMarkView->setFrame({b.size.width - width, 0, width, 14});
    albumMarkLabel->setFrame({0, 0, width, 14});
}

void QMGroupTaskMessageCell::setupView() {
    QMMessageBaseCell::setupView();
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMGroupTaskMessageCellIds::title);
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setNumberOfLines(2);
    titleLabel->preferredMaxLayoutWidth = 210;
    messageContentView->addSubview(titleLabel);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {getTaskThumbWidth(), getTaskThumbHeiht()};
    layout->minimumInteritemSpacing = 2;
    layout->minimumLineSpacing = 2;
    layout->sectionInset = {};
    collectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    markView(*collectionView, QMGroupTaskMessageCellIds::pictures);
    collectionView->bounces = false;
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->showsVerticalScrollIndicator = false;
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->allowsSelection = false;
    // Taps fall through to the content box.
    collectionView->userInteractionEnabled = false;
    collectionView->registerClass<QMGroupTaskMessageCollectionViewCell>("QMGroupTaskMessageCollectionViewCell");
    collectionView->setDataSourceAndDelegate(self<QMGroupTaskMessageCell>());
    messageContentView->addSubview(collectionView);
}

void QMGroupTaskMessageCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    auto& message = *model->imMessage;
    if (!message.dataName.empty() && model->attributedContent) titleLabel->setAttributedText(*model->attributedContent);
    else titleLabel->setText(message.dataName.empty() ? kTaskCellDefaultTitle : message.dataName);
    setBubbleImage("sms_textbox_greenline_right", "sms_textbox_lightgray", 10);
    items.clear();
    if (!message.dataUrl.empty()) {
        if (message.dataUrl.back() == ';') message.dataUrl.pop_back();
        items = chatSplitList(message.dataUrl);
    }
    albumFlags.clear();
    if (!message.extraType.empty()) {
        albumFlags = chatSplitList(message.extraType);
        if (!albumFlags.empty() && albumFlags.back().empty()) albumFlags.pop_back();
    }
    layoutMessageContentViewWithOutgoing(isOutgoing());
    collectionView->reloadData();
}

void QMGroupTaskMessageCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMessageBaseCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    const CGFloat w = messageModel->width, h = messageModel->height;
    chatFitLabel(titleLabel, outgoing ? 10 : 15, 15, w - 10);
    const CGFloat titleBottom = chatBottom(titleLabel);
    collectionView->setFrame({titleLabel->frame().origin.x, titleBottom + 10, w - 10, h - titleBottom - 5});
}

NSInteger QMGroupTaskMessageCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(items.size());
}

std::shared_ptr<UICollectionViewCell> QMGroupTaskMessageCell::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMGroupTaskMessageCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier("QMGroupTaskMessageCollectionViewCell", ip));
    const std::size_t i = std::size_t(ip.item());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(cell->pictureImageView, items[i], CGSizeZero);
    cell->albumMarkView->setHidden(!(i < albumFlags.size() && std::atol(albumFlags[i].c_str()) != 0));
    return cell;
}

// --- notices ---

void QMNotificationMessageCell::setupView() {
    QMMessageBaseCell::setupView();
    auto css = QMStyleSheet::currentStyleSheet();
    textMessageLabel = std::make_shared<UILabel>();
    markView(*textMessageLabel, QMNotificationMessageCellIds::text);
    textMessageLabel->setNumberOfLines(2);
    textMessageLabel->setFont(css->fontOfH4);
    textMessageLabel->setTextColor(UIColor::whiteColor());
    messageContentView->setBackgroundColor(css->color_7);
    messageContentView->layer().cornerRadius = 15;
    messageContentView->addSubview(textMessageLabel);
}

void QMNotificationMessageCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    chatShowRowText(textMessageLabel, *model);
    chatTextColour(textMessageLabel, UIColor::whiteColor());
    layoutMessageContentViewWithOutgoing(isOutgoing());
}

void QMNotificationMessageCell::layoutMessageContentViewWithOutgoing(bool) {
    containerView->setFrame(contentView()->bounds());
    if (!messageModel) return;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{iconImageView, nicknameLabel, timelineLabel, bubbleImageView,
                                                                          levelLabel})
        view->setFrame(CGRectZero);
    nicknameLabel->setHidden(true);
    levelLabel->setHidden(true);
    timelineLabel->setHidden(true);
    peiyinWinner->setFrame({-15, -15, 15, 15});
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat w = messageModel->width + 30;
    messageContentView->setFrame({(W - w) / 2, 10, w, 30});
    textMessageLabel->setFrame({15, 5, w - 30, 20});
}

// --- lessons ---

void QMMessageCourseCell::setupView() {
    QMMessageBaseCell::setupView();
    auto css = QMStyleSheet::currentStyleSheet();
    thumbImageView = chatThumbnail(20);
    titleLabel = chatLabel(UIFont::systemFontOfSize(16), css->color_3, 2);
    descLabel = chatLabel(css->fontOfH3, css->color_5, 0);
    markView(*thumbImageView, QMMessageCourseCellIds::thumbnail);
    markView(*titleLabel, QMMessageCourseCellIds::title);
    markView(*descLabel, QMMessageCourseCellIds::description);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{thumbImageView, titleLabel, descLabel})
        messageContentView->addSubview(view);
}

void QMMessageCourseCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    QMMessageBaseCell::updateCellInfo(model);
    if (!model) return;
    const auto& message = *model->imMessage;
    setBubbleImage("sms_textbox_greenline_right", "sms_textbox_lightgray", 10);
    if (model->attributedContent) titleLabel->setAttributedText(*model->attributedContent);
    else titleLabel->setText("");
    chatTextColour(titleLabel, QMStyleSheet::currentStyleSheet()->color_3);
    UIImageView_WebCache::setImageWithURL(thumbImageView, message.dataUrl);
    const auto amp = message.dataName.find('&');
    descLabel->setText(amp == std::string::npos ? "" : message.dataName.substr(amp + 1));
    layoutMessageContentViewWithOutgoing(isOutgoing());
}

void QMMessageCourseCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    QMMessageBaseCell::layoutMessageContentViewWithOutgoing(outgoing);
    if (!messageModel) return;
    const CGFloat cw = messageContentView->frame().size.width;
    const CGFloat x0 = outgoing ? 10 : 15;
    chatFitLabel(titleLabel, x0, 15, cw - 20);
    thumbImageView->setFrame({x0, chatBottom(titleLabel) + 10, 40, 40});
    descLabel->setFrame({x0 + 40 + 10, thumbImageView->frame().origin.y, cw - 15 - 40 - 20, 40});
}
