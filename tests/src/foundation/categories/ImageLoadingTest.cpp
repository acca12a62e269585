#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIImageView.h"
#include "tests/support/ui/ScreenTest.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>

namespace {

std::string png(const UIColor& colour, CGSize size = {8, 8}) {
    auto bytes = UIImagePNGRepresentation(ImageOps::imageWithColor(colour, size));
    return std::string(bytes->begin(), bytes->end());
}

// Red, green or blue at the image's centre; "" for none.
std::string colourOf(const std::shared_ptr<UIImage>& image) {
    if (!image || !image->CGImage()) return "";
    const auto& cg = image->CGImage();
    auto p = cg->pixelAt(cg->width() / 2, cg->height() / 2);
    if (p.r > 200 && p.g < 50) return "red";
    if (p.g > 200 && p.r < 50) return "green";
    if (p.b > 200 && p.r < 50) return "blue";
    return "other";
}

class ImageLoadingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A bundle with the two placeholder pictures.
        std::filesystem::create_directories(file("bundle"));
        std::ofstream(file("bundle/mainPageDefaultImg.png"), std::ios::binary) << png(UIColor::blueColor());
        std::ofstream(file("bundle/default_avatar.png"), std::ios::binary) << png(UIColor::greenColor(), {20, 20});
        UIImage::setBundleDirectory(file("bundle"));

        server.route("GET", "/red.png", [this](const LoopbackRequest&, LoopbackResponse& r) { serve("/red.png", r); });
        server.route("GET", "/green.png", [this](const LoopbackRequest&, LoopbackResponse& r) { serve("/green.png", r); });
        server.route("GET", "/missing.png", [this](const LoopbackRequest&, LoopbackResponse& r) {
            count("/missing.png");
            r.status = 404;
            r.body = "not here";
        });
        server.route("GET", "/slow.png", [this](const LoopbackRequest&, LoopbackResponse& r) {
            count("/slow.png");
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return release; });
            r.contentType = "image/png";
            r.body = png(UIColor::redColor());
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        ScreenTest::TearDown();
    }
    void serve(const std::string& p, LoopbackResponse& r) {
        count(p);
        r.contentType = "image/png";
        r.body = png(p == "/red.png" ? UIColor::redColor() : UIColor::greenColor());
    }
    void count(const std::string& p) {
        std::lock_guard lock(mutex);
        ++requests[p];
    }
    int requestsFor(const std::string& p) {
        std::lock_guard lock(mutex);
        return requests[p];
    }
    std::string url(const std::string& p) const { return server.baseURL() + p; }
    bool waitFor(const std::function<bool()>& pred) { return RunLoop::main().runUntil(pred, 10); }

    LoopbackHTTPServer server;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::map<std::string, int> requests;
};

TEST_F(ImageLoadingTest, PlaceholderAtOnceThenThePictureWhateverThePlaceholderSize) {
    for (CGSize size : {CGSize{0, 0}, CGSize{100, 50}}) {
        auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 50, 50));
        bool done = false;
        std::shared_ptr<UIImage> delivered;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(
            view, url("/red.png") + "?s=" + std::to_string(int(size.width)), size,
            [&](const std::shared_ptr<UIImage>& image, const std::optional<NSError>&, ImageCacheType, const std::string&) {
                delivered = image;
                done = true;
            });
        EXPECT_EQ(colourOf(view->image()), "blue");   // the content placeholder, before any network work
        ASSERT_TRUE(waitFor([&] { return done; }));
        EXPECT_EQ(colourOf(delivered), "red");
        EXPECT_EQ(colourOf(view->image()), "red");
    }
}

TEST_F(ImageLoadingTest, AReconfiguredCellShowsTheSecondPictureNeverTheFirst) {
    auto cellImage = std::make_shared<UIImageView>(CGRectMake(0, 0, 50, 50));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(cellImage, url("/slow.png"),
                                                                                     CGSizeMake(50, 50));
    ASSERT_TRUE(waitFor([&] { return requestsFor("/slow.png") == 1; }));
    bool second = false;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(
        cellImage, url("/green.png"),
        [&](const std::shared_ptr<UIImage>&, const std::optional<NSError>&, ImageCacheType, const std::string&) {
            second = true;
        });
    ASSERT_TRUE(waitFor([&] { return second; }));
    EXPECT_EQ(colourOf(cellImage->image()), "green");
    // Now let the first reply arrive: it must not replace the second picture.
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    ASSERT_TRUE(waitFor([] { return WebImageManager::sharedManager()->runningDownloads() == 0; }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(colourOf(cellImage->image()), "green");
}

TEST_F(ImageLoadingTest, FailedAvatarsStayFailedWhileContentPicturesAreRetried) {
    auto avatar = std::make_shared<UIImageView>();
    int avatarDone = 0;
    auto onAvatar = [&](const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error, ImageCacheType,
                        const std::string&) {
        EXPECT_FALSE(image);
        EXPECT_TRUE(error);
        ++avatarDone;
    };
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatar, url("/missing.png"), onAvatar);
    ASSERT_TRUE(waitFor([&] { return avatarDone == 1; }));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatar, url("/missing.png"), onAvatar);
    ASSERT_TRUE(waitFor([&] { return avatarDone == 2; }));
    EXPECT_EQ(requestsFor("/missing.png"), 1);
    EXPECT_EQ(colourOf(avatar->image()), "green");   // the avatar placeholder stays

    auto cover = std::make_shared<UIImageView>();
    int coverDone = 0;
    auto onCover = [&](const std::shared_ptr<UIImage>&, const std::optional<NSError>&, ImageCacheType,
                       const std::string&) { ++coverDone; };
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(cover, url("/missing.png"), CGSizeZero, onCover);
    ASSERT_TRUE(waitFor([&] { return coverDone == 1; }));
    EXPECT_EQ(requestsFor("/missing.png"), 2);
    EXPECT_EQ(colourOf(cover->image()), "blue");
}

TEST_F(ImageLoadingTest, RoundHeadPictures) {
    auto head = std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40));
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(head, "not a url at all");
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(head->image() && head->image()->CGImage());
    // The circular placeholder: green in the middle, clear in the corner.
    EXPECT_EQ(colourOf(head->image()), "green");
    EXPECT_EQ(head->image()->CGImage()->pixelAt(0, 0).a, 0);

    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(head, url("/red.png"));
    ASSERT_TRUE(waitFor([&] { return colourOf(head->image()) == "red"; }));
    EXPECT_EQ(head->image()->CGImage()->pixelAt(0, 0).a, 0);   // cropped to a circle
}

TEST_F(ImageLoadingTest, AnEmptyURLKeepsThePlaceholderAndReportsAFailure) {
    auto view = std::make_shared<UIImageView>();
    bool failed = false;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(
        view, "", UIImage::imageNamed("mainPageDefaultImg"),
        [&](const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error, ImageCacheType, const std::string&) {
            failed = !image && error.has_value();
        });
    ASSERT_TRUE(waitFor([&] { return failed; }));
    EXPECT_EQ(colourOf(view->image()), "blue");
}

}  // namespace
