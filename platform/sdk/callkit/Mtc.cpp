#include "platform/sdk/callkit/Mtc.h"
#include "platform/core/JsonText.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/callkit/MtcLoopback.h"
#include "platform/sdk/callkit/MtcLoopbackClient.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/sdk/common/SerialWorker.h"
#include "platform/core/Clock.h"
#include "platform/media/AmrNbWriter.h"
#include "platform/media/AudioDevice.h"

#include <cmath>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>

namespace {

enum class CallState { Outgoing, Alerted, Incoming, Connecting, Talking, Ended };

struct Session {
    MtcTestPeer::Call peer;
    CallState state = CallState::Outgoing;
    std::string callId;
    std::string peerAccount;
    bool peerOffersVideo = false;
    bool hasVideo = false;
    int netSta = 2;
    std::string camera;
    std::string videoSend = "nrml";
    std::string recordPath;
    // The call's recording: AMR-NB of the microphone mixed with the peer's sound, written as
    // the clock runs.
    std::shared_ptr<AmrNbWriter> recorder;
    double recordStart = 0;
    std::uint64_t recordedFrames = 0;
};

// The peer's sound: a tone, or a file's samples at 8 kHz (looping); silence by default.
struct PeerAudio {
    double frequency = 0, amplitude = 0;
    std::vector<float> samples;
};

struct Kit {
    std::mutex mutex;
    bool initialised = false;
    bool network = true;
    bool napping = false;
    std::vector<int> wakeups;   // the arguments of Arc_AcWakeup, in order
    std::string acceptedAppKey;
    std::function<std::string(const std::string&)> authRule;
    std::string account;          // signed in as (empty: signed out)
    bool loggingIn = false;
    bool authorised = false;
    std::string nonce;
    std::string profileUser;
    std::string ringDir;
    Json pushParameters;
    std::map<std::string, int> buddyStatus;
    std::map<std::string, std::string> buddyFailure;
    double autoRing = -1, autoAnswer = -1;
    ZUINT nextSess = 1;
    std::map<ZUINT, Session> sessions;
    std::vector<MtcTestPeer::Im> imsFromApp;
    std::map<std::string, std::string> fileStore;   // file URI -> stored path
    unsigned long counter = 0;
    std::set<int> tones;
    std::vector<std::pair<std::string, std::string>> log;
    std::vector<std::string> toneHistory;
    PeerAudio peerAudio;
    std::unique_ptr<SerialWorker> worker = std::make_unique<SerialWorker>("MtcKit");

    std::string unique(const char* prefix) {
        static std::mt19937 rng{std::random_device{}()};
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%06lu%08x", prefix, ++counter, static_cast<unsigned>(rng()));
        return buf;
    }
    std::string fileFolder() const {
        return (std::filesystem::temp_directory_path() / ("mtc-files-" + std::to_string(::getpid()))).string();
    }
    bool activeCall() const {
        for (const auto& [id, s] : sessions)
            if (s.state != CallState::Ended) return true;
        return false;
    }
};

Kit& kit() {
    // The kit's thread posts to the main run loop until it is joined, so the run loop must be
    // made first and outlive it.
    static bool runLoopFirst = (RunLoop::main(), true);
    (void)runLoopFirst;
    static Kit k;
    return k;
}

// Every outcome passes through the kit's thread and then reaches the main queue, so the
// application sees notices in the order the kit produced them.
void notify(const std::string& name, Json info, double delay = 0) {
    auto deliver = [name, info = std::move(info)] {
        RunLoop::main().post([name, info] { NSNotificationCenter::defaultCenter().post(name, nullptr, info); });
    };
    if (delay > 0) RunLoop::main().postAfter(delay, [deliver] { kit().worker->async(deliver); });
    else kit().worker->async(deliver);
}

Json callInfo(ZUINT sess) { return Json{{MtcCallIdKey, sess}}; }

std::string accountOfUri(const std::string& uri) {
    // "[username:NAME]" -> NAME
    const std::string head = "[username:";
    if (uri.rfind(head, 0) == 0 && uri.size() > head.size() + 1 && uri.back() == ']')
        return uri.substr(head.size(), uri.size() - head.size() - 1);
    return uri;
}

Session* find(Kit& k, ZUINT sess) {
    auto it = k.sessions.find(sess);
    return it == k.sessions.end() ? nullptr : &it->second;
}

void flushRecording(Kit& k, Session& s) {
    if (!s.recorder) return;
    const double rate = AmrNbWriter::kSampleRate;
    const auto target = static_cast<std::uint64_t>(std::max(0.0, (Clock::uptime() - s.recordStart) * rate));
    if (target <= s.recordedFrames) return;
    const std::size_t n = static_cast<std::size_t>(target - s.recordedFrames);
    const auto mix = std::make_unique_for_overwrite<float[]>(n);   // every sample is written below
    float* out = mix.get();
    const auto captureStart = static_cast<std::uint64_t>(s.recordStart * rate) + s.recordedFrames;
    AudioDevice::shared().readCapture(out, n, rate, captureStart);
    const auto& peer = k.peerAudio;
    if (!peer.samples.empty()) {
        const float* other = peer.samples.data();
        const std::size_t length = peer.samples.size();
        for (std::size_t i = 0; i < n; ++i) out[i] = 0.5f * (out[i] + other[(s.recordedFrames + i) % length]);
    } else if (peer.frequency > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            const double frame = double(s.recordedFrames + i);
            out[i] = 0.5f * (out[i] + static_cast<float>(peer.amplitude * std::sin(2 * M_PI * peer.frequency * frame / rate)));
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] *= 0.5f;
    }
    s.recorder->write(out, n);
    s.recordedFrames = target;
}

void finishRecording(Kit& k, Session& s) {
    if (!s.recorder) return;
    flushRecording(k, s);
    s.recorder->close();
    s.recorder.reset();
}

// Writes what the call sounded like so far every second while that recording runs.
void scheduleRecordingFlush(ZUINT sess, std::weak_ptr<AmrNbWriter> writer) {
    RunLoop::main().postAfter(1.0, [sess, writer] {
        auto& k = kit();
        std::lock_guard lock(k.mutex);
        Session* s = find(k, sess);
        if (!s || !s->recorder || s->recorder != writer.lock()) return;
        flushRecording(k, *s);
        scheduleRecordingFlush(sess, writer);
    });
}

void endSession(Session& s) {
    finishRecording(kit(), s);
    Zmf_VideoSourceRemove("render-" + std::to_string(s.peer.sess));
    s.state = CallState::Ended;
    s.peer.ended = true;
    s.netSta = -3;
}

}  // namespace

// ---- client and sign-in -------------------------------------------------------------------

int Mtc_CliInit(const std::string&) {
    VendorStartLog::record("Mtc", "");
    std::lock_guard lock(kit().mutex);
    kit().initialised = true;
    return ZOK;
}

int Mtc_CliLogin(const std::string& accountId, const Json& options) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (!k.initialised || accountId.empty() || !options.is_object() || !options.contains(MtcAppKey) ||
        !options[MtcAppKey].is_string() || options[MtcAppKey].get<std::string>().empty())
        return ZFAILED;
    const std::string appKey = options[MtcAppKey].get<std::string>();
    int code = 0;
    if (!k.network) code = MTC_CLI_REG_ERR_NETWORK;
    else if (!k.acceptedAppKey.empty() && appKey != k.acceptedAppKey) code = MTC_CLI_REG_ERR_APP_KEY;
    if (code) {
        notify(MtcLoginDidFailNotification, Json{{MtcCliStatusCodeKey, code}});
        return ZOK;
    }
    if (MtcLoopbackClient::active()) {
        // The service host decides; its answer comes back on the kit's thread.
        k.loggingIn = true;
        k.worker->async([accountId, appKey] {
            const int failure = MtcLoopbackClient::login(accountId, appKey);
            auto& kk = kit();
            std::lock_guard lock(kk.mutex);
            kk.loggingIn = false;
            if (failure) {
                notify(MtcLoginDidFailNotification, Json{{MtcCliStatusCodeKey, failure}});
                return;
            }
            kk.account = accountId;
            kk.authorised = false;
            notify(MtcLoginOkNotification, Json::object());
        });
        return ZOK;
    }
    k.account = accountId;
    k.authorised = false;
    notify(MtcLoginOkNotification, Json::object());
    return ZOK;
}

int Mtc_CliLogout() {
    if (MtcLoopbackClient::active()) kit().worker->async([] { MtcLoopbackClient::logout(); });
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    for (auto& [id, s] : k.sessions)
        if (s.state != CallState::Ended) endSession(s);
    k.account.clear();
    k.authorised = false;
    notify(MtcDidLogoutNotification, Json{{MtcCallStatusCodeKey, 0}});
    return ZOK;
}

bool Mtc_CliIsLogined() {
    std::lock_guard lock(kit().mutex);
    return !kit().account.empty();
}

int UeRefreshAuth() {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty()) return ZFAILED;
    k.nonce = k.unique("nonce-");
    notify(MtcUeAuthorizationRequireNotification, Json{{MtcUeAuthNonceKey, k.nonce}});
    return ZOK;
}

int UePromptAuthCode(const std::string& code) {
    auto& k = kit();
    std::unique_lock lock(k.mutex);
    if (k.account.empty() || k.nonce.empty()) return ZFAILED;
    bool good;
    if (MtcLoopbackClient::active()) {
        // The host that signed the code for the nonce checks it.
        const std::string nonce = k.nonce;
        lock.unlock();
        good = !code.empty() && MtcLoopbackClient::authorise(nonce, code);
        lock.lock();
        if (k.account.empty() || k.nonce != nonce) return ZFAILED;
    } else {
        const std::string expected = k.authRule ? k.authRule(k.nonce) : "auth-" + k.nonce;
        good = !code.empty() && code == expected;
    }
    if (!good) {
        k.authorised = false;
        notify(MtcUeAuthorizationRefreshDidFailNotification, Json::object());
        return ZFAILED;
    }
    k.authorised = true;
    k.nonce.clear();   // a nonce is good for one code only
    return ZOK;
}

int ProvDbSetCurProfUser(const std::string& user) {
    std::lock_guard lock(kit().mutex);
    kit().profileUser = user;
    return ZOK;
}

int ProvDbSetDftRingDir(const std::string& dir) {
    std::lock_guard lock(kit().mutex);
    kit().ringDir = dir;
    return ZOK;
}

std::string UserFormUri(int kind, const std::string& name) {
    if (name.empty() || kind != 3) return {};
    return "[username:" + name + "]";
}

std::string UserParseUri(const std::string& uri) {
    const std::string head = "[username:";
    if (uri.rfind(head, 0) == 0 && uri.size() > head.size() + 1 && uri.back() == ']')
        return uri.substr(head.size(), uri.size() - head.size() - 1);
    return {};
}

int BuddyQueryLoginInfo(const std::string& uri, std::size_t) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (uri.empty() || k.account.empty()) return ZFAILED;
    if (!k.network) {
        notify(MtcBuddyQueryLoginInfoDidFailNotification, Json{{MtcBuddyUriKey, uri}, {MtcBuddyReasonKey, "MtcBuddy.Timeout"}});
        return ZOK;
    }
    if (auto f = k.buddyFailure.find(uri); f != k.buddyFailure.end()) {
        notify(MtcBuddyQueryLoginInfoDidFailNotification, Json{{MtcBuddyUriKey, uri}, {MtcBuddyReasonKey, f->second}});
        return ZOK;
    }
    auto s = k.buddyStatus.find(uri);
    if (s == k.buddyStatus.end()) {
        notify(MtcBuddyQueryLoginInfoDidFailNotification, Json{{MtcBuddyUriKey, uri}, {MtcBuddyReasonKey, "MtcBuddy.NotFound"}});
        return ZOK;
    }
    notify(MtcBuddyQueryLoginInfoOkNotification,
           Json{{MtcBuddyUriKey, uri}, {"Status", s->second}, {"Date", 1700000000}, {"Brand", "Larkwell"},
                {"Model", "Desk"}, {"Ver", "1.0"}, {"AppVer", "1.0"}});
    return ZOK;
}

int Arc_AcSetPushParm(const std::string& json) {
    Json parsed = Json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return ZFAILED;
    std::lock_guard lock(kit().mutex);
    kit().pushParameters = std::move(parsed);
    return ZOK;
}

int Arc_AcRefresh() {
    std::lock_guard lock(kit().mutex);
    return kit().account.empty() ? ZFAILED : ZOK;
}

int Arc_AcWakeup(int awake) {
    {
        std::lock_guard lock(kit().mutex);
        kit().napping = awake == 0;
        kit().wakeups.push_back(awake);
    }
    return Arc_AcRefresh();
}
int ImRefresh() { return Arc_AcRefresh(); }

int GetAccNetType() {
    std::lock_guard lock(kit().mutex);
    return kit().network ? 1 : -2;
}

// ---- calls ----------------------------------------------------------------------------------

ZUINT Mtc_CallJ(const std::string& uri, std::size_t, const std::string& info) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty() || !k.authorised || uri.empty() || k.activeCall()) return ZMAXUINT;
    ZUINT sess = k.nextSess++;
    Session s;
    s.peer.sess = sess;
    s.peer.uri = uri;
    s.peer.info = info;
    s.peerAccount = accountOfUri(uri);
    s.callId = k.unique("call-");
    s.state = CallState::Outgoing;
    k.sessions[sess] = s;
    notify(MtcCallOutgoingNotification, callInfo(sess));
    if (!k.network) {
        endSession(k.sessions[sess]);
        notify(MtcCallTermedNotification, Json{{MtcCallIdKey, sess},
                                                {MtcCallStatusCodeKey, EN_MTC_CALL_TERM_STATUS_NETWORK},
                                                {MtcCallDescriptionKey, "network unavailable"}});
        return sess;
    }
    if (MtcLoopbackClient::active()) {
        MtcLoopbackClient::send("dial", sess, Json{{"uri", uri}, {"info", info}});
        return sess;
    }
    if (k.autoRing >= 0) RunLoop::main().postAfter(k.autoRing, [sess] { MtcTestPeer::ring(sess); });
    if (k.autoAnswer >= 0) RunLoop::main().postAfter(k.autoAnswer, [sess] { MtcTestPeer::answer(sess, true); });
    return sess;
}

int Mtc_CallAnswer(ZUINT sess, std::size_t, bool, bool video) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    Session* s = find(k, sess);
    if (!s || !s->peer.incoming || (s->state != CallState::Incoming && s->state != CallState::Alerted)) return ZFAILED;
    s->state = CallState::Talking;
    s->hasVideo = video && s->peerOffersVideo;
    notify(MtcCallConnectingNotification, callInfo(sess));
    notify(MtcCallTalkingNotification, callInfo(sess));
    return ZOK;
}

int Mtc_CallAlert(ZUINT sess, std::size_t, int alertType, bool) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    Session* s = find(k, sess);
    if (!s || s->state == CallState::Ended) return ZFAILED;
    if (alertType != EN_MTC_CALL_ALERT_RING && alertType != EN_MTC_CALL_ALERT_ANSWER) return ZFAILED;
    s->peer.alerts.push_back(alertType);
    if (s->state == CallState::Incoming) s->state = CallState::Alerted;
    return ZOK;
}

int Mtc_CallTerm(ZUINT sess, int statCode, const std::string&) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    Session* s = find(k, sess);
    if (!s || s->state == CallState::Ended) return ZFAILED;
    s->peer.endedByApplicationWith = statCode;
    endSession(*s);
    if (MtcLoopbackClient::active()) MtcLoopbackClient::send("term", sess, Json{{"status", statCode}});
    return ZOK;
}

namespace {

// Operations that need a live session.
template <class F> int onSession(ZUINT sess, F f) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    Session* s = find(k, sess);
    if (!s || s->state == CallState::Ended) return ZFAILED;
    return f(*s);
}

}  // namespace

int Mtc_CallInfo(ZUINT sess, const std::string& info) {
    return onSession(sess, [&](Session& s) {
        s.peer.infos.push_back(info);
        return ZOK;
    });
}

int Mtc_CallMangify(ZUINT sess, double x, double y, double zoom, double dx, double dy) {
    for (double v : {x, y, zoom, dx, dy})
        if (!std::isfinite(v)) return ZFAILED;
    if (zoom <= 0) return ZFAILED;
    const int result = onSession(sess, [&](Session& s) {
        if (s.state != CallState::Talking) return ZFAILED;
        s.peer.mangify.push_back({x, y, zoom, dx, dy});
        return ZOK;
    });
    // The peer's kit sends the magnified picture back; its frame's time stamp comes with it.
    if (result == ZOK) {
        static long long stamp = 0;
        Json info = callInfo(sess);
        info[MtcCallImageTimeStampKey] = ++stamp;
        notify(MtcCallReceivedMangifiedImageNotification, info);
    }
    return result;
}

int ConnSetMpt(ZUINT sess, const std::string& name, const std::string& value) {
    if (name.empty()) return ZFAILED;
    return onSession(sess, [&](Session& s) {
        s.peer.mpt.emplace_back(name, value);
        return ZOK;
    });
}

int ExSendStrmData(ZUINT sess, int channel, const std::string& name, const std::string& value) {
    if (name.empty() || channel < 0) return ZFAILED;
    return onSession(sess, [&](Session& s) {
        if (s.state != CallState::Talking) return ZFAILED;
        s.peer.streamData.emplace_back(name, value);
        if (MtcLoopbackClient::active()) MtcLoopbackClient::send("data", sess, Json{{"name", name}, {"value", value}});
        return ZOK;
    });
}

int CallSendStreamFile(ZUINT sess, const std::string& name, const std::string& path, const std::string& userData) {
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(path, ec)) return ZFAILED;
    return onSession(sess, [&](Session& s) {
        if (s.state != CallState::Talking) return ZFAILED;
        s.peer.streamFiles.push_back({name, path, userData});
        return ZOK;
    });
}

int CallRecCallStart(ZUINT sess, const std::string& path, int fileType) {
    if (path.empty()) return ZFAILED;
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    Session* s = find(k, sess);
    if (!s || s->state == CallState::Ended) return ZFAILED;
    finishRecording(k, *s);
    if (fileType == 7) {
        auto writer = std::make_shared<AmrNbWriter>();
        if (!writer->open(path)) return ZFAILED;
        s->recorder = writer;
        s->recordStart = Clock::uptime();
        s->recordedFrames = 0;
        // The recording follows the clock: what the call sounded like so far goes to the file
        // every second, and the rest when it stops.
        scheduleRecordingFlush(sess, writer);
    } else {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return ZFAILED;
    }
    s->recordPath = path;
    return ZOK;
}

int CallRecCallStop(ZUINT sess) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    Session* s = find(k, sess);
    if (!s || s->recordPath.empty()) return ZFAILED;
    finishRecording(k, *s);
    s->recordPath.clear();
    return ZOK;
}

std::string SessGetCallId(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    return s ? s->callId : std::string();
}

std::string SessGetPeerId(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    return s ? s->peerAccount : std::string();
}

bool SessGetPeerUri(ZUINT sess, std::string& name, std::string& uri) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s) return false;
    name = s->peerAccount;
    uri = UserFormUri(3, s->peerAccount);
    return true;
}

std::string CallGetPeerName(ZUINT sess) { return SessGetPeerId(sess); }

bool SessPeerOfferVideo(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    return s && s->peerOffersVideo;
}

bool SessHasVideo(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    return s && s->hasVideo;
}

int SessGetNetSta(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state == CallState::Ended || !kit().network) return -3;
    return s->netSta;
}

std::string SessGetRenderId(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    return s && s->state != CallState::Ended ? "render-" + std::to_string(sess) : std::string();
}

int SessCameraAttach(ZUINT sess, const std::string& camera) {
    if (camera.empty()) return ZFAILED;
    return onSession(sess, [&](Session& s) {
        s.camera = camera;
        return ZOK;
    });
}

int SessCameraDetach(ZUINT sess) {
    return onSession(sess, [&](Session& s) {
        s.camera.clear();
        return ZOK;
    });
}

int SessVideoSetSend(ZUINT sess, const std::string& state) {
    if (state != "nrml" && state != "pasd" && state != "coff") return ZFAILED;
    return onSession(sess, [&](Session& s) {
        s.videoSend = state;
        return ZOK;
    });
}

std::string SessGetVideoSend(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    return s ? s->videoSend : std::string();
}

namespace {

std::string stat(ZUINT sess, const char* kind) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s) return {};
    Json j = {{"Kind", kind}, {"NetSta", kit().network ? s->netSta : -3}, {"Loss", 0}, {"Rtt", 40},
              {"Talking", s->state == CallState::Talking}};
    return jsonText(j);
}

}  // namespace

std::string ConnGetAudioStat(ZUINT sess) { return stat(sess, "audio"); }
std::string ConnGetVideoStat(ZUINT sess) { return stat(sess, "video"); }
std::string ConnGetMptStat(ZUINT sess) { return stat(sess, "mpt"); }

int RingPlay(int type, int lengthMs) {
    if (type < 0 || lengthMs < 0) return ZFAILED;
    std::lock_guard lock(kit().mutex);
    kit().toneHistory.push_back(lengthMs ? std::to_string(type) + " " + std::to_string(lengthMs) : std::to_string(type));
    kit().tones.insert(type);
    if (lengthMs > 0)
        RunLoop::main().postAfter(lengthMs / 1000.0, [type] {
            {
                std::lock_guard lock(kit().mutex);
                kit().tones.erase(type);
            }
            NSNotificationCenter::defaultCenter().post(MtcRingPlayDidFinishNotification, nullptr, Json{{MtcRingTypeKey, type}});
        });
    return ZOK;
}

int RingPlayOnce(int type) {
    if (type < 0) return ZFAILED;
    std::lock_guard lock(kit().mutex);
    kit().toneHistory.push_back("once " + std::to_string(type));
    notify(MtcRingPlayDidFinishNotification, Json{{MtcRingTypeKey, type}}, 1.0);
    return ZOK;
}

int RingPlayXOnce(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return ZFAILED;
    std::lock_guard lock(kit().mutex);
    kit().toneHistory.push_back("file " + file);
    notify(MtcRingPlayDidFinishNotification, Json{{MtcRingTypeKey, -1}}, 1.0);
    return ZOK;
}

int SndPlayStop() {
    std::lock_guard lock(kit().mutex);
    kit().toneHistory.push_back("stop");
    kit().tones.clear();
    return ZOK;
}

int SndPlayStopByType(int type) {
    std::lock_guard lock(kit().mutex);
    kit().toneHistory.push_back("stop " + std::to_string(type));
    if (type == -1) kit().tones.clear();
    else kit().tones.erase(type);
    return ZOK;
}

int Mtc_RingPlay(int type, bool loop) {
    if (type < 0) return ZFAILED;
    std::lock_guard lock(kit().mutex);
    if (loop) kit().tones.insert(type);
    else notify(MtcRingPlayDidFinishNotification, Json{{MtcRingTypeKey, type}}, 1.0);
    return ZOK;
}

int Mtc_RingStop(int type) {
    std::lock_guard lock(kit().mutex);
    kit().tones.erase(type);
    return ZOK;
}

int Mtc_RingStopAll() {
    std::lock_guard lock(kit().mutex);
    kit().tones.clear();
    return ZOK;
}

void Mtc_AnyLogInfoStr(const std::string& tag, const std::string& line) {
    std::lock_guard lock(kit().mutex);
    kit().log.emplace_back(tag, line);
}

// ---- instant messages ---------------------------------------------------------------------

int ImSendText(const std::string& userUri, const std::string& text, const std::string& userData, std::string* msgId) {
    auto& k = kit();
    std::unique_lock lock(k.mutex);
    if (k.account.empty() || userUri.empty()) return ZFAILED;
    MtcTestPeer::Im im;
    im.msgId = k.unique("im-");
    im.uri = userUri;
    im.text = text;
    im.userData = userData;
    if (msgId) *msgId = im.msgId;
    if (!k.network) {
        notify(MtcImSendDidFailNotification, Json{{MtcImMsgIdKey, im.msgId}, {MtcImUserUriKey, userUri}});
        return ZOK;
    }
    if (MtcLoopbackClient::active()) {
        // The service host delivers it, or refuses it (a recipient who is offline).
        lock.unlock();
        MtcLoopbackClient::sendIm(userUri, text, userData, [id = im.msgId, userUri](bool ok) {
            notify(ok ? MtcImSendOkNotification : MtcImSendDidFailNotification, Json{{MtcImMsgIdKey, id}, {MtcImUserUriKey, userUri}});
        });
        return ZOK;
    }
    k.imsFromApp.push_back(im);
    notify(MtcImSendOkNotification, Json{{MtcImMsgIdKey, im.msgId}, {MtcImUserUriKey, userUri}});
    return ZOK;
}

int ImSendFile(const std::string& userUri, const std::string& displayName, const std::string& filePath,
               const std::string& fileType, const std::string& thumbPath, const std::string& userData,
               std::string* msgId) {
    auto& k = kit();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return ZFAILED;
    std::lock_guard lock(k.mutex);
    if (k.account.empty() || userUri.empty()) return ZFAILED;
    MtcTestPeer::Im im;
    im.msgId = k.unique("im-");
    im.uri = userUri;
    im.userData = userData;
    im.fileType = fileType;
    im.fileName = displayName.empty() ? std::filesystem::path(filePath).filename().string() : displayName;
    if (msgId) *msgId = im.msgId;
    Json base = {{MtcImMsgIdKey, im.msgId}, {MtcImUserUriKey, userUri}};
    if (!k.network) {
        notify(MtcImSendDidFailNotification, base);
        return ZOK;
    }
    std::filesystem::create_directories(k.fileFolder(), ec);
    auto stored = std::filesystem::path(k.fileFolder()) / (im.msgId + std::filesystem::path(filePath).extension().string());
    if (!std::filesystem::copy_file(filePath, stored, std::filesystem::copy_options::overwrite_existing, ec)) {
        notify(MtcImSendDidFailNotification, base);
        return ZOK;
    }
    im.fileUri = "mtcfile://" + im.msgId;
    k.fileStore[im.fileUri] = stored.string();
    k.imsFromApp.push_back(im);
    for (int p : {50, 100}) {
        Json progress = base;
        progress[MtcImProgressKey] = p;
        notify(MtcImSendingNotification, progress);
    }
    Json ok = base;
    ok[MtcImFileUriKey] = im.fileUri;
    notify(MtcImSendOkNotification, ok);
    return ZOK;
}

int ImFetchFile(const std::string& fileUri, const std::string& savePath) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty() || fileUri.empty() || savePath.empty()) return ZFAILED;
    Json base = {{MtcImFileUriKey, fileUri}, {MtcImFilePathKey, savePath}};
    auto it = k.fileStore.find(fileUri);
    std::error_code ec;
    if (!k.network || it == k.fileStore.end()) {
        notify(MtcImFetchDidFailNotification, base);
        return ZOK;
    }
    auto parent = std::filesystem::path(savePath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!std::filesystem::copy_file(it->second, savePath, std::filesystem::copy_options::overwrite_existing, ec)) {
        notify(MtcImFetchDidFailNotification, base);
        return ZOK;
    }
    Json progress = base;
    progress[MtcImProgressKey] = 100;
    notify(MtcImFetchingNotification, progress);
    notify(MtcImFetchOkNotification, base);
    return ZOK;
}

// ---- the other side ------------------------------------------------------------------------

namespace MtcTestPeer {

void reset() {
    Mtc_SetServiceHost("");
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    k.initialised = false;
    k.network = true;
    k.napping = false;
    k.wakeups.clear();
    k.acceptedAppKey.clear();
    k.authRule = nullptr;
    k.account.clear();
    k.authorised = false;
    k.nonce.clear();
    k.profileUser.clear();
    k.pushParameters = nullptr;
    k.buddyStatus.clear();
    k.buddyFailure.clear();
    k.autoRing = k.autoAnswer = -1;
    k.sessions.clear();
    k.imsFromApp.clear();
    k.fileStore.clear();
    k.tones.clear();
    k.log.clear();
    k.toneHistory.clear();
    k.peerAudio = PeerAudio();
    Zmf_FailNextAudioStarts(0);
    std::error_code ec;
    std::filesystem::remove_all(k.fileFolder(), ec);
}

void setNetworkAvailable(bool available) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.network == available) return;
    k.network = available;
    for (auto& [id, s] : k.sessions) {
        if (s.state == CallState::Ended) continue;
        s.netSta = available ? 2 : -3;
        notify(MtcCallNetworkStatusChangedNotification, Json{{MtcCallIdKey, id}, {MtcCallIsVideoKey, false},
                                                             {MtcCallIsSendKey, false},
                                                             {MtcCallNetworkStatusKey, s.netSta}});
    }
}

void setAcceptedAppKey(const std::string& appKey) {
    std::lock_guard lock(kit().mutex);
    kit().acceptedAppKey = appKey;
}

void setAuthCodeRule(std::function<std::string(const std::string&)> rule) {
    std::lock_guard lock(kit().mutex);
    kit().authRule = std::move(rule);
}

std::string lastNonce() {
    std::lock_guard lock(kit().mutex);
    return kit().nonce;
}

void expireAuthorization() {
    std::lock_guard lock(kit().mutex);
    kit().authorised = false;
    notify(MtcUeAuthorizationExpiredNotification, Json::object());
}

void loginElsewhere() {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty()) return;
    for (auto& [id, s] : k.sessions)
        if (s.state != CallState::Ended) endSession(s);
    k.account.clear();
    k.authorised = false;
    notify(MtcLogoutedNotification, Json{{MtcCallStatusCodeKey, 0}});
}

void setBuddyStatus(const std::string& uri, int status) {
    std::lock_guard lock(kit().mutex);
    kit().buddyStatus[uri] = status;
    kit().buddyFailure.erase(uri);
}

void setBuddyFailure(const std::string& uri, const std::string& reason) {
    std::lock_guard lock(kit().mutex);
    kit().buddyFailure[uri] = reason;
}

Json lastPushParameters() {
    std::lock_guard lock(kit().mutex);
    return kit().pushParameters;
}

std::string currentProfileUser() {
    std::lock_guard lock(kit().mutex);
    return kit().profileUser;
}

std::string loggedInAccount() {
    std::lock_guard lock(kit().mutex);
    return kit().account;
}

bool isAuthorized() {
    std::lock_guard lock(kit().mutex);
    return kit().authorised;
}

void setAutoResponse(double ringAfter, double answerAfter) {
    std::lock_guard lock(kit().mutex);
    kit().autoRing = ringAfter;
    kit().autoAnswer = answerAfter;
}

std::optional<Call> call(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s) return std::nullopt;
    return s->peer;
}

std::optional<Call> lastCall() {
    std::lock_guard lock(kit().mutex);
    if (kit().sessions.empty()) return std::nullopt;
    return kit().sessions.rbegin()->second.peer;
}

void ring(ZUINT sess) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state != CallState::Outgoing) return;
    s->state = CallState::Alerted;
    notify(MtcCallAlertedNotification, Json{{MtcCallIdKey, sess}, {MtcCallAlertTypeKey, EN_MTC_CALL_ALERT_RING}});
}

void answer(ZUINT sess, bool video) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || (s->state != CallState::Outgoing && s->state != CallState::Alerted) || s->peer.incoming) return;
    s->state = CallState::Talking;
    s->peer.answered = true;
    s->peer.video = video;
    s->hasVideo = video;
    notify(MtcCallConnectingNotification, callInfo(sess));
    notify(MtcCallTalkingNotification, callInfo(sess));
}

void decline(ZUINT sess) { terminate(sess, EN_MTC_CALL_TERM_STATUS_DECLINE, "declined"); }

void terminate(ZUINT sess, int statusCode, const std::string& description) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state == CallState::Ended) return;
    endSession(*s);
    notify(MtcCallTermedNotification, Json{{MtcCallIdKey, sess}, {MtcCallStatusCodeKey, statusCode},
                                           {MtcCallDescriptionKey, description}});
}

void sendInfo(ZUINT sess, const std::string& text) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state == CallState::Ended) return;
    notify(MtcCallInfoReceivedNotification, Json{{MtcCallIdKey, sess}, {MtcCallBodyKey, text}});
}

void sendStreamData(ZUINT sess, const std::string& name, const std::string& value) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state != CallState::Talking) return;
    notify(MtcCallStreamDataReceivedNotification,
           Json{{MtcCallIdKey, sess}, {MtcCallDataNameKey, name}, {MtcCallDataValueKey, value}});
}

void sendStreamFile(ZUINT sess, const std::string& name, const std::string& path, const std::string& userData) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state != CallState::Talking) return;
    notify(MtcCallStreamFileReceivedNotification,
           Json{{MtcCallIdKey, sess}, {MtcCallFileNameKey, name}, {MtcCallFilePathKey, path}, {MtcUserDataKey, userData}});
}

void setNetworkStatus(ZUINT sess, int status, bool videoStream) {
    std::lock_guard lock(kit().mutex);
    Session* s = find(kit(), sess);
    if (!s || s->state == CallState::Ended) return;
    if (!videoStream) s->netSta = status;
    notify(MtcCallNetworkStatusChangedNotification, Json{{MtcCallIdKey, sess}, {MtcCallIsVideoKey, videoStream},
                                                         {MtcCallIsSendKey, false}, {MtcCallNetworkStatusKey, status}});
}

ZUINT dialIn(const std::string& peerAccount, bool video, const std::string& userData) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty() || !k.network) return ZMAXUINT;
    ZUINT sess = k.nextSess++;
    Session s;
    s.peer.sess = sess;
    s.peer.incoming = true;
    s.peer.uri = UserFormUri(3, peerAccount);
    s.peer.video = video;
    s.peerAccount = peerAccount;
    s.peerOffersVideo = video;
    s.callId = k.unique("call-");
    s.state = CallState::Incoming;
    k.sessions[sess] = s;
    Json info = callInfo(sess);
    if (!userData.empty()) info[MtcUserDataKey] = userData;
    notify(MtcCallIncomingNotification, info);
    return sess;
}

std::vector<Im> messagesFromApplication() {
    std::lock_guard lock(kit().mutex);
    return kit().imsFromApp;
}

void sendText(const std::string& peerAccount, const std::string& text, const std::string& userData) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty()) return;
    notify(MtcImTextDidReceiveNotification, Json{{MtcImUserUriKey, UserFormUri(3, peerAccount)}, {MtcImTextKey, text},
                                                 {MtcImUserDataKey, userData}, {MtcImMsgIdKey, k.unique("im-")}});
}

std::string sendFile(const std::string& peerAccount, const std::string& path, const std::string& fileType,
                     const std::string& userData, const std::optional<std::string>& fileName) {
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    if (k.account.empty()) return {};
    std::string id = k.unique("im-");
    std::string uri = "mtcfile://" + id;
    k.fileStore[uri] = path;
    notify(MtcImFileDidReceiveNotification,
           Json{{MtcImUserUriKey, UserFormUri(3, peerAccount)}, {MtcImFileUriKey, uri},
                {MtcImFileNameKey, fileName ? *fileName : std::filesystem::path(path).filename().string()},
                {MtcImFileTypeKey, fileType},
                {MtcImUserDataKey, userData}, {MtcImMsgIdKey, id}});
    return uri;
}

std::vector<int> wakeups() {
    std::lock_guard lock(kit().mutex);
    return kit().wakeups;
}

std::vector<std::pair<std::string, std::string>> logLines() {
    std::lock_guard lock(kit().mutex);
    return kit().log;
}

void setPeerAudioTone(double frequency, double amplitude) {
    std::lock_guard lock(kit().mutex);
    kit().peerAudio = PeerAudio{frequency, amplitude, {}};
}

bool setPeerAudioFile(const std::string& path) {
    auto samples = readAudioFileMono(path, AmrNbWriter::kSampleRate);
    if (!samples) return false;
    std::lock_guard lock(kit().mutex);
    kit().peerAudio = PeerAudio{0, 0, std::move(*samples)};
    return true;
}

std::vector<std::string> toneHistory() {
    std::lock_guard lock(kit().mutex);
    return kit().toneHistory;
}

std::vector<int> tonesPlaying() {
    std::lock_guard lock(kit().mutex);
    return {kit().tones.begin(), kit().tones.end()};
}

void postMediaNotice(const std::string& zmfNotification) { notify(zmfNotification, Json::object()); }

}  // namespace MtcTestPeer

void MtcLoopbackClient::peerSpeech(const std::vector<float>& samples16k) {
    if (samples16k.empty()) return;
    AudioDevice::shared().writePlayback(samples16k.data(), samples16k.size(), 1, 16000);
    // The recording mixes the far end at its own rate.
    const double step = 16000.0 / AmrNbWriter::kSampleRate;
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(double(samples16k.size()) / step) + 1);
    for (double at = 0; at < double(samples16k.size()); at += step) samples.push_back(samples16k[static_cast<std::size_t>(at)]);
    std::lock_guard lock(kit().mutex);
    kit().peerAudio = PeerAudio{0, 0, std::move(samples)};
}

void MtcLoopbackClient::hostLost() { MtcTestPeer::setNetworkAvailable(false); }

void MtcLoopbackClient::hostBack() {
    // One step under the kit's lock: a call placed on hearing that the calls of before ended
    // finds the network back, never the gap between the two.
    auto& k = kit();
    std::lock_guard lock(k.mutex);
    for (auto& [id, s] : k.sessions) {
        if (s.state == CallState::Ended) continue;
        endSession(s);
        notify(MtcCallTermedNotification, Json{{MtcCallIdKey, id}, {MtcCallStatusCodeKey, EN_MTC_CALL_TERM_STATUS_NETWORK},
                                               {MtcCallDescriptionKey, "the service host restarted"}});
    }
    k.network = true;
}
