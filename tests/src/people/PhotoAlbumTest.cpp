// The own photo album driven as a user drives it: empty and paged grids with their titles,
// the add tile's two routes by app version and the phone-binding prompt, edit mode with
// multi-delete, and the viewer's avatar and cover changes reaching the user store and the
// personal centre's blocks.
#include "platform/core/Json.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/people/album/QMPhotoCollectionViewController.h"
#include "src/people/api/QMPhotoModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/DeviceResets.h"
#include "tests/support/ui/KitResets.h"

#include <filesystem>

namespace {

Json albumPhotos(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"photo_id", std::to_string(i)}, {"photo", "http://127.0.0.1:1/p/" + std::to_string(i) + ".jpg"},
                        {"big_photo", "http://127.0.0.1:1/b/" + std::to_string(i) + ".jpg"}, {"isavatar", "0"}});
    return list;
}

std::shared_ptr<UIImage> albumPicture(double w, double h) {
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

class PhotoAlbumTest : public ScreenTest {
public:
    using ScreenTest::api;
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();
        setSetting("fileStoreUploadHost", store.url());
        setInfo("CFBundleShortVersionString", "5.0.2");
        logIn("1001");
        QMLoginUser::setUploadPicToken("pic-token");
        QMLoginUser::setType("1");
    }
    std::shared_ptr<QMPhotoCollectionViewController> openAlbum(const Json& firstPage) {
        api().onEnvelope(QMPeopleEndpoints::memberPhoto, 1, "ok", Json{{"num", firstPage.size()}, {"lists", firstPage}});
        auto album = std::make_shared<QMPhotoCollectionViewController>("1001");
        album->isCreateRightItem = true;
        album->setHeaderRefreshViewHidden(true);
        pushScreen(album);
        const auto before = api().count(QMPeopleEndpoints::memberPhoto);
        (void)before;
        EXPECT_TRUE(runUntil([&] { return album->photoCollectionViewArray.size() == firstPage.size() + 1; }));
        driver().runUntilIdle();
        return album;
    }
    // A finger on the item's cell, brought on screen first.
    void tapItem(const std::shared_ptr<QMPhotoCollectionViewController>& album, NSInteger index) {
        const auto ip = NSIndexPath::indexPathForItem(index, 0);
        driver().find(QMPhotoCollectionIds::photos, album)->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionCenteredVertically, false);
        driver().runUntilIdle();
        auto cell = driver().find(QMPhotoCollectionIds::photos, album)->cellForItemAtIndexPath(ip);
        ASSERT_TRUE(cell) << index;
        ASSERT_TRUE(driver().tap(cell)) << index;
        driver().runUntilIdle();
    }
    QNFakeStore store;
};

TEST_F(PhotoAlbumTest, AnEmptyAlbumShowsTheEmptyStateOverTheAddTile) {
    auto album = openAlbum(Json::array());
    EXPECT_EQ(album->title(), "我的相册");
    EXPECT_EQ(driver().find(QMPhotoCollectionIds::photos, album)->numberOfItemsInSection(0), 1);
    EXPECT_EQ(album->photoCollectionViewArray[0]->photo, "userPageAddPhoto");
    EXPECT_EQ(shownLoadingStatus(album), QMLoadingView::kStatusEmpty);
    EXPECT_TRUE(driver().findText("没有照片哦!"));
    EXPECT_EQ(api().last(QMPeopleEndpoints::memberPhoto).query("member_id"), "1001");
    screenshot("album_empty");

    // The empty state's button offers the add sheet without the phone-binding test.
    QMLoginUser::setType("0");
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, album)));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("从相册选择"));
    EXPECT_FALSE(driver().findText("亲，绑定手机号才能添加照片哦！"));
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, PagesOfThirtyThenOneCountInTheTitleAndEndTheFooter) {
    auto album = openAlbum(albumPhotos(0, 30));
    EXPECT_EQ(album->title(), "我的相册(30)");
    EXPECT_NE(driver().find(QMPhotoCollectionIds::loadMoreFooter, album)->state(), RefreshFooterState::NoMoreData);
    screenshot("album_grid");
    api().onEnvelope(QMPeopleEndpoints::memberPhoto, 1, "ok", Json{{"lists", albumPhotos(30, 1)}});
    driver().find(QMPhotoCollectionIds::loadMoreFooter, album)->beginRefreshing();
    ASSERT_TRUE(waitForRequest("member_photo", 2));
    ASSERT_TRUE(runUntil([&] { return album->photoCollectionViewArray.size() == 32; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::memberPhoto).query("start"), "30");
    EXPECT_EQ(album->title(), "我的相册(31)");
    EXPECT_EQ(driver().find(QMPhotoCollectionIds::loadMoreFooter, album)->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(album->photoCollectionViewArray.back()->photo, "userPageAddPhoto");

    // A photo opens the viewer over every photo, at the tapped one.
    tapItem(album, 2);
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->photosArray.size(), 31u);
    EXPECT_EQ(viewer->currentIndex, 2u);
    EXPECT_EQ(viewer->photosArray[2]->icon, "http://127.0.0.1:1/b/2.jpg");
    EXPECT_TRUE(viewer->showSetPhotoLongPress);
    expectReleasedAfterPop(viewer);
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, EachTapOpensWhatItTouchedAndNothingElse) {
    auto album = openAlbum(albumPhotos(1, 3));
    auto nav = album->navigationController();
    const auto depth = nav->viewControllers().size();
    // Photo A, back, then photo B: only B's viewer opens.
    tapItem(album, 0);
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentIndex, 0u);
    ASSERT_TRUE(driver().goBack());
    driver().advance(1);
    ASSERT_EQ(top<QMPhotoCollectionViewController>(), album);
    viewer.reset();
    tapItem(album, 1);
    viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentIndex, 1u);
    EXPECT_EQ(nav->viewControllers().size(), depth + 1) << "one viewer over the album";
    ASSERT_TRUE(driver().goBack());
    driver().advance(1);
    viewer.reset();

    // The add tile's sheet, cancelled: a photo tap then opens that photo, not the sheet.
    tapItem(album, 3);
    ASSERT_TRUE(driver().findText("从相册选择"));
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    tapItem(album, 2);
    EXPECT_FALSE(driver().findText("从相册选择"));
    viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentIndex, 2u);
    EXPECT_EQ(nav->viewControllers().size(), depth + 1);
    expectReleasedAfterPop(viewer);
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, AFailedPageKeepsTheAddTile) {
    auto album = openAlbum(albumPhotos(0, 30));
    struct Case {
        const char* name;
        std::function<void(PhotoAlbumTest&)> refuse;
        std::function<void(PhotoAlbumTest&, QMPhotoCollectionViewController&)> pull;
    };
    // The grid dragged from its top to its end, where the footer asks for the next page.
    auto loadMore = [](PhotoAlbumTest& t, QMPhotoCollectionViewController& a) {
        t.driver().dragToTop(a.collectionView);
        // A quick failure may end the load before the drags do: the request counts too.
        const auto asked = t.api().count(QMPeopleEndpoints::memberPhoto);
        ASSERT_TRUE(t.driver().dragUpUntil(a.collectionView, [&] {
            return a.refreshFooter->isRefreshing() || t.api().count(QMPeopleEndpoints::memberPhoto) > asked;
        }));
    };
    const std::vector<Case> cases = {
        {"load more, request failed", [](PhotoAlbumTest& t) { t.api().fail(QMPeopleEndpoints::memberPhoto, 500); }, loadMore},
        {"load more, refused", [](PhotoAlbumTest& t) { t.api().onEnvelope(QMPeopleEndpoints::memberPhoto, 0, "no"); }, loadMore},
        {"pull-down, request failed", [](PhotoAlbumTest& t) { t.api().fail(QMPeopleEndpoints::memberPhoto, 500); },
         [](PhotoAlbumTest& t, QMPhotoCollectionViewController& a) {
             t.driver().dragToTop(a.collectionView);
             t.driver().dragScrollView(a.collectionView, {0, 200}, 0.3, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults(QMPeopleEndpoints::memberPhoto);
        c.refuse(*this);
        const auto asked = api().count(QMPeopleEndpoints::memberPhoto);
        c.pull(*this, *album);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitForRequest("member_photo", asked + 1));
        ASSERT_TRUE(runUntil([&] { return album->canRefreshFlag && driver().find(QMPhotoCollectionIds::loadMoreFooter, album)->state() != RefreshFooterState::Refreshing; }));
        driver().runUntilIdle();
        ASSERT_EQ(album->photoCollectionViewArray.size(), 31u);
        EXPECT_EQ(album->photoCollectionViewArray.back()->photo, "userPageAddPhoto");
        EXPECT_EQ(driver().find(QMPhotoCollectionIds::photos, album)->numberOfItemsInSection(0), 31);
        // The tile still adds a photo.
        tapItem(album, 30);
        ASSERT_TRUE(driver().findText("从相册选择"));
        ASSERT_TRUE(driver().tapText("取消"));
        // Bringing the tile into view may have asked for the next page: its answer is read.
        ASSERT_TRUE(waitUntilQuiet());
        ASSERT_TRUE(runUntil([&] { return album->canRefreshFlag && !driver().find(QMPhotoCollectionIds::loadMoreFooter, album)->isRefreshing(); }));
        driver().advance(2.5);
    }
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, EditModeDeletesTheSelectedPhotosOnceEach) {
    Json photos = albumPhotos(1, 4);
    photos[0]["isavatar"] = "1";
    photos.push_back({{"photo_id", "3"}, {"photo", "http://127.0.0.1:1/p/3b.jpg"}});   // a repeated id
    auto album = openAlbum(photos);
    ASSERT_TRUE(driver().tapText("编辑"));
    EXPECT_TRUE(album->editing);
    EXPECT_FALSE(album->isCreateRightItem);
    EXPECT_EQ(driver().find(QMPhotoCollectionIds::photos, album)->numberOfItemsInSection(0), 5);   // no add tile
    EXPECT_FALSE(driver().find(QMPhotoCollectionIds::bottomBar, album)->isHidden());

    ASSERT_TRUE(driver().tap(driver().find(QMPhotoCollectionIds::deleteButton, album)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("您还没有选择任何内容"));
    ASSERT_TRUE(driver().tapText("确定"));

    tapItem(album, 0);   // the avatar cannot be selected
    EXPECT_TRUE(driver().findText("此照片是头像,不能删除!"));
    driver().advance(2.5);
    EXPECT_FALSE(album->photoCollectionViewArray[0]->isSelected);
    for (NSInteger i : {2, 3, 4}) tapItem(album, i);
    EXPECT_EQ(driver().find(QMPhotoCollectionIds::deleteButton, album)->currentTitle(), "删除(3)");
    tapItem(album, 3);
    EXPECT_EQ(driver().find(QMPhotoCollectionIds::deleteButton, album)->currentTitle(), "删除(2)");
    tapItem(album, 3);
    screenshot("album_edit");

    api().onEnvelope(QMPeopleEndpoints::photoDelete, 1, "ok", Json::object());
    ASSERT_TRUE(driver().tap(driver().find(QMPhotoCollectionIds::deleteButton, album)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("删除照片？"));
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("photo_delete"));
    ASSERT_TRUE(runUntil([&] { return album->photoCollectionViewArray.size() == 2; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::photoDelete).query("photo_id"), "3,4");
    EXPECT_EQ(album->title(), "我的相册(2)");
    EXPECT_TRUE(album->editing);
    EXPECT_EQ(driver().find(QMPhotoCollectionIds::deleteButton, album)->currentTitle(), "删除");

    // Leaving edit mode brings the add tile back.
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_FALSE(album->editing);
    EXPECT_EQ(album->photoCollectionViewArray.back()->photo, "userPageAddPhoto");
    EXPECT_TRUE(driver().find(QMPhotoCollectionIds::bottomBar, album)->isHidden());
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, AFailedDeleteKeepsListAndSelection) {
    auto album = openAlbum(albumPhotos(1, 3));
    ASSERT_TRUE(driver().tapText("编辑"));
    tapItem(album, 1);
    struct Case {
        int reply;
        const char* hint;
    } cases[] = {{0, "删除失败,请检查网络!"}, {2, "不能删除"}};
    for (const auto& c : cases) {
        if (c.reply == 0) api().fail(QMPeopleEndpoints::photoDelete, 500);
        else {
            api().clearFaults(QMPeopleEndpoints::photoDelete);
            api().onEnvelope(QMPeopleEndpoints::photoDelete, c.reply, c.hint, Json::object());
        }
        ASSERT_TRUE(driver().tap(driver().find(QMPhotoCollectionIds::deleteButton, album)));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText("确定"));
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.hint;
        EXPECT_EQ(album->photoCollectionViewArray.size(), 3u);
        EXPECT_TRUE(album->photoCollectionViewArray[1]->isSelected);
        driver().advance(2.5);
    }
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, TheAddTileTakesTheCloudRouteFromVersion44AndTheFormUploadBefore) {
    struct Version {
        const char* text;
        bool cloud;
    } versions[] = {{"4.3.9", false}, {"4.10", false}, {"4.4", true}, {"5.0.2", true}, {"", false}};
    for (const auto& v : versions)
        EXPECT_EQ(QMPhotoCollectionViewController::usesCloudStoreRoute(v.text), v.cloud) << v.text;

    // An account of type 0 is asked to bind a phone first.
    QMLoginUser::setType("0");
    auto album = openAlbum(albumPhotos(1, 2));
    tapItem(album, 2);
    EXPECT_TRUE(driver().findText("亲，绑定手机号才能添加照片哦！"));
    ASSERT_TRUE(driver().tapText("暂不添加"));
    driver().runUntilIdle();
    EXPECT_FALSE(driver().findText("从相册选择"));
    QMLoginUser::setType("1");

    // Cloud route: the picture goes to the store, then "photo_add" registers its key.
    api().onEnvelope(QMPeopleEndpoints::photoAdd, 1, "已添加", Json::object());
    api().onEnvelope(QMPeopleEndpoints::memberPhoto, 1, "ok", Json{{"lists", albumPhotos(1, 3)}});
    tapItem(album, 2);
    ASSERT_TRUE(driver().tapText("从相册选择"));
    driver().advance(1.0);   // the picker slides in
    auto picker = album->picker.lock();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), UIImagePickerControllerSourceTypePhotoLibrary);
    screenshot("album_picker");
    picker->userPicksImage(albumPicture(1500, 1000));
    picker.reset();
    driver().advance(1.0);   // the picker's dismissal
    ASSERT_TRUE(waitForRequest("photo_add"));
    ASSERT_EQ(store.uploadCount(), 1u);
    const auto upload = store.uploads()[0];
    EXPECT_EQ(upload.key.rfind("avatar_", 0), 0u);
    EXPECT_EQ(api().last(QMPeopleEndpoints::photoAdd).param("img_key"), upload.key);
    auto uploaded = UIImage::imageWithData(upload.data);
    ASSERT_TRUE(uploaded);
    EXPECT_DOUBLE_EQ(std::max(uploaded->size().width, uploaded->size().height), 750);
    ASSERT_TRUE(runUntil([&] { return album->photoCollectionViewArray.size() == 4; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::memberPhoto).query("start"), "0");

    // Older route: the JPEG itself, as a form upload of the cached file.
    setInfo("CFBundleShortVersionString", "4.3.9");
    const auto pagesBefore = api().count(QMPeopleEndpoints::memberPhoto);
    tapItem(album, 3);
    ASSERT_TRUE(driver().tapText("从相册选择"));
    driver().advance(1.0);   // the picker slides in
    ASSERT_TRUE(album->picker.lock());
    album->picker.lock()->userPicksImage(albumPicture(400, 300));
    driver().advance(1.0);
    ASSERT_TRUE(waitForRequest("photo_add", 2));
    const auto form = api().last(QMPeopleEndpoints::photoAdd);
    const auto* part = form.part("photo");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->contentType, "jpg/jpeg");
    EXPECT_NE(part->fileName.find("ImageFile/image.jpg"), std::string::npos);
    EXPECT_EQ(store.uploadCount(), 1u);
    ASSERT_TRUE(waitForRequest("member_photo", pagesBefore + 1));   // success reloads the first page

    // Without a camera, taking a photo does nothing; cancelling the picker closes it.
    DeviceInfoTestHandle::setCameraAvailable(false);
    driver().advance(2.5);
    tapItem(album, 3);
    ASSERT_TRUE(driver().tapText("拍照"));
    driver().runUntilIdle();
    EXPECT_FALSE(album->picker.lock() && album->picker.lock()->presentingViewController());
    tapItem(album, 3);
    ASSERT_TRUE(driver().tapText("从相册选择"));
    driver().advance(1.0);   // the picker slides in
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(1.0);
    EXPECT_EQ(top<QMPhotoCollectionViewController>(), album);
    expectReleasedAfterPop(album);
}

TEST_F(PhotoAlbumTest, AvatarAndCoverChangesReachTheUserStoreAndTheBlocks) {
    auto album = openAlbum(albumPhotos(1, 2));
    std::vector<std::pair<std::shared_ptr<UIImage>, std::optional<std::string>>> avatars, covers;
    album->avatarDidChangeBlock = [&](const std::shared_ptr<UIImage>& image, const std::optional<std::string>& url) {
        avatars.emplace_back(image, url);
    };
    album->coverDidChangeBlock = [&](const std::shared_ptr<UIImage>& image, const std::optional<std::string>& url) {
        covers.emplace_back(image, url);
    };
    auto picture = albumPicture(300, 300);

    api().onEnvelope(QMPeopleEndpoints::changeAvatar, 1, "ok", Json{{"avatar", "http://127.0.0.1:1/a/new.jpg"}});
    album->setAvatarImage(picture, true);
    ASSERT_TRUE(runUntil([&] { return avatars.size() == 1; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::changeAvatar).param("img_key"), store.uploads().back().key);
    EXPECT_EQ(avatars[0].first, picture);
    EXPECT_EQ(avatars[0].second, "http://127.0.0.1:1/a/new.jpg");
    EXPECT_EQ(QMLoginUser::avatar(), "http://127.0.0.1:1/a/new.jpg");
    EXPECT_EQ(StatusHUD::sharedView()->status(), "设置成功");

    QMLoginUser::setCover("http://127.0.0.1:1/c/old.jpg");
    struct Case {
        const char* name;
        Json reply;
        std::optional<std::string> stored;
        std::optional<std::string> handed;
        bool changed;
    } cases[] = {
        {"top-level cover", {{"status", 1}, {"cover", "http://127.0.0.1:1/c/new.jpg"}}, "http://127.0.0.1:1/c/new.jpg",
         "http://127.0.0.1:1/c/new.jpg", true},
        {"cover only inside data keeps the stored one", {{"status", 1}, {"data", {{"cover", "http://127.0.0.1:1/c/x.jpg"}}}},
         "http://127.0.0.1:1/c/new.jpg", std::nullopt, true},
        {"refused", {{"status", 0}, {"msg", "no"}}, "http://127.0.0.1:1/c/new.jpg", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().on(QMPeopleEndpoints::changeCover, c.reply);
        const auto before = covers.size();
        const auto requests = api().count(QMPeopleEndpoints::changeCover);
        driver().advance(2.5);   // earlier hints go
        album->setAvatarImage(picture, false);
        ASSERT_TRUE(waitForRequest("photo_changeCover", requests + 1));
        const char* hint = c.changed ? "上传成功!" : "上传失败!";
        ASSERT_TRUE(runUntil([&] { return driver().findText(hint) != nullptr; }));
        EXPECT_EQ(QMLoginUser::cover(), c.stored);
        ASSERT_EQ(covers.size(), before + (c.changed ? 1 : 0));
        if (c.changed) {
            EXPECT_EQ(covers.back().first, picture);
            EXPECT_EQ(covers.back().second, c.handed);
        }
        EXPECT_EQ(StatusHUD::sharedView()->status(), c.changed ? "设置成功" : "设置失败");
    }

    // A refused avatar leaves the store as it was.
    api().onEnvelope(QMPeopleEndpoints::changeAvatar, 0, "no", Json::object());
    album->setAvatarImage(picture, true);
    ASSERT_TRUE(waitForRequest("user_change_avatar", 2));
    ASSERT_TRUE(runUntil([&] { return StatusHUD::sharedView()->status() == "设置失败"; }));
    EXPECT_EQ(QMLoginUser::avatar(), "http://127.0.0.1:1/a/new.jpg");
    EXPECT_EQ(avatars.size(), 1u);
    expectReleasedAfterPop(album);
}

}  // namespace
