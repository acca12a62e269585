#pragma once
// Texts and pictures between a student and a teacher over the call kit's instant messages, and
// the call records written into a conversation at the end of a call. Each outcome is written
// into the teacher-chat store and announced ("kTextChatSendEventNotification",
// "kTextChatRecvEventNotification", the message as the object "kTextChatMessageObjectKey");
// while the application is in the background a sent or received message also raises a local
// notification.
//
// The partner of a received message is the account the kit authenticated; the message's user
// data names it only when it names that same account. Received pictures keep a plain name of
// their own inside ".picmessage" (never a path, never another picture's file). Messages and call
// records are stamped by one clock of strictly increasing whole seconds, the chat store's key.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/CommonLib/api/MessageModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class UIImage;
class BVUserTextExtraModel;
struct BVChatWindowModel;
struct NSNotification;


class BVTextChatManager : public Object {
public:
    static std::shared_ptr<BVTextChatManager> create();
    ~BVTextChatManager() override;

    // Called on a background queue, one task per message.
    void sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel);
    void sendPicture(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel);
    void saveVideoTalkMessageWithTime(long long seconds, long long talkCid, const std::string& courseContent,
                                      const std::shared_ptr<BVUserTextExtraModel>& extraModel);

    static void registerLocalNotification(const BVChatWindowModel& window);
    // The user data of a message from that identity record (type 1 text, 2 picture).
    static std::string userData(const BVUserTextExtraModel& extra, int msgType);
    static void resetForTests();

    std::vector<std::shared_ptr<MessageModel>> messages() const;

    // Picture files in the picture folder: the full path for a name with its "origin_" or
    // "thumbnail_" prefix (a name that already has it keeps it; a taken path gets "-1", "-2" ...
    // before the extension), and a name without its prefix.
    static std::string getOriginPicFilePath(const std::string& name);
    static std::string getThumbnailPicFilePath(const std::string& name);
    static std::string getOriginFileNameNoPrefix(const std::string& name);
    static std::string getThumbnailFileNameNoPrefix(const std::string& name);
    // The 280 x 300 thumbnail of a picture file, saved beside it; its path, empty when the
    // picture cannot be read.
    static std::string getAndSaveThumbnailImageWithOriginFilePath(const std::string& originPath);
    // JPEG at quality 1.0.
    static bool saveImage(const std::shared_ptr<UIImage>& image, const std::string& path);
    // The kit info text of a message (type 1 text, 2 picture with its thumbnail path).
    static std::string extraMessageInfo(const BVUserTextExtraModel& extra, int msgType, const std::string& thumbnailPath);

private:
    void observe();
    std::shared_ptr<MessageModel> outgoing(const std::shared_ptr<BVUserTextExtraModel>& extra, unsigned long msgType);
    void handOver(const std::shared_ptr<MessageModel>& message, const std::function<int(std::string*)>& send,
                  const std::string& refusedLine);
    std::shared_ptr<MessageModel> messageWithId(const std::string& msgId) const;
    std::shared_ptr<MessageModel> messageWithFileUri(const std::string& fileUri) const;
    // The kit's notices, one handler each.
    void sendOk(const NSNotification& note);
    void sendFailed(const NSNotification& note);
    void sendProgress(const NSNotification& note);
    void messageDidReceived(const NSNotification& note);
    void infoDidReceived(const NSNotification& note);
    void fileDidReceived(const NSNotification& note);
    void fetchProgress(const NSNotification& note);
    void fetchOk(const NSNotification& note);
    void fetchDidFail(const NSNotification& note);
    // A transfer's progress from the kit's notice: the message takes it and the status, and
    // the event is announced under `name`.
    void progressed(const std::shared_ptr<MessageModel>& message, const NSNotification& note, const char* name,
                    unsigned long status);
    std::shared_ptr<MessageModel> processRecvMessageModelWithNotification(const NSNotification& note);
    void append(const std::shared_ptr<MessageModel>& message);
    // Stores the message's outcome in the chat store and announces it, on the main queue.
    void postTextEventNotification(const char* name, unsigned long status, const std::shared_ptr<MessageModel>& message);
    void sendFailed(const std::shared_ptr<MessageModel>& message);
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<MessageModel>> list_;
    bool inBackground_ = false;
};
