#pragma once
// What the kit glue and the library's facade drive the call screen by: the call's course as the
// kit reports it, the user's answer to an incoming call, the cameras, the peer's information
// texts, the call's state, the call's parties and end, and the lesson cards' download.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BVUserTalkTransferModel;

class MtcCallDelegate {
public:
    virtual ~MtcCallDelegate() = default;
    virtual void call(const std::string& number, const std::string& displayName, const std::string& peerDisplayName,
                      bool isVideo) = 0;
    virtual void incoming(std::uint32_t sess, bool animated) = 0;
    virtual void outgoing(std::uint32_t sess) = 0;
    virtual void alerted(std::uint32_t sess, int alertType) = 0;
    virtual void connecting(std::uint32_t sess) = 0;
    virtual void talking(std::uint32_t sess) = 0;
    virtual void termed(std::uint32_t sess, int statCode, const std::optional<std::string>& reason) = 0;
    virtual void logouted(int statusCode) = 0;
    virtual void callIncomingAnswer(std::uint32_t sess) = 0;
    virtual void callIncomingDecline(std::uint32_t sess) = 0;
    virtual void startPreview() = 0;
    virtual void startVideo(std::uint32_t sess) = 0;
    virtual void stopVideo(std::uint32_t sess) = 0;
    virtual void netStaChanged(std::uint32_t sess, bool video, bool send, int status) = 0;
    virtual void sessionInfo(std::uint32_t sess, const std::string& info) = 0;
    virtual void didBecomeActive() = 0;
    virtual void connectionChanged() = 0;
    virtual bool isCalling() const = 0;
    virtual bool isTalking() const = 0;
    virtual std::uint32_t getCallId() const = 0;
    virtual void callingUserInfoWithModel(const std::shared_ptr<BVUserTalkTransferModel>& model) = 0;
    virtual void setTalkUserType(unsigned long type) = 0;
    virtual void termTalking() = 0;
    virtual void dismiss() = 0;
    virtual void sendTermMessageToUiWithTermType(unsigned long type) = 0;
    virtual void updateUserTalkTime(long seconds) = 0;
    virtual void setCardDownloadProgress(double progress) = 0;
    virtual void downloadCardSuccess(bool success, const std::vector<std::string>& paths,
                                     const std::optional<std::string>& error) = 0;
    virtual void resetDownLoadCardProgressStatus(bool done) = 0;
    virtual void startAudioRecordWithRecordID(long recordId) = 0;
};
