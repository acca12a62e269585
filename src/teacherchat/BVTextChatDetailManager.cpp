#include "src/teacherchat/BVTextChatDetailManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSFileManager.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/CommonLib/api/BVIMChatGetImage.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/api/BVVideoTalkSDKDelegate.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMCommonLibRoutes.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/picker/QMAsset.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/api/BVChatModelConvertHandler.h"
#include "src/teacherchat/BVTextChatTableViewCell.h"
#include "src/teacherchat/BVTextChatView.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr long kPageRows = 50;
// The call screen's notice that its small window was tapped.
constexpr const char* kTextChatPressedSmallVideoWindowNotification = "kTextChatPressedSmallVideoWindowNotification";

std::shared_ptr<MessageModel> messageOf(const NSNotification& n) {
    auto it = n.objects.find(kTextChatMessageObjectKey);
    return it == n.objects.end() ? nullptr : std::dynamic_pointer_cast<MessageModel>(it->second);
}

// An avatar address without the store's shared prefix.
std::optional<std::string> withoutPrefix(const std::optional<std::string>& url) {
    const std::size_t n = BVChatCache::headPicPathPrefix().value_or("").size();
    if (!url || url->size() <= n) return std::nullopt;
    return url->substr(n);
}

// One number for the whole process: the first picture of a run carries 1.
std::atomic<long> gPictureCounter{1};

// A picture file as the user sees it, or nothing when it cannot be read.
std::shared_ptr<UIImage> pictureAt(const std::string& path) {
    if (path.empty() || !NSFileManager::defaultManager()->fileExistsAtPath(path)) return nullptr;
    return UIImage::imageWithContentsOfFile(path);
}

}  // namespace

BVTextChatDetailManager::BVTextChatDetailManager() : sendPictureQueue(DispatchQueue::serial("send_picture.image")) {}

BVTextChatDetailManager::~BVTextChatDetailManager() {
    if (textChatRoomModel_ && BVChatCache::currentTextChatTargetUserID() == textChatRoomModel_->targetUId)
        BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
}

void BVTextChatDetailManager::resetForTests() { gPictureCounter = 1; }

void BVTextChatDetailManager::setIsVideoPush(bool videoPush) {
    isVideoPush_ = videoPush;
    if (!videoPush) return;
    auto& center = NSNotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(kTextChatPopTeacherInfoNotification,
                                            guarded(this, [](BVTextChatDetailManager& chat, const NSNotification&) {
                                                chat.didTermVideoTalkNotification();
                                            })));
    observers_.push_back(center.addObserver(kTextChatPressedSmallVideoWindowNotification,
                                            guarded(this, [](BVTextChatDetailManager& chat, const NSNotification&) {
                                                chat.didPressedSmallVideoWindowNotification();
                                            })));
}

void BVTextChatDetailManager::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    registerForKeyboardNotifications();
    if (textChatRoomModel_ && textChatRoomModel_->targetUId && !textChatRoomModel_->targetUId->empty()) {
        BVChatCache::setCurrentTextChatTargetUserID(textChatRoomModel_->targetUId);
        BVChatCache::cleanNoReadCountWithUserID(textChatRoomModel_->targetUId);
    }
    if (shouldOpenKeyboard && inputTextView && inputTextView->chatTextView) inputTextView->chatTextView->becomeFirstResponder();
}

void BVTextChatDetailManager::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (inputTextView && inputTextView->chatTextView && inputTextView->chatTextView->canResignFirstResponder())
        inputTextView->chatTextView->resignFirstResponder();
    BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
}

// ---- showing a conversation ------------------------------------------------------------------

void BVTextChatDetailManager::setChatListModel(const std::shared_ptr<BVChatListModel>& model) {
    refreshPage = 0;
    if (!model) return;
    if (model->targetUId && !model->targetUId->empty()) BVChatCache::setCurrentTextChatTargetUserID(model->targetUId);
    model->messageList = BVChatCache::chatContentWithUserID(model->targetUId).value_or(std::vector<BVChatMessageModel>{});
    textChatRoomModel_ = model;
    resultArray_ = model->messageList;

    auto table = tableView();
    table->setDataSourceAndDelegate(self<BVTextChatDetailManager>());
    table->reloadData();
    if (auto header = UIScrollView_Refresh::header(table)) header->setHidden(long(resultArray_.size()) < kPageRows);
    scrollToRowIfShown(long(resultArray_.size()) - 1, false);
    refresh();
    queryBlockStatus();
}

void BVTextChatDetailManager::refresh() {
    if (long(resultArray_.size()) < kPageRows) {
        headerShown_ = false;
        return;
    }
    headerShown_ = true;
    auto table = tableView();
    if (auto header = UIScrollView_Refresh::header(table)) {
        header->setHidden(false);
        return;
    }
    UIScrollView_Refresh::setHeader(table, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](BVTextChatDetailManager& chat) {
                                        chat.headerRereshing();
                                    })));
}

void BVTextChatDetailManager::headerRereshing() {
    refreshPage += 1;
    refreshSetChatListModel(textChatRoomModel_, refreshPage);
    if (auto header = UIScrollView_Refresh::header(tableView())) header->endRefreshing();
}

void BVTextChatDetailManager::refreshSetChatListModel(const std::shared_ptr<BVChatListModel>& model, long page) {
    if (!model) return;
    if (model->targetUId && !model->targetUId->empty()) BVChatCache::setCurrentTextChatTargetUserID(model->targetUId);
    model->messageList =
        BVChatCache::chatContentWithUserID(model->targetUId, page).value_or(std::vector<BVChatMessageModel>{});
    textChatRoomModel_ = model;
    resultArray_ = model->messageList;
    auto table = tableView();
    table->reloadData();
    if (long(resultArray_.size()) < (page + 1) * kPageRows) {
        headerShown_ = false;
        if (auto header = UIScrollView_Refresh::header(table)) header->setHidden(true);
    }
    // Keep the row that was on top before the load where the reader left it.
    scrollToRowIfShown(long(resultArray_.size()) - page * kPageRows, false);
}

void BVTextChatDetailManager::scrollToRowIfShown(long row, bool animated) {
    auto table = tableView();
    if (row > 0 && row < table->numberOfSections() && !table->visibleCells().empty())
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, row), UITableViewScrollPosition::None, animated);
}

// ---- message events --------------------------------------------------------------------------

void BVTextChatDetailManager::tellDelegate(const std::string& content, long long time) {
    if (auto d = delegate.lock()) d->teacherRefreshModel(content, time);
}

void BVTextChatDetailManager::sendTextMessageEventNotification(const NSNotification& n) {
    auto message = BVChatModelConvertHandler::convertMessageModelToChatMessage(messageOf(n));
    if (!message) return;
    // A send of another conversation (another chat open over a call, a call record of another
    // teacher) is not a row of this one.
    if (!textChatRoomModel_ || message->userID != textChatRoomModel_->targetUId.value_or("")) return;
    refreshMessageStatus(integerValue(jsonAt(n.userInfo(), kTextChatStatusKey)), *message);
}

void BVTextChatDetailManager::refreshMessageStatus(long, const BVChatMessageModel& message) {
    tellDelegate(message.content, message.timestamp);
    long row = -1;
    for (std::size_t i = 0; i < resultArray_.size(); ++i)
        if (resultArray_[i].timestamp == message.timestamp) {
            resultArray_[i] = message;
            row = long(i);
            break;
        }
    if (row < 0) {
        resultArray_.push_back(message);
        row = long(resultArray_.size()) - 1;
    }
    tableView()->reloadData();
    scrollToRowIfShown(row, true);
}

void BVTextChatDetailManager::recvTextMessageEventNotification(const NSNotification& n) {
    auto message = BVChatModelConvertHandler::convertMessageModelToChatMessage(messageOf(n));
    if (message) addMessageModel(*message);
}

void BVTextChatDetailManager::addMessageModel(const BVChatMessageModel& message) {
    // Another teacher's message is in the store already and shows in the conversation list.
    if (!textChatRoomModel_ || message.userID != textChatRoomModel_->targetUId.value_or("")) return;
    tellDelegate(message.content, std::atoll(message.messageDate.c_str()));
    if (message.messageType == 2) {
        // A picture shows once, when its file has been fetched.
        if (message.messagePicFileName.empty()) return;
        if (!resultArray_.empty() && resultArray_.back().timestamp == message.timestamp) return;
    }
    resultArray_.push_back(message);
    auto table = tableView();
    const CGSize content = table->contentSize();
    const CGRect frame = table->frame();
    isTableviewBottom = table->contentOffset().y + 40 >= content.height - frame.size.height || content.height < frame.size.height;
    table->reloadData();
    if (isTableviewBottom) scrollToRowIfShown(long(resultArray_.size()) - 1, true);
}

// ---- sending ---------------------------------------------------------------------------------

std::shared_ptr<BVUserTextExtraModel> BVTextChatDetailManager::extraModel() const {
    auto e = std::make_shared<BVUserTextExtraModel>();
    if (const auto& m = textChatRoomModel_) {
        e->uid = m->myUId;
        e->ucid = m->myUCID;
        e->userName = m->myNickname;
        e->avatarName = withoutPrefix(m->myAvatarUrl);
        e->targetUid = m->targetUId;
        e->targetUcid = m->targetUcid;
        e->targetIDPrefix = m->targetIDPrefix;
        e->targetUserName = m->targetNickname;
        e->targetAvatarName = withoutPrefix(m->targetAvatarUrl);
    }
    e->isBlocked = isBlocked;
    e->judgeNull();
    return e;
}

void BVTextChatDetailManager::onPressedSendButton() {
    if (!inputTextView || !inputTextView->chatTextView) return;
    const std::string text = inputTextView->chatTextView->text();
    if (text.empty()) return;
    sendText(text);
    resetInputBar();
}

void BVTextChatDetailManager::sendText(const std::string& text) {
    QMRouter::to<QMCommonLibRoutes>()->sendText(text, extraModel());
}

void BVTextChatDetailManager::sendPic(const std::shared_ptr<UIImage>& picture) {
    auto extra = extraModel();
    const long number = gPictureCounter.fetch_add(1);
    char name[64];
    std::snprintf(name, sizeof name, "%lld_%ld.jpg", static_cast<long long>(Clock::now()), number);
    extra->picMessageName = std::string(name);
    QMRouter::to<QMCommonLibRoutes>()->sendPicture(picture, extra);
}

void BVTextChatDetailManager::uploadPictureWithData(const std::shared_ptr<UIImage>& picture) {
    if (!picture) return;
    auto jpeg = UIImageJPEGRepresentation(picture, 0.5);
    auto decoded = jpeg ? UIImage::imageWithData(*jpeg) : nullptr;
    if (decoded) sendPic(decoded);
}

void BVTextChatDetailManager::queryBlockStatus() {
    if (!textChatRoomModel_) return;
    QMTeacherChatEndpoints::blocked.send(QMTeacherBlockedParams{.teacherId = textChatRoomModel_->targetUId.value_or("")},
                                         guarded(this, &BVTextChatDetailManager::blockStatusDelivered));
}

void BVTextChatDetailManager::blockStatusDelivered(const QMReply<QMRawData>& reply) {
    if (!reply.failed && reply.status == 0) isBlocked = true;
}

// ---- pictures from the library ---------------------------------------------------------------

void BVTextChatDetailManager::showpicture() {
    auto& bar = UINavigationBar::appearance();
    bar.setBarTintColor(UIColor_Hex::colorWithHexString("34495e"));
    bar.setTintColor(UIColor::whiteColor());
    NSStringAttributes title;
    title.foregroundColor = UIColor::whiteColor();
    title.font = UIFont::systemFontOfSize(19);
    bar.setTitleTextAttributes(title);

    auto picker = std::make_shared<QMImagePickerController>();
    picker->filterType = 1;
    picker->imagePickerDelegate = self<BVTextChatDetailManager>();
    presentViewController(picker, true);
}

bool BVTextChatDetailManager::dnImagePickerControllerDidCancel(QMImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
    return true;
}

bool BVTextChatDetailManager::dnImagePickerController(QMImagePickerController&,
                                                      const std::vector<std::shared_ptr<QMAsset>>& sendImages, bool) {
    if (sendImages.empty()) {
        handlerALAsset(nullptr);
        return true;
    }
    std::vector<std::string> urls;
    for (const auto& asset : sendImages)
        if (asset) urls.push_back(asset->url);
    std::weak_ptr<BVTextChatDetailManager> weak = self<BVTextChatDetailManager>();
    auto queue = sendPictureQueue;
    // One picture in work at a time, in the chosen order: each look-up signals when its picture
    // has been handed on (or has failed), and only then does the next one start.
    dispatch_async(dispatch_get_global_queue(), [weak, queue, urls] {
        for (const auto& url : urls) {
            auto done = dispatch_semaphore_create(0);
            dispatch_async(queue, [weak, url, done] {
                auto library = std::make_shared<ALAssetsLibrary>();
                auto finish = [weak, done](const std::shared_ptr<ALAsset>& asset) {
                    if (auto chat = weak.lock()) chat->handlerALAsset(asset);
                    dispatch_semaphore_signal(done);
                };
                library->assetForURL(
                    url,
                    [library, url, finish](std::shared_ptr<ALAsset> asset) {
                        if (asset) {
                            finish(asset);
                            return;
                        }
                        // Not in the library itself: look through the photo stream, newest first.
                        auto found = std::make_shared<bool>(false);
                        library->enumerateGroupsWithTypes(
                            ALAssetsGroupPhotoStream,
                            [library, url, finish, found](std::shared_ptr<ALAssetsGroup> group, bool& stop) {
                                if (*found) return;
                                if (!group) {
                                    // The walk ended without a match: a failed look-up.
                                    *found = true;
                                    finish(nullptr);
                                    return;
                                }
                                auto assets = group->assets();
                                for (auto it = assets.rbegin(); it != assets.rend(); ++it) {
                                    auto representation = *it ? (*it)->defaultRepresentation() : nullptr;
                                    if (representation && representation->url() == url) {
                                        *found = true;
                                        stop = true;
                                        finish(*it);
                                        return;
                                    }
                                }
                            },
                            [finish, found](const NSError& error) {
                                Log::error("Error: Cannot load asset from photo stream - %@", error.localizedDescription);
                                if (*found) return;
                                *found = true;
                                finish(nullptr);
                            });
                    },
                    [finish](const NSError& error) {
                        Log::error("Error: Cannot load asset - %@", error.localizedDescription);
                        finish(nullptr);
                    });
            });
            dispatch_semaphore_wait(done);
        }
    });
    return true;
}

void BVTextChatDetailManager::handlerALAsset(const std::shared_ptr<ALAsset>& asset) {
    if (asset)
        if (auto representation = asset->defaultRepresentation())
            uploadPictureWithData(BVIMChatGetImage::rotateScreenImage(representation->fullScreenImage()));
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](BVTextChatDetailManager& chat) {
                       auto presented = chat.presentedScreen();
                       if (std::dynamic_pointer_cast<QMImagePickerController>(presented)) presented->dismissViewControllerAnimated(true);
                   }));
}

// ---- resend, delete, copy, the viewer --------------------------------------------------------

void BVTextChatDetailManager::removeRow(const BVChatMessageModel& message) {
    BVChatCache::deleteChatMessage(message);
    for (std::size_t i = 0; i < resultArray_.size(); ++i)
        if (resultArray_[i].timestamp == message.timestamp) {
            resultArray_.erase(resultArray_.begin() + long(i));
            tableView()->deleteSections({NSInteger(i)}, UITableViewRowAnimation::Bottom);
            break;
        }
}

void BVTextChatDetailManager::resend(const BVChatMessageModel& message) {
    std::shared_ptr<UIImage> picture;
    // The picture goes again at its full size; the thumbnail stands in only when the original
    // file is gone.
    if (message.messageType == 2) {
        picture = pictureAt(message.originPicPath());
        if (!picture) picture = pictureAt(message.thumbnailPicPath());
    }
    removeRow(message);
    if (message.messageType == 1) sendText(message.content);
    else if (message.messageType == 2 && picture) sendPic(picture);
}

void BVTextChatDetailManager::tapSendImage(const NSIndexPath& indexPath) {
    // A copy: resending takes the row out of the list, and with it the element a reference
    // would still point at (the next message, sent in its place).
    if (const auto message = NSArray_Extension::mr_valueAtIndex(resultArray_, indexPath.section)) resend(*message);
}

void BVTextChatDetailManager::handleResendCell() {
    if (messageModel) resend(*messageModel);
}

void BVTextChatDetailManager::handleDeleteCell() {
    if (!messageModel) return;
    removeRow(*messageModel);
    if (!resultArray_.empty()) tellDelegate(resultArray_.back().content, std::atoll(resultArray_.back().messageDate.c_str()));
}

void BVTextChatDetailManager::handleCopyCell() {
    if (messageModel && messageModel->messageType == 1) UIPasteboard::generalPasteboard()->setString(messageModel->content);
}

void BVTextChatDetailManager::tapChatMessage(long section) {
    const auto message = NSArray_Extension::mr_valueAtIndex(resultArray_, section);
    if (message && message->messageType == 2) tapChatImage(section);
}

void BVTextChatDetailManager::tapChatImage(long index) {
    photoArray.clear();
    unsigned long current = 0;
    for (std::size_t i = 0; i < resultArray_.size(); ++i) {
        const auto& message = resultArray_[i];
        if (message.messageType != 2) continue;
        if (long(i) == index) current = photoArray.size();
        auto photo = std::make_shared<QMPhotosViewerModel>();
        photo->icon = message.originPicPath();
        photo->image = pictureAt(photo->icon);
        photoArray.push_back(photo);
    }
    auto viewer = std::make_shared<QMPhotosViewerViewController>(photoArray, current);
    viewer->isEnglish = isShowEnglish;
    presentViewController(viewer, true);
}

void BVTextChatDetailManager::tapUserHead() {
    if (!textChatRoomModel_) return;
    if (auto d = delegate.lock()) d->chatManagerTapTeacherPhoto(textChatRoomModel_->targetUId.value_or(""));
}

// ---- over a call -----------------------------------------------------------------------------

void BVTextChatDetailManager::didTermVideoTalkNotification() { willDismissAllSubViewController(); }

void BVTextChatDetailManager::didPressedSmallVideoWindowNotification() {
    willDismissAllSubViewController();
    if (inputTextView && inputTextView->chatTextView && inputTextView->chatTextView->canResignFirstResponder())
        inputTextView->chatTextView->resignFirstResponder();
}

std::shared_ptr<UIViewController> BVTextChatDetailManager::presentedScreen() const {
    std::shared_ptr<const UIViewController> presenter = self<BVTextChatDetailManager>();
    while (auto parent = presenter->parentViewController()) presenter = parent;
    return presenter->presentedViewController();
}

void BVTextChatDetailManager::willDismissAllSubViewController() {
    if (auto presented = presentedScreen()) {
        presented->dismissViewControllerAnimated(false);
        return;
    }
    if (auto navigation = navigationController()) {
        auto top = navigation->topViewController();
        if (top && top->childViewControllers().empty()) navigation->popViewControllerAnimated(false);
    }
}
