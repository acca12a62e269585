#include "platform/sdk/speech/aiengine.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/sdk/speech/PronunciationScorer.h"

#include <algorithm>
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

// The longest reference text and capture the engine scores.
constexpr std::size_t kMaxRefText = 1000;
constexpr std::size_t kMaxAudioBytes = std::size_t(PronunciationScorer::kMaxSeconds) * 16000 * 2;

// One capture between start and stop.
struct Capture {
    std::uint64_t serial = 0;
    std::string tokenId;
    Json request;              // null when the request text was JSON but not an object
    aiengine_callback callback = nullptr;
    const void* usrdata = nullptr;
    Bytes audio;
    bool overlong = false;     // more audio was fed than the engine keeps
    // The scoring under way while the audio comes in (none when the request is not valid);
    // fed on the engine's thread.
    std::shared_ptr<PronunciationScorer::Take> take;
    std::size_t handedBytes = 0;   // audio already handed to the take (whole samples)
};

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
    if (PronunciationScorer::referenceWords(refText).empty())
        return errorReply(c, AIENGINE_ERR_PARAM, "param error: refText empty");
    if (!PronunciationScorer::hasEnglishWord(refText))
        return errorReply(c, AIENGINE_ERR_PARAM, "param error: refText has no English word");
    if (refText.size() > kMaxRefText)
        return errorReply(c, AIENGINE_ERR_PARAM, "param error: refText longer than 1000 characters");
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

Json scoreCapture(const Capture& c, PronunciationScorer::Take* take, const std::string& appKey,
                  std::optional<Json> scripted) {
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
    if (c.overlong) return errorReply(c, AIENGINE_ERR_AUDIO_TOO_LONG, "audio longer than 120 seconds");
    PronunciationScorer::Assessment a;
    std::string failure;
    if (!take || !take->finish(a, failure))
        return errorReply(c, AIENGINE_ERR_SCORER, "scorer unavailable: " + failure);
    long rank = 100;
    if (c.request["request"].contains("rank") && c.request["request"]["rank"].is_number())
        rank = std::clamp(c.request["request"]["rank"].get<long>(), 1L, 100L);
    auto ms = [](double seconds) { return std::lround(seconds * 1000.0); };
    auto phones = [&](const PronunciationScorer::WordScore& w) {
        Json list = Json::array();
        for (const auto& p : w.phones)
            list.push_back(Json{{"char", p.phone}, {"score", p.score}, {"start", ms(p.start)}, {"end", ms(p.end)}});
        return list;
    };
    Json result = Json::object();
    result["overall"] = std::lround(double(a.overall) * double(rank) / 100.0);
    result["integrity"] = a.integrity;
    result["rank"] = rank;
    Json details = Json::array();
    if (coreType == "en.pred.exam") {
        result["pronunciation"] = a.accuracy;
        result["fluency"] = a.fluency;
        Json sentence = Json::object();
        sentence["words"] = Json::array();
        for (const auto& w : a.words)
            sentence["words"].push_back(Json{{"text", w.text}, {"score", w.score}, {"start", ms(w.start)},
                                             {"end", ms(w.end)}, {"phonemes", phones(w)}});
        details.push_back(sentence);
    } else {
        result["accuracy"] = a.accuracy;
        result["fluency"] = Json{{"overall", a.fluency}, {"pause", a.pauses}, {"speed", a.wordsPerMinute}};
        for (const auto& w : a.words)
            details.push_back(Json{{"char", w.text}, {"score", w.score}, {"start", ms(w.start)}, {"end", ms(w.end)},
                                   {"phone", phones(w)}});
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
    {
        std::string refText, coreType;
        if (validate(c, refText, coreType).is_null()) c.take = std::make_shared<PronunciationScorer::Take>(refText);
    }
    std::memset(id, 0, 64);
    std::memcpy(id, c.tokenId.data(), std::min<std::size_t>(c.tokenId.size(), 63));
    impl.running = std::move(c);
    return AIENGINE_OK;
}

int aiengine_feed(struct aiengine* engine, const void* data, int size) {
    if (!engine || size < 0 || (size > 0 && !data)) return AIENGINE_FAIL;
    auto& impl = *engine->impl;
    std::shared_ptr<PronunciationScorer::Take> take;
    std::vector<std::int16_t> samples;
    {
        std::lock_guard lock(impl.mutex);
        if (!impl.running) return AIENGINE_NOT_STARTED;
        auto* bytes = static_cast<const std::uint8_t*>(data);
        Capture& c = *impl.running;
        const std::size_t room = kMaxAudioBytes - std::min(kMaxAudioBytes, c.audio.size());
        const std::size_t kept = std::min(room, static_cast<std::size_t>(size));
        c.audio.insert(c.audio.end(), bytes, bytes + kept);
        if (kept < static_cast<std::size_t>(size) && !c.overlong) {
            // Too long to score: the scoring under way stops at once.
            c.overlong = true;
            if (c.take) c.take->drop();
            c.take.reset();
        }
        // Whole samples not yet handed to the scoring go to it on the engine's thread.
        const std::size_t whole = c.audio.size() / 2 * 2;
        if (c.take && whole > c.handedBytes) {
            samples.resize((whole - c.handedBytes) / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const std::size_t at = c.handedBytes + 2 * i;
                samples[i] = static_cast<std::int16_t>(c.audio[at] | (c.audio[at + 1] << 8));
            }
            c.handedBytes = whole;
            take = c.take;
        }
    }
    if (take)
        impl.enqueue([take, samples = std::move(samples)] { take->feed(samples.data(), samples.size()); });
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
    // The engine scores at once on its thread (after the audio handed to it so far); the
    // answer comes back after the cloud's latency, on the same thread.
    // The scoring lives only as long as its job (and the feeding jobs before it), so a
    // dropped answer never keeps the recogniser busy.
    auto take = std::move(capture.take);
    auto shared = std::make_shared<Capture>(std::move(capture));
    auto answer = std::make_shared<std::string>();
    std::weak_ptr<aiengine::Impl> weak = impl;
    const std::string appKey = impl->appKey;
    impl->enqueue([weak, shared, take, answer, appKey, scripted = std::move(scripted)] {
        auto me = weak.lock();
        if (!me) return;
        {
            std::lock_guard lock(me->mutex);
            if (!me->pending.count(shared->serial)) return;   // cancelled meanwhile
        }
        *answer = jsonText(scoreCapture(*shared, take.get(), appKey, scripted));
    });
    auto deliver = [weak, shared, answer]() {
        auto self = weak.lock();
        if (!self) return;
        self->enqueue([weak, shared, answer] {
            auto me = weak.lock();
            if (!me) return;
            {
                std::lock_guard lock(me->mutex);
                if (!me->pending.erase(shared->serial)) return;   // cancelled meanwhile
            }
            if (shared->callback)
                shared->callback(shared->usrdata, shared->tokenId.c_str(), AIENGINE_MESSAGE_TYPE_JSON, answer->c_str(),
                                 static_cast<int>(answer->size()));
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
