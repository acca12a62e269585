#include "platform/sdk/speech/aiengine.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace {

// What the engine's other side has been told (tests) and what it saw.
struct SpeechScript {
    std::mutex mutex;
    std::deque<Json> verdicts;   // each is {"result": ...} or {"errId": ..., "error": ...}
    bool refuseNext = false;
    double latency = 0.3;
    Json lastRequest;
    Bytes lastAudio;
    Json lastConfig;
    std::atomic<long> alive{0};
};

SpeechScript& script() {
    static SpeechScript s;
    return s;
}

std::string makeTokenId() {
    static std::mutex m;
    static std::mt19937_64 rng{std::random_device{}()};
    static std::uint64_t counter = 0;
    std::lock_guard lock(m);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08llx%016llx", static_cast<unsigned long long>(++counter & 0xffffffffu),
                  static_cast<unsigned long long>(rng()));
    return buf;
}

// One capture between start and stop.
struct Capture {
    std::uint64_t serial = 0;
    std::string tokenId;
    Json request;              // null when the request text was JSON but not an object
    aiengine_callback callback = nullptr;
    const void* usrdata = nullptr;
    Bytes audio;
};

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        // The engine reports words without the punctuation around them.
        auto isMark = [](unsigned char c) { return c < 0x80 && !std::isalnum(c) && c != '\''; };
        while (!w.empty() && isMark(static_cast<unsigned char>(w.back()))) w.pop_back();
        while (!w.empty() && isMark(static_cast<unsigned char>(w.front()))) w.erase(w.begin());
        if (!w.empty()) words.push_back(w);
    }
    return words;
}

Json errorReply(const Capture& c, long errId, const std::string& text) {
    Json r = Json::object();
    r["tokenId"] = c.tokenId;
    r["errId"] = errId;
    r["error"] = text;
    r["eof"] = 1;
    return r;
}

// Checks the request the way the cloud does before scoring; returns an error reply or null.
Json validate(const Capture& c, std::string& refText, std::string& coreType) {
    if (!c.request.is_object() || !c.request.contains("request") || !c.request["request"].is_object())
        return errorReply(c, AIENGINE_ERR_PARAM, "param error: request missing");
    const Json& req = c.request["request"];
    coreType = req.value("coreType", std::string());
    if (coreType == "en.sent.score" || coreType == "en.word.score") {
        if (!req.contains("refText") || !req["refText"].is_string())
            return errorReply(c, AIENGINE_ERR_PARAM, "param error: refText missing");
        refText = req["refText"].get<std::string>();
    } else if (coreType == "en.pred.exam") {
        if (!req.contains("refText") || !req["refText"].is_object() || !req["refText"].contains("lm") ||
            !req["refText"]["lm"].is_string())
            return errorReply(c, AIENGINE_ERR_PARAM, "param error: refText.lm missing");
        refText = req["refText"]["lm"].get<std::string>();
    } else {
        return errorReply(c, AIENGINE_ERR_CORE_TYPE, "unknown coreType: " + coreType);
    }
    if (c.request.contains("audio") && c.request["audio"].is_object()) {
        const Json& a = c.request["audio"];
        auto num = [&](const char* key, long def) {
            return a.contains(key) && a[key].is_number() ? a[key].get<long>() : def;
        };
        if (num("sampleRate", 16000) != 16000 || num("channel", 1) != 1 || num("sampleBytes", 2) != 2)
            return errorReply(c, AIENGINE_ERR_AUDIO_FORMAT, "audio format unsupported");
    }
    return nullptr;
}

// The built-in verdict: the fed audio is cut into one slot per word; a slot scores by the
// share of its 20 ms frames that are voiced (RMS at or above 500), full marks from 60 %.
std::vector<long> wordScores(const Bytes& audio, std::size_t words) {
    constexpr std::size_t kFrameSamples = 320;
    const std::size_t samples = audio.size() / 2;
    const std::size_t frames = samples / kFrameSamples + (samples % kFrameSamples ? 1 : 0);
    std::vector<bool> voiced(frames, false);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        std::size_t n = 0;
        for (std::size_t i = f * kFrameSamples; i < std::min(samples, (f + 1) * kFrameSamples); ++i, ++n) {
            auto s = static_cast<std::int16_t>(audio[2 * i] | (audio[2 * i + 1] << 8));
            sum += double(s) * double(s);
        }
        voiced[f] = n > 0 && std::sqrt(sum / double(n)) >= 500.0;
    }
    std::vector<long> scores;
    for (std::size_t w = 0; w < words; ++w) {
        std::size_t from = frames * w / words, to = std::max(from + 1, frames * (w + 1) / words);
        std::size_t on = 0, total = 0;
        for (std::size_t f = from; f < std::min(to, frames); ++f, ++total) on += voiced[f] ? 1 : 0;
        double share = total ? double(on) / double(total) : 0.0;
        scores.push_back(std::lround(100.0 * std::min(1.0, share / 0.6)));
    }
    return scores;
}

Json scoreCapture(const Capture& c, const std::string& appKey, std::optional<Json> scripted) {
    std::string refText, coreType;
    Json invalid = validate(c, refText, coreType);
    if (!invalid.is_null()) return invalid;
    if (scripted && scripted->contains("errId"))
        return errorReply(c, (*scripted)["errId"].get<long>(), (*scripted).value("error", std::string()));
    if (!scripted && c.audio.empty()) return errorReply(c, AIENGINE_ERR_NO_AUDIO, "no audio");

    Json reply = Json::object();
    reply["tokenId"] = c.tokenId;
    reply["recordId"] = c.tokenId;
    reply["applicationId"] = appKey;
    reply["refText"] = refText;
    reply["params"] = c.request;
    if (scripted) {
        reply["result"] = (*scripted)["result"];
        reply["eof"] = 1;
        return reply;
    }
    auto words = splitWords(refText);
    if (words.empty()) words.push_back(refText);
    auto scores = wordScores(c.audio, words.size());
    long sum = 0, complete = 0;
    for (long s : scores) {
        sum += s;
        complete += s >= 30 ? 1 : 0;
    }
    const long overall = std::lround(double(sum) / double(scores.size()));
    const long integrity = std::lround(100.0 * double(complete) / double(scores.size()));
    Json result = Json::object();
    result["overall"] = overall;
    result["integrity"] = integrity;
    result["rank"] = 100;
    Json details = Json::array();
    if (coreType == "en.pred.exam") {
        result["pronunciation"] = overall;
        result["fluency"] = overall;
        Json sentence = Json::object();
        sentence["words"] = Json::array();
        for (std::size_t i = 0; i < words.size(); ++i)
            sentence["words"].push_back(Json{{"text", words[i]}, {"score", scores[i]}});
        details.push_back(sentence);
    } else {
        result["accuracy"] = overall;
        result["fluency"] = Json{{"overall", overall}, {"pause", 0}, {"speed", 100}};
        for (std::size_t i = 0; i < words.size(); ++i)
            details.push_back(Json{{"char", words[i]}, {"score", scores[i]}});
    }
    result["details"] = details;
    reply["result"] = result;
    reply["eof"] = 1;
    return reply;
}

}  // namespace

struct aiengine {
    struct Impl {
        std::string appKey;
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool quit = false;
        std::optional<Capture> running;
        std::set<std::uint64_t> pending;   // stopped captures whose answer is still to come
        std::uint64_t nextSerial = 1;
        std::thread::id threadId;

        void enqueue(std::function<void()> job) {
            {
                std::lock_guard lock(mutex);
                if (quit) return;
                jobs.push_back(std::move(job));
            }
            wake.notify_one();
        }
        void loop() {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [&] { return quit || !jobs.empty(); });
                    if (quit) return;
                    job = std::move(jobs.front());
                    jobs.pop_front();
                }
                job();
            }
        }
    };
    std::shared_ptr<Impl> impl;
    std::thread thread;
};

extern "C" {

struct aiengine* aiengine_new(const char* cfg) {
    if (!cfg) return nullptr;
    Json config = Json::parse(cfg, nullptr, false);
    if (config.is_discarded() || !config.is_object()) return nullptr;
    for (const char* key : {"appKey", "secretKey", "provision"}) {
        if (!config.contains(key) || !config[key].is_string() || config[key].get<std::string>().empty())
            return nullptr;
    }
    {
        std::lock_guard lock(script().mutex);
        script().lastConfig = config;
    }
    auto* engine = new aiengine;
    engine->impl = std::make_shared<aiengine::Impl>();
    engine->impl->appKey = config["appKey"].get<std::string>();
    auto impl = engine->impl;
    std::promise<void> started;
    auto ready = started.get_future();
    engine->thread = std::thread([impl, &started] {
        impl->threadId = std::this_thread::get_id();
        started.set_value();
        impl->loop();
    });
    ready.wait();
    ++script().alive;
    return engine;
}

int aiengine_delete(struct aiengine* engine) {
    if (!engine) return AIENGINE_FAIL;
    if (std::this_thread::get_id() == engine->impl->threadId) return AIENGINE_FAIL;
    {
        std::lock_guard lock(engine->impl->mutex);
        engine->impl->quit = true;
        engine->impl->jobs.clear();
        engine->impl->pending.clear();
    }
    engine->impl->wake.notify_all();
    engine->thread.join();
    delete engine;
    --script().alive;
    return AIENGINE_OK;
}

int aiengine_start(struct aiengine* engine, const char* param, char id[64], aiengine_callback callback,
                   const void* usrdata) {
    if (!engine || !param || !id) return AIENGINE_FAIL;
    Json request = Json::parse(param, nullptr, false);
    if (request.is_discarded()) return AIENGINE_FAIL;
    auto& impl = *engine->impl;
    std::lock_guard lock(impl.mutex);
    if (impl.running) return AIENGINE_BUSY;
    {
        std::lock_guard slock(script().mutex);
        if (script().refuseNext) {
            script().refuseNext = false;
            return AIENGINE_REFUSED;
        }
        script().lastRequest = request;
        script().lastAudio.clear();
    }
    Capture c;
    c.serial = impl.nextSerial++;
    c.tokenId = makeTokenId();
    c.request = std::move(request);
    c.callback = callback;
    c.usrdata = usrdata;
    std::memset(id, 0, 64);
    std::memcpy(id, c.tokenId.data(), std::min<std::size_t>(c.tokenId.size(), 63));
    impl.running = std::move(c);
    return AIENGINE_OK;
}

int aiengine_feed(struct aiengine* engine, const void* data, int size) {
    if (!engine || size < 0 || (size > 0 && !data)) return AIENGINE_FAIL;
    auto& impl = *engine->impl;
    std::lock_guard lock(impl.mutex);
    if (!impl.running) return AIENGINE_NOT_STARTED;
    auto* bytes = static_cast<const std::uint8_t*>(data);
    impl.running->audio.insert(impl.running->audio.end(), bytes, bytes + size);
    return AIENGINE_OK;
}

int aiengine_stop(struct aiengine* engine) {
    if (!engine) return AIENGINE_FAIL;
    auto impl = engine->impl;
    Capture capture;
    std::optional<Json> scripted;
    double latency;
    {
        std::lock_guard lock(impl->mutex);
        if (!impl->running) return AIENGINE_NOT_STARTED;
        capture = std::move(*impl->running);
        impl->running.reset();
        impl->pending.insert(capture.serial);
        std::lock_guard slock(script().mutex);
        script().lastAudio = capture.audio;
        if (!script().verdicts.empty()) {
            scripted = std::move(script().verdicts.front());
            script().verdicts.pop_front();
        }
        latency = script().latency;
    }
    // The answer comes back after the cloud's latency, on the engine's thread.
    std::weak_ptr<aiengine::Impl> weak = impl;
    auto deliver = [weak, capture = std::move(capture), scripted = std::move(scripted)]() mutable {
        auto self = weak.lock();
        if (!self) return;
        self->enqueue([weak, capture = std::move(capture), scripted = std::move(scripted)] {
            auto me = weak.lock();
            if (!me) return;
            {
                std::lock_guard lock(me->mutex);
                if (!me->pending.erase(capture.serial)) return;   // cancelled meanwhile
            }
            const std::string text = scoreCapture(capture, me->appKey, scripted).dump();
            if (capture.callback)
                capture.callback(capture.usrdata, capture.tokenId.c_str(), AIENGINE_MESSAGE_TYPE_JSON, text.c_str(),
                                 static_cast<int>(text.size()));
        });
    };
    RunLoop::main().postAfter(latency, std::move(deliver));
    return AIENGINE_OK;
}

int aiengine_cancel(struct aiengine* engine) {
    if (!engine) return AIENGINE_FAIL;
    std::lock_guard lock(engine->impl->mutex);
    engine->impl->running.reset();
    engine->impl->pending.clear();
    return AIENGINE_OK;
}

}  // extern "C"

namespace AiEngineTestHandle {

void pushResult(const Json& result) {
    std::lock_guard lock(script().mutex);
    script().verdicts.push_back(Json{{"result", result}});
}

void pushError(long errId, const std::string& text) {
    std::lock_guard lock(script().mutex);
    script().verdicts.push_back(Json{{"errId", errId}, {"error", text}});
}

void refuseNextStart() {
    std::lock_guard lock(script().mutex);
    script().refuseNext = true;
}

void setLatency(double seconds) {
    std::lock_guard lock(script().mutex);
    script().latency = std::max(0.0, seconds);
}

Json lastRequest() {
    std::lock_guard lock(script().mutex);
    return script().lastRequest;
}

Bytes lastAudio() {
    std::lock_guard lock(script().mutex);
    return script().lastAudio;
}

Json lastConfig() {
    std::lock_guard lock(script().mutex);
    return script().lastConfig;
}

long enginesAlive() { return script().alive.load(); }

void reset() {
    std::lock_guard lock(script().mutex);
    script().verdicts.clear();
    script().refuseNext = false;
    script().latency = 0.3;
    script().lastRequest = nullptr;
    script().lastAudio.clear();
    script().lastConfig = nullptr;
}

}  // namespace AiEngineTestHandle
