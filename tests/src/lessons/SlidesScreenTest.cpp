// The slides screen: the lesson's archive downloaded once, only its pictures in archive
// order, the viewer at the tapped slide, and failures said with hints.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/lessons/QMCoursewarePPTViewController.h"
#include "src/lessons/cards/QMMCCacheManager.h"
#include "platform/store/Sandbox.h"
#include "platform/store/ZipWriter.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

#include <fstream>
#include <iterator>

namespace {

std::string png(const UIColor& color) {
    auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(color, {120, 90}));
    return std::string(bytes->begin(), bytes->end());
}

// A card archive: a folder, pictures in a nested folder, a text file between them.
std::string cardArchive(const std::string& path) {
    auto zip = ZipWriter::create(path);
    zip->addFolder("cards");
    const std::vector<UIColor> colors = {UIColor::colorWithRed(0.9, 0.3, 0.3, 1), UIColor::colorWithRed(0.3, 0.7, 0.4, 1),
                                         UIColor::colorWithRed(0.3, 0.5, 0.9, 1), UIColor::colorWithRed(0.95, 0.75, 0.2, 1),
                                         UIColor::colorWithRed(0.6, 0.4, 0.8, 1)};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        zip->addFile("cards/" + std::to_string(i + 1) + ".png", png(colors[i]));
        if (i == 1) zip->addFile("cards/notes.txt", std::string("not a picture"));
    }
    zip->close();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file server is a plain HTTP one, as the archive's address is.
class SlidesScreenTest : public ScreenTest {
protected:
    LoopbackHTTPServer files;
    std::atomic<int> hits{0};
    void SetUp() override {
        ScreenTest::SetUp();
        logIn();
        files.start();
    }
    void TearDown() override {
        files.stop();
        ScreenTest::TearDown();
    }
    void serveFile(const std::string& path, const std::string& body, int status = 200) {
        std::atomic<int>* counter = &hits;
        files.route("GET", path, [body, status, counter](const LoopbackRequest&, LoopbackResponse& response) {
            ++*counter;
            response.status = status;
            response.body = body;
        });
    }
    std::string url(const std::string& path) const { return files.baseURL() + path; }
    std::shared_ptr<QMCoursewarePPTViewController> open(const std::string& address) {
        auto screen = std::make_shared<QMCoursewarePPTViewController>();
        screen->setDownloadPath(address);
        pushScreen(screen);
        return screen;
    }
};

TEST_F(SlidesScreenTest, ShowsOnlyThePicturesInArchiveOrderAndOpensTheViewer) {
    const std::string body = cardArchive(file("made.zip"));
    serveFile("/files/lesson12.zip", body);
    auto screen = open(url("/files/lesson12.zip"));
    EXPECT_EQ(screen->title(), "课件");
    ASSERT_TRUE(runUntil([&] { return screen->dataList.size() == 5; }));
    const std::string card = QMMCCacheManager::cardFolderPath();
    std::vector<std::string> expected;
    for (int i = 1; i <= 5; ++i) expected.push_back(card + "/cards/" + std::to_string(i) + ".png");
    EXPECT_EQ(screen->photosPath, expected);
    driver().advance(2.5);
    screenshot("lesson_slides");

    auto grid = driver().find(QMLessonSlidesIds::grid, screen);
    ASSERT_TRUE(grid);
    auto third = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    ASSERT_TRUE(third);
    ASSERT_TRUE(driver().tap(third));
    ASSERT_TRUE(runUntil([&] { return top<QMPhotosViewerViewController>() != nullptr; }));
    auto viewer = top<QMPhotosViewerViewController>();
    EXPECT_EQ(viewer->currentIndex, 2u);
    ASSERT_EQ(viewer->photosArray.size(), 5u);
    EXPECT_EQ(viewer->photosArray[4]->icon, expected[4]);
    navigation()->popViewControllerAnimated(false);
    navigation()->popViewControllerAnimated(false);
    runUntilIdle();

    // Opened again: the stored archive, no request.
    auto again = open(url("/files/lesson12.zip"));
    ASSERT_TRUE(runUntil([&] { return again->dataList.size() == 5; }));
    EXPECT_EQ(hits, 1);
}

TEST_F(SlidesScreenTest, FailuresHideTheBusyHudAndSaySo) {
    serveFile("/files/gone.zip", "missing", 404);
    auto screen = open(url("/files/gone.zip"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("课件下载失败,请重新尝试!") != nullptr; }));
    EXPECT_FALSE(driver().findText("下载课件..."));
    EXPECT_TRUE(screen->dataList.empty());
    navigation()->popViewControllerAnimated(false);
    runUntilIdle();

    serveFile("/files/bad.zip", "no archive");
    auto bad = open(url("/files/bad.zip"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("课件解压失败,请重新尝试!") != nullptr; }));
    EXPECT_TRUE(bad->dataList.empty());
}

}  // namespace
