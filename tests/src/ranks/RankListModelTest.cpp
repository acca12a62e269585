// The earlier rank row: "id" for its identifier, every other property under its own name, and
// numbers given as numbers or numeric texts.
#include "platform/core/Json.h"
#include "src/ranks/api/QMRankModels.h"

#include <gtest/gtest.h>

namespace {

TEST(RankListModelTest, TheRowMapsIdAndEveryOtherPropertyUnderItsOwnName) {
    auto row = QMModelAdapter::modelOfClass<QMRankListModel>(Json{
        {"id", "s-7"}, {"uid", "1001"}, {"nickname", "Ann"}, {"avatar", "http://127.0.0.1/a.png"},
        {"courseTitle", "Frozen"}, {"video", "v.mp4"}, {"audio", "a.mp3"}, {"subtitleEN", "en.srt"},
        {"subtitleZH", "zh.srt"}, {"courseID", 88}, {"createTime", "2016-05-01 10:00"}, {"comments", 3},
        {"supports", "12"}, {"isSupport", 1}, {"course_title", "ignored"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->identifier, "s-7");
    EXPECT_EQ(row->uid, 1001);
    EXPECT_EQ(row->nickname, "Ann");
    EXPECT_EQ(row->avatar, "http://127.0.0.1/a.png");
    EXPECT_EQ(row->courseTitle, "Frozen");
    EXPECT_EQ(row->video, "v.mp4");
    EXPECT_EQ(row->audio, "a.mp3");
    EXPECT_EQ(row->subtitleEN, "en.srt");
    EXPECT_EQ(row->subtitleZH, "zh.srt");
    EXPECT_EQ(row->courseID, 88);
    EXPECT_EQ(row->createTime, "2016-05-01 10:00");
    EXPECT_EQ(row->comments, 3);
    EXPECT_EQ(row->supports, 12);
    EXPECT_EQ(row->isSupport, 1);

    auto empty = QMModelAdapter::modelOfClass<QMRankListModel>(Json{{"id", "s-8"}, {"supports", nullptr}});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->supports, 0);
    EXPECT_TRUE(empty->nickname.empty());
}

}  // namespace
