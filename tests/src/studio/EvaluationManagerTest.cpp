#include "src/studio/api/QMDubEvaluationManager.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Recorder : QMDubEvaluationDelegate {
    std::vector<std::pair<unsigned long, std::string>> statuses;
    std::vector<std::string> tokens;
    std::vector<std::shared_ptr<QMDubEvaluationScoreModel>> scores;
    void dubEvaluationSuccess(const std::shared_ptr<QMDubEvaluationScoreModel>& s) override { scores.push_back(s); }
    void dubEvaluationStatusChanged(unsigned long status, const std::string& m) override { statuses.emplace_back(status, m); }
    void dubEvaluationRecordToken(const std::string& t) override { tokens.push_back(t); }
    std::vector<unsigned long> codes() const {
        std::vector<unsigned long> c;
        for (auto& s : statuses) c.push_back(s.first);
        return c;
    }
};

std::shared_ptr<QMDubEvaluationScoreBonusModel> row(double low, double high, std::optional<double> weight) {
    auto r = std::make_shared<QMDubEvaluationScoreBonusModel>();
    r->lowScore = low;
    r->highScore = high;
    r->bonus = weight;
    return r;
}

class EvaluationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::setHome(home.path());
        Clock::useVirtual(1500000000);
        AudioDevice::shared().resetForTests();
        AudioDevice::shared().setCaptureTone(200, 0.5);
        AiEngineTestHandle::reset();
        AnalyticsRecorder::reset();
        QMLoginUser::setUserID("123");
        manager = QMDubEvaluationManager::sharedManager();
        delegate = std::make_shared<Recorder>();
        manager->delegate = delegate;
    }
    // Records for a moment of clock time, stops, and waits for the engine's answer.
    void takeAndStop() {
        RunLoop::main().advance(0.5);
        // Half a second of 16 kHz mono has reached the capture's WAV copy (and the engine).
        const std::string wav = Sandbox::home() + "/Documents/airecord/" + delegate->tokens.back() + ".wav";
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] { return NSFileManager::defaultManager()->fileSizeAtPath(wav) >= 44 + 16000; }, 30));
        manager->stopRecord();
        RunLoop::main().advance(1.0);
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] { return !delegate->scores.empty() || delegate->codes().back() == 8; }, 30));
    }
    media_fixtures::TempDir home;
    std::shared_ptr<QMDubEvaluationManager> manager;
    std::shared_ptr<Recorder> delegate;
};

}  // namespace

TEST_F(EvaluationManagerTest, BonusRule) {
    struct Case {
        std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>> rows;
        double overall;
        double total;
    };
    const std::vector<Case> cases = {
        {{row(80, 90, 1.1)}, 85, 94},     // 93.5 rounds half away from zero
        {{row(90, 100, 1.1)}, 95, 100},   // 104.5 capped
        {{row(90, 100, 1.1)}, 85.6, 85.6},
        {{row(80, 90, 1.1)}, 85.6, 94},   // the comparison and the product use 85
        {{row(60, 80, 1.2), row(80, 100, 1.05)}, 80, 96},
        {{}, 77.7, 77.7},
        {{row(60, 79, std::nullopt)}, 70, 70},
    };
    for (const auto& c : cases) {
        manager->bonusArray = c.rows;
        EXPECT_DOUBLE_EQ(*manager->bonusTotalScore(c.overall), c.total) << c.overall;
    }
    EXPECT_FALSE(manager->bonusTotalScore(std::nullopt));
}

TEST_F(EvaluationManagerTest, SentenceScoreFromTheEngineWithTokenWavAndBonus) {
    AiEngineTestHandle::pushResult(Json::parse(
        R"({"overall": 85, "accuracy": 80, "integrity": 90, "fluency": {"overall": 70},
            "details": [{"char": "say", "score": 90}, {"char": "\"hi\"", "score": 60}]})"));
    manager->setSupplier(1);
    EXPECT_EQ(AiEngineTestHandle::lastConfig()["appKey"], "293061528847913c");
    EXPECT_EQ(AiEngineTestHandle::lastConfig()["secretKey"], "a1c08e7f2b6d493c0e5f18a72d4b6c93");
    EXPECT_TRUE(std::filesystem::is_directory(Sandbox::home() + "/Documents/airecord"));

    manager->startRecordWithText("Say \"hi\"", std::vector{row(80, 90, 1.1)}, 0);
    EXPECT_EQ(delegate->codes(), (std::vector<unsigned long>{0, 1}));
    ASSERT_EQ(delegate->tokens.size(), 1u);
    const Json request = AiEngineTestHandle::lastRequest();
    EXPECT_EQ(request["request"]["refText"], "Say \"hi\"");
    EXPECT_EQ(request["request"]["coreType"], "en.sent.score");
    EXPECT_EQ(request["app"]["userId"], "123");
    EXPECT_EQ(request["audio"]["sampleRate"], 16000);

    manager->startRecordWithText("ignored", std::nullopt, 0);   // busy: no second start
    EXPECT_EQ(delegate->codes().size(), 2u);

    takeAndStop();
    ASSERT_EQ(delegate->scores.size(), 1u);
    const auto& s = *delegate->scores[0];
    EXPECT_EQ(s.chivoxToken, delegate->tokens[0]);
    EXPECT_EQ(s.originScore, 85);
    EXPECT_EQ(s.totalScore, 94);
    EXPECT_EQ(s.accuracyScore, 80);
    EXPECT_EQ(s.integrityScore, 90);
    EXPECT_EQ(s.fluencyScore, 70);
    EXPECT_FALSE(s.isReject);
    ASSERT_TRUE(s.wordScoreArray);
    ASSERT_EQ(s.wordScoreArray->size(), 2u);
    EXPECT_EQ((*s.wordScoreArray)[1]->word, "\"hi\"");
    EXPECT_EQ((*s.wordScoreArray)[1]->score, 60);
    EXPECT_EQ(delegate->statuses[2], std::make_pair(4ul, std::string("语音测评器-结束录音")));
    const std::string wav = Sandbox::home() + "/Documents/airecord/" + delegate->tokens[0] + ".wav";
    EXPECT_GT(NSFileManager::defaultManager()->fileSizeAtPath(wav), 44u);
}

TEST_F(EvaluationManagerTest, ExamScoreTakesNestedWordsAndNoAccuracy) {
    AiEngineTestHandle::pushResult(Json::parse(
        R"({"overall": 72.5, "integrity": 88, "fluency": 66,
            "details": [{"words": [{"text": "I", "score": 80}, {"text": "am", "score": 70}]},
                        {"words": [{"text": "here", "score": 60}]}]})"));
    manager->setSupplier(1);
    manager->startRecordWithText("I am here", std::nullopt, 1);
    const Json request = AiEngineTestHandle::lastRequest();
    EXPECT_EQ(request["request"]["coreType"], "en.pred.exam");
    EXPECT_EQ(request["request"]["refText"]["lm"], "I am here");
    EXPECT_EQ(request["request"]["userId"], "123");
    EXPECT_EQ(request["request"]["client_params"]["ext_word_details"], 1);
    takeAndStop();
    ASSERT_EQ(delegate->scores.size(), 1u);
    const auto& s = *delegate->scores[0];
    EXPECT_EQ(s.accuracyScore, -1);
    EXPECT_EQ(s.totalScore, 72.5);
    EXPECT_EQ(s.fluencyScore, 66);
    ASSERT_TRUE(s.wordScoreArray);
    ASSERT_EQ(s.wordScoreArray->size(), 3u);
    EXPECT_EQ((*s.wordScoreArray)[2]->word, "here");
}

TEST_F(EvaluationManagerTest, EngineErrorsAndUnreadableResultsReportStatusEight) {
    AiEngineTestHandle::pushError(41001, "no audio");
    manager->setSupplier(1);
    manager->startRecordWithText("Hello", std::nullopt, 0);
    takeAndStop();
    EXPECT_TRUE(delegate->scores.empty());
    EXPECT_EQ(delegate->statuses.back(), std::make_pair(8ul, std::string("no audio(41001)")));
    manager->parseChivoxResult("not json");
    EXPECT_EQ(delegate->statuses.back(), std::make_pair(8ul, std::string("评分失败")));
    manager->type = 0;
    manager->parseChivoxResult(R"({"tokenId": "t", "result": {"overall": 50}})");
    ASSERT_EQ(delegate->scores.size(), 1u);
    EXPECT_FALSE(delegate->scores[0]->wordScoreArray);  // no details: no word list
}

TEST_F(EvaluationManagerTest, CancelRefusedStartAndNoEngine) {
    manager->setSupplier(1);
    manager->startRecordWithText("Hello", std::nullopt, 0);
    RunLoop::main().advance(0.3);
    manager->cancelEvaluation();
    EXPECT_EQ(delegate->codes(), (std::vector<unsigned long>{0, 1, 9}));
    RunLoop::main().advance(2.0);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate->scores.empty());

    delegate->statuses.clear();
    AiEngineTestHandle::refuseNextStart();
    manager->startRecordWithText("Hello", std::nullopt, 0);
    EXPECT_EQ(delegate->codes(), (std::vector<unsigned long>{0, 2}));
    manager->startRecordWithText("Hello", std::nullopt, 0);  // still busy until stopped
    EXPECT_EQ(delegate->codes().size(), 2u);
    manager->stopRecord();
    EXPECT_EQ(delegate->codes().back(), 5u);  // nothing was capturing

    delegate->statuses.clear();
    manager->setSupplier(0);
    manager->startRecordWithText("Hello", std::nullopt, 0);
    manager->stopRecord();
    EXPECT_EQ(delegate->codes(), (std::vector<unsigned long>{0}));
}

TEST_F(EvaluationManagerTest, HeadsReportsAndDraftsCarryTheStoredUserAlsoAfterALoginAsAnother) {
    CrashReporter::startWithAppId("crash-app-id");
    for (const char* uid : {"1001", "2002"}) {
        QMMyUnpublishedDubbingModel draft;
        draft.identifier = std::string("draft of ") + uid;
        draft.userId = uid;
        draft.courseId = "c1";
        draft.finished = 0;
        ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draft));
    }
    // The first user is stored field by field; the second arrives as a login reply, with the
    // numbers the server sends.
    QMLoginUser::setUserID("1001");
    QMLoginUser::setAuthToken("tok");
    QMLoginUser::setNickname("Tom");
    QMLoginUser::setArea("上海");
    const Json secondLogin = {{"uid", 2002}, {"auth_token", "tok2"}, {"nickname", "Ann \"A\""}, {"area", "北京"}};
    struct Expected {
        std::string uid, nickname, area;
    };
    const Expected users[] = {{"1001", "Tom", "上海"}, {"2002", "Ann \"A\"", "北京"}};
    manager->setSupplier(1);
    for (const auto& user : users) {
        if (user.uid == "2002") QMLoginManager::sharedManager().updateUserInfo(secondLogin);
        AnalyticsRecorder::reset();
        CrashReporter::startWithAppId("crash-app-id");
        AiEngineTestHandle::pushError(41001, "no audio");
        manager->startRecordWithText("One", std::nullopt, user.uid == "1001" ? 0 : 1);
        const Json request = AiEngineTestHandle::lastRequest();
        EXPECT_EQ(request["app"]["userId"], user.uid);
        if (user.uid == "2002") {
            EXPECT_EQ(request["request"]["userId"], user.uid);
        }
        takeAndStop();
        const auto drafts = QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1");
        ASSERT_TRUE(drafts);
        ASSERT_EQ(drafts->size(), 1u) << user.uid;
        EXPECT_EQ(drafts->at(0)->identifier, "draft of " + user.uid);

        const auto reports = AnalyticsRecorder::entries("CrashReporter", "exception");
        ASSERT_EQ(reports.size(), 1u) << user.uid;
        EXPECT_EQ(reports[0].name, "驰声打分错误");
        const Json detail = Json::parse(reports[0].detail);
        EXPECT_EQ(detail["reason"], "打分失败（错误码：41001）");
        EXPECT_EQ(detail["userInfo"]["userID"], user.uid);
        EXPECT_EQ(detail["userInfo"]["nickname"], user.nickname);
        EXPECT_EQ(detail["userInfo"]["area"], user.area);
        EXPECT_EQ(detail["userInfo"]["errorCode"], 41001);
        EXPECT_EQ(detail["userInfo"]["errorMessage"], "no audio");
    }
    // An unreadable result is reported too, with its own code.
    AnalyticsRecorder::reset();
    CrashReporter::startWithAppId("crash-app-id");
    manager->parseChivoxResult("not json");
    const auto reports = AnalyticsRecorder::entries("CrashReporter", "exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Json::parse(reports[0].detail)["reason"], "打分失败（错误码：-999）");
}

// Last in the file: the first supplier set in the process sets the shared manager's engine up,
// which the tests above look at.
TEST_F(EvaluationManagerTest, TheSupplierQueryTakesTheDefault) {
    manager->queryEvaluationSupplierFromServerWithDefaultSupplier(1);
    EXPECT_EQ(manager->supplier, 1u);
    // The cloud engine is set up, as for the supplier set directly.
    EXPECT_NE(manager->aiEngine, nullptr);
    manager->queryEvaluationSupplierFromServerWithDefaultSupplier(0);
    EXPECT_EQ(manager->supplier, 0u);
}
