// The demo server's call host: the kit's service over the loopback connection and the sample
// teachers who take the calls.
#include "tools/demo-server/DemoCalls.h"

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/JsonText.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/Doodle.h"
#include "platform/sdk/callkit/MtcLoopback.h"
#include "platform/sdk/speech/EspeakVoice.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct SignedCode {
    long long uid = 0;
    std::string account, code;
};

std::mutex signedMutex;
std::map<std::string, SignedCode>& signedCodes() {
    static std::map<std::string, SignedCode> codes;
    return codes;
}

// "tm_<uid>_<ucid>" -> uid; 0 when the account is no such name.
long long uidOfAccount(const std::string& account) {
    const auto first = account.find('_'), last = account.rfind('_');
    if (first == std::string::npos || first == last) return 0;
    const std::string digits = account.substr(first + 1, last - first - 1);
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(digits);
}

std::string accountOfUri(const std::string& uri) {
    const std::string head = "[username:";
    if (uri.rfind(head, 0) == 0 && uri.size() > head.size() + 1 && uri.back() == ']')
        return uri.substr(head.size(), uri.size() - head.size() - 1);
    return {};
}

// A picture of the teacher's video, upright as her phone's camera sends it: the teacher at her
// desk in front of a bookshelf under a dark upper wall, her name and the call's clock on a caption below her face
// (clear of the caller's own small picture at the top right), and a ball that rolls along the
// desk so one picture differs from the next.
std::optional<Bytes> teacherVideoFrame(const std::string& name, double seconds) {
    constexpr CGFloat w = 540, h = 960;
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    const auto rgb = [](int r, int g, int b) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1); };
    c->setFillColor(rgb(214, 226, 236));   // the wall
    c->fillRect(CGRect{0, 0, w, h});
    // Its upper part in a deep slate under a light rail: the call screen writes the teacher's
    // name, the clock and the minutes left over it, in white and in red.
    c->setFillColor(rgb(62, 76, 94));
    c->fillRect(CGRect{0, 0, w, 200});
    c->setFillColor(rgb(236, 240, 244));
    c->fillRect(CGRect{0, 200, w, 8});
    c->setFillColor(rgb(150, 108, 76));    // the bookshelf, below the rail
    for (int shelf = 0; shelf < 3; ++shelf) c->fillRect(CGRect{24, CGFloat(320 + shelf * 125), 150, 12});
    const UIColor books[] = {rgb(196, 72, 60), rgb(70, 120, 170), rgb(224, 176, 64), rgb(90, 150, 100), rgb(130, 90, 160)};
    for (int shelf = 0; shelf < 3; ++shelf)
        for (int i = 0; i < 5; ++i) {
            c->setFillColor(books[(i + shelf) % 5]);
            const CGFloat tall = CGFloat(70 + ((i * 7 + shelf * 3) % 4) * 10);
            c->fillRect(CGRect{CGFloat(30 + i * 28), CGFloat(320 + shelf * 125) - tall, 22, tall});
        }
    // The teacher: hair behind, shoulders in a blouse, neck, face.
    c->setFillColor(rgb(120, 78, 44));
    c->fillEllipseInRect(CGRect{160, 250, 220, 300});
    c->setFillColor(rgb(200, 84, 110));
    c->beginPath();
    c->moveToPoint(70, 760);
    c->addCurveToPoint(80, 600, 190, 570, 270, 570);
    c->addCurveToPoint(350, 570, 460, 600, 470, 760);
    c->closePath();
    c->fillPath();
    const UIColor skin = rgb(244, 206, 174);
    c->setFillColor(skin);
    c->fillRect(CGRect{240, 490, 60, 90});
    c->fillEllipseInRect(CGRect{190, 290, 160, 210});
    c->setFillColor(rgb(120, 78, 44));
    c->beginPath();
    c->moveToPoint(188, 380);
    c->addCurveToPoint(180, 250, 360, 250, 352, 380);
    c->addCurveToPoint(320, 320, 230, 320, 188, 380);
    c->closePath();
    c->fillPath();
    c->setFillColor(rgb(50, 40, 36));
    c->fillEllipseInRect(CGRect{228, 392, 16, 12});
    c->fillEllipseInRect(CGRect{296, 392, 16, 12});
    c->setStrokeColor(rgb(178, 80, 80));
    c->setLineWidth(5);
    c->beginPath();
    c->moveToPoint(246, 450);
    c->addQuadCurveToPoint(270, 470, 294, 450);
    c->strokePath();
    c->setFillColor(rgb(222, 190, 140));   // the desk
    c->fillRect(CGRect{0, 760, w, h - 760});
    const double phase = std::fmod(seconds, 4.0) / 4.0;
    c->setFillColor(rgb(242, 152, 50));
    c->fillEllipseInRect(CGRect{CGFloat(30 + phase * (w - 90)), 730, 30, 30});
    // The caption: her name and the call's clock on a solid name tag, part of the picture (a
    // see-through plate would read as a bar of the call screen laid over the video).
    c->setFillColor(rgb(52, 60, 74));
    CGPath caption;
    caption.addRoundedRect(CGRect{90, 596, w - 180, 116}, 18, 18);
    c->addPath(caption);
    c->fillPath();
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    NSStringAttributes style;
    style.font = UIFont::boldSystemFontOfSize(34);
    style.foregroundColor = UIColor::whiteColor();
    style.paragraphStyle = centred;
    NSStringDrawing::drawInRect(name, CGRect{100, 604, w - 200, 50}, style);
    const int total = static_cast<int>(seconds);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", total / 60, total % 60);
    style.font = UIFont::systemFontOfSize(34);
    NSStringDrawing::drawInRect(clock, CGRect{100, 654, w - 200, 50}, style);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image ? UIImagePNGRepresentation(image) : std::nullopt;
}

// The slide card a sample teacher shows on the whiteboard: a lesson's title and three phrases.
std::optional<Bytes> slideCard(const std::string& teacher) {
    constexpr CGFloat w = 640, h = 480;
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    c->setFillColor(UIColor::whiteColor());
    c->fillRect(CGRect{0, 0, w, h});
    c->setFillColor(UIColor::colorWithRed(0.2, 0.55, 0.35, 1));
    c->fillRect(CGRect{0, 0, w, 90});
    NSStringAttributes title;
    title.font = UIFont::boldSystemFontOfSize(36);
    title.foregroundColor = UIColor::whiteColor();
    NSStringDrawing::drawInRect("Greetings", CGRect{30, 22, w - 60, 50}, title);
    NSStringAttributes line;
    line.font = UIFont::systemFontOfSize(28);
    line.foregroundColor = UIColor::colorWithRed(0.15, 0.15, 0.2, 1);
    const char* phrases[] = {"Nice to meet you!", "How are you today?", "Where are you from?"};
    for (int i = 0; i < 3; ++i) NSStringDrawing::drawInRect(phrases[i], CGRect{50, CGFloat(140 + 70 * i), w - 100, 40}, line);
    line.font = UIFont::systemFontOfSize(18);
    NSStringDrawing::drawInRect("with " + teacher, CGRect{50, h - 50, w - 100, 30}, line);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image ? UIImagePNGRepresentation(image) : std::nullopt;
}

// The teacher's pen on the whiteboard over the slide card (shown whole across the board's width,
// in the middle of its height): each phrase underlined in red, then a tick beside the first. One
// action record of the kit's whiteboard a stroke, points from -1 to 1 across the board.
std::vector<std::string> teacherStrokes() {
    std::vector<std::vector<std::pair<double, double>>> strokes;
    for (int i = 0; i < 3; ++i) {
        const double y = -0.105 + 0.123 * i;
        strokes.push_back({{-0.85, y}, {-0.5, y + 0.004}, {-0.15, y - 0.003}, {0.2, y}});
    }
    strokes.push_back({{0.45, -0.16}, {0.5, -0.11}, {0.6, -0.2}, {0.7, -0.3}});
    std::vector<std::string> records;
    for (const auto& points : strokes) {
        auto action = DoodleCreateAction();
        const Json attributes = {{MtcDoodleActionTypeKey, 0},
                                 {MtcDoodleSeqNoKey, 0},
                                 {MtcDoodlePageIdKey, 0},
                                 {MtcDoodleBrushKey, {{MtcDoodleWidthKey, 4.0 / 375}, {MtcDoodleColorKey, std::int32_t(0xFFE02020)}}}};
        DoodleSetActionAttr(action, jsonText(attributes));
        for (const auto& [x, y] : points) DoodleAddActionPosition(action, x, y);
        records.push_back(DoodlePrintAction(action));
    }
    return records;
}

}  // namespace

void demoKitCodeSigned(long long uid, const std::string& account, const std::string& nonce, const std::string& code) {
    std::lock_guard lock(signedMutex);
    auto& codes = signedCodes();
    if (codes.size() > 10000) codes.clear();   // unused codes of long ago
    codes[nonce] = SignedCode{uid, account, code};
}

struct DemoCalls::Impl {
    DemoStore* store = nullptr;
    std::function<void(const std::string&)> log;
    std::unique_ptr<MtcLoopbackService> service;
    double ringAfter = 1, answerAfter = 4;
    double strokeEvery = 0.8;   // seconds between the teacher's strokes on the whiteboard
    double replyAfter = 2;      // seconds before a sample teacher answers a text message

    // The far ends' timed steps, by when they are due.
    std::mutex mutex;
    std::condition_variable wake;
    std::multimap<SteadyClock::time_point, std::function<void()>> steps;
    // Calls that talk or ring, by session and kit session number: the teacher's name.
    std::map<std::pair<std::string, ZUINT>, std::string> calls;
    // The learners each sample teacher has greeted: (learner, teacher) accounts.
    std::set<std::pair<std::string, std::string>> greeted;
    bool stopping = false;
    std::thread thread;

    void say(const std::string& line) {
        if (log) log(line);
    }

    void after(double seconds, std::function<void()> step) {
        {
            std::lock_guard lock(mutex);
            steps.emplace(SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds)),
                          std::move(step));
        }
        wake.notify_all();
    }

    bool live(const std::string& session, ZUINT sess) {
        std::lock_guard lock(mutex);
        return calls.count({session, sess}) > 0;
    }

    void run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (steps.empty()) {
                wake.wait(lock);
                continue;
            }
            auto due = steps.begin()->first;
            if (SteadyClock::now() < due) {
                wake.wait_until(lock, due);
                continue;
            }
            auto step = std::move(steps.begin()->second);
            steps.erase(steps.begin());
            lock.unlock();
            step();
            lock.lock();
        }
    }

    void dial(const MtcLoopbackService::Dial& d) {
        const std::string callee = accountOfUri(d.uri);
        const long long teacherId = uidOfAccount(callee);
        auto teacher = teacherId ? store->row("SELECT nickname FROM foreign_teachers WHERE id = ?", {teacherId}) : std::nullopt;
        if (!teacher) {
            say("call kit: " + d.account + " dialled " + (callee.empty() ? std::string("nobody") : callee) + ", who is no sample teacher");
            service->send(d.session, d.sess, "term", Json{{"status", EN_MTC_CALL_TERM_STATUS_USER_OFFLINE}, {"desc", "offline"}});
            return;
        }
        const std::string name = (*teacher)["nickname"].is_string() ? (*teacher)["nickname"].get<std::string>() : callee;
        {
            std::lock_guard lock(mutex);
            calls[{d.session, d.sess}] = name;
        }
        say("call kit: " + d.account + " calls the sample teacher " + name);
        const std::string session = d.session;
        const ZUINT sess = d.sess;
        after(ringAfter, [this, session, sess] {
            if (live(session, sess)) service->send(session, sess, "ring", Json::object());
        });
        after(answerAfter, [this, session, sess, name] {
            if (!live(session, sess)) return;
            say("call kit: the sample teacher " + name + " answers");
            service->send(session, sess, "answer", Json{{"video", true}});
            sendVideo(session, sess, name, SteadyClock::now());
            sendSpeech(session, sess, name);
        });
    }

    // The teacher's video while the call lasts: a picture at once, then two a second.
    void sendVideo(const std::string& session, ZUINT sess, const std::string& name, SteadyClock::time_point since) {
        if (!live(session, sess)) return;
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - since).count();
        auto png = teacherVideoFrame(name, seconds);
        if (png && !service->send(session, sess, "video", Json{{"png", Base64::encode(*png)}})) {
            hungUp(session, ZMAXUINT, 0);   // the app's session is gone
            return;
        }
        after(0.5, [this, session, sess, name, since] { sendVideo(session, sess, name, since); });
    }

    // The learner opened the whiteboard: the teacher puts a slide card on its first page.
    void data(const std::string& session, ZUINT sess, const std::string& name, const std::string&) {
        if (name != "start_doodle") return;
        std::string teacher;
        {
            std::lock_guard lock(mutex);
            auto it = calls.find({session, sess});
            if (it == calls.end()) return;
            teacher = it->second;
        }
        auto png = slideCard(teacher);
        if (!png) return;
        say("call kit: the sample teacher " + teacher + " puts a slide card on the whiteboard");
        service->send(session, sess, "file",
                      Json{{"name", "slide-1.png"}, {"png", Base64::encode(*png)}, {"userData", jsonText(Json{{"MtcDoodlePageIdKey", 0}})}});
        // Then the teacher draws on it, a stroke at a time, while the call lasts.
        const auto strokes = teacherStrokes();
        for (std::size_t i = 0; i < strokes.size(); ++i)
            after(strokeEvery * double(i + 1), [this, session, sess, stroke = strokes[i]] {
                if (live(session, sess)) service->send(session, sess, "data", Json{{"name", "data_name_action"}, {"value", stroke}});
            });
    }

    // The teacher's greeting, spoken by espeak-ng.
    void sendSpeech(const std::string& session, ZUINT sess, const std::string& name) {
        auto samples = EspeakVoice::speak("Hello! I am " + name + ". Let's practise speaking English together.",
                                          EspeakVoice::Voice::Female, 150);
        if (samples.empty()) return say("call kit: espeak-ng said nothing for the sample teacher");
        samples.resize(std::min<std::size_t>(samples.size(), 16000 * 8));   // a reply holds 8 s
        std::string pcm(samples.size() * 2, '\0');
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto v = static_cast<std::uint16_t>(samples[i]);
            pcm[2 * i] = static_cast<char>(v & 0xff);
            pcm[2 * i + 1] = static_cast<char>(v >> 8);
        }
        service->send(session, sess, "speech", Json{{"pcm", Base64::encode(std::string_view(pcm))}});
    }

    void hungUp(const std::string& session, ZUINT sess, int status) {
        std::lock_guard lock(mutex);
        if (sess == ZMAXUINT) {
            std::erase_if(calls, [&](const auto& c) { return c.first.first == session; });
            return;
        }
        if (calls.erase({session, sess})) say("call kit: a call ended by the app (" + std::to_string(status) + ")");
    }

    // A text message to a sample teacher: she answers a moment later, as herself, with a greeting
    // the first time and the offer of a free trial chat or call.
    bool im(const std::string& from, const std::string& to, const std::string&, const std::string&) {
        const long long teacherId = uidOfAccount(to);
        auto teacher = teacherId ? store->row("SELECT nickname, avatar_key FROM foreign_teachers WHERE id = ?", {teacherId}) : std::nullopt;
        if (!teacher) return false;
        const std::string name = (*teacher)["nickname"].is_string() ? (*teacher)["nickname"].get<std::string>() : to;
        const std::string avatar = (*teacher)["avatar_key"].is_string() ? (*teacher)["avatar_key"].get<std::string>() : std::string();
        double delay;
        bool first;
        {
            std::lock_guard lock(mutex);
            first = greeted.insert({from, to}).second;
            delay = replyAfter;
        }
        const std::string reply = first ? "Hi! I'm " + name + ", nice to meet you! Would you like a free trial chat or call? "
                                          "Just tap the call button when you're ready."
                                        : "Thanks for your message! I'm online now. A free trial call is the best way to "
                                          "practise speaking. Shall we start?";
        const std::string userData =
            jsonText(Json{{"uid", to}, {"nickname", name}, {"avatar_name", avatar}, {"msg_type", 1}});
        say("call kit: " + from + " writes to the sample teacher " + name);
        after(delay, [this, from, to, reply, userData] {
            if (!service->deliverIm(from, to, reply, userData)) say("call kit: " + from + " left before the sample teacher answered");
        });
        return true;
    }

    bool authorise(const std::string& account, const std::string& nonce, const std::string& code) {
        std::lock_guard lock(signedMutex);
        auto& codes = signedCodes();
        auto it = codes.find(nonce);
        if (nonce.empty() || it == codes.end() || it->second.code != code) return false;
        const bool mine = it->second.account.empty() ? uidOfAccount(account) == it->second.uid : it->second.account == account;
        if (!mine) return false;
        codes.erase(it);
        return true;
    }
};

std::unique_ptr<DemoCalls> DemoCalls::start(DemoStore& store, LoopbackHTTPServer& http,
                                            std::function<void(const std::string&)> log) {
    std::unique_ptr<DemoCalls> calls(new DemoCalls());
    auto impl = std::make_shared<Impl>();
    impl->store = &store;
    impl->log = std::move(log);
    Impl* p = impl.get();
    MtcLoopbackService::Handlers handlers;
    handlers.authorise = [p](const std::string& a, const std::string& n, const std::string& c) { return p->authorise(a, n, c); };
    handlers.dial = [p](const MtcLoopbackService::Dial& d) { p->dial(d); };
    handlers.data = [p](const std::string& s, ZUINT sess, const std::string& n, const std::string& v) { p->data(s, sess, n, v); };
    handlers.hungUp = [p](const std::string& s, ZUINT sess, int status) { p->hungUp(s, sess, status); };
    handlers.im = [p](const std::string& from, const std::string& to, const std::string& text, const std::string& userData) {
        return p->im(from, to, text, userData);
    };
    impl->service = std::make_unique<MtcLoopbackService>(http, std::move(handlers), impl->log);
    impl->thread = std::thread([p] { p->run(); });
    calls->impl_ = std::move(impl);
    return calls;
}

DemoCalls::~DemoCalls() { shutdown(); }

void DemoCalls::shutdown() {
    if (!impl_) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->steps.clear();
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->service->shutdown();
}

void DemoCalls::setTeacherTimes(double ringAfter, double answerAfter) {
    std::lock_guard lock(impl_->mutex);
    impl_->ringAfter = ringAfter;
    impl_->answerAfter = answerAfter;
    // Tests that hurry the teacher hurry the pen too.
    impl_->strokeEvery = std::min(0.8, std::max(0.01, answerAfter));
    impl_->replyAfter = std::min(2.0, std::max(0.01, answerAfter));
}
