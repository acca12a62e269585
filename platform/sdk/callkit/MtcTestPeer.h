#pragma once
// The call kit's other side in tests: the kit's service (network, app key, authorisation
// codes, buddy states) and the peer at the far end of calls and messages (the teacher).
#include "platform/core/JsonFwd.h"
#include "platform/sdk/callkit/Mtc.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MtcTestPeer {

// What the peer saw of one call.
struct Call {
    ZUINT sess = ZMAXUINT;
    bool incoming = false;          // dialled by the peer
    std::string uri;                // the account dialled (or the caller, for incoming)
    std::string info;               // the information JSON the application dialled with
    bool video = false;
    std::vector<std::pair<std::string, std::string>> mpt;          // ConnSetMpt
    std::vector<std::pair<std::string, std::string>> streamData;   // ExSendStrmData
    struct File {
        std::string name, path, userData;
        bool operator==(const File&) const = default;
    };
    std::vector<File> streamFiles;                                 // CallSendStreamFile
    std::vector<std::string> infos;                                // Mtc_CallInfo
    std::vector<int> alerts;                                       // Mtc_CallAlert types
    std::vector<std::vector<double>> mangify;                      // Mtc_CallMangify: x, y, zoom, dx, dy
    bool answered = false;
    bool ended = false;
    int endedByApplicationWith = 0;   // the application's Mtc_CallTerm code, 0 when not
};

void reset();

// The service.
void setNetworkAvailable(bool available);
void setAcceptedAppKey(const std::string& appKey);   // empty: any key is accepted
// The code the service expects for a nonce (default: "auth-" followed by the nonce).
void setAuthCodeRule(std::function<std::string(const std::string& nonce)> rule);
std::string lastNonce();
void expireAuthorization();             // MtcUeAuthorizationExpiredNotification
void loginElsewhere();                  // MtcLogoutedNotification; the client is signed out
void setBuddyStatus(const std::string& uri, int status);   // 0 not found .. 3 online
void setBuddyFailure(const std::string& uri, const std::string& reason);
Json lastPushParameters();
std::string currentProfileUser();
std::string loggedInAccount();
bool isAuthorized();

// Answers every dial by itself after `ringAfter` and `answerAfter` seconds of clock time
// (negative: not at all).
void setAutoResponse(double ringAfter, double answerAfter);

// The far end of a call.
std::optional<Call> call(ZUINT sess);
std::optional<Call> lastCall();
void ring(ZUINT sess);
void answer(ZUINT sess, bool video = true);
void decline(ZUINT sess);
void terminate(ZUINT sess, int statusCode, const std::string& description = {});
void sendInfo(ZUINT sess, const std::string& text);
void sendStreamData(ZUINT sess, const std::string& name, const std::string& value);
void sendStreamFile(ZUINT sess, const std::string& name, const std::string& path, const std::string& userData = {});
// The network status of the call's audio stream (or of its video stream) as the far end sees it.
void setNetworkStatus(ZUINT sess, int status, bool videoStream = false);
// The peer dials the application; answers the session id (ZMAXUINT when nobody is signed in).
ZUINT dialIn(const std::string& peerAccount, bool video, const std::string& userData);

// Instant messages.
struct Im {
    std::string msgId, uri, text, userData, fileUri, fileName, fileType;
};
std::vector<Im> messagesFromApplication();
void sendText(const std::string& peerAccount, const std::string& text, const std::string& userData);
// Puts `path` in the kit's file store and announces it; answers the file's URI.
// The file is announced under `fileName` (none: the path's last component).
std::string sendFile(const std::string& peerAccount, const std::string& path, const std::string& fileType,
                     const std::string& userData, const std::optional<std::string>& fileName = std::nullopt);

// The arguments the application passed to Arc_AcWakeup (0 nap, 1 awake), in order.
std::vector<int> wakeups();

// The kit log's lines (tag, text), oldest first.
std::vector<std::pair<std::string, std::string>> logLines();

// The peer's sound in the call's recording: a tone, or a file's sound (looping).
void setPeerAudioTone(double frequency, double amplitude = 0.5);
bool setPeerAudioFile(const std::string& path);

// Every tone started so far, oldest first: "13", "18 2000", "once 12", "file <path>",
// "stop", "stop -1".
std::vector<std::string> toneHistory();

// Tones playing now, and the media layer's notices.
std::vector<int> tonesPlaying();
void postMediaNotice(const std::string& zmfNotification);

}  // namespace MtcTestPeer
