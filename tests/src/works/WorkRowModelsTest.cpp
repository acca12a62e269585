// Work, course and album rows: how JSON rows map (decimal texts, null and absent keys, bad
// addresses) and that archives restore every field.
#include "platform/core/Json.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMDubbingShowModel.h"
#include "src/model/QMHomeShowRecommendModel.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    const char* name;
    const char* json;
    std::function<void(const QMHomeShowRecommendModel&)> check;
};

TEST(WorkRowModels, WorkRowsMapByTheirKeyTable) {
    const RowCase cases[] = {
        {"decimal texts give integers", R"({"id":"7","comments":"12","supports":"3","views":"99","score":"88"})",
         [](const QMHomeShowRecommendModel& m) {
             EXPECT_EQ(m.comments, 12);
             EXPECT_EQ(m.supports, 3);
             EXPECT_EQ(m.views, 99);
             EXPECT_EQ(m.score, 88);
         }},
        {"null and absent counts are 0", R"({"id":"7","comments":null,"views":null,"sort":null})",
         [](const QMHomeShowRecommendModel& m) {
             EXPECT_EQ(m.comments, 0);
             EXPECT_EQ(m.supports, 0);
             EXPECT_EQ(m.views, 0);
             EXPECT_EQ(m.sort, 0);
         }},
        {"missing show_id leaves showID empty, identifier still opens the work", R"({"id":"31","title":"t"})",
         [](const QMHomeShowRecommendModel& m) {
             EXPECT_EQ(m.showID, "");
             EXPECT_EQ(m.identifier, "31");
         }},
        {"absent number flags stay empty and read as false",
         R"({"id":"1"})",
         [](const QMHomeShowRecommendModel& m) {
             EXPECT_FALSE(m.showVIP.has_value());
             EXPECT_FALSE(m.isFollowing.has_value());
             EXPECT_FALSE(m.isFollowed.has_value());
             EXPECT_FALSE(m.clockInDays.has_value());
             EXPECT_FALSE(m.showsVIPBadge());
         }},
        {"every key of both tables",
         R"({"id":9,"title":"T","sub_title":"S","description":"D","course_id":"c","show_id":"s","video":"v",
             "video_srt":"vs","audio":"a","pic":"p","show_pic":1,"if_subtitle":1,"dif_level":3,"subtitle_en":"en",
             "subtitle_zh":"zh","subtitle_num":4,"category_id":"cat","shows":5,"views":6,"top":1,"tag":"tg",
             "create_time":"2026-01-02 03:04","update_time":"u","info":"i","sort":2,"uid":"u1","nickname":"n",
             "avatar":"av","school":"sc","school_str":"scn","album_id":"al","comments":7,"supports":8,"area":9,
             "pelmo":1,"course_title":"ct","share_url":"su","is_support":1,"rank":10,"is_talent":2,"dav":"V",
             "is_vip":1,"show_vip":1,"is_following":1,"is_follow":0,"day":11,"score":95})",
         [](const QMHomeShowRecommendModel& m) {
             EXPECT_EQ(m.identifier, "9");   // a number for a text field is kept as its text
             EXPECT_EQ(m.subtitle, "S");
             EXPECT_EQ(m.desc, "D");
             EXPECT_EQ(m.videoSrtURL, "vs");
             EXPECT_EQ(m.difLevel, 3);
             EXPECT_EQ(m.subTitleNum, 4);
             EXPECT_EQ(m.isTop, 1);
             EXPECT_EQ(m.createTime, "2026-01-02 03:04");
             EXPECT_EQ(m.sort, 2);
             EXPECT_EQ(m.schoolName, "scn");
             EXPECT_EQ(m.albumID, "al");
             EXPECT_EQ(m.isPelmo, 1);
             EXPECT_EQ(m.courseTitle, "ct");
             EXPECT_EQ(m.isSupported, 1);
             EXPECT_EQ(m.dubbingRank, 10);
             EXPECT_EQ(m.talentStatus, 2);
             EXPECT_EQ(m.dav, "V");
             EXPECT_TRUE(m.showsVIPBadge());
             EXPECT_EQ(m.isFollowing, 1);
             EXPECT_EQ(m.isFollowed, 0);
             EXPECT_EQ(m.clockInDays, 11);
             EXPECT_EQ(m.score, 95);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(Json::parse(c.json));
        ASSERT_TRUE(model);
        c.check(*model);
    }
}

TEST(WorkRowModels, FeedItemsKeepOnlyValidAddressesAndNeverReadDisplayTexts) {
    struct Case {
        const char* pic;
        const char* expected;
    } cases[] = {
        {R"("http://cdn.example/a.jpg")", "http://cdn.example/a.jpg"},
        {R"("not a url")", ""},
        {R"("")", ""},
        {"null", ""},
        {"12", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pic);
        auto json = Json::parse(std::string(R"({"show_id":"5","supports":"3","likeDisplayString":"x","pic":)") +
                                c.pic + "}");
        auto model = QMModelAdapter::modelOfClass<QMDubbingShowModel>(json);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->imageUrl, c.expected);
        EXPECT_EQ(model->showID, "5");
        EXPECT_EQ(model->likeCount, 3);
        EXPECT_EQ(model->likeDisplayString, "");
        EXPECT_FALSE(model->playCount.has_value());
    }
    auto withDav = QMModelAdapter::modelOfClass<QMDubbingShowModel>(Json::parse(R"({"dav":"v"})"));
    EXPECT_EQ(withDav->dav, "v");
}

TEST(WorkRowModels, CourseAndAlbumRowsMapTheirOwnFields) {
    auto course = QMModelAdapter::modelOfClass<QMHomeCourseModel>(Json::parse(
        R"({"id":"3","title":"t","album_title":"A","course_num":"14","is_vip":1,"is_needbuy":1,"views":"20000",
            "album_id":"8","cate_id":"c","is_learn":1,"is_collect":null})"));
    ASSERT_TRUE(course);
    EXPECT_EQ(course->isAlbum, 0);   // absent "isalbum" is a course row
    EXPECT_EQ(course->courseNum, 14);
    EXPECT_EQ(course->views, 20000);
    EXPECT_EQ(course->isNeedBuy, 1);
    EXPECT_FALSE(course->isStrate.has_value());
    EXPECT_FALSE(course->isSelected);
    EXPECT_EQ(course->isCollected, 0);
    EXPECT_EQ(course->albumTitle, "A");

    auto album = QMModelAdapter::modelOfClass<QMHomeCourseModel>(
        Json::parse(R"({"id":"4","isalbum":1,"is_strate":1,"isSelected":true})"));
    EXPECT_EQ(album->isAlbum, 1);
    EXPECT_EQ(album->isStrate, 1);
    EXPECT_TRUE(album->isSelected);

    auto narrow = QMModelAdapter::modelOfClass<QMHomeAlbumModel>(
        Json::parse(R"({"id":"4","album_title":"B","course_num":"2","status":1})"));
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->albumTitle, "B");
    EXPECT_EQ(narrow->courseNum, 2);
    EXPECT_FALSE(narrow->isSelected);
}

TEST(WorkRowModels, ArchivesRestoreEveryFieldOfEveryRow) {
    auto work = QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(Json::parse(
        R"({"id":"1","show_id":"2","title":"w","comments":3,"show_vip":1,"is_following":0,"day":4,"sort":1,"dav":"d"})"));
    auto course = QMModelAdapter::modelOfClass<QMHomeCourseModel>(
        Json::parse(R"({"id":"5","is_needbuy":1,"album_title":"a","course_num":2})"));
    course->isSelected = true;   // a picker's choice survives too
    auto feed = QMModelAdapter::modelOfClass<QMDubbingShowModel>(Json::parse(R"({"show_id":"6","pic":"http://x/y"})"));
    feed->playDisplayString = "1.2万";
    auto album = QMModelAdapter::modelOfClass<QMHomeAlbumModel>(Json::parse(R"({"id":"7","album_title":"b"})"));

    for (const std::shared_ptr<QMBaseModel>& model : std::vector<std::shared_ptr<QMBaseModel>>{work, course, feed, album}) {
        SCOPED_TRACE(model->modelClassName());
        auto restored = QMModelAdapter::unarchive(Json::parse(QMModelAdapter::archive(*model).dump()));
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->modelClassName(), model->modelClassName());
        EXPECT_EQ(restored->dictionaryValue(), model->dictionaryValue());
    }
}

}  // namespace
