// The pictures the demo server hands the app read as what they stand for: a clock-in medal not
// yet earned is drawn in greys and an earned one in colour, the home's entrances are round
// emblems of their own (no two alike), the launch splash is as upright as the screen it fills, and
// a foreign teacher's avatar (which her page blurs into her video's picture) is a drawn face.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/core/Value.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"

#include <cstdlib>
#include <set>

namespace {

class DemoPicturesTest : public DemoServerFixture {
protected:
    std::shared_ptr<UIImage> picture(const std::string& url) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(url));
        if (!result.ok() || result.response.statusCode != 200) return nullptr;
        return UIImage::imageWithData(result.response.data);
    }
    // Opaque pixels whose channels differ by more than a shade: the picture has colour.
    static long colouredPixels(const UIImage& image) {
        const auto& bitmap = *image.CGImage();
        long coloured = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                const std::uint32_t p = bitmap.argbAt(x, y);
                if ((p >> 24) < 250) continue;
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                if (std::abs(r - g) > 12 || std::abs(g - b) > 12 || std::abs(r - b) > 12) ++coloured;
            }
        return coloured;
    }
};

}  // namespace

TEST_F(DemoPicturesTest, MedalsNotYetEarnedAreGreyAndEarnedOnesInColour) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));   // three days clocked in: the first medal only
    const Json box = call("sign_mybox", DemoRoad::Get, Json::object()).data.jsonValue();
    const Json medals = jsonAt(box, "medal_list");
    ASSERT_TRUE(medals.is_array());
    ASSERT_EQ(medals.size(), 3u);
    int earned = 0, unearned = 0;
    std::set<std::string> urls;
    for (const auto& medal : medals) {
        const std::string url = stringValue(jsonAt(medal, "pic"));
        urls.insert(url);
        auto image = picture(url);
        ASSERT_TRUE(image) << url;
        if (integerValue(jsonAt(medal, "is_get")) == 1) {
            ++earned;
            EXPECT_GT(colouredPixels(*image), 1000) << url;
        } else {
            ++unearned;
            EXPECT_EQ(colouredPixels(*image), 0) << url;
        }
    }
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(unearned, 2);
    EXPECT_EQ(urls.size(), 3u);
}

TEST_F(DemoPicturesTest, TheHomeEntrancesAreRoundEmblemsEachOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const Json home = call("home_index", DemoRoad::Get, Json::object()).data.jsonValue();
    Json channels;
    for (const auto& section : jsonAt(home, "list"))
        if (stringValue(jsonAt(section, "module")) == "channel") channels = jsonAt(section, "channel");
    ASSERT_EQ(channels.size(), 4u);
    std::set<Bytes> drawn;
    for (const auto& channel : channels) {
        auto image = picture(stringValue(jsonAt(channel, "pic")));
        ASSERT_TRUE(image) << channel.dump();
        const auto& bitmap = *image->CGImage();
        // A disc on a clear ground: its corners show what lies under the icon.
        EXPECT_EQ(bitmap.argbAt(0, 0) >> 24, 0u) << channel.dump();
        EXPECT_EQ(bitmap.argbAt(bitmap.width() / 2, bitmap.height() / 2) >> 24, 255u) << channel.dump();
        drawn.insert(Bytes(bitmap.data(), bitmap.data() + bitmap.bytesPerRow() * bitmap.height()));
    }
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(DemoPicturesTest, TheSplashIsUprightAsTheScreenItFills) {
    auto splash = server_->store().row("SELECT pic_key FROM adverts WHERE type = 'splash'", {});
    ASSERT_TRUE(splash);
    auto path = server_->store().pathOfKey(stringValue(jsonAt(*splash, "pic_key")));
    ASSERT_TRUE(path);
    auto bytes = FileIO::readFile(*path);
    ASSERT_TRUE(bytes);
    auto image = UIImage::imageWithData(*bytes);
    ASSERT_TRUE(image);
    EXPECT_GT(image->size().height, image->size().width * 1.3);   // the screen above the bottom strip
    EXPECT_GE(image->size().width, 640);
}

TEST_F(DemoPicturesTest, AForeignTeachersAvatarIsADrawnFace) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const Json teacher = call("brivo_teacher_detail", DemoRoad::Get, Json{{"tch_id", "2004"}}).data.jsonValue();
    auto avatar = picture(stringValue(jsonAt(teacher, "avatar")));
    ASSERT_TRUE(avatar) << teacher.dump();
    const auto& bitmap = *avatar->CGImage();
    long skin = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t p = bitmap.argbAt(x, y);
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            if (std::abs(r - 245) < 8 && std::abs(g - 204) < 8 && std::abs(b - 168) < 8) ++skin;   // the drawn face
        }
    EXPECT_GT(skin, bitmap.width() * bitmap.height() / 20);
}
