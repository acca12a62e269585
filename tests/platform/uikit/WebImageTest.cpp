#include "platform/ui/kit/WebImage.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "tests/platform/uikit/KitTestFixture.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

std::string pngOfSize(int side) {
    auto bitmap = CGImage::create(side, side);
    auto image = UIImage::imageWithCGImage(bitmap);
    auto png = UIImagePNGRepresentation(image);
    return std::string(png->begin(), png->end());
}

CGSize sizeOf(const std::shared_ptr<UIImage>& image) { return image ? image->size() : CGSize{-1, -1}; }

class WebImageTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        server.setHandler([this](const LoopbackRequest& req, LoopbackResponse& res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++hits[req.path];
            }
            if (req.path == "/slow.png") {
                std::unique_lock<std::mutex> lock(mutex);
                gate.wait(lock, [this] { return released; });
            }
            if (req.path == "/missing.png") {
                res.status = 404;
                return;
            }
            if (req.path == "/text") {
                res.body = "hello, not a picture";
                return;
            }
            res.contentType = "image/png";
            res.body = req.path == "/b.png" ? pngOfSize(8) : pngOfSize(4);
            std::lock_guard<std::mutex> lock(mutex);
            ++served[req.path];
        });
        ASSERT_TRUE(server.start());
        placeholder = UIImage::imageWithCGImage(CGImage::create(2, 2));
    }
    void TearDown() override {
        release();
        HTTPClient::shared().cancelAll();
        server.stop();
        KitTest::TearDown();
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        gate.notify_all();
    }
    int servedOf(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return served[path];
    }
    int hitsOf(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    std::string url(const std::string& path) { return server.baseURL() + path; }
    std::shared_ptr<WebImageManager> manager() { return WebImageManager::sharedManager(); }
    std::shared_ptr<ImageCache> cache() { return ImageCache::sharedImageCache(); }

    LoopbackHTTPServer server;
    std::mutex mutex;
    std::condition_variable gate;
    bool released = false;
    std::map<std::string, int> hits, served;
    std::shared_ptr<UIImage> placeholder;
};

struct Result {
    int calls = 0;
    std::shared_ptr<UIImage> image;
    std::optional<NSError> error;
    ImageCacheType type = ImageCacheType::None;
    WebImageCompletion block() {
        return [this](const std::shared_ptr<UIImage>& i, const std::optional<NSError>& e, ImageCacheType t, const std::string&) {
            ++calls;
            image = i;
            error = e;
            type = t;
        };
    }
};

}  // namespace

TEST_F(WebImageTest, PlaceholderFirstThenNetworkThenMemoryThenDisk) {
    auto view = std::make_shared<UIImageView>();
    Result first;
    UIImageView_WebCache::setImageWithURL(view, url("/a.png"), placeholder, 0, {}, first.block());
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(runUntil([&] { return first.calls == 1; }));
    EXPECT_FALSE(first.error.has_value());
    EXPECT_EQ(first.type, ImageCacheType::None);
    EXPECT_EQ(sizeOf(view->image()), (CGSize{4, 4}));
    EXPECT_EQ(UIImageView_WebCache::imageURL(view), url("/a.png"));

    // Another view: straight from memory, before the call returns.
    auto other = std::make_shared<UIImageView>();
    Result second;
    UIImageView_WebCache::setImageWithURL(other, url("/a.png"), placeholder, 0, {}, second.block());
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.type, ImageCacheType::Memory);
    EXPECT_EQ(sizeOf(other->image()), (CGSize{4, 4}));

    // A memory warning empties memory; the file on disk serves the next load.
    cache()->waitForDiskWrites();
    EXPECT_TRUE(cache()->diskImageExistsWithKey(url("/a.png")));
    UIApplication::sharedApplication().simulateMemoryWarning();
    EXPECT_EQ(cache()->memoryCount(), 0u);
    Result third;
    UIImageView_WebCache::setImageWithURL(other, url("/a.png"), placeholder, 0, {}, third.block());
    EXPECT_EQ(other->image(), placeholder);
    ASSERT_TRUE(runUntil([&] { return third.calls == 1; }));
    EXPECT_EQ(third.type, ImageCacheType::Disk);
    EXPECT_EQ(sizeOf(other->image()), (CGSize{4, 4}));
    EXPECT_EQ(hitsOf("/a.png"), 1);
}

TEST_F(WebImageTest, ALaterLoadOnTheSameViewSupersedesAnEarlierOne) {
    auto view = std::make_shared<UIImageView>();
    Result slow, fast;
    UIImageView_WebCache::setImageWithURL(view, url("/slow.png"), placeholder, 0, {}, slow.block());
    ASSERT_TRUE(runUntil([&] { return hitsOf("/slow.png") == 1; }));
    UIImageView_WebCache::setImageWithURL(view, url("/b.png"), placeholder, 0, {}, fast.block());
    ASSERT_TRUE(runUntil([&] { return fast.calls == 1; }));
    EXPECT_EQ(sizeOf(view->image()), (CGSize{8, 8}));

    release();
    ASSERT_TRUE(runUntil([&] { return manager()->runningDownloads() == 0; }));
    ASSERT_TRUE(runUntil([&] { return servedOf("/slow.png") == 1; }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(sizeOf(view->image()), (CGSize{8, 8}));
}

TEST_F(WebImageTest, AnEarlierLoadStillRunningForAnotherViewDoesNotReachTheReusedView) {
    // Two cells ask for the same slow picture; one is reused for another row at once. The
    // shared download goes on for the first cell, and must not land in the reused one.
    auto kept = std::make_shared<UIImageView>();
    auto reused = std::make_shared<UIImageView>();
    Result keptResult, reusedFirst, reusedSecond;
    UIImageView_WebCache::setImageWithURL(kept, url("/slow.png"), placeholder, 0, {}, keptResult.block());
    UIImageView_WebCache::setImageWithURL(reused, url("/slow.png"), placeholder, 0, {}, reusedFirst.block());
    ASSERT_TRUE(runUntil([&] { return hitsOf("/slow.png") == 1; }));
    UIImageView_WebCache::setImageWithURL(reused, "", placeholder, 0, {}, reusedSecond.block());
    EXPECT_EQ(reusedSecond.calls, 1);
    release();
    ASSERT_TRUE(runUntil([&] { return keptResult.calls == 1; }));
    EXPECT_EQ(sizeOf(kept->image()), (CGSize{4, 4}));
    EXPECT_EQ(reused->image(), placeholder);
    EXPECT_EQ(reusedFirst.calls, 0);
    EXPECT_EQ(hitsOf("/slow.png"), 1);   // one download served both
}

TEST_F(WebImageTest, FailedURLIsRememberedUnlessRetried) {
    auto view = std::make_shared<UIImageView>();
    Result r1;
    UIImageView_WebCache::setImageWithURL(view, url("/missing.png"), placeholder, 0, {}, r1.block());
    ASSERT_TRUE(runUntil([&] { return r1.calls == 1; }));
    ASSERT_TRUE(r1.error.has_value());
    EXPECT_EQ(r1.error->code, WebImageError::BadServerResponse);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_TRUE(manager()->isFailedURL(url("/missing.png")));

    Result r2;
    UIImageView_WebCache::setImageWithURL(view, url("/missing.png"), placeholder, 0, {}, r2.block());
    EXPECT_EQ(r2.calls, 1);   // at once, without asking the server
    EXPECT_EQ(r2.error->code, WebImageError::BlacklistedURL);
    EXPECT_EQ(hitsOf("/missing.png"), 1);

    Result r3;
    UIImageView_WebCache::setImageWithURL(view, url("/missing.png"), placeholder, WebImageRetryFailed, {}, r3.block());
    ASSERT_TRUE(runUntil([&] { return r3.calls == 1; }));
    EXPECT_EQ(hitsOf("/missing.png"), 2);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(WebImageTest, DataThatIsNotAPictureFailsAndIsNotStored) {
    auto view = std::make_shared<UIImageView>();
    Result r;
    UIImageView_WebCache::setImageWithURL(view, url("/text"), placeholder, 0, {}, r.block());
    ASSERT_TRUE(runUntil([&] { return r.calls == 1; }));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->code, WebImageError::BadImageData);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_FALSE(cache()->diskImageExistsWithKey(url("/text")));
    EXPECT_EQ(cache()->imageFromMemoryCacheForKey(url("/text")), nullptr);
}

TEST_F(WebImageTest, MissingOrUnusableURLsKeepThePlaceholderAndFailAtOnce) {
    for (std::string bad : {"", "not a url", "ftp://127.0.0.1/a.png", "file:///etc/passwd", "http:///a.png"}) {
        auto view = std::make_shared<UIImageView>();
        Result r;
        UIImageView_WebCache::setImageWithURL(view, bad, placeholder, WebImageRetryFailed, {}, r.block());
        EXPECT_EQ(r.calls, 1) << bad;
        ASSERT_TRUE(r.error.has_value()) << bad;
        EXPECT_EQ(r.error->code, WebImageError::InvalidURL) << bad;
        EXPECT_EQ(view->image(), placeholder) << bad;
    }
}

TEST_F(WebImageTest, ProgressReportsBytesBeforeTheCompletion) {
    auto view = std::make_shared<UIImageView>();
    std::vector<std::pair<std::int64_t, std::int64_t>> steps;
    Result r;
    bool progressAfterCompletion = false;
    UIImageView_WebCache::setImageWithURL(
        view, url("/b.png"), placeholder, 0,
        [&](std::int64_t done, std::int64_t total) {
            if (r.calls) progressAfterCompletion = true;
            steps.emplace_back(done, total);
        },
        r.block());
    ASSERT_TRUE(runUntil([&] { return r.calls == 1; }));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, static_cast<std::int64_t>(pngOfSize(8).size()));
    EXPECT_FALSE(progressAfterCompletion);
}

TEST_F(WebImageTest, CacheFilesStayInTheCacheFolderWhateverTheKey) {
    auto c = cache();
    for (std::string key : std::vector<std::string>{"../../../etc/passwd", "http://h/../../x.png", "/abs/path", std::string(5000, 'k'),
                            "http://h/a.png%2F..%2F..%2Fb", "http://h/a.p/ng", "http://h/a.%2e%2e"}) {
        std::string path = c->defaultCachePathForKey(key);
        EXPECT_EQ(path.rfind(c->diskCachePath() + "/", 0), 0u) << key;
        std::string name = path.substr(c->diskCachePath().size() + 1);
        EXPECT_EQ(name.find('/'), std::string::npos) << key;
        EXPECT_EQ(name.find(".."), std::string::npos) << key;
        EXPECT_LE(name.size(), 32u + 6u) << key;
    }
    EXPECT_EQ(c->defaultCachePathForKey("http://h/a/b.jpg").substr(c->diskCachePath().size() + 1 + 32), ".jpg");
}

TEST_F(WebImageTest, StoreQuerySizeRemoveAndClearByAnyKey) {
    auto c = cache();
    auto image = UIImage::imageWithCGImage(CGImage::create(6, 6));
    c->storeImage(image, "my-avatar");
    EXPECT_EQ(c->imageFromMemoryCacheForKey("my-avatar"), image);
    EXPECT_EQ(c->getDiskCount(), 1u);
    EXPECT_GT(c->getSize(), 0u);

    c->clearMemory();
    auto fromDisk = c->imageFromDiskCacheForKey("my-avatar");
    EXPECT_EQ(sizeOf(fromDisk), (CGSize{6, 6}));

    std::optional<ImageCacheType> type;
    c->clearMemory();
    c->queryDiskCacheForKey("my-avatar", [&](const std::shared_ptr<UIImage>& i, ImageCacheType t) {
        type = t;
        EXPECT_EQ(sizeOf(i), (CGSize{6, 6}));
    });
    ASSERT_TRUE(runUntil([&] { return type.has_value(); }));
    EXPECT_EQ(*type, ImageCacheType::Disk);

    c->removeImageForKey("my-avatar");
    EXPECT_EQ(c->imageFromMemoryCacheForKey("my-avatar"), nullptr);
    EXPECT_FALSE(c->diskImageExistsWithKey("my-avatar"));

    c->storeImage(image, "one");
    c->storeImage(image, "two", false);
    bool cleared = false;
    c->clearDisk([&] { cleared = true; });
    ASSERT_TRUE(runUntil([&] { return cleared; }));
    EXPECT_EQ(c->getSize(), 0u);
    EXPECT_EQ(c->getDiskCount(), 0u);
    EXPECT_NE(c->imageFromMemoryCacheForKey("two"), nullptr);   // memory is cleared separately
}

TEST_F(WebImageTest, ACorruptCacheFileIsAMissNotACrash) {
    auto c = cache();
    std::string key = url("/a.png");
    NSFileManager::defaultManager()->createDirectoryAtPath(c->diskCachePath(), true);
    ASSERT_TRUE(FileIO::writeFileAtomically(c->defaultCachePathForKey(key), std::string_view("\x89PNG garbage")));
    EXPECT_EQ(c->imageFromDiskCacheForKey(key), nullptr);

    auto view = std::make_shared<UIImageView>();
    Result r;
    UIImageView_WebCache::setImageWithURL(view, key, placeholder, 0, {}, r.block());
    ASSERT_TRUE(runUntil([&] { return r.calls == 1; }));
    EXPECT_EQ(r.type, ImageCacheType::None);   // fetched again
    EXPECT_EQ(sizeOf(view->image()), (CGSize{4, 4}));
    c->waitForDiskWrites();
    c->clearMemory();
    EXPECT_EQ(sizeOf(c->imageFromDiskCacheForKey(key)), (CGSize{4, 4}));   // the file was mended
}

TEST_F(WebImageTest, MemoryLimitDropsTheLeastRecentlyUsed) {
    auto c = ImageCache::create("limited", home() + "/limited");
    auto img = [](int side) { return UIImage::imageWithCGImage(CGImage::create(side, side)); };
    c->setMaxMemoryCost(2 * 10 * 10 * 4);
    c->storeImage(img(10), "a", false);
    c->storeImage(img(10), "b", false);
    EXPECT_NE(c->imageFromMemoryCacheForKey("a"), nullptr);   // "a" is now the most recent
    c->storeImage(img(10), "c", false);
    EXPECT_NE(c->imageFromMemoryCacheForKey("a"), nullptr);
    EXPECT_EQ(c->imageFromMemoryCacheForKey("b"), nullptr);
    EXPECT_NE(c->imageFromMemoryCacheForKey("c"), nullptr);
    EXPECT_EQ(c->memoryCost(), 2u * 10 * 10 * 4);
}

TEST_F(WebImageTest, ButtonsTakeRemoteImagesPerState) {
    auto button = std::make_shared<UIButton>();
    Result normal, background;
    UIButton_WebCache::setImageWithURL(button, url("/a.png"), UIControlStateNormal, placeholder, 0, normal.block());
    UIButton_WebCache::setBackgroundImageWithURL(button, url("/b.png"), UIControlStateHighlighted, placeholder, 0,
                                                 background.block());
    EXPECT_EQ(button->imageForState(UIControlStateNormal), placeholder);
    ASSERT_TRUE(runUntil([&] { return normal.calls == 1 && background.calls == 1; }));
    EXPECT_EQ(sizeOf(button->imageForState(UIControlStateNormal)), (CGSize{4, 4}));
    EXPECT_EQ(sizeOf(button->backgroundImageForState(UIControlStateHighlighted)), (CGSize{8, 8}));
}

TEST_F(WebImageTest, CancelledLoadLeavesThePlaceholderAndStopsTheDownload) {
    auto view = std::make_shared<UIImageView>();
    Result r;
    UIImageView_WebCache::setImageWithURL(view, url("/slow.png"), placeholder, 0, {}, r.block());
    ASSERT_TRUE(runUntil([&] { return hitsOf("/slow.png") == 1; }));
    UIImageView_WebCache::cancelCurrentImageLoad(view);
    EXPECT_EQ(manager()->runningDownloads(), 0u);
    release();
    ASSERT_TRUE(runUntil([&] { return servedOf("/slow.png") == 1; }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(r.calls, 0);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_FALSE(manager()->isFailedURL(url("/slow.png")));   // a cancel says nothing about the URL
}
