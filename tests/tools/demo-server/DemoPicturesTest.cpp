// The pictures the demo server hands the app read as what they stand for: a clock-in medal not
// yet earned is drawn in greys and an earned one in colour, the home's entrances, the home's
// modules, the group categories and a task's course sources are round emblems of their own (no
// two alike) and the sample groups square ones, a folder seeded with letters gets the emblems,
// the launch splash is as upright as the screen it fills, the hot list's video advert is drawn as
// wide as the list shows it, a foreign teacher's avatar (which her page blurs into her video's
// picture) and the sample people's are drawn faces, a new user's is a person's outline, and the
// sample photos are pictures of a camera roll, not words on a colour, the home banner's words
// stand where the bar and the first launch's filter guide leave them seen, a lesson's slides
// are its pages and its cover a classroom, an album's cover is the still of its clip, and the
// posters of activities, contests and adverts show an emblem.
#include "tests/tools/demo-server/DemoServerFixture.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoMedia.h"

#include "platform/core/Value.h"
#include "platform/device/ALAssetsSamplePhotos.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class DemoPicturesTest : public DemoServerFixture {
protected:
    std::shared_ptr<UIImage> picture(const std::string& url) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(url));
        if (!result.ok() || result.response.statusCode != 200) return nullptr;
        return UIImage::imageWithData(result.response.data);
    }
    // The pixels (their colour as 0xAARRGGBB) the test counts, of the whole picture or of the
    // pixels from (x0, y0) to before (x1, y1).
    static long countPixels(const UIImage& image, const std::function<bool(std::uint32_t)>& counts, double x0 = 0, double y0 = 0,
                            double x1 = 1e9, double y1 = 1e9) {
        const auto& bitmap = *image.CGImage();
        long counted = 0;
        for (int y = std::max(0, int(y0)); y < std::min(bitmap.height(), int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(bitmap.width(), int(x1)); ++x)
                if (counts(bitmap.argbAt(x, y))) ++counted;
        return counted;
    }
    static bool isWhite(std::uint32_t p) { return ((p >> 16) & 0xFF) >= 245 && ((p >> 8) & 0xFF) >= 245 && (p & 0xFF) >= 245; }
    // Opaque pixels whose channels differ by more than a shade: the picture has colour.
    static long colouredPixels(const UIImage& image) {
        return countPixels(image, [](std::uint32_t p) {
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            return (p >> 24) >= 250 && (std::abs(r - g) > 12 || std::abs(g - b) > 12 || std::abs(r - b) > 12);
        });
    }
    // Pixels of the drawn people's skin.
    static long skinPixels(const UIImage& image) {
        return countPixels(image, [](std::uint32_t p) {
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            return std::abs(r - 245) < 8 && std::abs(g - 204) < 8 && std::abs(b - 168) < 8;
        });
    }
    // The items of the home page's module of that name.
    Json homeModule(const std::string& module) {
        const Json home = call("home_index", DemoRoad::Get, Json::object()).data.jsonValue();
        for (const auto& section : jsonAt(home, "list"))
            if (stringValue(jsonAt(section, "module")) == module) return jsonAt(section, module);
        return Json::array();
    }
    std::shared_ptr<UIImage> storedPicture(const std::string& key) {
        auto path = server_->store().pathOfKey(key);
        auto bytes = path ? FileIO::readFile(*path) : std::nullopt;
        return bytes ? UIImage::imageWithData(*bytes) : nullptr;
    }
    // A drawn classroom: a person before a dark green chalkboard that takes a tenth of the picture or more.
    static bool isClassroom(const UIImage& image) {
        const long board = countPixels(image, [](std::uint32_t p) {
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            return std::abs(r - 43) < 6 && std::abs(g - 84) < 6 && std::abs(b - 66) < 6;
        });
        const auto& bitmap = *image.CGImage();
        return skinPixels(image) > 300 && board > long(bitmap.width()) * bitmap.height() / 10;
    }
    std::string avatarKey(long long uid) {
        return stringValue(jsonAt(server_->store().row("SELECT avatar_key FROM users WHERE id = ?", {uid}).value_or(Json::object()), "avatar_key"));
    }
    static Bytes pixels(const UIImage& image) {
        const auto& bitmap = *image.CGImage();
        return Bytes(bitmap.data(), bitmap.data() + bitmap.bytesPerRow() * bitmap.height());
    }
    // The pictures of the home's modules, the group categories, the task sources (the course
    // kinds) and the sample groups, by the addresses the app is given.
    std::vector<std::string> pictureURLs(const std::string& kind) {
        std::vector<std::string> urls;
        // The replies stay alive while their data is read.
        // `within`: the list's field in the data (empty: the data is the list); `type`: only its
        // items of that type.
        auto list = [&](const char* api, const std::string& within, const char* field, const std::string& type = "") {
            const DemoReply reply = call(api, DemoRoad::Get, Json::object());
            const Json& data = reply.data.jsonValue();
            for (const auto& item : within.empty() ? data : jsonAt(data, within))
                if (type.empty() || stringValue(jsonAt(item, "type")) == type) urls.push_back(stringValue(jsonAt(item, field)));
        };
        if (kind == "modules") list("home_filter", "use_modules", "icon");
        if (kind == "categories") list("group_tag", "", "path_img");
        if (kind == "sources") list("search_category_list", "", "pic", "course");
        if (kind == "groups") {
            for (const char* id : {"50001", "50002", "50003", "50004", "50005"}) {
                const DemoReply reply = call("group_detail", DemoRoad::Get, Json{{"group_id", id}});
                urls.push_back(stringValue(jsonAt(reply.data.jsonValue(), "image")));
            }
        }
        return urls;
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
    const Json channels = homeModule("channel");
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

TEST_F(DemoPicturesTest, ModulesCategoriesCourseKindsAndGroupsAreEmblemsEachOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    // kind, how many, and whether the emblem is a disc (clear corners) or fills its square
    const struct {
        const char* kind;
        std::size_t count;
        bool round;
    } kinds[] = {{"modules", 3, true}, {"categories", 4, true}, {"sources", 3, true}, {"groups", 5, false}};
    for (const auto& k : kinds) {
        const auto urls = pictureURLs(k.kind);
        ASSERT_EQ(urls.size(), k.count) << k.kind;
        std::set<Bytes> drawn;
        for (const auto& url : urls) {
            auto image = picture(url);
            ASSERT_TRUE(image) << k.kind << " " << url;
            const auto& bitmap = *image->CGImage();
            EXPECT_EQ(bitmap.argbAt(0, 0) >> 24, k.round ? 0u : 255u) << url;
            EXPECT_EQ(bitmap.argbAt(bitmap.width() / 2, bitmap.height() / 2) >> 24, 255u) << url;
            // A white figure on the colour.
            const long white = countPixels(*image, [](std::uint32_t p) { return p == 0xFFFFFFFFu; });
            EXPECT_GT(white, long(bitmap.width()) * bitmap.height() / 20) << url;
            EXPECT_GT(colouredPixels(*image), long(bitmap.width()) * bitmap.height() / 4) << url;
            drawn.insert(pixels(*image));
        }
        EXPECT_EQ(drawn.size(), k.count) << k.kind;
    }
}

TEST_F(DemoPicturesTest, AFolderSeededWithLettersGetsTheEmblemsOnceAndKeepsAChosenGroupPicture) {
    // The folder as an older server left it: letters under the older names, the categories and
    // the groups pointing at them, one group with a picture its leader chose, no emblems yet.
    DemoStore& store = server_->store();
    std::string error;
    const std::string letter = file("letter.png");
    ASSERT_TRUE(demo_media::makePicture(letter, "学", 120, 120, 0.35, 0.6, 0.9, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("groups/categories/1.png", letter, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("groups/50001.png", letter, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("groups/chosen.png", letter, &error)) << error;
    ASSERT_TRUE(store.update("UPDATE group_categories SET pic_key = 'groups/categories/1.png' WHERE id = 1", {}));
    ASSERT_TRUE(store.update("UPDATE study_groups SET image_key = 'groups/50001.png' WHERE id = 50001", {}));
    ASSERT_TRUE(store.update("UPDATE study_groups SET image_key = 'groups/chosen.png' WHERE id = 50002", {}));
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'group_emblems'", {}));

    ASSERT_TRUE(demoSeedGroups(store, {}, &error)) << error;
    auto key = [&](const char* sql) { return stringValue(jsonAt(store.row(sql, {}).value_or(Json::object()), "k")); };
    EXPECT_EQ(key("SELECT pic_key AS k FROM group_categories WHERE id = 1"), "groups/categories/emblem-1.png");
    EXPECT_EQ(key("SELECT image_key AS k FROM study_groups WHERE id = 50001"), "groups/emblem-50001.png");
    EXPECT_EQ(key("SELECT image_key AS k FROM study_groups WHERE id = 50002"), "groups/chosen.png");
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto category = picture(pictureURLs("categories").front());
    ASSERT_TRUE(category);
    EXPECT_EQ(category->CGImage()->argbAt(0, 0) >> 24, 0u);   // a round emblem, not the square letter

    // Drawn once: a later start leaves the pictures as they are.
    ASSERT_TRUE(store.putFileFromPath("groups/categories/emblem-1.png", letter, &error)) << error;
    ASSERT_TRUE(demoSeedGroups(store, {}, &error)) << error;
    auto kept = picture(pictureURLs("categories").front());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->CGImage()->argbAt(0, 0) >> 24, 255u);
}

TEST_F(DemoPicturesTest, TheHotListsVideoAdvertIsDrawnAsWideAsTheWidestPhoneShowsIt) {
    // The hot list shows the end card across its whole width: 414 points at three pixels each.
    auto path = server_->store().pathOfKey(demoVideoAdvert().endCardKey);
    ASSERT_TRUE(path);
    auto bytes = FileIO::readFile(*path);
    ASSERT_TRUE(bytes);
    auto image = UIImage::imageWithData(*bytes);
    ASSERT_TRUE(image);
    EXPECT_GE(image->size().width, 414 * 3);
    EXPECT_NEAR(image->size().width / image->size().height, 16.0 / 9, 0.01);
}

// The home banner lies from the top of the screen under the see-through bar, as wide as the
// screen and 0.53125 of that high, its picture filling it; a first launch lays the filter
// guide's callout over its left at (4, 62, 189, 76) points. Each banner picture's words (white)
// keep clear of the bar's 64 points and of that callout at every phone width, and are there.
TEST_F(DemoPicturesTest, TheHomeBannersWordsStandClearOfTheBarAndTheFilterGuide) {
    const Json slides = homeModule("slider");
    ASSERT_EQ(slides.size(), 2u);
    std::set<Bytes> drawn;
    for (const auto& slide : slides) {
        SCOPED_TRACE(slide.dump());
        auto image = picture(stringValue(jsonAt(slide, "pic")));
        ASSERT_TRUE(image);
        const auto& bitmap = *image->CGImage();
        EXPECT_GE(bitmap.width(), 414 * 3);
        EXPECT_NEAR(double(bitmap.height()) / bitmap.width(), 0.53125, 0.002);
        drawn.insert(pixels(*image));
        auto white = [&](double x0, double y0, double x1, double y1) { return countPixels(*image, isWhite, x0, y0, x1, y1); };
        EXPECT_GT(white(0, 0, bitmap.width(), bitmap.height()), 2000);
        for (double phone : {320.0, 375.0, 414.0}) {
            SCOPED_TRACE(phone);
            const double k = bitmap.width() / phone;   // pixels a point
            EXPECT_EQ(white(0, 0, bitmap.width(), 64 * k), 0);
            EXPECT_EQ(white(4 * k, 62 * k, (4 + 189) * k, (62 + 76) * k), 0);
        }
    }
    EXPECT_EQ(drawn.size(), 2u);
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
    EXPECT_GT(skinPixels(*avatar), bitmap.width() * bitmap.height() / 20);   // the drawn face
}

TEST_F(DemoPicturesTest, TheSamplePeopleArePortraitsAndANewUserShowsThePersonOutline) {
    for (long long uid = 1001; uid <= 1006; ++uid) {
        EXPECT_EQ(avatarKey(uid), demoPortraitKey(uid));
        auto portrait = storedPicture(avatarKey(uid));
        ASSERT_TRUE(portrait) << uid;
        EXPECT_GT(skinPixels(*portrait), portrait->CGImage()->width() * portrait->CGImage()->height() / 20) << uid;
    }
    auto outline = storedPicture(kDemoDefaultAvatarKey);
    ASSERT_TRUE(outline);
    EXPECT_EQ(colouredPixels(*outline), 0);   // greys only: no one in particular
    EXPECT_EQ(outline->CGImage()->argbAt(0, 0) >> 24, 255u);

    // A folder seeded with letters: its people get the portraits, but for an avatar one chose,
    // and the users who showed the letter of the default get the outline; once.
    DemoStore& store = server_->store();
    ASSERT_TRUE(store.update("UPDATE users SET avatar_key = 'avatars/user1.png' WHERE id = 1001", {}));
    ASSERT_TRUE(store.update("UPDATE users SET avatar_key = 'avatars/chosen.png' WHERE id = 1002", {}));
    ASSERT_TRUE(store.update("UPDATE users SET avatar_key = 'avatars/default.png' WHERE id = 1005", {}));
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'portraits'", {}));
    std::string error;
    ASSERT_TRUE(demoSeedPortraits(store, &error)) << error;
    EXPECT_EQ(avatarKey(1001), demoPortraitKey(1001));
    EXPECT_EQ(avatarKey(1002), "avatars/chosen.png");
    EXPECT_EQ(avatarKey(1005), kDemoDefaultAvatarKey);
    ASSERT_TRUE(store.update("UPDATE users SET avatar_key = 'avatars/user1.png' WHERE id = 1001", {}));
    ASSERT_TRUE(demoSeedPortraits(store, &error)) << error;
    EXPECT_EQ(avatarKey(1001), "avatars/user1.png");
}

TEST_F(DemoPicturesTest, TheSamplePhotosArePicturesOfTheCameraRollAlsoInAFolderSeededWithWords) {
    auto same = [&](const char* key, std::size_t sample) {
        auto stored = storedPicture(key);
        auto drawn = ALAssetsSamplePhotos::picture(sample);
        return stored && drawn && pixels(*stored) == pixels(*drawn);
    };
    EXPECT_TRUE(same("photos/1.png", 0));
    EXPECT_TRUE(same("photos/2.png", 3));
    EXPECT_TRUE(same("photos/3.png", 4));

    DemoStore& store = server_->store();
    std::string error;
    const std::string words = file("words.png");
    ASSERT_TRUE(demo_media::makePicture(words, "Sunny", 640, 360, 0.9, 0.7, 0.3, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("photos/1.png", words, &error)) << error;
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'sample_photos'", {}));
    ASSERT_TRUE(demoSeedSamplePhotos(store, &error)) << error;
    EXPECT_TRUE(same("photos/1.png", 0));
}

// A lesson's slides are pages of the lesson (a white page, its colour's band at the top, dark
// words), not a number on a colour, each of its own, also in a folder seeded with numbers.
TEST_F(DemoPicturesTest, ALessonsSlidesArePagesOfTheLessonAlsoInAFolderSeededWithNumbers) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto pages = [&] {
        const Json detail = call("brivo_lesson_detail", DemoRoad::Get, Json{{"lesson_id", "1"}}).data.jsonValue();
        std::vector<std::shared_ptr<UIImage>> slides;
        for (const auto& url : jsonAt(detail, "file"))
            if (!stringValue(url).empty()) slides.push_back(picture(stringValue(url)));
        return slides;
    };
    auto isPage = [](const UIImage& slide) {
        const auto& bitmap = *slide.CGImage();
        const long dark = countPixels(slide, [](std::uint32_t p) { return ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90; });
        return countPixels(slide, isWhite) > long(bitmap.width()) * bitmap.height() / 2 && dark > 500;
    };
    auto slides = pages();
    ASSERT_EQ(slides.size(), 6u);
    std::set<Bytes> drawn;
    for (const auto& slide : slides) {
        ASSERT_TRUE(slide);
        EXPECT_TRUE(isPage(*slide));
        drawn.insert(pixels(*slide));
    }
    EXPECT_EQ(drawn.size(), 6u);

    DemoStore& store = server_->store();
    std::string error;
    const std::string number = file("number.png");
    ASSERT_TRUE(demo_media::makePicture(number, "1", 480, 360, 0.9, 0.55, 0.3, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("lessons/1/slides/1.png", number, &error)) << error;
    EXPECT_FALSE(isPage(*storedPicture("lessons/1/slides/1.png")));
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'lesson_slides'", {}));
    ASSERT_TRUE(demoSeedLessons(store, nullptr, &error)) << error;
    EXPECT_TRUE(isPage(*storedPicture("lessons/1/slides/1.png")));
}

// An album's cover is art, not its title on a colour: the still of its first clip with the
// clip's people in it (a textbook's as the face of a book standing on a light ground), no two
// alike, and a strategy's pictures its teacher at a chalkboard; a folder seeded when they were
// words gets the art at its next start.
TEST_F(DemoPicturesTest, AlbumCoversAreStillsOfTheirClipsAlsoInAFolderSeededWithWords) {
    struct Cover {
        long long album;
        bool textbook;
    };
    auto cover = [&](long long album) { return storedPicture("albums/" + std::to_string(album) + "/cover.png"); };
    std::set<Bytes> drawn;
    for (const Cover& k : std::vector<Cover>{{1, false}, {2, false}, {101, false}, {102, false}, {103, true}, {104, true}}) {
        SCOPED_TRACE(k.album);
        auto image = cover(k.album);
        ASSERT_TRUE(image);
        EXPECT_GT(skinPixels(*image), 200);
        // A book's ground is a light tint of its colour at the corners; a still fills the cover.
        const std::uint32_t corner = image->CGImage()->argbAt(4, 4);
        const bool light = ((corner >> 16) & 0xFF) > 180 && ((corner >> 8) & 0xFF) > 180 && (corner & 0xFF) > 180;
        EXPECT_EQ(light, k.textbook);
        drawn.insert(pixels(*image));
    }
    EXPECT_EQ(drawn.size(), 6u);
    // A strategy's pictures: the teacher who explains the album at a chalkboard.
    for (const char* key : {"albums/1/strategy.png", "albums/1/strategy-teacher.png", "albums/101/strategy.png"}) {
        auto image = storedPicture(key);
        ASSERT_TRUE(image) << key;
        EXPECT_TRUE(isClassroom(*image)) << key;
    }

    DemoStore& store = server_->store();
    std::string error;
    const std::string words = file("words.png");
    ASSERT_TRUE(demo_media::makePicture(words, "美剧台词精选", 640, 360, 0.75, 0.3, 0.35, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("albums/101/cover.png", words, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("albums/101/strategy.png", words, &error)) << error;
    EXPECT_EQ(skinPixels(*cover(101)), 0);
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key IN ('album_art', 'strategy_art')", {}));
    ASSERT_TRUE(demoSeedAlbums(store, nullptr, &error)) << error;
    EXPECT_GT(skinPixels(*cover(101)), 200);
    EXPECT_TRUE(isClassroom(*storedPicture("albums/101/strategy.png")));
}

// A lesson's cover is a classroom (its teacher, drawn, beside a dark green chalkboard), no two
// alike, not its headline on a colour, and so are the course entrance's blocks, also in a folder
// seeded with the headlines.
TEST_F(DemoPicturesTest, ALessonsCoverIsAClassroomAlsoInAFolderSeededWithWords) {
    auto cover = [&](int lesson) { return storedPicture("lessons/" + std::to_string(lesson) + "/cover.png"); };
    std::set<Bytes> drawn;
    for (int lesson = 1; lesson <= 5; ++lesson) {
        SCOPED_TRACE(lesson);
        auto image = cover(lesson);
        ASSERT_TRUE(image);
        EXPECT_TRUE(isClassroom(*image));
        drawn.insert(pixels(*image));
    }
    EXPECT_EQ(drawn.size(), 5u);
    for (const char* block : {"lessons/block1.png", "lessons/block2.png"}) {
        auto image = storedPicture(block);
        ASSERT_TRUE(image) << block;
        EXPECT_TRUE(isClassroom(*image)) << block;
    }
    // The lessons' teachers are drawn faces.
    for (const auto& teacher : server_->store().query("SELECT avatar_key FROM lesson_teachers", {})) {
        auto image = storedPicture(stringValue(jsonAt(teacher, "avatar_key")));
        ASSERT_TRUE(image) << teacher.dump();
        EXPECT_GT(skinPixels(*image), 500) << teacher.dump();
    }

    DemoStore& store = server_->store();
    std::string error;
    const std::string words = file("headline.png");
    ASSERT_TRUE(demo_media::makePicture(words, "和Emma一起练地道口语", 480, 270, 0.9, 0.55, 0.3, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("lessons/1/cover.png", words, &error)) << error;
    EXPECT_FALSE(isClassroom(*cover(1)));
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'lesson_covers'", {}));
    ASSERT_TRUE(demoSeedLessons(store, nullptr, &error)) << error;
    EXPECT_TRUE(isClassroom(*cover(1)));
}

// The posters of the activities, contests and adverts and the launch splash show an emblem (a
// disc of a deeper shade of their colour) above their title, in the middle an upright crop
// keeps, not only the title on a colour; also in a folder seeded with the titles alone.
TEST_F(DemoPicturesTest, PostersShowAnEmblemAboveTheirTitleAlsoInAFolderSeededWithWords) {
    struct Poster {
        const char* key;
        double red, green, blue;
    };
    auto hasEmblem = [](const UIImage& image, const Poster& p) {
        const auto& bitmap = *image.CGImage();
        const int r = int(std::lround(p.red * 0.72 * 255)), g = int(std::lround(p.green * 0.72 * 255)), b = int(std::lround(p.blue * 0.72 * 255));
        const double w = bitmap.width(), h = bitmap.height();
        const long disc = countPixels(
            image,
            [&](std::uint32_t px) {
                return std::abs(int((px >> 16) & 0xFF) - r) < 4 && std::abs(int((px >> 8) & 0xFF) - g) < 4 && std::abs(int(px & 0xFF) - b) < 4;
            },
            w * 0.35, h * 0.08, w * 0.65, h * 0.55);
        return disc > long(w * 0.3 * h * 0.47 / 10);
    };
    const std::vector<Poster> posters = {{"activities/1.png", 0.85, 0.35, 0.3}, {"contests/1.png", 0.3, 0.5, 0.85},
                                         {"adverts/banner.png", 0.9, 0.5, 0.3},  {"adverts/inserted.png", 0.35, 0.65, 0.5},
                                         {"adverts/splash-upright.png", 0.25, 0.45, 0.75}};
    for (const auto& p : posters) {
        auto image = storedPicture(p.key);
        ASSERT_TRUE(image) << p.key;
        EXPECT_TRUE(hasEmblem(*image, p)) << p.key;
    }

    DemoStore& store = server_->store();
    std::string error;
    const std::string words = file("words.png");
    ASSERT_TRUE(demo_media::makePicture(words, "春季配音大赛", 640, 360, 0.3, 0.5, 0.85, &error)) << error;
    ASSERT_TRUE(store.putFileFromPath("contests/1.png", words, &error)) << error;
    EXPECT_FALSE(hasEmblem(*storedPicture("contests/1.png"), posters[1]));
    ASSERT_TRUE(store.update("DELETE FROM meta WHERE key = 'poster_art'", {}));
    ASSERT_TRUE(demoSeedCommunity(store, nullptr, &error)) << error;
    EXPECT_TRUE(hasEmblem(*storedPicture("contests/1.png"), posters[1]));
}
