#pragma once
// What the strategy page's tests share: a strategy's detail and audio items as the server
// sends them, and opening the page on them.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "src/albums/QMAlbumStrategyCells.h"
#include "src/albums/QMDubbingStrategyHeaderView.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/foundation/controls/QMCircleProgressView.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMLineView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/groups/QMGroupsScreens.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "src/people/QMPeopleScreens.h"
#include "tests/support/app/ApiTest.h"

#include <string>

inline Json strategyDetail(bool bought, bool teacher, const Json& extra = Json::object()) {
    Json detail = {{"album_id", 31},
                   {"strate_price", "19.90"},
                   {"album_title", "新概念英语第一册"},
                   {"strate_view", 12345},
                   {"strate_pic", ""},
                   {"strate_isbuy", bought ? 1 : 0},
                   {"course_num", 24},
                   {"share_title", "名师讲解新概念"},
                   {"share_url", "https://share.example.com/strate/31"},
                   {"share_description", "大神手把手教你学口语"},
                   {"share_pic", ""},
                   {"strate_nickname", teacher ? "安老师" : ""},
                   {"strate_user_number", teacher ? "880021" : "0"},
                   {"strate_avatar", ""},
                   {"strate_uid", teacher ? "77" : ""},
                   {"desc", Json::array({Json{{"title", "课程目标"}, {"sub_title", "为什么要学"}, {"desc", "跟着老师逐句听懂原声，练好发音和语调。"}},
                                         Json{{"title", "适合人群"}, {"desc", "零基础到中级的英语学习者。"}}})}};
    for (const auto& [key, value] : extra.items()) detail[key] = value;
    return detail;
}

// Items `from` .. from + count - 1; the first `tryListen` of them are free. `audio` gives each
// item's audio address (none: no audio).
inline Json strategyItems(int from, int count, int tryListen = 0, const std::function<std::string(int)>& audio = nullptr) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", i},
                        {"title", "Lesson " + std::to_string(i)},
                        {"strate_title", "第" + std::to_string(i) + "课 发音要点"},
                        {"strate_audio", audio ? audio(i) : std::string()},
                        {"strate_url", "https://strate.example.com/" + std::to_string(i)},
                        {"is_audition", i - from < tryListen ? 1 : 0},
                        {"album_id", 31}});
    return rows;
}

class StrategyPageFixture : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerGroupsRoutes();
        registerPeopleRoutes();
        copyAppImages();
        // The strategy's cover and share picture, served on loopback.
        for (const auto& [path, colour] : std::vector<std::pair<std::string, UIColor>>{
                 {"/cover.png", UIColor::colorWithRed(0.18, 0.42, 0.62, 1)}, {"/share.png", UIColor::colorWithRed(0.9, 0.5, 0.2, 1)}}) {
            auto bytes = std::make_shared<std::string>();
            if (auto png = UIImagePNGRepresentation(UIImage_Color::imageWithColor(colour, {64, 34}))) bytes->assign(png->begin(), png->end());
            pictures.route("GET", path, [bytes](const LoopbackRequest&, LoopbackResponse& response) {
                response.contentType = "image/png";
                response.body = *bytes;
            });
        }
        ASSERT_TRUE(pictures.start());
    }
    void TearDown() override {
        pictures.stop();
        ScreenTest::TearDown();
    }
    // A detail whose cover and share picture are served.
    Json pictured(Json detail) {
        detail["strate_pic"] = pictures.baseURL() + "/cover.png";
        detail["share_pic"] = pictures.baseURL() + "/share.png";
        return detail;
    }
    LoopbackHTTPServer pictures;
    std::shared_ptr<QMDubbingStrategyViewController> openStrategy(const Json& detail, const Json& firstPage) {
        api().onEnvelope("album_strate", 1, "ok", detail);
        api().onEnvelope("album_strateCourse", 1, "ok", firstPage);
        auto page = std::make_shared<QMDubbingStrategyViewController>();
        page->initControllerWithParameters(Json{{"albumId", 31}});
        const auto lists = api().count("album_strateCourse");
        pushScreen(page);
        EXPECT_TRUE(waitForRequest("album_strateCourse", lists + 1));
        EXPECT_TRUE(runUntil([&] { return page->strategyModel && page->start == static_cast<long>(firstPage.size()); }));
        driver().runUntilIdle();
        return page;
    }
    // Taps a tab's title on the strip that shows: the pinned one when it is visible, else the
    // header's.
    void tapTab(const std::shared_ptr<QMDubbingStrategyViewController>& page, NSInteger index) {
        auto strip = page->tabControlView->isHidden() ? driver().find(QMDubbingStrategyIds::header, page)->tabControlView : page->tabControlView;
        const CGRect frame = strip->convertRect(strip->bounds(), nullptr);
        driver().tapAt({frame.origin.x + frame.size.width * (index == 0 ? 0.25 : 0.75), frame.origin.y + frame.size.height / 2});
        driver().runUntilIdle();
        driver().find(QMDubbingStrategyIds::list, page)->layoutIfNeeded();
    }
    // Switches to the audio items tab.
    void showItems(const std::shared_ptr<QMDubbingStrategyViewController>& page) {
        tapTab(page, 1);
        ASSERT_EQ(page->tabType, 1);
    }
    void showDescription(const std::shared_ptr<QMDubbingStrategyViewController>& page) {
        tapTab(page, 0);
        ASSERT_EQ(page->tabType, 0);
    }
    std::shared_ptr<QMAlbumStrategyItemTableViewCell> itemRow(const std::shared_ptr<QMDubbingStrategyViewController>& page, NSInteger row) {
        auto list = driver().find(QMDubbingStrategyIds::list, page);
        list->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMAlbumStrategyItemTableViewCell>(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    std::string iconOf(const std::shared_ptr<QMAlbumStrategyItemTableViewCell>& row) {
        auto image = row ? row->playIconImageView->image() : nullptr;
        return image ? image->name() : "";
    }
    // Scrolls the table so that the header's own tab strip sits under the bar.
    void scrollTo(const std::shared_ptr<QMDubbingStrategyViewController>& page, CGFloat y) {
        auto list = driver().find(QMDubbingStrategyIds::list, page);
        list->setContentOffset({0, y});
        driver().runUntilIdle();
        list->layoutIfNeeded();
    }
};
