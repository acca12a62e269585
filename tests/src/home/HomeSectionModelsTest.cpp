// Module models of the home pages: mapping, archiving, and the banner and channel filters.
#include "platform/core/Json.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/support/AppTest.h"

namespace {

std::shared_ptr<QMHomeSectionModel> homeSection(const Json& json) {
    return QMModelAdapter::modelOfClass<QMHomeSectionModel>(json);
}

TEST(HomeSectionModels, SectionsMapTheirItemsUnderTheModuleKey) {
    auto best = homeSection(Json::parse(R"({"id":"12","module":"best_show","title":"高手秀场","icon":"http://i/x.png","snum":"3",
        "best_show":[{"id":"1","nickname":"a"},{"id":"2","supports":"9"}]})"));
    ASSERT_TRUE(best);
    ASSERT_EQ(best->bestShows.size(), 2u);
    EXPECT_EQ(best->bestShows[1]->supports, 9);
    EXPECT_EQ(best->snum, 3);
    EXPECT_TRUE(best->shows.empty());
    EXPECT_TRUE(best->courses.empty());
    EXPECT_TRUE(best->sliders.empty());

    const Json ad = Json::parse(R"({"pic":"http://a/b.png","url":"http://c","anything":{"nested":[1,2]}})");
    auto withAd = homeSection(Json{{"module", "ad"}, {"ad", ad}});
    EXPECT_EQ(withAd->activity, ad);   // kept as is

    auto channel = homeSection(Json::parse(R"({"module":"channel","channel":[
        {"id":"5","module":"h5entrance","title":"活动","pic":"http://p/icon.png","url":"http://w/page"}]})"));
    ASSERT_EQ(channel->channels.size(), 1u);
    EXPECT_EQ(channel->channels[0]->icon, "http://p/icon.png");
    EXPECT_EQ(channel->channels[0]->urlString, "http://w/page");

    auto courses = homeSection(Json::parse(R"({"module":"album","album":[{"id":"3","isalbum":1,"album_title":"T"}],
        "my_album":[{"id":"4"}],"month_hot_course":[{"id":"5"}],"course":[{"id":"6"}],"show":[{"id":"7"}]})"));
    EXPECT_EQ(courses->albums[0]->albumTitle, "T");
    EXPECT_EQ(courses->myAlbums[0]->identifier, "4");
    EXPECT_EQ(courses->monthHotCourses[0]->identifier, "5");
    EXPECT_EQ(courses->courses[0]->identifier, "6");
    EXPECT_EQ(courses->shows[0]->identifier, "7");
}

TEST(HomeSectionModels, HomeReplyKeepsTheLevelWithoutAList) {
    auto data = QMModelAdapter::modelOfClass<QMHomeDataModel>(Json::parse(R"({"current_level":"3"})"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->currentLevel, 3);
    EXPECT_TRUE(data->lists.empty());
    EXPECT_FALSE(QMModelAdapter::modelOfClass<QMHomeDataModel>(Json::parse(R"(["not","an","object"])")));
}

TEST(HomeSectionModels, ArchivesRestoreSectionsWithEveryItem) {
    auto data = QMModelAdapter::modelOfClass<QMHomeDataModel>(Json::parse(R"({"current_level":2,"list":[
        {"id":"1","module":"slider","slider":[{"id":9,"type":"third_advert","son_type":"tencent","show_type":1}]},
        {"id":"2","module":"channel","channel":[{"id":"3","module":"course","title":"c","pic":"p","url":"u"}]},
        {"id":"3","module":"show","show":[{"id":"4","show_vip":1,"sort":2}],"ad":{"k":"v"}},
        {"id":"4","module":"course","course":[{"id":"5","is_needbuy":1}],"album":[{"id":"6","isalbum":1}]}]})"));
    ASSERT_TRUE(data);
    auto restored = QMModelAdapter::unarchive(Json::parse(QMModelAdapter::archive(*data).dump()));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->dictionaryValue(), data->dictionaryValue());
    auto typed = std::dynamic_pointer_cast<QMHomeDataModel>(restored);
    ASSERT_EQ(typed->lists.size(), 4u);
    EXPECT_EQ(typed->lists[0]->sliders[0]->subType, "tencent");
    EXPECT_EQ(typed->lists[2]->shows[0]->showVIP, 1);
    EXPECT_EQ(typed->lists[2]->activity, Json::parse(R"({"k":"v"})"));
}

class HomeSliderFilterTest : public AppTest {};

TEST_F(HomeSliderFilterTest, SlidersAreKeptByTheirAudience) {
    auto section = [] {
        return homeSection(Json::parse(R"({"module":"slider","slider":[
            {"id":1,"show_type":0},{"id":2,"show_type":1},{"id":3,"show_type":2},{"id":4},{"id":5,"show_type":7},
            {"id":6,"show_type":"1"}]})"));
    };
    struct Case {
        const char* name;
        Json stored;   // "kUserInfoVIP"; null for none
        std::vector<long> kept;
    } cases[] = {
        {"member", "1", {1, 2, 4, 6}},
        {"not a member", "0", {1, 3, 4}},
        {"nothing stored", nullptr, {1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMLoginUser::setVIPStatus(c.stored);
        auto s = section();
        s->filtSliders();
        std::vector<long> kept;
        for (auto& advert : s->sliders) kept.push_back(advert->identifier.value_or(-1));
        EXPECT_EQ(kept, c.kept);
    }
    auto empty = homeSection(Json::parse(R"({"module":"slider"})"));
    empty->filtSliders();
    EXPECT_TRUE(empty->sliders.empty());
}

TEST(HomeSectionModels, ChannelsKeepKnownKindsInOrder) {
    struct Case {
        std::vector<std::string> modules;
        std::vector<std::string> kept;
    } cases[] = {
        {{"course", "unknown", "sign"}, {"course", "sign"}},
        {{"album", "activity", "my_album", "h5entrance", "vip_index", "show_top"},
         {"album", "activity", "my_album", "h5entrance", "vip_index", "show_top"}},
        {{"", "COURSE"}, {}},
    };
    for (const auto& c : cases) {
        Json channels = Json::array();
        for (auto& m : c.modules) channels.push_back({{"module", m}});
        auto s = homeSection(Json{{"module", "channel"}, {"channel", channels}});
        s->filtChannels();
        std::vector<std::string> kept;
        for (auto& e : s->channels) kept.push_back(e->module);
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
