// The chat screen's view side: table and input-bar geometry, time headers, row heights and
// cells, the long-press menu, the input bar's states and growth, the keyboard, and the
// see-through look over a call.
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/CommonLib/api/BVVideoTalkSDKDelegate.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/api/BVChatModelConvertHandler.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatTableViewCell.h"
#include "src/teacherchat/BVTextChatView.h"

#include <algorithm>

using UIColor_Hex::colorWithHexString;

namespace {

constexpr double kInputBarHeight = 44;
constexpr double kTextInputLimit = 90;
constexpr double kTimeHeaderHeight = 25;
constexpr const char* kTextChatIntoVideoNotification = "kTextChatIntoVideoNotification";

double chatLayoutWidth() { return UIScreen::mainScreen()->bounds().size.width; }
double chatLayoutHeight() { return UIScreen::mainScreen()->bounds().size.height; }
UIColor whiteAt(double alpha) { return UIColor::colorWithWhite(1, alpha); }

// The height of a text in the chat's font at a width, as the rows measure it.
double textHeight(const std::string& text, double width) {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(14);
    NSParagraphStyle paragraph;
    paragraph.lineBreakMode = NSLineBreakMode::ByWordWrapping;
    attributes.paragraphStyle = paragraph;
    return NSStringDrawing::boundingRectWithSize(text, CGSize{width, 20000}, NSStringDrawingUsesLineFragmentOrigin, attributes)
        .size.height;
}

}  // namespace

// ---- views -----------------------------------------------------------------------------------

void BVTextChatDetailManager::loadView() {
    setView(std::make_shared<BVTextChatView>(UIScreen::mainScreen()->bounds()));
}

std::shared_ptr<BVTextChatView> BVTextChatDetailManager::chatView() {
    return std::dynamic_pointer_cast<BVTextChatView>(view());
}

std::shared_ptr<UITableView> BVTextChatDetailManager::tableView() { return chatView()->chatTableView; }

double BVTextChatDetailManager::currentNavigationBarHeight() const { return navigationController() ? 64 : 45; }

void BVTextChatDetailManager::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    auto root = view();
    auto me = self<BVTextChatDetailManager>();
    root->setBackgroundColor(colorWithHexString("efefef"));
    keyHeight = 0;
    tableView_OriginalalY = isVideoPush_ ? 45 : 0;
    auto table = tableView();
    const CGSize size = root->bounds().size;
    table->setFrame(CGRect{0, tableView_OriginalalY, size.width, size.height - currentNavigationBarHeight() - kInputBarHeight});
    table->setDataSourceAndDelegate(me);

    inputTextView = std::make_shared<BVInputTextView>(CGRectZero);
    markView(*inputTextView, BVTextChatIds::inputBar);
    root->addSubview(inputTextView);
    remakeInputBarConstraints(kInputBarHeight);
    inputTextView->commonColorStyle = isVideoPush_ ? 1 : 0;
    inputTextView->createUI();
    auto text = inputTextView->chatTextView;
    text->setDelegate(me);
    inputTextView->inputViewDelegate = me;
    inputTextView->sendButton->setTitle(QMVideoTalkSDKLocalizedString(std::string("kSendText")), UIControlStateNormal);
    // Nothing typed yet: nothing to send.
    inputTextView->sendButton->setEnabled(false);
    text->layer().borderColor = colorWithHexString("cecece");

    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(me, &BVTextChatDetailManager::theRecoveryOfTheKeyboardAction);
    tap->cancelsTouchesInView = false;
    table->addGestureRecognizer(tap);
    inputTextView->sendButton->addTarget(me, &BVTextChatDetailManager::onPressedSendButton, UIControlEventTouchUpInside);

    if (isVideoPush_) {
        resetAlphaMode();
        text->textColor = colorWithHexString("333333");
        text->layer().borderColor = whiteAt(0.2);
        text->setBackgroundColor(whiteAt(0.2));
    } else {
        text->textColor = colorWithHexString("333333");
    }

    auto& center = NSNotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(kTextChatSendEventNotification,
                                            guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                                chat.sendTextMessageEventNotification(n);
                                            })));
    observers_.push_back(center.addObserver(kTextChatRecvEventNotification,
                                            guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                                chat.recvTextMessageEventNotification(n);
                                            })));
    observers_.push_back(center.addObserver(KErrorWindowStatusChanged,
                                            guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                                chat.errorWindowStatusChanged(n);
                                            })));
    inputHidden_ = isChaneseTeacher;
    inputTextView->setHidden(inputHidden_);
}

void BVTextChatDetailManager::remakeInputBarConstraints(double barHeight) {
    auto root = view();
    NSLayoutConstraint::deactivateConstraints(inputBarConstraints_);
    inputBarConstraints_ = {
        leftAnchor(inputTextView).constraintEqualToAnchor(leftAnchor(root)),
        rightAnchor(inputTextView).constraintEqualToAnchor(rightAnchor(root)),
        topAnchor(inputTextView).constraintEqualToAnchor(bottomAnchor(tableView())),
        heightAnchor(inputTextView).constraintEqualToConstant(barHeight),
    };
    NSLayoutConstraint::activateConstraints(inputBarConstraints_);
    root->setNeedsLayout();
    root->layoutIfNeeded();
}

// ---- sections and rows -----------------------------------------------------------------------

double BVTextChatDetailManager::headerHeightForMessages(const std::vector<BVChatMessageModel>& messages, long section) {
    if (section <= 0) return kTimeHeaderHeight;
    if (section >= long(messages.size())) return 0;
    // Messages less than a minute after the one before share its time.
    return messages[std::size_t(section)].timestamp - messages[std::size_t(section) - 1].timestamp < 60 ? 0
                                                                                                      : kTimeHeaderHeight;
}

double BVTextChatDetailManager::rowHeightForMessage(const BVChatMessageModel& message) {
    switch (message.messageType) {
    case 2: {
        double h = 0;
        if (auto picture = message.thumbnailPicPath().empty() ? nullptr : UIImage::imageWithContentsOfFile(message.thumbnailPicPath()))
            h = picture->size().height * picture->scale() / UIScreen::mainScreen()->scale();
        return h < 40 ? 50 : h + 10;
    }
    case 3:
        return textHeight(message.content, chatLayoutWidth() - 170) + 34;
    default:
        return textHeight(message.content, chatLayoutWidth() - 150) + 34;
    }
}

NSInteger BVTextChatDetailManager::numberOfSectionsInTableView(UITableView&) { return NSInteger(resultArray_.size()); }

NSInteger BVTextChatDetailManager::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::optional<CGFloat> BVTextChatDetailManager::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= NSInteger(resultArray_.size())) return 0;
    return rowHeightForMessage(resultArray_[std::size_t(indexPath.section)]);
}

std::optional<CGFloat> BVTextChatDetailManager::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return headerHeightForMessages(resultArray_, section);
}

std::shared_ptr<UIView> BVTextChatDetailManager::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    const double w = view()->bounds().size.width;
    auto header = std::make_shared<UIView>(CGRect{0, 0, w, 30});
    auto label = std::make_shared<UILabel>(CGRect{w / 2 - 100, 0, 200, 20});
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(colorWithHexString("888888"));
    label->setFont(UIFont::systemFontOfSize(14));
    if (section >= 0 && section < NSInteger(resultArray_.size()))
        label->setText(BVChatModelConvertHandler::getMonthTime(double(resultArray_[std::size_t(section)].timestamp),
                                                               BVJusTalkConfigHandler::IsChineseLanguage()));
    if (isVideoPush_) {
        header->setBackgroundColor(UIColor::clearColor());
        label->setBackgroundColor(UIColor::clearColor());
    } else {
        header->setBackgroundColor(colorWithHexString("efefef"));
    }
    header->addSubview(label);
    return header;
}

std::shared_ptr<UITableViewCell> BVTextChatDetailManager::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto cell = std::make_shared<BVTextChatTableViewCell>(UITableViewCellStyle::Default, "textChatCell");
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->isVideoPush = isVideoPush_;
    if (indexPath.section < 0 || indexPath.section >= NSInteger(resultArray_.size())) return cell;
    const BVChatMessageModel& message = resultArray_[std::size_t(indexPath.section)];
    cell->setMessageModel(message);

    const auto& room = textChatRoomModel_;
    auto avatar = std::make_shared<UIImageView>(message.isMy ? CGRect{chatLayoutWidth() - 55, 0, 40, 40} : CGRect{15, 0, 40, 40});
    markView(*avatar, BVTextChatIds::avatar);
    avatar->layer().cornerRadius = 20;
    avatar->setClipsToBounds(true);
    avatar->contentMode = UIViewContentMode::ScaleAspectFill;
    const std::optional<std::string> url = room ? (message.isMy ? room->myAvatarUrl : room->targetAvatarUrl) : std::nullopt;
    UIImageView_WebCache::setImageWithURL(avatar, url.value_or(""), UIImage::imageNamed("default_avatar"));
    if (!message.isMy) {
        avatar->userInteractionEnabled = true;
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(self<BVTextChatDetailManager>(), &BVTextChatDetailManager::tapUserHead);
        avatar->addGestureRecognizer(tap);
    }
    cell->addSubview(avatar);

    // The row is looked up when the tap comes: deleting a row above moves this one up without
    // making its cell again.
    std::weak_ptr<BVTextChatTableViewCell> weakCell = cell;
    cell->tapChatBlock = guarded(this, [weakCell](BVTextChatDetailManager& chat) {
        if (auto shown = weakCell.lock())
            if (auto at = chat.tableView()->indexPathForCell(shown)) chat.tapChatMessage(at->section);
    });
    cell->tapSendImage = guarded(this, [weakCell](BVTextChatDetailManager& chat) {
        if (auto shown = weakCell.lock())
            if (auto at = chat.tableView()->indexPathForCell(shown)) chat.tapSendImage(*at);
    });
    cell->longPressGesture->addTarget(self<BVTextChatDetailManager>(), &BVTextChatDetailManager::cellLongPress);

    if (isVideoPush_) {
        cell->setBackgroundColor(UIColor::clearColor());
        cell->contentView()->setBackgroundColor(UIColor::clearColor());
        if (cell->bubbleImageView) cell->bubbleImageView->setAlpha(0.8);
    } else {
        cell->setBackgroundColor(colorWithHexString("efefef"));
    }
    return cell;
}

void BVTextChatDetailManager::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}

void BVTextChatDetailManager::scrollViewDidScroll(UIScrollView& scrollView) {
    auto table = tableView();
    if (&scrollView == table.get()) {
        // The time headers scroll away with the rows instead of staying pinned.
        const double y = scrollView.contentOffset().y;
        UIEdgeInsets inset = scrollView.contentInset();
        if (y >= 0 && y < 30) inset.top = -y;
        else if (y >= 30) inset.top = -30;
        else return;
        scrollView.setContentInset(inset);
        return;
    }
    if (!inputTextView || &scrollView != inputTextView->chatTextView.get()) return;
    auto text = inputTextView->chatTextView;
    text->setContentInset(UIEdgeInsets{});
    growTextInput(std::min(text->contentSize().height, kTextInputLimit), true);
}

void BVTextChatDetailManager::scrollViewWillBeginDragging(UIScrollView&) {
    if (inputTextView && inputTextView->chatTextView) inputTextView->chatTextView->resignFirstResponder();
}

// ---- the long-press menu ---------------------------------------------------------------------

void BVTextChatDetailManager::cellLongPress(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer) {
    if (!recognizer || recognizer->state() != UIGestureRecognizerState::Began) return;
    auto table = tableView();
    auto indexPath = table->indexPathForRowAtPoint(recognizer->locationInView(table));
    if (!indexPath || indexPath->section < 0 || indexPath->section >= NSInteger(resultArray_.size())) return;
    messageModel = resultArray_[std::size_t(indexPath->section)];
    chatCell = std::dynamic_pointer_cast<BVTextChatTableViewCell>(recognizer->view());
    if (!chatCell) return;
    // With the keyboard up the text input takes the focus back, so the keyboard stays.
    const bool keepKeyboard = isKey && inputTextView;
    if (keepKeyboard) UIKeyboard::beginHandOver();
    chatCell->becomeFirstResponder();
    if (keepKeyboard) {
        inputTextView->chatTextView->becomeFirstResponder();
        UIKeyboard::endHandOver();
    }

    const BVChatMessageModel& message = *messageModel;
    auto item = [this](const char* key, const char* action, void (BVTextChatDetailManager::*handler)()) {
        return std::make_shared<UIMenuItem>(QMVideoTalkSDKLocalizedString(std::string(key)), action,
                                            guarded(this, [handler](BVTextChatDetailManager& chat) { (chat.*handler)(); }));
    };
    auto resendItem = item("kResend", "handleResendCell:", &BVTextChatDetailManager::handleResendCell);
    auto copyItem = item("kCopy", "handleCopyCell:", &BVTextChatDetailManager::handleCopyCell);
    auto deleteItem = item("kDelete", "handleDeleteCell:", &BVTextChatDetailManager::handleDeleteCell);
    std::vector<std::shared_ptr<UIMenuItem>> items;
    if (message.isFailed && message.messageType == 1) items = {resendItem, copyItem, deleteItem};
    else if (message.isFailed && message.messageType == 2) items = {resendItem, deleteItem};
    else if (message.messageType == 1) items = {copyItem, deleteItem};
    else items = {deleteItem};

    CGRect target = CGRectZero;
    if (message.messageType == 3 && chatCell->videoButton) target = chatCell->videoButton->frame();
    else if (message.messageType == 2 && chatCell->cellImageView) target = chatCell->cellImageView->frame();
    else if (chatCell->cellView) target = chatCell->cellView->frame();
    auto menu = UIMenuController::sharedMenuController();
    menu->menuItems = items;
    menu->setTargetRect(target, chatCell);
    menu->setMenuVisible(true, true);
}

bool BVTextChatDetailManager::canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const {
    if (action == "handleCopyCell:" || action == "handleDeleteCell:") return true;
    // Actions this screen implements are offered too.
    if (action == "handleResendCell:") return true;
    return QMCommonViewController::canPerformAction(action, sender);
}

// ---- the input bar ---------------------------------------------------------------------------

void BVTextChatDetailManager::applyEmptyInputLook(bool empty) {
    auto text = inputTextView->chatTextView;
    text->setBackgroundColor(whiteAt(empty ? 0.2 : 1.0));
    inputTextView->sendButton->setEnabled(!empty);
    changeSendButtonStateWithAlpha(empty ? 0.2 : 0.6);
}

void BVTextChatDetailManager::changeSendButtonStateWithAlpha(double alpha) {
    auto button = inputTextView->sendButton;
    const UIColor colour = isVideoPush_ ? whiteAt(alpha) : colorWithHexString(alpha < 0.5 ? "cecece" : "439cf4");
    button->layer().borderColor = colour;
    button->setTitleColor(colour, UIControlStateNormal);
}

bool BVTextChatDetailManager::textViewShouldChangeTextInRange(UITextView& textView, NSRange, const std::string& text) {
    if (text == "\n") {
        onPressedSendButton();
        return false;
    }
    if (textView.text().empty()) {
        inputTextView->sendButton->setEnabled(false);
        textView.setBackgroundColor(whiteAt(0.2));
        changeSendButtonStateWithAlpha(0.2);
    }
    const double content = textView.contentSize().height;
    growTextInput(content > kTextInputLimit ? kTextInputLimit : content + 3, false);
    return true;
}

void BVTextChatDetailManager::textViewDidChange(UITextView& textView) {
    if (!inControl) textView.scrollRangeToVisible(NSRange{Utf16::length(textView.text()), 1});
    applyEmptyInputLook(textView.text().empty());
}

void BVTextChatDetailManager::textViewDidBeginEditing(UITextView& textView) {
    textView.scrollRangeToVisible(NSRange{Utf16::length(textView.text()), 0});
}

void BVTextChatDetailManager::growTextInput(double h, bool fromScroll) {
    auto text = inputTextView->chatTextView;
    if (!textHeightConstraint_) {
        textHeightConstraint_ = heightAnchor(text).constraintEqualToConstant(h);
        NSLayoutConstraint::activateConstraints({textHeightConstraint_});
    } else {
        textHeightConstraint_->setConstant(h);
    }
    const double w = view()->bounds().size.width;
    tableView()->setFrame(
        CGRect{0, tableView_OriginalalY, w, chatLayoutHeight() - keyHeight - h - 14 - currentNavigationBarHeight()});
    remakeInputBarConstraints(h + 14);
    if (fromScroll) {
        if (h < kTextInputLimit) {
            inControl = true;
            text->scrollRangeToVisible(NSRange{Utf16::length(text->text()), 1});
        } else {
            inControl = false;
        }
    } else {
        text->scrollRectToVisible(CGRect{0, text->frame().origin.y, text->frame().size.width, text->contentSize().height}, false);
    }
}

void BVTextChatDetailManager::resetInputBar() {
    const double w = view()->bounds().size.width;
    tableView()->setFrame(
        CGRect{0, tableView_OriginalalY, w, chatLayoutHeight() - keyHeight - currentNavigationBarHeight() - kInputBarHeight});
    if (textHeightConstraint_) textHeightConstraint_->setConstant(kInputBarHeight - 14);
    remakeInputBarConstraints(kInputBarHeight);
    inputTextView->chatTextView->setText("");
    inputTextView->sendButton->setEnabled(false);
    inputTextView->chatTextView->setBackgroundColor(whiteAt(0.2));
    changeSendButtonStateWithAlpha(0.2);
}

void BVTextChatDetailManager::theRecoveryOfTheKeyboardAction() {
    if (inputTextView && inputTextView->chatTextView) inputTextView->chatTextView->resignFirstResponder();
}

// ---- the keyboard ----------------------------------------------------------------------------

void BVTextChatDetailManager::registerForKeyboardNotifications() {
    auto& center = NSNotificationCenter::defaultCenter();
    keyboardObservers_.clear();
    keyboardObservers_.push_back(center.addObserver(UIKeyboardDidShowNotification,
                                                    guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                                        chat.keyboardDidShown(n);
                                                    })));
    keyboardObservers_.push_back(center.addObserver(UIKeyboardWillHideNotification,
                                                    guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                                        chat.keyboardWillBeHidden(n);
                                                    })));
}

void BVTextChatDetailManager::keyboardDidShown(const NSNotification& notification) {
    const double k = UIKeyboard::frameFromUserInfo(notification.userInfo(), UIKeyboardFrameEndUserInfoKey).size.height;
    UIView::animateWithDuration(0.5, guarded(this, [k](BVTextChatDetailManager& chat) {
                                    auto root = chat.view();
                                    const double w = root->bounds().size.width;
                                    root->setFrame(CGRect{0, 0, w, chatLayoutHeight() - k});
                                    auto table = chat.tableView();
                                    CGRect frame = table->frame();
                                    frame.size.height = root->bounds().size.height - chat.currentNavigationBarHeight() -
                                                        chat.inputTextView->frame().size.height;
                                    table->setFrame(frame);
                                    root->setNeedsLayout();
                                    root->layoutIfNeeded();
                                }));
    scrollToRowIfShown(long(resultArray_.size()) - 1, false);
    isKey = true;
    keyHeight = k;
}

void BVTextChatDetailManager::keyboardWillBeHidden(const NSNotification&) {
    auto root = view();
    const double w = root->bounds().size.width;
    UIView::animateWithDuration(0.5, guarded(this, [w](BVTextChatDetailManager& chat) {
                                    chat.view()->setFrame(CGRect{0, 0, w, chatLayoutHeight()});
                                    chat.isKey = false;
                                }));
    auto table = tableView();
    const double barHeight = inputTextView->frame().size.height;
    const double room = root->bounds().size.height - currentNavigationBarHeight() - barHeight;
    if (table->contentSize().height < room) table->setContentOffset(CGPoint{0, 0}, false);
    table->setFrame(CGRect{0, tableView_OriginalalY, w, room});
    inputTextView->setFrame(CGRect{0, CGRectGetMaxY(table->frame()), w, barHeight});
    keyHeight = 0;
}

// ---- over a call -----------------------------------------------------------------------------

void BVTextChatDetailManager::resetAlphaMode() {
    auto root = view();
    closeButton = std::make_shared<UIButton>(CGRect{15, needAdjustOriginY ? 25.0 : 5.0, 44, 44});
    markView(*closeButton, BVTextChatIds::closeButton);
    closeButton->setImageEdgeInsets(UIEdgeInsets{4, 4, -4, -4});
    closeButton->setImage(UIImage::imageNamed("common_close_left"), UIControlStateNormal);
    closeButton->addTarget(self<BVTextChatDetailManager>(), &BVTextChatDetailManager::dismissViewController,
                           UIControlEventTouchUpInside);
    root->addSubview(closeButton);

    auto dimming = std::make_shared<UIView>(root->frame());
    dimming->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    root->insertSubview(dimming, 0);

    if (auto superview = root->superview()) superview->setBackgroundColor(UIColor::clearColor());
    root->setBackgroundColor(UIColor::clearColor());
    tableView()->setBackgroundColor(UIColor::clearColor());
}

void BVTextChatDetailManager::dismissViewController() {
    NSNotificationCenter::defaultCenter().post(kTextChatIntoVideoNotification);
    dismissViewControllerAnimated(true);
}

void BVTextChatDetailManager::errorWindowStatusChanged(const NSNotification& notification) {
    if (!closeButton) return;
    const bool closed = boolValue(jsonAt(notification.userInfo(), "ErrorWindowStatus"));
    CGRect frame = closeButton->frame();
    frame.origin.y = closed ? 5 : 25;
    closeButton->setFrame(frame);
}
