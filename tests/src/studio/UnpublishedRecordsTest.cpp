// The working record of a dubbing saved as a row of the drafts table: identifier, capped
// counts, score texts, owner, one draft per user and course, a row per composed work.
#include "src/studio/api/QMMyUnpublishedBaseModel.h"

#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

#include "platform/core/Json.h"
#include "platform/store/Sandbox.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class UnpublishedRecordsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QMLoginUser::setUserID("123");
    }
    static QMMyUnpublishedBaseModel record(bool finished, double createTime) {
        QMMyUnpublishedBaseModel r;
        r.finished = finished;
        r.courseId = "77";
        r.title = "Title";
        r.imageUrlString = "http://127.0.0.1/p.jpg";
        r.totalSentencesCount = 10;
        r.finishedSentencesCount = 4;
        r.finishedSentencesString = "1,2,3,4";
        r.createTime = createTime;
        return r;
    }
    static std::vector<QMMyDubbingDatabaseManager::Row> rows(const std::string& user, bool finished) {
        return QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(user, finished);
    }
};

// 2017-05-31 08:00:00 UTC
constexpr double k0800 = 1496217600;

}  // namespace

TEST_F(UnpublishedRecordsTest, IdentifierIsTheMD5OfCourseAndWholeSecondUTCDate) {
    auto r = record(true, k0800 + 0.9);
    EXPECT_EQ(QMMyUnpublishedBaseModel::defaultDateText(k0800 + 0.9), "2017-05-31 08:00:00 +0000");
    const std::string id = r.toDBModelAndSave();
    EXPECT_EQ(id, NSString_Enhanced::MD5Hash("772017-05-31 08:00:00 +0000"));
    EXPECT_EQ(id, QMMyUnpublishedBaseModel::makeIdentifierWithCourseId("77", "2017-05-31 08:00:00 +0000"));
    auto stored = rows("123", true);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->createTime, 1496217600);
    EXPECT_EQ(stored[0]->identifier, id);
}

TEST_F(UnpublishedRecordsTest, TwoSavesWithinOneSecondGetDifferentIdentifiers) {
    const std::string first = record(true, k0800 + 0.1).toDBModelAndSave();
    const std::string second = record(true, k0800 + 0.7).toDBModelAndSave();
    EXPECT_NE(first, second);
    for (const auto& id : {first, second}) {
        ASSERT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    EXPECT_EQ(rows("123", true).size(), 2u);
}

TEST_F(UnpublishedRecordsTest, StoresEveryColumnWithCappedCountsAndEmptyScoresAsEmptyText) {
    auto r = record(true, k0800);
    r.finishedSentencesCount = 12;
    r.finishedFileName = "mergeVideo1u123.mp4";
    r.md5Number = std::string(32, 'a');
    r.aacAutoFile = "/x/mergeVideo1u123.aac";
    r.groupId = "5";
    r.canEvaluate = 2;
    r.totalScore = 85;
    r.accuracyScore = 90;
    r.integrityScore = 70;
    r.fluencyScore = 80;
    r.sentencesScore = Json::parse(R"({"1":{"total":85,"accuracy":90,"integrity":70,"fluency":80}})");
    ASSERT_NE(r.toDBModelAndSave(), "-1");
    auto blank = record(true, k0800 + 5);
    ASSERT_NE(blank.toDBModelAndSave(), "-1");

    auto stored = rows("123", true);
    ASSERT_EQ(stored.size(), 2u);
    const auto& full = *stored[1];
    EXPECT_EQ(full.finishedSentencesCount, 10);   // capped at the total
    EXPECT_EQ(full.totalSentencesCount, 10);
    EXPECT_EQ(full.finishedSentencesString, "1,2,3,4");
    EXPECT_EQ(full.finished, 1);
    EXPECT_EQ(full.finishedFileName, "mergeVideo1u123.mp4");
    EXPECT_EQ(full.md5Number, std::string(32, 'a'));
    EXPECT_EQ(full.aacAudioFile, "/x/mergeVideo1u123.aac");
    EXPECT_EQ(full.groupId, "5");
    EXPECT_EQ(full.taskId, "");
    EXPECT_EQ(full.albumId, "");
    EXPECT_EQ(full.canEvaluate, 2);
    EXPECT_EQ(full.totalScore, 85);
    EXPECT_EQ(full.accuracyScore, 90);
    EXPECT_EQ(full.integrityScore, 70);
    EXPECT_EQ(full.fluencyScore, 80);
    EXPECT_EQ(full.sentencesScore, R"({"1":{"total":85,"accuracy":90,"integrity":70,"fluency":80}})");
    EXPECT_EQ(full.wordsScore, "");
    // Without a composed file, scores or MD5.
    EXPECT_EQ(stored[0]->finishedFileName, "");
    EXPECT_EQ(stored[0]->sentencesScore, "");
    EXPECT_EQ(stored[0]->wordsScore, "");
    EXPECT_FALSE(stored[0]->md5Number.has_value());
}

TEST_F(UnpublishedRecordsTest, OwnerIsTheRecordsUserElseTheLoggedInUserElseTheGuest) {
    auto own = record(true, k0800);
    own.userId = "555";
    own.toDBModelAndSave();
    record(true, k0800 + 1).toDBModelAndSave();
    QMLoginUser::setUserID(nullptr);
    record(true, k0800 + 2).toDBModelAndSave();
    EXPECT_EQ(rows("555", true).size(), 1u);
    EXPECT_EQ(rows("123", true).size(), 1u);
    EXPECT_EQ(rows(QMLoginUser::kGuestUserID, true).size(), 1u);
}

TEST_F(UnpublishedRecordsTest, OneDraftPerUserAndCourseButARowPerComposedWork) {
    record(false, k0800).toDBModelAndSave();
    auto later = record(false, k0800 + 60);
    later.finishedSentencesString = "1,2";
    const std::string draft = later.toDBModelAndSave();
    auto other = record(false, k0800 + 61);
    other.courseId = "78";
    other.toDBModelAndSave();
    record(true, k0800 + 100).toDBModelAndSave();
    record(true, k0800 + 200).toDBModelAndSave();

    auto drafts = rows("123", false);
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[1]->identifier, draft);
    EXPECT_EQ(drafts[1]->finishedSentencesString, "1,2");
    EXPECT_EQ(rows("123", true).size(), 2u);
}

TEST_F(UnpublishedRecordsTest, AFailedInsertAnswersMinusOne) {
    // The drafts database cannot be made where a file blocks its folder.
    std::filesystem::remove_all(Sandbox::documentsPath() + "/QMDubbingDataBase");
    { std::ofstream(Sandbox::documentsPath() + "/QMDubbingDataBase") << "not a folder"; }
    QMMyDubbingDatabaseManager::resetForTests();
    EXPECT_EQ(record(true, k0800).toDBModelAndSave(), "-1");
}
