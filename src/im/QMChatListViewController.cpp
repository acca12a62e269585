#include "src/im/QMChatListViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/device/UIDeviceProximity.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/im/QMBuddleImageView.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/im/QMMessageCells.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <algorithm>

namespace {
const char* const kChatUnsupportedMessage = "当前版本不支持该消息";

// Spaces and line breaks at both ends removed.
std::string chatTrimmed(const std::string& text) {
    const char* blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class Cell> void registerChatCell(UITableView& table, const char* name) {
    table.registerClass(name, [](const std::string& id) { return QMMessageBaseCell::make<Cell>(id); });
}
}  // namespace

QMChatListViewController::~QMChatListViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (receiving_) {
        auto manager = QMIMManager::shareManager();
        manager->clearMessagesUnreadStatus(conversationType(), targetId());
        manager->removeReceiveMessageDelegateForTargetId(targetId(), conversationType());
    }
    if (refreshUnreadCount) refreshUnreadCount();
}

unsigned long QMChatListViewController::conversationType() const { return targetInfo ? targetInfo->conversationType : 0; }

std::string QMChatListViewController::targetId() const { return targetInfo ? targetInfo->targetId : ""; }

std::vector<std::shared_ptr<QMIMMessageModel>> QMChatListViewController::messages() const {
    std::vector<std::shared_ptr<QMIMMessageModel>> out;
    for (const auto& item : items) out.push_back(item->imMessage);
    return out;
}

void QMChatListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    newMessageCount = clickUnreadMessageButtonCount = lastUpUnreadMessageId = loadedMessageCount = 0;
    diskManager_ = std::make_shared<QMDiskCacheManager>("chatCacheDir");
    for (auto* button : {&upNewMessageButton, &downNewMessageButton}) {
        *button = std::make_shared<QMDirectionButton>();
        (*button)->setBackgroundColor(UIColor::whiteColor());
        (*button)->titleLabel()->setFont(css->fontOfH3);
        (*button)->setTitleColor(css->colorOfMainTint);
        (*button)->setBetweenSpace(10);
        (*button)->layer().cornerRadius = 15;
        (*button)->setClipsToBounds(true);
    }
    markView(*upNewMessageButton, QMChatIds::upNewMessageButton);
    markView(*downNewMessageButton, QMChatIds::downNewMessageButton);
    upNewMessageButton->setImage(UIImage::imageNamed("arrow2_up"));
    upNewMessageButton->addAction(guarded(this, [](QMChatListViewController& screen) { screen.onTouchUnreadCountButton(); }),
                                  UIControlEventTouchUpInside);
    downNewMessageButton->setImage(UIImage::imageNamed("arrow2_down"));
    downNewMessageButton->addAction(guarded(this, [](QMChatListViewController& screen) { screen.onTouchDownNewMessageButton(); }),
                                    UIControlEventTouchUpInside);

    if (groupModel) setTitle(groupModel->groupName);
    else if (targetInfo && targetInfo->conversationType == 1) setTitle(targetInfo->targetTitle);

    CGRect frame = view()->bounds();
    frame.size.height -= 44;
    tableView_ = std::make_shared<UITableView>(frame, UITableViewStyle::Plain);
    markView(*tableView_, QMChatIds::table);
    tableView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView_->setTableFooterView(std::make_shared<UIView>());
    tableView_->setBackgroundColor(css->colorOfBackground);
    tableView_->separatorStyle = UITableViewCellSeparatorStyle::None;
    registerChatCell<QMMessageBaseCell>(*tableView_, "QMMessageBaseCell");
    registerChatCell<QMTextMessageCell>(*tableView_, "QMTextMessageCell");
    registerChatCell<QMAudioMessageCell>(*tableView_, "QMAudioMessageCell");
    registerChatCell<QMImageMessageCell>(*tableView_, "QMImageMessageCell");
    registerChatCell<QMWebMessageCell>(*tableView_, "QMWebMessageCell");
    registerChatCell<QMGroupTaskMessageCell>(*tableView_, "QMGroupTaskMessageCell");
    registerChatCell<QMNotificationMessageCell>(*tableView_, "QMNotificationMessageCell");
    registerChatCell<QMMessageCourseCell>(*tableView_, "QMMessageCourseCell");
    tableView_->setDataSourceAndDelegate(self<QMChatListViewController>());
    view()->addSubview(tableView_);
    refreshHeader_ = RefreshHeader::headerWithRefreshingBlock(
        guarded(this, [](QMChatListViewController& screen) { screen.queryMessageWithPageIndex(1); }));
    UIScrollView_Refresh::setHeader(tableView_, refreshHeader_);

    if (targetInfo && targetInfo->conversationType == 1) {
        auto clear = UIButton::buttonWithType(UIButtonType::Custom);
        clear->setFrame({0, 0, 60, 44});
        clear->setTitle("清空");
        clear->setTitleColor(css->colorOfMainTint);
        clear->setTitleColor(css->colorOfMainTint.colorWithAlphaComponent(0.5), UIControlStateHighlighted);
        clear->addAction(guarded(this, [](QMChatListViewController& screen) { screen.confirmClearing(); }),
                         UIControlEventTouchUpInside);
        setRightBarButtonItem(std::make_shared<UIBarButtonItem>(clear));
    }

    NSNotificationCenter::defaultCenter().addObserver(
        shared_from_this(), kQMGroupChatClearMessageNotification, [this](const NSNotification& note) {
            const Json& info = note.userInfo();
            clearIfNamed(stringValue(jsonAt(info, "targetId")),
                         static_cast<unsigned long>(integerValue(jsonAt(info, "conversationType"))));
        });
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), QMVoiceMessageDidPlayFinishedNotification,
                                                      [this](const NSNotification& note) { voiceMessageDidPlayFinishedNotification(note); });
    setUpAudioRecord();
    isFristScroll = true;
    if (groupModel) requestmemberList();
    // Listening starts before the stored messages are read: a message the client stores in
    // between reaches the screen once (onReceived passes over one read already) instead of
    // being left out of both.
    if (targetInfo) {
        QMIMManager::shareManager()->setReceiveMessageDelegate(weakAs<QMIMReceiveMessageDelegate>(), conversationType(), targetId());
        receiving_ = true;
    }
    queryMessageWithPageIndex(0);
}

void QMChatListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!toolView_) {
        const CGFloat width = view()->bounds().size.width;
        toolView_ = LCChatToolView::create(width, std::static_pointer_cast<LCChatToolViewDelegate>(self<QMChatListViewController>()), true);
        markView(*toolView_, QMChatIds::toolView);
        CGRect frame = toolView_->frame();
        frame.origin.y = view()->bounds().size.height - 44;
        toolView_->setFrame(frame);
        view()->addSubview(toolView_);
        if (targetInfo) {
            if (auto draft = QMIMManager::shareManager()->getTextMessageDraft(conversationType(), targetId());
                draft && !draft->empty())
                toolView_->replaceStringInTextView(*draft);
        }
    } else if (toolView_->visibleHeight() > 0) {
        // The view may change its height after the bar took its place (the tab bar going away
        // under a pushed chat, a page resized): the bar stays on the view's bottom edge, so
        // the rows the table keeps clear of it are not left behind it.
        CGRect frame = toolView_->frame();
        const CGFloat top = view()->bounds().size.height - toolView_->visibleHeight();
        if (frame.origin.y != top) {
            frame.origin.y = top;
            toolView_->setFrame(frame);
        }
    }
    if (isFristScroll) scrollToBottomAnimated(false);
}

void QMChatListViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    isFristScroll = false;
    if (privateUnreadCount > 12) setupUnreadScrollView();
}

void QMChatListViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    QMAudioPlayer::sharedInstance()->resetLastAudioCellStopPlaying();
    if (!toolView_) return;
    toolView_->resign();
    if (!targetInfo) return;
    const std::string text = toolView_->textView() ? toolView_->textView()->text() : "";
    std::string bare = text;
    std::erase(bare, ' ');
    QMIMManager::shareManager()->saveTextMessageDraft(conversationType(), targetId(), bare.empty() ? "" : text);
}

void QMChatListViewController::confirmClearing() {
    auto alert = UIAlertController::alertControllerWithTitle("清除消息？", std::nullopt, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    alert->addAction(UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Default,
                                                    guarded(this, [](QMChatListViewController& screen, const std::shared_ptr<UIAlertAction>&) {
                                                        screen.clearChatMessages();
                                                    })));
    presentViewController(alert, true);
}

void QMChatListViewController::clearIfNamed(const std::string& targetId, unsigned long conversationType) {
    // A notice that names another conversation (or none) leaves this chat alone.
    if (!targetInfo || targetId.empty() || targetId != targetInfo->targetId ||
        conversationType != targetInfo->conversationType) {
        return;
    }
    clearChatMessages();
}

void QMChatListViewController::clearChatMessages() {
    auto manager = QMIMManager::shareManager();
    manager->clearMessages(conversationType(), targetId());
    if (conversationType() == 1) manager->removeConversation(conversationType(), targetId());
    items.clear();
    if (tableView_) tableView_->reloadData();
}

void QMChatListViewController::requestmemberList() {
    if (!groupModel) return;
    memberService_ = std::make_shared<QMGroupMemberService>();
    memberService_->queryGroupMemberWithParams(
        QMGroupEndpoints::MemberListParams{groupModel->identifier, "all"},
        guarded(this, [](QMChatListViewController& screen, const QMReply<QMList<QMGroupMemberModel>>& reply) {
            if (!reply.ok()) return;
            const std::string me = QMLoginUser::userID().value_or("");
            screen.usersArray.clear();
            for (auto& member : reply.rows()) {
                if (member->identifier != me) screen.usersArray.push_back(member);
            }
        }),
        nullptr);
}

// --- rows ---

void QMChatListViewController::addMessageModelToTableView(const std::shared_ptr<QMMessageBaseModel>& model, bool needScroll) {
    items.push_back(model);
    if (!tableView_) return;
    tableView_->reloadData();
    if (needScroll) scrollToBottomAnimated(true);
}

void QMChatListViewController::scrollToBottomAnimated(bool animated) {
    if (!tableView_ || tableView_->numberOfSections() == 0) return;
    const NSInteger rows = tableView_->numberOfRowsInSection(0);
    if (rows == 0) return;
    const CGFloat contentHeight = tableView_->contentSize().height;
    const CGFloat tableHeight = tableView_->bounds().size.height;
    if (contentHeight < tableHeight) {
        tableView_->scrollRectToVisible({0, contentHeight - 1, 1, 1}, animated);
        return;
    }
    const NSIndexPath last = NSIndexPath::indexPathForRow(rows - 1, 0);
    const CGFloat rowHeight = tableView_->rectForRowAtIndexPath(last).size.height;
    const CGFloat barHeight = toolView_ ? toolView_->visibleHeight() : 0;
    const bool tall = rowHeight > tableHeight - tableView_->contentInset().top - barHeight;
    tableView_->scrollToRowAtIndexPath(last, tall ? UITableViewScrollPosition::Bottom : UITableViewScrollPosition::Top, animated);
}

void QMChatListViewController::setTableViewInsetsTopValue(CGFloat top, CGFloat bottom) {
    if (!tableView_) return;
    tableView_->setContentInset({top, 0, bottom, 0});
    tableView_->scrollIndicatorInsets = {top, 0, bottom, 0};
}

NSInteger QMChatListViewController::rowOf(const std::shared_ptr<QMMessageBaseModel>& model) const {
    const auto it = std::find(items.begin(), items.end(), model);
    return it == items.end() ? -1 : NSInteger(it - items.begin());
}

NSInteger QMChatListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(items.size()); }

std::optional<CGFloat> QMChatListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= items.size()) return 0;
    const auto& model = items[std::size_t(indexPath.row)];
    const auto& message = *model->imMessage;
    // A kind this version does not know is shown as a 44-point text row (see the cell choice).
    const bool known = (message.type >= 0 && message.type <= 5) || (message.type >= 7 && message.type <= 11);
    CGFloat height = (known ? model->height : 44) + 30;
    if (message.type == 4) height += 15;
    if (message.messageDirection == 2) height += 17;
    if (model->needShowTime) height += 10;
    return height;
}

std::shared_ptr<UITableViewCell> QMChatListViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                          const NSIndexPath& indexPath) {
    const auto& model = items[std::size_t(indexPath.row)];
    auto& message = *model->imMessage;
    const char* identifier = "QMTextMessageCell";
    switch (message.type) {
    case 0:
        if (!message.dataId.empty() && message.content == kChatUnsupportedMessage) identifier = "QMMessageCourseCell";
        break;
    case 1: identifier = "QMImageMessageCell"; break;
    case 2: identifier = "QMAudioMessageCell"; break;
    case 3:
    case 8:
    case 9:
    case 10:
    case 11: identifier = "QMWebMessageCell"; break;
    case 4: identifier = "QMGroupTaskMessageCell"; break;
    case 5: identifier = "QMNotificationMessageCell"; break;
    case 7: identifier = "QMMessageCourseCell"; break;
    default:
        // A kind this version does not know shows as a fixed text.
        message.content = kChatUnsupportedMessage;
        model->attributedContent.reset();
        model->width = 170;
        model->height = 44;
        break;
    }
    auto cell = std::static_pointer_cast<QMMessageBaseCell>(tableView.dequeueReusableCellWithIdentifier(identifier, indexPath));
    bindCell(cell, model);
    if (!settlingFirstPage_ && lastUpUnreadMessageId != 0 && message.messageId == lastUpUnreadMessageId)
        hideUnreadMessageButton();
    return cell;
}

void QMChatListViewController::bindCell(const std::shared_ptr<QMMessageBaseCell>& cell, const std::shared_ptr<QMMessageBaseModel>& model) {
    const auto& message = *model->imMessage;
    cell->nicknameHidden = conversationType() == 1;
    cell->sendFailedImageView->setHidden(true);
    cell->sendFailBlock = nullptr;
    if (message.messageDirection == 1) {
        if (message.sentStatus == 10) cell->activityView->startAnimating();
        else cell->activityView->stopAnimating();
        if (message.sentStatus == 20) {
            cell->sendFailedImageView->setHidden(false);
            cell->sendFailBlock = guarded(this, [](QMChatListViewController& screen, const std::shared_ptr<QMMessageBaseModel>& row) {
                screen.retryToSendWithMeesage(row);
            });
        }
    } else {
        cell->activityView->stopAnimating();
    }
    cell->iconDidClickBlock = guarded(this, [](QMChatListViewController& screen, const std::string& userId) {
        screen.jumpToOtherInfoViewController(userId);
    });
    cell->iconDidLongClickBlock = guarded(this, [](QMChatListViewController& screen, const std::shared_ptr<QMIMMessageModel>& m) {
        screen.remindSender(m);
    });
    cell->tapMessageBlock = guarded(this, [](QMChatListViewController& screen, const std::shared_ptr<QMMessageBaseModel>& row) {
        screen.didSelectMessage(row);
    });
    cell->bubbleImageView->menuDeleteBlcok = guarded(
        this, [](QMChatListViewController& screen, const std::shared_ptr<QMMessageBaseModel>& row, const Json&) {
            screen.deleteMessageRow(row);
        });
    const auto retry = guarded(this, [](QMChatListViewController& screen, const std::shared_ptr<QMMessageBaseModel>& row, const Json&) {
        screen.retryToSendWithMeesage(row);
    });
    if (auto voice = std::dynamic_pointer_cast<QMAudioMessageCell>(cell)) {
        voice->audioImageView->menuDeleteBlcok = cell->bubbleImageView->menuDeleteBlcok;
        voice->audioImageView->retrySendBlcok = retry;
        voice->audioPlayCompletedBlock = [](bool) {};
    } else {
        cell->bubbleImageView->retrySendBlcok = retry;
    }
    cell->updateCellInfo(model);
}

// --- receiving ---

void QMChatListViewController::onReceived(const std::shared_ptr<QMIMMessageModel>& message, int, const std::shared_ptr<Object>&) {
    if (!message || message->targetId != targetId()) return;
    // The client stores a message before it hands it over: a chat opened in between has read it
    // from the store already, and must not show it twice.
    if (message->messageId > 0 && std::any_of(items.begin(), items.end(), [&](const auto& item) {
            return item && item->imMessage && item->imMessage->messageId == message->messageId;
        }))
        return;
    auto model = computeModelWidthAndHeight(message);
    if (!model) return;
    if (message->type == 2 && !voiceMessageListNextHasRead && !unreadVoiceMessagesIndexs.empty())
        unreadVoiceMessagesIndexs.push_back(NSInteger(items.size()));
    const auto readerAtBottom = [this] {
        if (!tableView_) return true;
        return tableView_->contentOffset().y >= tableView_->contentSize().height - tableView_->bounds().size.height - 50;
    };
    addMessageModelToTableView(model, readerAtBottom());
    if (tableView_ && !readerAtBottom()) {
        ++newMessageCount;
        showUnreadButton(downNewMessageButton, format("%ld条新消息", long(newMessageCount)));
    }
}

// --- input bar ---

void QMChatListViewController::toolViewVisibleHeightWillChangeTo(LCChatToolView& bar, double height) {
    CGRect frame = bar.frame();
    frame.origin.y = view()->bounds().size.height - height;
    bar.setFrame(frame);
    setTableViewInsetsTopValue(0, height);
    scrollToBottomAnimated(false);
}

void QMChatListViewController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyboard(); }

void QMChatListViewController::hideKeyboard() {
    if (toolView_) toolView_->resign();
}

void QMChatListViewController::toolViewStateChanged(LCChatToolView&, unsigned long state, unsigned long) {
    switch (state) {
    case 0: MobClick::event("group_Mygroup_group", std::map<std::string, std::string>{{"C", "inputbox"}}); break;
    case 1: MobClick::event("group_mygroup_chat", std::map<std::string, std::string>{{"c", "expression"}}); break;
    case 2: MobClick::event("group_mygroup_chat", std::map<std::string, std::string>{{"c", "vioce"}}); break;
    case 3: MobClick::event("group_mygroup_chat", std::map<std::string, std::string>{{"C", "add"}}); break;
    default: break;
    }
}

void QMChatListViewController::groupChatEvent(const std::string& event, const std::string& key, const std::string& value) const {
    if (isGroupChat) MobClick::event(event, std::map<std::string, std::string>{{key, value}});
}

void QMChatListViewController::toolViewAction(LCChatToolView& view, unsigned long action, const std::shared_ptr<Object>&) {
    groupChatEvent("group_mygroup_send", "click", "send");
    // Any tool-bar action needs a bound phone number first.
    if (QMLoginUser::isUserType(0)) {
        QMCommonTool::bindCellPhoneWithSuccessBlock(nullptr, navigationController(), "亲，绑定手机号才能私信哦！", "暂不私信", "立即绑定");
        return;
    }
    switch (action) {
    case 0: {
        groupChatEvent("group_mygroup_chat", "c", "send");
        auto input = view.textView();
        const std::string text = input->text();
        if (chatTrimmed(text).empty()) return;
        input->setText("");
        sendTextMessage(text);
        break;
    }
    case 2:
        groupChatEvent("group_mygroup_chat", "c", "add_picture");
        onChoosePictureButton();
        break;
    case 3:
        groupChatEvent("group_mygroup_chat", "c", "add_photo");
        onCameraButton();
        break;
    case 5:
        groupChatEvent("group_mygroup_chat", "c", "add_video");
        onSendUserWorkButton();
        break;
    default: break;
    }
}
