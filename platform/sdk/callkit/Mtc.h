#pragma once
// The real-time call kit's interface: sign-in with a nonce authorisation, calls between kit
// accounts, in-call data and files, instant messages, statistics, tones and push wake-up.
// Operations answer at once with a result code; outcomes arrive as notifications of the
// default notification centre, posted on the main queue in the order the kit produces them.
#include "platform/core/JsonFwd.h"

#include <cstddef>
#include <string>

using ZUINT = unsigned int;
inline constexpr int ZOK = 0;
inline constexpr int ZFAILED = 1;
inline constexpr ZUINT ZMAXUINT = 0xFFFFFFFFu;

// Call termination status codes ("MtcCallStatusCodeKey").
enum {
    EN_MTC_CALL_TERM_STATUS_NORMAL = 1000,
    EN_MTC_CALL_TERM_STATUS_BUSY = 1001,
    EN_MTC_CALL_TERM_STATUS_DECLINE = 1002,
    EN_MTC_CALL_TERM_STATUS_TIMEOUT = 1100,          // nobody answered
    EN_MTC_CALL_TERM_STATUS_USER_OFFLINE = 1101,     // the callee is offline
    EN_MTC_CALL_TERM_STATUS_NOT_FOUND = 1102,        // the callee has no installation of the kit
    EN_MTC_CALL_TERM_STATUS_TEMP_UNAVAIL = 1107,     // the callee cannot take calls now
    EN_MTC_CALL_TERM_STATUS_NETWORK = 1210,          // no network: the call could not be placed or was lost
    EN_MTC_CALL_TERM_STATUS_ERROR = 1099,
};
// Alert types of Mtc_CallAlert.
enum { EN_MTC_CALL_ALERT_RING = 2001, EN_MTC_CALL_ALERT_ANSWER = 2002 };
// Sign-in failure codes ("MtcCliStatusCodeKey").
enum {
    MTC_CLI_REG_ERR_NETWORK = 57345,
    MTC_CLI_REG_ERR_INVALID_USER = 57346,
    MTC_CLI_REG_ERR_AUTH_FAILED = 57347,
    MTC_CLI_REG_ERR_APP_KEY = 57348,
};

// Notification names.
inline constexpr const char* MtcLoginOkNotification = "MtcLoginOkNotification";
inline constexpr const char* MtcLoginDidFailNotification = "MtcLoginDidFailNotification";
inline constexpr const char* MtcDidLogoutNotification = "MtcDidLogoutNotification";
inline constexpr const char* MtcLogoutedNotification = "MtcLogoutedNotification";
inline constexpr const char* MtcUeAuthorizationRequireNotification = "MtcUeAuthorizationRequireNotification";
inline constexpr const char* MtcUeAuthorizationExpiredNotification = "MtcUeAuthorizationExpiredNotification";
inline constexpr const char* MtcUeAuthorizationRefreshDidFailNotification =
    "MtcUeAuthorizationRefreshDidFailNotification";
inline constexpr const char* MtcBuddyQueryLoginInfoOkNotification = "MtcBuddyQueryLoginInfoOkNotification";
inline constexpr const char* MtcBuddyQueryLoginInfoDidFailNotification = "MtcBuddyQueryLoginInfoDidFailNotification";
inline constexpr const char* MtcCallIncomingNotification = "MtcCallIncomingNotification";
inline constexpr const char* MtcCallOutgoingNotification = "MtcCallOutgoingNotification";
inline constexpr const char* MtcCallAlertedNotification = "MtcCallAlertedNotification";
inline constexpr const char* MtcCallConnectingNotification = "MtcCallConnectingNotification";
inline constexpr const char* MtcCallTalkingNotification = "MtcCallTalkingNotification";
inline constexpr const char* MtcCallTermedNotification = "MtcCallTermedNotification";
inline constexpr const char* MtcCallNetworkStatusChangedNotification = "MtcCallNetworkStatusChangedNotification";
inline constexpr const char* MtcCallInfoReceivedNotification = "MtcCallInfoReceivedNotification";
inline constexpr const char* MtcCallVideoReceiveStatusChangedNotification =
    "MtcCallVideoReceiveStatusChangedNotification";
inline constexpr const char* MtcCallStreamDataReceivedNotification = "MtcCallStreamDataReceivedNotification";
inline constexpr const char* MtcCallStreamFileReceivedNotification = "MtcCallStreamFileReceivedNotification";
inline constexpr const char* MtcCallReceivedMangifiedImageNotification = "MtcCallReceivedMangifiedImageNotification";
inline constexpr const char* MtcImTextDidReceiveNotification = "MtcImTextDidReceiveNotification";
inline constexpr const char* MtcImInfoDidReceiveNotification = "MtcImInfoDidReceiveNotification";
inline constexpr const char* MtcImFileDidReceiveNotification = "MtcImFileDidReceiveNotification";
inline constexpr const char* MtcImSendingNotification = "MtcImSendingNotification";
inline constexpr const char* MtcImSendOkNotification = "MtcImSendOkNotification";
inline constexpr const char* MtcImSendDidFailNotification = "MtcImSendDidFailNotification";
inline constexpr const char* MtcImFetchingNotification = "MtcImFetchingNotification";
inline constexpr const char* MtcImFetchOkNotification = "MtcImFetchOkNotification";
inline constexpr const char* MtcImFetchDidFailNotification = "MtcImFetchDidFailNotification";
inline constexpr const char* MtcRingPlayDidFinishNotification = "MtcRingPlayDidFinishNotification";

// Keys of the notifications' information and of the login options.
inline constexpr const char* MtcAppKey = "MtcAppKey";
inline constexpr const char* MtcNetworkAddressKey = "MtcNetworkAddressKey";
inline constexpr const char* MtcPasswordKey = "MtcPasswordKey";
inline constexpr const char* MtcCliStatusCodeKey = "MtcCliStatusCodeKey";
inline constexpr const char* MtcUeAuthNonceKey = "MtcUeAuthNonceKey";
inline constexpr const char* MtcCallIdKey = "MtcCallIdKey";
inline constexpr const char* MtcCallStatusCodeKey = "MtcCallStatusCodeKey";
inline constexpr const char* MtcCallDescriptionKey = "MtcCallDescriptionKey";
inline constexpr const char* MtcCallAlertTypeKey = "MtcCallAlertTypeKey";
inline constexpr const char* MtcCallIsVideoKey = "MtcCallIsVideoKey";
inline constexpr const char* MtcCallIsSendKey = "MtcCallIsSendKey";
inline constexpr const char* MtcCallNetworkStatusKey = "MtcCallNetworkStatusKey";
inline constexpr const char* MtcCallBodyKey = "MtcCallBodyKey";
inline constexpr const char* MtcCallDataNameKey = "MtcCallDataNameKey";
inline constexpr const char* MtcCallDataValueKey = "MtcCallDataValueKey";
inline constexpr const char* MtcCallFileNameKey = "MtcCallFileNameKey";
inline constexpr const char* MtcCallFilePathKey = "MtcCallFilePathKey";
inline constexpr const char* MtcCallVideoStatusKey = "MtcCallVideoStatusKey";
inline constexpr const char* MtcCallImageTimeStampKey = "MtcCallImageTimeStampKey";
inline constexpr const char* MtcUserDataKey = "MtcUserDataKey";
inline constexpr const char* MtcBuddyUriKey = "MtcBuddyUriKey";
inline constexpr const char* MtcBuddyReasonKey = "MtcBuddyReasonKey";
inline constexpr const char* MtcImUserUriKey = "MtcImUserUriKey";
inline constexpr const char* MtcImTextKey = "MtcImTextKey";
inline constexpr const char* MtcImUserDataKey = "MtcImUserDataKey";
inline constexpr const char* MtcImMsgIdKey = "MtcImMsgIdKey";
inline constexpr const char* MtcImFileUriKey = "MtcImFileUriKey";
inline constexpr const char* MtcImFileNameKey = "MtcImFileNameKey";
inline constexpr const char* MtcImFileTypeKey = "MtcImFileTypeKey";
inline constexpr const char* MtcImFilePathKey = "MtcImFilePathKey";
inline constexpr const char* MtcImThumbFilePathKey = "MtcImThumbFilePathKey";
inline constexpr const char* MtcImDisplayNameKey = "MtcImDisplayNameKey";
inline constexpr const char* MtcImProgressKey = "MtcImProgressKey";
inline constexpr const char* MtcRingTypeKey = "MtcRingTypeKey";

// ---- client and sign-in ---------------------------------------------------------------
int Mtc_CliInit(const std::string& profileDir = {});
// Accepted (0) when the kit is initialised, the account is not empty and the options carry
// an app key; the outcome follows as MtcLoginOkNotification or MtcLoginDidFailNotification.
int Mtc_CliLogin(const std::string& accountId, const Json& options);
int Mtc_CliLogout();
// Starts an authorisation: MtcUeAuthorizationRequireNotification carries the nonce.
int UeRefreshAuth();
// The code the application's server signed for the nonce; 0 when the kit accepts it.
int UePromptAuthCode(const std::string& code);
int ProvDbSetCurProfUser(const std::string& user);
int ProvDbSetDftRingDir(const std::string& dir);
// The URI of an account (kind 3: a kit account ID); empty for an empty name.
std::string UserFormUri(int kind, const std::string& name);
// The account name in a URI made by UserFormUri; empty when the text is no such URI.
std::string UserParseUri(const std::string& uri);
// Asks whether an account is online; answered by the buddy notifications. 1 on bad input.
int BuddyQueryLoginInfo(const std::string& uri, std::size_t cookie);
// Push parameters as JSON text; 1 (failure) when the text is not a JSON object.
int Arc_AcSetPushParm(const std::string& json);
int Arc_AcRefresh();
// 0: the kit naps (the application went to the background); 1: it is awake again and
// refreshes its connection. Answers as Arc_AcRefresh.
int Arc_AcWakeup(int awake);
int ImRefresh();
// -2 without network, 1 on a network.
int GetAccNetType();
bool Mtc_CliIsLogined();

// ---- calls ----------------------------------------------------------------------------
// Dials `uri` with the information JSON text; answers the new session id, or ZMAXUINT when
// the kit is not signed in and authorised, the URI is empty, or a call is already running.
ZUINT Mtc_CallJ(const std::string& uri, std::size_t cookie, const std::string& info);
int Mtc_CallAnswer(ZUINT sess, std::size_t cookie, bool audio, bool video);
int Mtc_CallAlert(ZUINT sess, std::size_t cookie, int alertType, bool reliable);
int Mtc_CallTerm(ZUINT sess, int statCode, const std::string& desc);
int Mtc_CallInfo(ZUINT sess, const std::string& info);
// Asks the peer for a magnified picture of a region (x, y and the shift as fractions of the
// picture, zoom above 0) while the call talks; the picture's arrival is announced by
// MtcCallReceivedMangifiedImageNotification with MtcCallImageTimeStampKey.
int Mtc_CallMangify(ZUINT sess, double x, double y, double zoom, double dx, double dy);
int ConnSetMpt(ZUINT sess, const std::string& name, const std::string& value);
// In-call data: `channel` is 1 for the stream channel the whiteboard uses.
int ExSendStrmData(ZUINT sess, int channel, const std::string& name, const std::string& value);
// Refused for an empty name or a missing file. The peer receives the user data with it.
int CallSendStreamFile(ZUINT sess, const std::string& name, const std::string& path, const std::string& userData);
int CallRecCallStart(ZUINT sess, const std::string& path, int fileType);
int CallRecCallStop(ZUINT sess);

std::string SessGetCallId(ZUINT sess);   // empty for an unknown session
std::string SessGetPeerId(ZUINT sess);
bool SessGetPeerUri(ZUINT sess, std::string& name, std::string& uri);
std::string CallGetPeerName(ZUINT sess);
bool SessPeerOfferVideo(ZUINT sess);
bool SessHasVideo(ZUINT sess);
// Network status of a call: -3 disconnected (also without a session), -2 very bad, -1 bad,
// 0 normal, 1 good, 2 very good.
int SessGetNetSta(ZUINT sess);
std::string SessGetRenderId(ZUINT sess);
int SessCameraAttach(ZUINT sess, const std::string& camera);
int SessCameraDetach(ZUINT sess);
int SessVideoSetSend(ZUINT sess, const std::string& state);   // 'nrml', 'pasd', 'coff'
std::string SessGetVideoSend(ZUINT sess);

// Statistics of a session as JSON text (empty for an unknown session).
std::string ConnGetAudioStat(ZUINT sess);
std::string ConnGetVideoStat(ZUINT sess);
std::string ConnGetMptStat(ZUINT sess);

// The call tones: a tone of a type for a length (0: until stopped), a tone once, a sound file
// once, and stopping. The end of a tone or file posts MtcRingPlayDidFinishNotification with
// its type (-1 for a file).
int RingPlay(int type, int lengthMs);
int RingPlayOnce(int type);
int RingPlayXOnce(const std::string& file);
int SndPlayStop();
int SndPlayStopByType(int type);

// Tones by type; a one-shot tone posts MtcRingPlayDidFinishNotification when it ends.
int Mtc_RingPlay(int type, bool loop);
int Mtc_RingStop(int type);
int Mtc_RingStopAll();

// ---- log -------------------------------------------------------------------------------
// One informational line of the kit's own log under a tag; the text is data, never a format.
void Mtc_AnyLogInfoStr(const std::string& tag, const std::string& line);

// ---- instant messages -----------------------------------------------------------------
// The message id is returned through `msgId`; outcomes as MtcImSend... notifications.
int ImSendText(const std::string& userUri, const std::string& text, const std::string& userData, std::string* msgId);
int ImSendFile(const std::string& userUri, const std::string& displayName, const std::string& filePath,
               const std::string& fileType, const std::string& thumbPath, const std::string& userData,
               std::string* msgId);
int ImFetchFile(const std::string& fileUri, const std::string& savePath);
