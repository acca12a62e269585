#include "src/im/QMMessageBaseCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/im/QMBuddleImageView.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>
#include <cstdlib>

QMMessageBaseCell::QMMessageBaseCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMMessageBaseCell::setupData() { nicknameHidden = false; }

void QMMessageBaseCell::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    containerView = std::make_shared<UIView>();
    contentView()->addSubview(containerView);

    timelineLabel = std::make_shared<UILabel>();
    markView(*timelineLabel, QMMessageCellIds::timeline);
    timelineLabel->setFont(css->fontOfH4);
    timelineLabel->setTextAlignment(NSTextAlignment::Center);
    timelineLabel->setTextColor(css->color_5);

    iconImageView = QMIconImageView::create(CGRectZero, 2);
    markView(*iconImageView, QMMessageCellIds::avatar);
    iconImageView->setBorderWidth(0);
    iconImageView->userInteractionEnabled = true;
    iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMMessageBaseCell& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.handleTapGesture(); })));
    iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        guarded(this, [](QMMessageBaseCell& cell, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            cell.handleLongPressGesture(recognizer->state() == UIGestureRecognizerState::Began);
        })));

    sendFailedImageView = std::make_shared<UIImageView>();
    markView(*sendFailedImageView, QMMessageCellIds::sendFailed);
    sendFailedImageView->setImage(UIImage::imageNamed("common_ico_warning.png"));
    // One tap handler for the life of the cell: layout passes never add more.
    sendFailedImageView->userInteractionEnabled = true;
    sendFailedImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMMessageBaseCell& cell, const std::shared_ptr<UIGestureRecognizer>&) {
            if (cell.sendFailBlock) cell.sendFailBlock(cell.messageModel);
        })));

    nicknameLabel = std::make_shared<UILabel>();
    markView(*nicknameLabel, QMMessageCellIds::nickname);
    nicknameLabel->setFont(css->fontOfH4);
    nicknameLabel->setTextColor(css->color_5);

    messageContentView = std::make_shared<UIView>();
    markView(*messageContentView, QMMessageCellIds::content);
    bubbleImageView = std::make_shared<QMBuddleImageView>();
    markView(*bubbleImageView, QMMessageCellIds::bubble);
    messageContentView->addSubview(bubbleImageView);
    activityView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    markView(*activityView, QMMessageCellIds::activity);
    activityView->setHidesWhenStopped(true);

    levelLabel = std::make_shared<UILabel>();
    markView(*levelLabel, QMMessageCellIds::level);
    levelLabel->setTextColor(UIColor::whiteColor());
    levelLabel->setFont(css->fontOfH5);
    levelLabel->setTextAlignment(NSTextAlignment::Center);

    peiyinWinner = std::make_shared<UIImageView>(CGRect{0, 0, 15, 15});
    markView(*peiyinWinner, QMMessageCellIds::winnerMedal);
    peiyinWinner->layer().cornerRadius = 7.5;
    peiyinWinner->setClipsToBounds(true);
    peiyinWinner->layer().borderColor = UIColor::whiteColor();
    peiyinWinner->layer().borderWidth = 1;
    peiyinWinner->setBackgroundColor(UIColor::clearColor());
    peiyinWinner->setHidden(true);

    tapGesture = UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMMessageBaseCell& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.onTapGesture(); }));
    tapGesture->numberOfTouchesRequired = 1;
    messageContentView->addGestureRecognizer(tapGesture);

    for (const std::shared_ptr<UIView>& view :
         std::initializer_list<std::shared_ptr<UIView>>{sendFailedImageView, timelineLabel, iconImageView, nicknameLabel,
                                                        messageContentView, activityView, levelLabel, peiyinWinner}) {
        containerView->addSubview(view);
    }
}

bool QMMessageBaseCell::tapGestureEnable() const { return tapGesture && tapGesture->isEnabled(); }

void QMMessageBaseCell::setTapGestureEnable(bool enable) {
    if (tapGesture) tapGesture->setEnabled(enable);
}

bool QMMessageBaseCell::isOutgoing() const {
    return messageModel && messageModel->imMessage && messageModel->imMessage->messageDirection == 1;
}

void QMMessageBaseCell::setBubbleImage(const std::string& outgoingName, const std::string& incomingName, CGFloat bottomCap) {
    const bool outgoing = isOutgoing();
    const UIEdgeInsets caps = outgoing ? UIEdgeInsets{26, 12, bottomCap, 10} : UIEdgeInsets{26, 10, bottomCap, 12};
    auto picture = UIImage::imageNamed(outgoing ? outgoingName : incomingName);
    bubbleImageView->setImage(picture ? picture->resizableImageWithCapInsets(caps, UIImageResizingMode::Stretch) : nullptr);
}

void QMMessageBaseCell::updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) {
    if (!model || !model->imMessage) return;
    const auto& message = model->imMessage;
    level = message->level;
    levelName = message->levelName;
    messageModel = model;
    if (message->type == 1) {
        bubbleImageView->setHidden(true);
    } else {
        bubbleImageView->setHidden(false);
        setBubbleImage("group_chatbox_right_my", "sms_textbox_lightgray", 8);
    }
    nicknameLabel->setText(nicknameHidden ? "" : message->senderUserName);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(
        iconImageView, fullAvatarImageURL(message->senderAvadar), iconImageView->bounds().size);

    bubbleImageView->userInteractionEnabled = true;
    bubbleImageView->longpressModel = model;
    if (!bubblePressAttached_) {
        bubblePressAttached_ = true;
        bubbleImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
            guarded(this, [](QMMessageBaseCell& cell, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
                if (recognizer->state() == UIGestureRecognizerState::Began) cell.bubbleImageView->becomeFirstResponder();
            })));
    }

    const long long rank = message->messageDirection == 1 ? std::atoll(QMLoginUser::peiyinRank().value_or("0").c_str())
                                                          : message->senderdubbingRank;
    const std::string medal = medalImageNameForRank(rank);
    peiyinWinner->setHidden(medal.empty());
    if (!medal.empty()) peiyinWinner->setImage(UIImage::imageNamed(medal));
    setNeedsLayout();
}

std::string QMMessageBaseCell::medalImageNameForRank(long long rank) {
    if (rank == 1) return "ico_medal1_s";
    if (rank >= 2 && rank <= 5) return "ico_medal2_s";
    if (rank >= 6 && rank <= 25) return "ico_medal3_s";
    return "";
}

void QMMessageBaseCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (messageModel) layoutMessageContentViewWithOutgoing(isOutgoing());
}

void QMMessageBaseCell::layoutMessageContentViewWithOutgoing(bool outgoing) {
    containerView->setFrame(contentView()->bounds());
    if (!messageModel) return;
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat w = CGFloat(messageModel->width) + 15;
    const CGFloat h = CGFloat(messageModel->height) + 10;
    const bool showTime = messageModel->needShowTime && !messageModel->dateString.empty();
    timelineLabel->setHidden(!showTime);
    if (showTime) timelineLabel->setText(messageModel->dateString);
    timelineLabel->setFrame({0, 0, W, 15});
    const CGFloat top = 10 + (showTime ? 10 : 0);

    if (outgoing) {
        const CGRect icon{W - 50, top, 40, 40};
        iconImageView->setFrame(icon);
        // One's own rows carry no name line or badge.
        nicknameLabel->setFrame(CGRectZero);
        nicknameLabel->setHidden(true);
        levelLabel->setFrame(CGRectZero);
        levelLabel->setHidden(true);
        const CGRect box{icon.origin.x - 10 - w, top, w, h};
        messageContentView->setFrame(box);
        const CGRect mark{box.origin.x - 10 - 25, box.origin.y + (h - 25) / 2, 25, 25};
        sendFailedImageView->setFrame(mark);
        activityView->setFrame(mark);
    } else {
        const CGRect icon{10, top, 40, 40};
        iconImageView->setFrame(icon);
        nicknameLabel->setHidden(false);
        const CGFloat iconRight = icon.origin.x + icon.size.width;
        if (nicknameHidden) {
            nicknameLabel->setFrame({iconRight + 10, icon.origin.y, W, 0});
        } else if (!levelName.empty()) {
            auto css = QMStyleSheet::currentStyleSheet();
            const CGFloat badge = std::max<CGFloat>(BVUtil::getRectwithString(levelName, 13, 200).size.width, 40);
            levelLabel->setFrame({iconRight + 15, icon.origin.y, badge, 17});
            levelLabel->layer().cornerRadius = 3;
            levelLabel->setClipsToBounds(true);
            levelLabel->setText(levelName);
            levelLabel->setBackgroundColor(level == 1 ? css->color_1 : css->color_7);
            levelLabel->setHidden(false);
            nicknameLabel->setFrame({iconRight + 15 + badge + 5, icon.origin.y, W, 17});
        } else {
            levelLabel->setHidden(true);
            nicknameLabel->setFrame({iconRight + 15, icon.origin.y, W, 17});
        }
        const CGRect name = nicknameLabel->frame();
        messageContentView->setFrame({iconRight + 10, name.origin.y + name.size.height + 5, w, h});
    }
    bubbleImageView->setFrame({0, 0, w, h});
    const CGRect icon = iconImageView->frame();
    peiyinWinner->setFrame({icon.origin.x + icon.size.width - 15, icon.origin.y + icon.size.height - 15, 15, 15});
}

std::string QMMessageBaseCell::fullAvatarImageURL(const std::string& value) {
    if (value.empty() || NSString_plus::isKindOfURL(value)) return value;
    return format("%@/%@", QMLoginUser::imageURL().value_or(""), value);
}

std::string QMMessageBaseCell::fullSendImageURL(const std::string& value) {
    if (value.empty() || NSString_plus::isKindOfURL(value)) return value;
    return format("%@%@", QMLoginUser::messageLogURL().value_or(""), value);
}

void QMMessageBaseCell::handleTapGesture() {
    if (iconDidClickBlock && messageModel && messageModel->imMessage) iconDidClickBlock(messageModel->imMessage->senderUserId);
    MobClick::event("group_Mygroup_group", std::map<std::string, std::string>{{"C", "userprofile"}});
}

void QMMessageBaseCell::handleLongPressGesture(bool began) {
    if (!began) return;
    if (iconDidLongClickBlock && messageModel) iconDidLongClickBlock(messageModel->imMessage);
}

void QMMessageBaseCell::onTapGesture() {
    if (tapMessageBlock) tapMessageBlock(messageModel);
}

CGFloat QMMessageBaseCell::getTaskMsgtWidth() {
    const float S = float(QMUtils::GetScreeWidth());
    return CGFloat((S - 60.0f) - S / 5.0f);
}

CGFloat QMMessageBaseCell::getTaskThumbWidth() { return CGFloat((float(getTaskMsgtWidth()) - 15.0f) * 0.5f); }

CGFloat QMMessageBaseCell::getTaskThumbHeiht() { return CGFloat(float(getTaskThumbWidth()) * (2.0f / 3.0f)); }

CGFloat QMMessageBaseCell::getMessageMaxWidth() {
    const CGFloat S = QMUtils::GetScreeWidth();
    return S - 40 - 10 - 10 - S / 5 + 15;
}

CGSize QMMessageBaseCell::getImageMessageSize(CGSize size) {
    const CGFloat S = QMUtils::GetScreeWidth();
    const CGFloat D = (S - 60) - S / 5;
    if (size.width > D) return {D, size.height * D / size.width};
    return size;
}
