// What tapping a chat row does: pictures open the viewer over the conversation's pictures,
// an unheard voice message starts a chain through the following unheard ones, cards open what
// they share; avatars open personal pages or, held, mention their owner; the menu deletes.
#include "src/im/QMChatListViewController.h"

#include "platform/core/URL.h"
#include "platform/device/UIDeviceProximity.h"
#include "platform/sdk/analytics/Analytics.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/QMMessageCells.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMLessonsRoutes.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cstdlib>

namespace {
const char* const kChatCancelledTask = "此任务已取消";

bool chatIsWebPage(const std::string& address) {
    const auto url = NSURL::URLWithString(address);
    if (!url || url->host().empty()) return false;
    const std::string scheme = url->scheme();
    return scheme == "http" || scheme == "https";
}

// What the viewer may show of a picture message: a web address, one's own file inside the
// app's folders, else the thumbnail at hand.
std::shared_ptr<QMPhotosViewerModel> chatViewerPhoto(const QMIMMessageModel& message) {
    auto photo = std::make_shared<QMPhotosViewerModel>();
    const std::string& address = message.dataUrl;
    if (chatIsWebPage(address) || (message.messageDirection == 1 && QMImageMessageCell::isSandboxFile(address)))
        photo->icon = address;
    else
        photo->image = message.thumbnailImage;
    return photo;
}
}  // namespace

void QMChatListViewController::didSelectMessage(const std::shared_ptr<QMMessageBaseModel>& model) {
    hideKeyboard();
    if (!model) return;
    const NSInteger row = rowOf(model);
    const auto& message = *model->imMessage;
    auto navigation = navigationController();
    auto push = [&navigation](const std::shared_ptr<UIViewController>& screen) {
        if (navigation) navigation->pushViewController(screen, true);
    };
    switch (message.type) {
    case 1:
        getHistoryImageMessagesWithBaseMessage(model, row);
        break;
    case 2:
        if (message.receivedStatus != 2) getHistoryVoiceMessagesWithBaseMessage(row);
        break;
    case 3:
        if (!message.dataId.empty()) {
            push(QMRouter::to<QMWorksRoutes>()->workDetail(std::atol(message.dataId.c_str()), 3, false));
        }
        break;
    case 4: {
        groupChatEvent("group_mygroup_chat", "c", "video");
        if (message.dataName == kChatCancelledTask) {
            showHUDHintWithText(kChatCancelledTask);
            break;
        }
        long same = 0;
        for (const auto& item : items)
            if (!item->imMessage->dataId.empty() && item->imMessage->dataId == message.dataId) ++same;
        if (same > 1) {
            showHUDHintWithText(kChatCancelledTask);
            break;
        }
        if (selectedHomeWorkTask) selectedHomeWorkTask(std::to_string(std::atoll(message.dataId.c_str())));
        break;
    }
    case 7: {
        if (auto lesson = QMRouter::to<QMLessonsRoutes>()->lesson(QMLessonOpening{.lessonId = message.dataId})) push(lesson);
        break;
    }
    case 8: {
        if (auto strategy = QMRouter::to<QMAlbumsRoutes>()->dubbingStrategy(message.dataId)) push(strategy);
        break;
    }
    case 9: {
        if (auto album = QMRouter::to<QMAlbumsRoutes>()->album(QMAlbumOpening{.albumId = message.dataId})) push(album);
        break;
    }
    case 10: {
        if (auto contest = QMRouter::to<QMActivitiesRoutes>()->contest(message.dataId)) push(contest);
        break;
    }
    case 11:
        // A clock-in card opens only a web page; any other address does nothing.
        if (chatIsWebPage(message.extraType)) {
            auto page = std::make_shared<QMCommonWebViewController>();
            page->urlString = message.extraType;
            push(page);
        }
        break;
    default:
        break;
    }
}

void QMChatListViewController::getHistoryImageMessagesWithBaseMessage(const std::shared_ptr<QMMessageBaseModel>& model,
                                                                      NSInteger row) {
    const auto older = QMIMManager::shareManager()->getHistoryMessages(conversationType(), targetId(), "RC:ImgMsg",
                                                                      model->imMessage->messageId, true, 100);
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (auto it = older.rbegin(); it != older.rend(); ++it) photos.push_back(chatViewerPhoto(**it));
    const unsigned long start = photos.size();
    for (std::size_t i = std::size_t(std::max<NSInteger>(row, 0)); i < items.size(); ++i)
        if (items[i]->imMessage->type == 1) photos.push_back(chatViewerPhoto(*items[i]->imMessage));
    auto viewer = std::make_shared<QMPhotosViewerViewController>(std::move(photos), start);
    viewer->setPageNumberHidden(true);
    if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}

void QMChatListViewController::getHistoryVoiceMessagesWithBaseMessage(NSInteger row) {
    unreadVoiceMessagesIndexs.clear();
    voiceMessageListNextHasRead = false;
    for (std::size_t i = std::size_t(row + 1); row >= 0 && i < items.size(); ++i) {
        const auto& message = *items[i]->imMessage;
        if (message.type != 2) continue;
        if (message.receivedStatus == 2) {
            voiceMessageListNextHasRead = true;
            break;
        }
        unreadVoiceMessagesIndexs.push_back(NSInteger(i));
    }
}

void QMChatListViewController::voiceMessageDidPlayFinishedNotification(const NSNotification&) {
    UIDeviceProximity::setProximityMonitoringEnabled(false);
    playNextVoiceMessage();
}

void QMChatListViewController::playNextVoiceMessage() {
    if (unreadVoiceMessagesIndexs.empty()) return;
    const NSInteger row = unreadVoiceMessagesIndexs.front();
    unreadVoiceMessagesIndexs.erase(unreadVoiceMessagesIndexs.begin());
    // Rows noted before the end-of-play notice; messages may have gone since.
    const auto model = NSArray_Extension::mr_objectAtIndex(items, row);
    if (!model) return;
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
    bool visible = false;
    if (tableView_)
        for (const auto& shown : tableView_->indexPathsForVisibleRows()) visible = visible || shown == path;
    if (visible) {
        if (auto cell = std::dynamic_pointer_cast<QMAudioMessageCell>(tableView_->cellForRowAtIndexPath(path))) {
            cell->startPlayAudio();
            return;
        }
    }
    UIDeviceProximity::setProximityMonitoringEnabled(true);
    model->imMessage->receivedStatus = 2;
    QMIMManager::shareManager()->setMessageReceivedStatus(model->imMessage->messageId, 2);
    if (!model->imMessage->audioData.empty()) QMAudioPlayer::sharedInstance()->playRecordAudioWithData(model->imMessage->audioData);
}

void QMChatListViewController::jumpToOtherInfoViewController(const std::string& userId) {
    groupChatEvent("group_mygroup_chat", "c", "user_profile");
    hideKeyboard();
    if (userId.empty()) return;
    if (auto navigation = navigationController())
        navigation->pushViewController(QMRouter::to<QMPeopleRoutes>()->anyPersonHomePage(userId, false), true);
}

void QMChatListViewController::remindSender(const std::shared_ptr<QMIMMessageModel>& message) {
    if (!message || message->senderUserId == QMLoginUser::userID().value_or("")) return;
    auto member = std::make_shared<QMGroupMemberModel>();
    member->identifier = message->senderUserId;
    member->nickName = message->senderUserName;
    addRemindMessage(member, true);
}

void QMChatListViewController::addRemindMessage(const std::shared_ptr<QMGroupMemberModel>& member, bool needRemindSymbol) {
    if (!member || !toolView_) return;
    // The mention goes at the end of the typed text, and the field takes the keyboard.
    auto input = toolView_->textView();
    input->setText(input->text() + (needRemindSymbol ? "@" : "") + member->nickName + " ");
    remindArray.push_back(member);
    input->becomeFirstResponder();
}

void QMChatListViewController::deleteMessageRow(const std::shared_ptr<QMMessageBaseModel>& model) {
    const NSInteger row = rowOf(model);
    if (row < 0) return;
    QMIMManager::shareManager()->deleteMessages({model->imMessage->messageId});
    items.erase(items.begin() + row);
    if (tableView_) tableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
}
