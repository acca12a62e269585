// The advert models read from JSON: list items with their network names, the single advert's
// sharing flag and the show record's round trip.
#include "src/model/QMAdvertisementModel.h"

#include "platform/core/Json.h"
#include "src/ads/api/QMAdvertisementService.h"

#include <gtest/gtest.h>

namespace {

TEST(AdvertModels, ListItemsGiveTheirNetworkAndHtml) {
    struct Case {
        Json item;
        long network;
        bool hasHtml;
    };
    const std::vector<Case> cases = {
        {Json{{"id", 1}, {"type", "third_advert"}}, 0, false},                          // no "son_type"
        {Json{{"id", 2}, {"type", "third_advert"}, {"son_type", "BAIDU"}}, 1, false},
        {Json{{"id", 3}, {"type", "third_advert"}, {"son_type", "Baidu"}}, 1, false},
        {Json{{"id", 4}, {"type", "third_advert"}, {"son_type", "inMobi"}}, 5, false},
        {Json{{"id", 5}, {"type", "third_advert"}, {"son_type", "xunfei"}}, 0, false},
        {Json{{"id", 6}, {"type", "advert"}, {"html", ""}, {"pic", "p"}}, 0, false},   // empty HTML is none
        {Json{{"id", 7}, {"type", "advert"}, {"html", "<p>夏</p>"}}, 0, true},
    };
    for (const auto& c : cases) {
        auto model = QMModelAdapter::modelOfClass<QMAdvertisementModel>(c.item);
        ASSERT_TRUE(model) << c.item.dump();
        EXPECT_EQ(QMAdvertisementService::getThirdPartyType(model->subType), c.network) << c.item.dump();
        EXPECT_EQ(!model->html.empty(), c.hasHtml) << c.item.dump();
        EXPECT_FALSE(model->thirdPartyAdsObject);
        EXPECT_FALSE(model->haveReported);
    }
    // The device-side fields never reach JSON.
    auto model = QMModelAdapter::modelOfClass<QMAdvertisementModel>(Json{{"id", 9}, {"refresh_time", 9000000000LL}});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->refreshTime, 9000000000LL);
    model->haveReported = true;
    const Json out = model->toJSON();
    EXPECT_FALSE(out.contains("haveReported"));
    EXPECT_FALSE(out.contains("thirdPartyAdsObject"));
}

TEST(AdvertModels, OnlyATrueSharingFlagOffersSharing) {
    struct Case {
        Json isShare;
        bool offers;
    };
    for (const auto& c : std::vector<Case>{{"1", true}, {"0", false}, {"", false}, {nullptr, false}}) {
        Json item = {{"id", "35"}, {"title", "夏令营"}};
        if (!c.isShare.is_null()) item["is_share"] = c.isShare;
        auto advert = QMAdvertModel::initWithJSONDictionary(item);
        ASSERT_TRUE(advert) << item.dump();
        EXPECT_EQ(advert->advertId, "35");
        EXPECT_EQ(advert->offersSharing(), c.offers) << item.dump();
    }
}

TEST(AdvertModels, AShowRecordComesBackAsTheSameThreeValues) {
    const Json stored = {{"advertId", "35advert"}, {"lastShowTime", 1700000000LL}, {"needShow", false}};
    auto record = QMAdvertLocalModel::initWithJSONDictionary(stored);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->advertId, "35advert");
    EXPECT_EQ(record->lastShowTime, 1700000000LL);
    EXPECT_FALSE(record->needShow);
    EXPECT_EQ(record->dictionaryValue(), stored);
    EXPECT_EQ(record->toJSON(), stored);

    // A new record is to be shown; a dictionary that does not fit gives nothing.
    EXPECT_TRUE(QMAdvertLocalModel().needShow);
    EXPECT_FALSE(QMAdvertLocalModel::initWithJSONDictionary(Json{{"advertId", "1"}, {"lastShowTime", Json::array()}}));
}

}  // namespace
