#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingWordModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/api/SrtPharse.h"

#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

TEST(ScoreBonusModelTest, MapsScoreWeightRows) {
    auto rows = QMModelAdapter::modelsOfClass<QMDubEvaluationScoreBonusModel>(
        Json::parse(R"([{"low": 60, "height": 79, "weight": 1.1}, {"low": "80", "height": 100}])"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->lowScore, 60);
    EXPECT_EQ((*rows)[0]->highScore, 79);
    EXPECT_EQ((*rows)[0]->bonus, 1.1);
    EXPECT_EQ((*rows)[1]->lowScore, 80);
    EXPECT_FALSE((*rows)[1]->bonus.has_value());
}

TEST(DubbingWordModelTest, DictionaryFormAndUnscoredDefault) {
    QMDubbingWordModel word;
    EXPECT_EQ(word.score, -100);
    word.wordIndex = 2;
    word.word = "fact";
    word.wordRange = {11, 4};
    word.score = 87;
    EXPECT_EQ(word.toDictionary(),
              Json::parse(R"({"wordIndex":2,"word":"fact","score":87,"rangeLocation":11,"rangeLength":4})"));
}

TEST(DubbingModelTest, NewModelAndComposedFileNames) {
    QMDubbingModel model;
    EXPECT_FALSE(model.isFromDraftBox);
    EXPECT_EQ(model.canEvaluate, 0);
    EXPECT_EQ(model.totalScore, -1);
    EXPECT_EQ(QMDubbingModel::mergeVideoNameFor(1500000000, "123"), "mergeVideo1500000000u123.mp4");
    EXPECT_NE(QMDubbingModel::mergeVideoNameFor(1500000000, "123"), QMDubbingModel::mergeVideoNameFor(1500000001, "123"));
}

TEST(DubbingModelTest, CourseFilesStayInTheirFolders) {
    media_fixtures::TempDir home;
    Sandbox::setHome(home.path());
    const std::string docs = Sandbox::documentsPath();
    EXPECT_EQ(QMDubbingFiles::recordingFolder("88"), docs + "/recordedAudio/88");
    EXPECT_EQ(QMDubbingFiles::backgroundCaf("88"), docs + "/courseSourceDir/88.caf");
    EXPECT_EQ(QMDubbingFiles::takeFile("88", "3"), docs + "/recordedAudio/88/3.caf");
    EXPECT_EQ(QMDubbingFiles::backgroundSlice("88", "3"), docs + "/recordedAudio/88/temp3.caf");
    EXPECT_EQ(QMDubbingFiles::mixFile("88"), docs + "/recordedAudio/88/Mix.caf");
    EXPECT_EQ(QMDubbingFiles::aacFile("88"), docs + "/recordedAudio/88/myoutPutAACAudio.aac");
    for (const char* bad : {"", ".", "..", "../x", "a/b"}) {
        EXPECT_FALSE(QMDubbingFiles::recordingFolder(bad)) << bad;
        EXPECT_FALSE(QMDubbingFiles::takeFile("88", bad)) << bad;
        EXPECT_FALSE(QMDubbingFiles::backgroundMp3(bad)) << bad;
    }
    Sandbox::setHome({});
}

TEST(RecodModelTest, ScoringModeDecidesTypeBonusRowsAndScoringText) {
    auto blocks = SrtPharse::pharseSrtString(
        "4\n00:00:01,500 --> 00:00:03,250\nWait... what?!\n等等\n\n5\n00:00:04,000 --> 00:00:05,000\n\n"
        "6\n00:00:06,000 --> 00:00:07,000\nOne line only\n");
    ASSERT_EQ(blocks.size(), 3u);
    auto bonus = std::make_shared<QMDubEvaluationScoreBonusModel>();
    bonus->lowScore = 60;
    struct Case {
        long canEvaluate;
        std::uint64_t type;
        bool bonusRows;
        bool text;
    };
    for (const Case& c : {Case{0, 0, true, false}, Case{1, 1, true, true}, Case{2, 2, true, true},
                          Case{4, 4, true, true}, Case{5, 0, false, false}, Case{-1, 0, false, false}}) {
        QMDubbingModel model;
        model.canEvaluate = c.canEvaluate;
        model.scoreBonusArray = std::vector{bonus};
        auto r = QMRecodModel::recordFromBlock(blocks[0], model, 3);
        EXPECT_EQ(r->evaluateType, c.type) << c.canEvaluate;
        EXPECT_EQ(r->scoreBonusArray.has_value(), c.bonusRows) << c.canEvaluate;
        EXPECT_EQ(r->chivoxText.empty(), !c.text) << c.canEvaluate;
    }
    QMDubbingModel model;
    model.canEvaluate = 1;
    auto first = QMRecodModel::recordFromBlock(blocks[0], model, 3);
    EXPECT_EQ(first->index, "4");
    EXPECT_EQ(first->beginTime, "1.500000");
    EXPECT_FLOAT_EQ(first->beginSeconds(), 1.5f);
    EXPECT_FLOAT_EQ(first->endSeconds(), 3.25f);
    EXPECT_EQ(first->enText, "Wait... what?!");
    EXPECT_EQ(first->chText, "等等");
    EXPECT_EQ(first->chivoxText, "Wait. what?");
    EXPECT_EQ(first->allCount, 3u);
    auto empty = QMRecodModel::recordFromBlock(blocks[1], model, 3);
    EXPECT_TRUE(empty->enText.empty());
    EXPECT_FALSE(empty->chText);
    EXPECT_TRUE(empty->chivoxText.empty());
    auto one = QMRecodModel::recordFromBlock(blocks[2], model, 3);
    EXPECT_EQ(one->enText, "One line only");
    EXPECT_FALSE(one->chText);
}

TEST(DubbingModelTest, AlbumIdAndScoringFromTheCourseDetail) {
    struct AlbumCase {
        Json albumId, isAlbum;
        const char* expected;
    };
    for (const auto& c : {AlbumCase{"", 0, "0"}, AlbumCase{"0", 1, "1"}, AlbumCase{nullptr, 1, "1"},
                          AlbumCase{"A12", 1, "A12"}, AlbumCase{345, 0, "345"}})
        EXPECT_EQ(QMDubbingModel::albumIdFrom(c.albumId, c.isAlbum), c.expected) << c.albumId.dump();

    media_fixtures::TempDir home;
    Sandbox::setHome(home.path());
    const auto weights = *QMModelAdapter::modelsOfClass<QMDubEvaluationScoreBonusModel>(
        Json::parse(R"([{"low": 60, "height": 79, "weight": 1.1}])"));
    QMDubbingModel model;
    model.setScoring(2, weights, "123");
    EXPECT_EQ(model.canEvaluate, 2);
    ASSERT_TRUE(model.scoreBonusArray);
    EXPECT_EQ(model.scoreBonusArray->size(), 1u);
    model.setScoring(1, weights, "123");
    EXPECT_FALSE(model.scoreBonusArray);
    // One rule with the material page: 2 or more keeps the rows.
    model.setScoring(5, weights, "123");
    ASSERT_TRUE(model.scoreBonusArray);
    EXPECT_EQ(model.scoreBonusArray->size(), 1u);

    NSUserDefaults::standardUserDefaults()->setBool(true, "123_evaluation_off_key");
    model.setScoring(3, weights, "123");
    EXPECT_EQ(model.canEvaluate, 0);
    EXPECT_FALSE(model.scoreBonusArray);
    auto blocks = SrtPharse::pharseSrtString("1\n00:00:01,000 --> 00:00:02,000\nHello there\n");
    auto record = QMRecodModel::recordFromBlock(blocks[0], model, 1);
    EXPECT_EQ(record->evaluateType, 0u);
    EXPECT_TRUE(record->chivoxText.empty());
    model.setScoring(3, weights, "456");  // another user's switch does not apply
    EXPECT_EQ(model.canEvaluate, 3);
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("123_evaluation_off_key");
    Sandbox::setHome({});
}
