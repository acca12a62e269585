#include "platform/core/Json.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/sdk/speech/aiengine.h"
#include "tests/platform/sdk/SdkTestSupport.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Answer {
    std::string token;
    int type = 0;
    Json json;
    std::thread::id thread;
};

// Collects the engine's answers; the callback runs on the engine's thread.
struct Collector {
    std::mutex mutex;
    std::vector<Answer> answers;
    std::atomic<int> count{0};

    static int callback(const void* usrdata, const char* id, int type, const void* message, int size) {
        auto* self = static_cast<Collector*>(const_cast<void*>(usrdata));
        Answer a;
        a.token = id;
        a.type = type;
        a.json = Json::parse(std::string(static_cast<const char*>(message), size), nullptr, false);
        a.thread = std::this_thread::get_id();
        std::lock_guard lock(self->mutex);
        self->answers.push_back(std::move(a));
        ++self->count;
        return 0;
    }
    Answer at(std::size_t i) {
        std::lock_guard lock(mutex);
        return answers.at(i);
    }
};

const char* kConfig =
    R"({"appKey":"test-app-key-0001","secretKey":"0123456789abcdef0123456789abcdef","provision":"/tmp/aiengine.provision","cloud":{"enable":1,"server":"wss://scoring.test:443"}})";

std::string sentenceRequest(const std::string& text) {
    Json r = {{"coreProvideType", "cloud"},
              {"app", {{"userId", "42"}}},
              {"audio", {{"audioType", "wav"}, {"sampleRate", 16000}, {"channel", 1}, {"sampleBytes", 2}}},
              {"request", {{"coreType", "en.sent.score"}, {"rank", 100}, {"attachAudioUrl", 1}, {"refText", text}}}};
    return r.dump();
}

std::string examRequest(const std::string& text) {
    Json r = {{"coreProvideType", "cloud"},
              {"app", {{"userId", "42"}}},
              {"audio", {{"audioType", "wav"}, {"sampleRate", 16000}, {"channel", 1}, {"sampleBytes", 2}}},
              {"request", {{"coreType", "en.pred.exam"}, {"rank", 100}, {"precision", 1}, {"refText", {{"lm", text}}}}}};
    return r.dump();
}

class SpeechEngineTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        AiEngineTestHandle::reset();
        engine = aiengine_new(kConfig);
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        if (engine) {
            EXPECT_EQ(aiengine_delete(engine), AIENGINE_OK);
        }
        SdkTest::TearDown();
    }
    // Start, feed and stop one capture; returns the token id.
    std::string take(const std::string& request, const Bytes& audio) {
        char id[64];
        EXPECT_EQ(aiengine_start(engine, request.c_str(), id, &Collector::callback, &collector), AIENGINE_OK);
        // The recorder feeds 100 ms buffers.
        for (std::size_t at = 0; at < audio.size(); at += 3200) {
            int n = static_cast<int>(std::min<std::size_t>(3200, audio.size() - at));
            EXPECT_EQ(aiengine_feed(engine, audio.data() + at, n), AIENGINE_OK);
        }
        EXPECT_EQ(aiengine_stop(engine), AIENGINE_OK);
        return id;
    }
    bool waitForAnswers(int n) {
        RunLoop::main().advance(1.0);
        return RunLoop::main().runUntil([&] { return collector.count.load() >= n; }, 10.0);
    }
    aiengine* engine = nullptr;
    Collector collector;
};

TEST_F(SpeechEngineTest, StartFeedStopAnswersOnTheEngineThreadAfterTheLatency) {
    std::string token = take(sentenceRequest("Please open the window, before you go!"),
                             spoken("Please open the window, before you go!"));
    EXPECT_EQ(token.size(), 24u);
    EXPECT_GT(AiEngineTestHandle::lastAudio().size(), 16000u);

    // Nothing is answered before the clock reaches the engine's latency.
    RunLoop::main().advance(0.1);
    EXPECT_EQ(collector.count.load(), 0);
    ASSERT_TRUE(waitForAnswers(1));

    Answer a = collector.at(0);
    EXPECT_NE(a.thread, std::this_thread::get_id());
    EXPECT_EQ(a.type, AIENGINE_MESSAGE_TYPE_JSON);
    EXPECT_EQ(a.token, token);
    ASSERT_TRUE(a.json.is_object());
    EXPECT_EQ(a.json["tokenId"], token);
    const Json& result = a.json["result"];
    EXPECT_GE(result["overall"].get<long>(), 60);
    EXPECT_GE(result["accuracy"].get<long>(), 60);
    EXPECT_GE(result["integrity"].get<long>(), 80);
    EXPECT_GE(result["fluency"]["overall"].get<long>(), 50);
    EXPECT_EQ(result["rank"], 100);
    ASSERT_EQ(result["details"].size(), 7u);
    EXPECT_EQ(result["details"][0]["char"], "Please");
    EXPECT_EQ(result["details"][3]["char"], "window");
    EXPECT_EQ(result["details"][6]["char"], "go");
    // Each word has its place in the take and its phones, in order.
    long previousEnd = 0;
    for (const Json& w : result["details"]) {
        SCOPED_TRACE(w.dump());
        EXPECT_GE(w["start"].get<long>(), previousEnd);
        EXPECT_GT(w["end"].get<long>(), w["start"].get<long>());
        previousEnd = w["end"].get<long>();
        ASSERT_FALSE(w["phone"].empty());
        EXPECT_EQ(w["phone"].front()["start"], w["start"]);
        EXPECT_EQ(w["phone"].back()["end"], w["end"]);
    }
    EXPECT_EQ(result["details"][0]["phone"][0]["char"], "P");
    EXPECT_EQ(result["details"][0]["phone"][1]["char"], "L");
}

// The scorer against speech made here: one reference sentence, several takes.
TEST_F(SpeechEngineTest, TheScoreMeasuresWhatWasSaid) {
    const std::string reference = "The quick brown fox jumps over the lazy dog.";
    struct Case {
        const char* name;
        Bytes audio;
    };
    // The learner starts a second after the tap, and pauses a second in the middle.
    Bytes late = pcm(1.0, 0);
    for (const auto& part : {spoken("The quick brown fox"), pcm(1.0, 0), spoken("jumps over the lazy dog.")})
        late.insert(late.end(), part.begin(), part.end());
    std::vector<Case> cases = {
        {"right, male voice", spoken(reference)},
        {"right, female voice", spoken(reference, EspeakVoice::Voice::Female)},
        {"another sentence of the same length", spoken("Seven students visited my uncle in Paris yesterday.")},
        {"the first half", spoken("The quick brown fox")},
        {"silence", pcm(3.0, 0)},
        {"right, after a second's silence and with a pause", late},
    };
    std::vector<Json> results;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        take(sentenceRequest(reference), cases[i].audio);
        ASSERT_TRUE(waitForAnswers(int(i) + 1)) << cases[i].name;
        results.push_back(collector.at(i).json["result"]);
        ASSERT_EQ(results.back()["details"].size(), 9u) << cases[i].name;
    }
    auto overall = [&](std::size_t i) { return results[i]["overall"].get<long>(); };
    auto integrity = [&](std::size_t i) { return results[i]["integrity"].get<long>(); };
    auto word = [&](std::size_t i, std::size_t w) { return results[i]["details"][w]["score"].get<long>(); };
    // The overall score weighs the three the learner sees, so it never falls below all of them
    // nor rises above all of them; accuracy counts a word not said as 0.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const long parts[] = {results[i]["accuracy"].get<long>(), integrity(i), results[i]["fluency"]["overall"].get<long>()};
        EXPECT_GE(overall(i), *std::min_element(std::begin(parts), std::end(parts))) << cases[i].name << results[i].dump();
        EXPECT_LE(overall(i), *std::max_element(std::begin(parts), std::end(parts))) << cases[i].name << results[i].dump();
        long sum = 0;
        for (const auto& w : results[i]["details"]) sum += w["score"].get<long>();
        EXPECT_NEAR(results[i]["accuracy"].get<long>(), double(sum) / double(results[i]["details"].size()), 0.5) << cases[i].name;
    }
    // Both voices reading the sentence score well.
    EXPECT_GE(overall(0), 65) << results[0].dump();
    EXPECT_GE(overall(1), 65) << results[1].dump();
    EXPECT_GE(integrity(0), 80);
    EXPECT_GE(integrity(1), 80);
    // Another sentence scores low.
    EXPECT_LE(overall(2), 30) << results[2].dump();
    EXPECT_LE(integrity(2), 40);
    // Half the sentence: the first words are found, the rest are not, and integrity shows it.
    EXPECT_LE(integrity(3), 60) << results[3].dump();
    EXPECT_LE(overall(3), overall(0) - 25);
    EXPECT_GT(word(3, 1), 0);
    for (std::size_t w = 5; w < 9; ++w) EXPECT_EQ(word(3, w), 0);
    // Silence: nothing said.
    EXPECT_LE(integrity(4), 5) << results[4].dump();
    EXPECT_LE(overall(4), 5);
    EXPECT_EQ(results[4]["fluency"]["overall"], 0);
    // Silence before the voice or between its words does not lose them; the pause is heard
    // (and costs fluency).
    EXPECT_GE(overall(5), 45) << results[5].dump();
    EXPECT_GE(integrity(5), 65);
    EXPECT_GE(results[5]["details"][4]["start"].get<long>() - results[5]["details"][3]["end"].get<long>(), 700);
    EXPECT_GE(results[5]["fluency"]["pause"].get<long>(), 1);
}

TEST_F(SpeechEngineTest, OneWordSwappedLowersThatWordMost) {
    const std::string reference = "My sister bought a new car last summer.";
    take(sentenceRequest(reference), spoken(reference));
    take(sentenceRequest(reference), spoken("My sister bought a new bike last summer."));
    ASSERT_TRUE(waitForAnswers(2));
    const Json right = collector.at(0).json["result"], swapped = collector.at(1).json["result"];
    ASSERT_EQ(right["details"].size(), 8u);
    ASSERT_EQ(swapped["details"].size(), 8u);
    const std::size_t car = 5;
    auto score = [](const Json& r, std::size_t w) { return r["details"][w]["score"].get<long>(); };
    for (std::size_t w = 0; w < 8; ++w) {
        SCOPED_TRACE(right["details"][w]["char"].get<std::string>());
        EXPECT_LE(score(swapped, car), score(swapped, w)) << swapped.dump();
        if (w != car) { EXPECT_GT(score(right, car) - score(swapped, car), score(right, w) - score(swapped, w)); }
    }
    // The word heard in its place does not count as said.
    EXPECT_LE(score(swapped, car), 20);
    EXPECT_GE(score(right, car), 60) << right.dump();
    EXPECT_LT(swapped["integrity"].get<long>(), right["integrity"].get<long>());
}

TEST_F(SpeechEngineTest, WordsOutsideTheDictionaryAreScoredNotDropped) {
    // A name, a number, a contraction with a typographic apostrophe, and a made-up compound.
    const std::string reference = "Good morning Larkwell, it\u2019s 42 o'clock for Zhang.";
    take(sentenceRequest(reference), spoken("Good morning Larkwell, it's 42 o'clock for Zhang."));
    ASSERT_TRUE(waitForAnswers(1));
    const Json result = collector.at(0).json["result"];
    ASSERT_EQ(result["details"].size(), 8u) << result.dump();
    const std::vector<std::string> words = {"Good", "morning", "Larkwell", "it\u2019s", "42", "o'clock", "for", "Zhang"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i]);
        EXPECT_EQ(result["details"][i]["char"], words[i]);
        // Found in the take, phone by phone.
        EXPECT_FALSE(result["details"][i]["phone"].empty());
        EXPECT_GT(result["details"][i]["score"].get<long>(), 20);
    }
    EXPECT_GE(result["overall"].get<long>(), 70) << result.dump();
}

TEST_F(SpeechEngineTest, OddInputGetsAClearErrorOrALowScore) {
    struct Case {
        const char* name;
        std::string request;
        Bytes audio;
        long errId;        // 0: a result is expected
        long maxOverall;   // for a result
    };
    Bytes speech = spoken("good morning");
    Bytes oneSample = pcm(1.0 / 16000, 8000);
    ASSERT_EQ(oneSample.size(), 2u);
    std::vector<Case> cases = {
        {"empty reference", sentenceRequest(""), speech, AIENGINE_ERR_PARAM, 0},
        {"only punctuation", sentenceRequest(" ... !? "), speech, AIENGINE_ERR_PARAM, 0},
        {"reference over 1000 characters", sentenceRequest(std::string(1001, 'a')), speech, AIENGINE_ERR_PARAM, 0},
        {"exam reference over 1000 characters", examRequest(std::string(1001, 'a')), speech, AIENGINE_ERR_PARAM, 0},
        {"another script", sentenceRequest("\u4f60\u597d\u4e16\u754c"), speech, AIENGINE_ERR_PARAM, 0},
        {"exam reference of another script", examRequest("\u300c\u4f60\u597d\u300d\u4e16\u754c"), speech, AIENGINE_ERR_PARAM, 0},
        {"empty exam reference", examRequest(""), speech, AIENGINE_ERR_PARAM, 0},
        {"one sample of audio", sentenceRequest("good morning"), oneSample, 0, 0},
        {"an odd byte", sentenceRequest("good morning"), Bytes{0x01}, 0, 0},
        {"over two minutes of audio", sentenceRequest("good morning"), pcm(121.0, 0), AIENGINE_ERR_AUDIO_TOO_LONG, 0},
        {"ten minutes of audio", sentenceRequest("good morning"), pcm(600.0, 8000), AIENGINE_ERR_AUDIO_TOO_LONG, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        take(cases[i].request, cases[i].audio);
        ASSERT_TRUE(waitForAnswers(int(i) + 1));
        Answer a = collector.at(i);
        if (cases[i].errId) {
            EXPECT_EQ(a.json["errId"], cases[i].errId) << a.json.dump();
            EXPECT_FALSE(a.json.value("error", std::string()).empty());
            EXPECT_FALSE(a.json.contains("result"));
        } else {
            ASSERT_TRUE(a.json.contains("result")) << a.json.dump();
            EXPECT_LE(a.json["result"]["overall"].get<long>(), cases[i].maxOverall) << a.json.dump();
            EXPECT_EQ(a.json["result"]["integrity"], 0);
        }
    }
    // The engine stays usable: the right words still score.
    take(sentenceRequest("good morning"), speech);
    ASSERT_TRUE(waitForAnswers(int(cases.size()) + 1));
    EXPECT_GE(collector.at(cases.size()).json["result"]["overall"].get<long>(), 60);
}

TEST_F(SpeechEngineTest, ExamRequestsAnswerWithNestedWordsAndAPlainFluency) {
    take(examRequest("My sister bought a new car"), spoken("My sister bought a new car"));
    ASSERT_TRUE(waitForAnswers(1));
    const Json result = collector.at(0).json["result"];
    EXPECT_FALSE(result.contains("accuracy"));
    EXPECT_TRUE(result["fluency"].is_number());
    ASSERT_EQ(result["details"].size(), 1u);
    ASSERT_EQ(result["details"][0]["words"].size(), 6u);
    EXPECT_EQ(result["details"][0]["words"][5]["text"], "car");
    EXPECT_GE(result["overall"].get<long>(), 60) << result.dump();
    EXPECT_GT(result["details"][0]["words"][5]["score"].get<long>(), 0);
    EXPECT_FALSE(result["details"][0]["words"][5]["phonemes"].empty());
}

TEST_F(SpeechEngineTest, CancelAfterStopDeliversNothing) {
    take(sentenceRequest("first take"), pcm(1.0, 8000));
    EXPECT_EQ(aiengine_cancel(engine), AIENGINE_OK);
    // A later take is answered; answers come in order on one thread, so once it is here the
    // cancelled one would have been too.
    std::string second = take(sentenceRequest("second take"), pcm(1.0, 8000));
    ASSERT_TRUE(waitForAnswers(1));
    RunLoop::main().advance(5.0);
    EXPECT_EQ(collector.count.load(), 1);
    EXPECT_EQ(collector.at(0).token, second);
}

TEST_F(SpeechEngineTest, CancelWhileRecordingEndsTheCaptureWithoutAnAnswer) {
    char id[64];
    ASSERT_EQ(aiengine_start(engine, sentenceRequest("hello").c_str(), id, &Collector::callback, &collector), 0);
    Bytes audio = pcm(0.5, 8000);
    ASSERT_EQ(aiengine_feed(engine, audio.data(), int(audio.size())), AIENGINE_OK);
    EXPECT_EQ(aiengine_cancel(engine), AIENGINE_OK);
    EXPECT_EQ(aiengine_feed(engine, audio.data(), int(audio.size())), AIENGINE_NOT_STARTED);
    EXPECT_EQ(aiengine_stop(engine), AIENGINE_NOT_STARTED);
    take(sentenceRequest("again"), audio);
    ASSERT_TRUE(waitForAnswers(1));
    RunLoop::main().advance(5.0);
    EXPECT_EQ(collector.count.load(), 1);
}

TEST_F(SpeechEngineTest, AStartWhileBusyIsRefusedAndTheRunningCaptureGoesOn) {
    char first[64], second[64];
    ASSERT_EQ(aiengine_start(engine, sentenceRequest("hello").c_str(), first, &Collector::callback, &collector), 0);
    EXPECT_EQ(aiengine_start(engine, sentenceRequest("other").c_str(), second, &Collector::callback, &collector),
              AIENGINE_BUSY);
    Bytes audio = pcm(1.0, 8000);
    ASSERT_EQ(aiengine_feed(engine, audio.data(), int(audio.size())), AIENGINE_OK);
    ASSERT_EQ(aiengine_stop(engine), AIENGINE_OK);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(collector.at(0).token, std::string(first));
    EXPECT_EQ(collector.at(0).json["refText"], "hello");
    // After the stop a new capture may start while the previous answer is under way.
    take(sentenceRequest("next"), audio);
    ASSERT_TRUE(waitForAnswers(2));
}

TEST_F(SpeechEngineTest, ScriptedVerdictsAndRefusalsAreUsedInOrder) {
    AiEngineTestHandle::pushResult(Json{{"overall", 85.6}, {"accuracy", 80}, {"integrity", 90},
                                        {"fluency", {{"overall", 70}}}, {"details", Json::array()}});
    AiEngineTestHandle::pushError(60010, "server busy");
    take(sentenceRequest("scripted"), pcm(0.5, 0));
    take(sentenceRequest("fails"), pcm(0.5, 8000));
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(collector.at(0).json["result"]["overall"], 85.6);
    EXPECT_EQ(collector.at(1).json["errId"], 60010);
    EXPECT_EQ(collector.at(1).json["error"], "server busy");

    AiEngineTestHandle::refuseNextStart();
    char id[64];
    EXPECT_EQ(aiengine_start(engine, sentenceRequest("x").c_str(), id, &Collector::callback, &collector),
              AIENGINE_REFUSED);
    EXPECT_EQ(aiengine_start(engine, sentenceRequest("x").c_str(), id, &Collector::callback, &collector),
              AIENGINE_OK);
    EXPECT_EQ(AiEngineTestHandle::lastRequest()["request"]["refText"], "x");
}

TEST_F(SpeechEngineTest, BadRequestsAnswerWithTheEnginesErrorIds) {
    struct Case {
        const char* name;
        std::string request;
        Bytes audio;
        long errId;
    };
    Bytes speech = pcm(0.5, 8000);
    Json badRate = Json::parse(sentenceRequest("hi"));
    badRate["audio"]["sampleRate"] = 44100;
    Json noRef = Json::parse(sentenceRequest("hi"));
    noRef["request"].erase("refText");
    Json badCore = Json::parse(sentenceRequest("hi"));
    badCore["request"]["coreType"] = "xx.unknown";
    std::vector<Case> cases = {
        {"no request object", R"({"app":{}})", speech, AIENGINE_ERR_PARAM},
        {"not an object", "[1,2]", speech, AIENGINE_ERR_PARAM},
        {"no reference text", noRef.dump(), speech, AIENGINE_ERR_PARAM},
        {"unknown core type", badCore.dump(), speech, AIENGINE_ERR_CORE_TYPE},
        {"wrong sample rate", badRate.dump(), speech, AIENGINE_ERR_AUDIO_FORMAT},
        {"no audio", sentenceRequest("hi"), {}, AIENGINE_ERR_NO_AUDIO},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string token = take(cases[i].request, cases[i].audio);
        ASSERT_TRUE(waitForAnswers(int(i) + 1));
        Answer a = collector.at(i);
        EXPECT_EQ(a.json["errId"], cases[i].errId);
        EXPECT_EQ(a.json["tokenId"], token);
        EXPECT_FALSE(a.json.contains("result"));
    }
}

TEST_F(SpeechEngineTest, MisuseIsRefusedWithoutHarm) {
    char id[64];
    EXPECT_EQ(aiengine_start(engine, "{not json", id, &Collector::callback, &collector), AIENGINE_FAIL);
    EXPECT_EQ(aiengine_start(engine, nullptr, id, &Collector::callback, &collector), AIENGINE_FAIL);
    EXPECT_EQ(aiengine_start(nullptr, "{}", id, &Collector::callback, &collector), AIENGINE_FAIL);
    EXPECT_EQ(aiengine_feed(engine, "ab", 2), AIENGINE_NOT_STARTED);
    EXPECT_EQ(aiengine_stop(engine), AIENGINE_NOT_STARTED);
    EXPECT_EQ(aiengine_stop(nullptr), AIENGINE_FAIL);
    EXPECT_EQ(aiengine_cancel(nullptr), AIENGINE_FAIL);
    EXPECT_EQ(aiengine_delete(nullptr), AIENGINE_FAIL);
    ASSERT_EQ(aiengine_start(engine, sentenceRequest("ok").c_str(), id, &Collector::callback, &collector), 0);
    EXPECT_EQ(aiengine_feed(engine, nullptr, 10), AIENGINE_FAIL);
    EXPECT_EQ(aiengine_feed(engine, "ab", -1), AIENGINE_FAIL);
    // The capture survives the bad calls.
    Bytes audio = spoken("ok");
    EXPECT_EQ(aiengine_feed(engine, audio.data(), int(audio.size())), AIENGINE_OK);
    EXPECT_EQ(aiengine_stop(engine), AIENGINE_OK);
    // After the stop, feeding and stopping again find no capture.
    EXPECT_EQ(aiengine_feed(engine, audio.data(), int(audio.size())), AIENGINE_NOT_STARTED);
    EXPECT_EQ(aiengine_stop(engine), AIENGINE_NOT_STARTED);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_GE(collector.at(0).json["result"]["overall"].get<long>(), 60);
}

TEST(SpeechEngineConfigTest, MalformedOrIncompleteConfigurationsCreateNoEngine) {
    for (const char* cfg : {"", "{", "[]", R"({"secretKey":"s","provision":"p"})", R"({"appKey":"","secretKey":"s","provision":"p"})",
                            R"({"appKey":"a","secretKey":"s"})", R"({"appKey":1,"secretKey":"s","provision":"p"})"}) {
        SCOPED_TRACE(cfg);
        EXPECT_EQ(aiengine_new(cfg), nullptr);
    }
    EXPECT_EQ(aiengine_new(nullptr), nullptr);
    EXPECT_EQ(AiEngineTestHandle::enginesAlive(), 0);
}

TEST_F(SpeechEngineTest, DeletingWithAnAnswerPendingDropsIt) {
    take(sentenceRequest("bye"), pcm(1.0, 8000));
    EXPECT_EQ(aiengine_delete(engine), AIENGINE_OK);
    engine = nullptr;
    RunLoop::main().advance(2.0);
    EXPECT_EQ(collector.count.load(), 0);
    EXPECT_EQ(AiEngineTestHandle::enginesAlive(), 0);
    EXPECT_EQ(AiEngineTestHandle::lastConfig()["appKey"], "test-app-key-0001");
}

}  // namespace
