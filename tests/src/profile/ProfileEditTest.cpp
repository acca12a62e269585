// The profile editing screen: rows by identity, what each save sends and stores for each
// reply, the road notices of the pickers, the area names, and the avatar and cover pictures
// from the picker through the cropper, the cloud store and the record.
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ImageCropViewController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/edit/GenderSelectViewController.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/edit/PickView.h"
#include "src/profile/places/QMChooseIdenViewController.h"
#include "src/profile/places/QMChooseSchoolController.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/profile/places/QMSwitchView.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/Gate.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace {

std::shared_ptr<UIImage> plainPicture(double w, double h) {
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

class HeaderSpy : public NewUserInfoEditViewControllerDelegate {
public:
    void userInfoEditVCBackAvatarImageUrl(NewUserInfoEditViewController*, const std::string& url) override { avatars.push_back(url); }
    void userInfoEditVCBackCoverImageUrl(NewUserInfoEditViewController*, const std::string& url) override { covers.push_back(url); }
    void userInfoEditVCUserName(NewUserInfoEditViewController*, const std::string& name) override { names.push_back(name); }
    std::vector<std::string> avatars, covers, names;
};

class ProfileEditTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();
        copyAppResource("ProvincesAndCities.plist");
        logIn("1001");
        QMLoginUser::setNickname("小明");
        QMLoginUser::setPeiyinNumber("88001");
        QMLoginUser::setSex(1);
        QMLoginUser::setBirthday("2001-02-03");
        QMLoginUser::setSignature("天天向上");
        QMLoginUser::setUserStationInfoUserIdentity(1);
        QMLoginUser::setUserSchoolInfoUserIdentity(2);
        QMLoginUser::setSchoolName("第一中学");
        QMLoginUser::setSchool("77");
        QMLoginUser::setArea("1100");
        spy = std::make_shared<HeaderSpy>();
    }
    std::shared_ptr<NewUserInfoEditViewController> open() {
        auto editor = std::make_shared<NewUserInfoEditViewController>();
        editor->delegate = spy;
        pushScreen(editor);
        return editor;
    }
    std::string valueAt(const std::shared_ptr<NewUserInfoEditViewController>& editor, NSInteger section, NSInteger row,
                               std::string* title = nullptr) {
        auto cell = editor->tableViewCellForRowAtIndexPath(*driver().find(QMProfileEditIds::list, editor), NSIndexPath::indexPathForRow(row, section));
        auto labels = cell->contentView()->subviews();
        if (title) *title = std::static_pointer_cast<UILabel>(labels[0])->text();
        return std::static_pointer_cast<UILabel>(labels[1])->text();
    }
    // Lets the request go and its reply arrive, then the HUDs settle.
    void settle(const std::string& api, std::size_t count) {
        ASSERT_TRUE(waitForRequest(api, count));
        waitUntilQuiet();
        runUntilIdle();
    }
    void reply(long status) {
        if (status < 0) api().fail(QMProfileEndpoints::editMember);
        else api().onEnvelope(QMProfileEndpoints::editMember, status, status == 0 ? "不能修改" : "", nullptr);
    }
    void clearHUDs() {
        driver().advance(3);
        StatusHUD::dismiss();
        driver().advance(1);
    }
    std::shared_ptr<HeaderSpy> spy;
};

TEST_F(ProfileEditTest, RowsFollowTheStoredIdentity) {
    struct Case {
        long identity;
        long rows;
        const char* stationTitle;
        const char* station;
        const char* row1Title;
        const char* row1;
        const char* row2Title;
        const char* row2;
    } cases[] = {{0, 1, "身份", "请选择", nullptr, nullptr, nullptr, nullptr},
                 {1, 3, "身份", "学生", "学习阶段", "中学", "学校", "第一中学"},
                 {3, 3, "身份", "老师", "学习阶段", "中学", "学校", "第一中学"},
                 {4, 3, "身份", "上班族", "毕业院校", "第一中学", "地区", "北京市"}};
    for (const auto& c : cases) {
        QMLoginUser::setUserStationInfoUserIdentity(c.identity);
        auto editor = open();
        auto& table = *driver().find(QMProfileEditIds::list, editor);
        EXPECT_EQ(editor->tableViewNumberOfRowsInSection(table, 2), c.rows) << c.identity;
        std::string title;
        EXPECT_EQ(valueAt(editor, 2, 0, &title), c.station);
        EXPECT_EQ(title, c.stationTitle);
        if (c.row1) {
            EXPECT_EQ(valueAt(editor, 2, 1, &title), c.row1) << c.identity;
            EXPECT_EQ(title, c.row1Title);
            EXPECT_EQ(valueAt(editor, 2, 2, &title), c.row2) << c.identity;
            EXPECT_EQ(title, c.row2Title);
        }
        if (c.identity == 1) screenshot("profile_edit_student");
        if (c.identity == 4) screenshot("profile_edit_office_worker");
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
    // Empty values: an unknown sex, "0000-00-00", no school or stage name.
    QMLoginUser::setUserStationInfoUserIdentity(1);
    QMLoginUser::setSex(0);
    QMLoginUser::setBirthday("0000-00-00");
    QMLoginUser::setSchoolName(nullptr);
    QMLoginUser::setUserSchoolInfoUserIdentity(7);
    auto editor = open();
    EXPECT_EQ(valueAt(editor, 1, 2), "");
    EXPECT_EQ(valueAt(editor, 1, 3), "");
    EXPECT_EQ(valueAt(editor, 2, 1), "其他");
    EXPECT_EQ(valueAt(editor, 2, 2), "其他");
    EXPECT_EQ(valueAt(editor, 1, 1), "88001");
    auto idCell = editor->tableViewCellForRowAtIndexPath(*driver().find(QMProfileEditIds::list, editor), NSIndexPath::indexPathForRow(1, 1));
    EXPECT_EQ(idCell->accessoryType, UITableViewCellAccessoryType::None);
    // "ID" opens nothing; the gender editor opens with no row marked.
    ASSERT_TRUE(tapTableRow(driver().find(QMProfileEditIds::list, editor), NSIndexPath::indexPathForRow(1, 1)));
    driver().advance(1);
    EXPECT_EQ(top(), editor);
    ASSERT_TRUE(driver().tapText("性别"));
    driver().advance(1);
    auto gender = top<GenderSelectViewController>();
    ASSERT_TRUE(gender);
    EXPECT_EQ(gender->valueString, "");
}

TEST_F(ProfileEditTest, TheBirthdaySaveForEachReply) {
    struct Case {
        long status;   // -1: the request fails
        const char* stored;
        StatusHUDStyle hud;
        bool hudShown;
    } cases[] = {{1, "1999-09-09", StatusHUDStyle::Success, true}, {2, "1999-09-09", StatusHUDStyle::Success, true},
                 {0, "2001-02-03", StatusHUDStyle::Error, true},   {403, "2001-02-03", StatusHUDStyle::Busy, false},
                 {-1, "2001-02-03", StatusHUDStyle::Error, true}};
    for (const auto& c : cases) {
        QMLoginUser::setBirthday("2001-02-03");
        reply(c.status);
        const auto asked = api().count(QMProfileEndpoints::editMember);
        auto editor = open();
        ASSERT_TRUE(driver().tapText("生日"));
        driver().runUntilIdle();
        auto sheet = driver().find(QMPickViewIds::sheet);
        ASSERT_TRUE(sheet);
        auto dates = driver().find(QMPickViewIds::datePicker, sheet);
        EXPECT_EQ(NSDateFormatter::format(dates->date(), "yyyy-MM-dd"), "2001-02-03");
        if (c.status == 1) screenshot("profile_edit_birthday");
        dates->setDate(*NSDateFormatter::parse("1999-09-09", "yyyy-MM-dd"));
        ASSERT_TRUE(driver().tap(driver().find(QMPickViewIds::doneButton, sheet)));
        settle("user_edit_member", asked + 1);
        EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("birthday"), "1999-09-09");
        EXPECT_EQ(QMLoginUser::birthday(), c.stored) << c.status;
        EXPECT_EQ(StatusHUD::isVisible(), c.hudShown) << c.status;
        if (c.hudShown) { EXPECT_EQ(StatusHUD::sharedView()->style(), c.hud) << c.status; }
        if (c.status == 0) { EXPECT_EQ(StatusHUD::sharedView()->status(), "不能修改"); }
        clearHUDs();
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ProfileEditTest, TheIdentityIsStoredAtOnceAndClearsSchoolStageAndAreaWhateverTheReply) {
    auto editor = open();
    for (long status : {1L, 0L, 403L, -1L}) {
        QMLoginUser::setUserStationInfoUserIdentity(1);
        QMLoginUser::setUserSchoolInfoUserIdentity(2);
        QMLoginUser::setSchoolName("第一中学");
        QMLoginUser::setSchool("77");
        QMLoginUser::setArea("1100");
        reply(status);
        api().hold(QMProfileEndpoints::editMember);
        const auto asked = api().count(QMProfileEndpoints::editMember);
        NSNotificationCenter::defaultCenter().post("kNewUserInfoupdateUserStationInfo", nullptr,
                                                   Json{{"userStation", 3}, {"schoolIdentifier", ""}, {"identifier", ""}, {"schoolName", ""}});
        // Before any reply.
        EXPECT_EQ(QMLoginUser::userStationInfoIdentity(), 3);
        EXPECT_EQ(QMLoginUser::userSchoolInfoIdentity(), 0);
        EXPECT_FALSE(QMLoginUser::schoolName());
        EXPECT_FALSE(QMLoginUser::school());
        EXPECT_FALSE(QMLoginUser::area());
        ASSERT_TRUE(waitForRequest("user_edit_member", asked + 1));
        const auto sent = api().last(QMProfileEndpoints::editMember);
        EXPECT_EQ(sent.param("station"), "3");
        EXPECT_EQ(sent.param("typeid"), "0");
        EXPECT_TRUE(sent.hasParam("school") && sent.param("school").empty());
        EXPECT_TRUE(sent.hasParam("area") && sent.param("area").empty());
        api().release(QMProfileEndpoints::editMember);
        waitUntilQuiet();
        runUntilIdle();
        EXPECT_EQ(bool(driver().findText("修改成功")), status == 1) << status;
        EXPECT_EQ(bool(driver().findText("不能修改")), status == 0) << status;
        EXPECT_EQ(bool(driver().findText(QMLocalization::stringForKey("HUDLoadFailed"))), status == -1) << status;
        EXPECT_EQ(QMLoginUser::userStationInfoIdentity(), 3);
        clearHUDs();
    }
    EXPECT_EQ(editor->tableViewNumberOfRowsInSection(*driver().find(QMProfileEditIds::list, editor), 2), 3);
}

TEST_F(ProfileEditTest, StageAndSchoolSavesAsATable) {
    struct Case {
        long identity;
        Json identifier;
        const char* schoolSent;
        bool sendsArea;
        long status;
        bool stored;
    } cases[] = {{1, "501", "501", true, 1, true},        {1, "501", "501", true, 2, true},
                 {4, "501", "501", false, 1, true},       {1, "", "新学校", true, 1, true},
                 {1, "0", "新学校", true, 1, true},        {1, "501", "501", true, 0, false},
                 {1, "501", "501", true, 403, false},     {1, "501", "501", true, -1, false}};
    auto editor = open();
    for (const auto& c : cases) {
        QMLoginUser::setUserStationInfoUserIdentity(c.identity);
        QMLoginUser::setUserSchoolInfoUserIdentity(2);
        QMLoginUser::setSchoolName("第一中学");
        QMLoginUser::setSchool("77");
        reply(c.status);
        const auto asked = api().count(QMProfileEndpoints::editMember);
        const std::string name = c.identifier == "501" ? "实验小学" : "新学校";
        NSNotificationCenter::defaultCenter().post(
            "kNewUserInfoupdateUserSchoolInfo", nullptr,
            Json{{"schoolIdentifier", 1}, {"identifier", c.identifier}, {"schoolName", name}, {"userStation", c.identity}});
        settle("user_edit_member", asked + 1);
        const auto sent = api().last(QMProfileEndpoints::editMember);
        EXPECT_EQ(sent.param("typeid"), "1");
        EXPECT_EQ(sent.param("school"), c.schoolSent) << c.identifier;
        EXPECT_EQ(sent.hasParam("area"), c.sendsArea);
        if (c.sendsArea) { EXPECT_EQ(sent.param("area"), "1100"); }
        EXPECT_EQ(QMLoginUser::userSchoolInfoIdentity(), c.stored ? 1 : 2) << c.status;
        EXPECT_EQ(QMLoginUser::schoolName(), c.stored ? name : "第一中学") << c.status;
        EXPECT_EQ(bool(driver().findText("修改成功")), c.stored) << c.status;
        clearHUDs();
    }
}

TEST_F(ProfileEditTest, AreaNamesAndTheAreaSave) {
    QMLoginUser::setUserStationInfoUserIdentity(4);
    struct Name {
        const char* id;
        const char* cityName;
        const char* shown;
    } names[] = {{"1100", "北京", "北京市"}, {"9999", "远方", "远方市"}, {"0", "全国", "全国市"}};
    for (const auto& n : names) {
        api().onEnvelope(QMProfileEndpoints::editMember, 1, "ok", nullptr);
        auto editor = open();
        auto city = std::make_shared<QMLocationModel>();
        city->locationId = n.id;
        city->areaName = n.cityName;
        const auto asked = api().count(QMProfileEndpoints::editMember);
        editor->returnCity(city);
        settle("user_edit_member", asked + 1);
        EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("area"), n.id);
        EXPECT_EQ(QMLoginUser::area(), n.id);
        EXPECT_EQ(valueAt(editor, 2, 2), n.shown) << n.id;
        if (std::string(n.id) == "0") screenshot("profile_edit_nationwide_area");
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
    // A city of the bundled province list shows its province.
    QMLoginUser::setArea("320100");
    auto editor = open();
    EXPECT_EQ(valueAt(editor, 2, 2), "江苏省 南京市");

    // A refused save keeps the store; the row shows the new name while the screen is open.
    QMLoginUser::setArea("1100");
    api().onEnvelope(QMProfileEndpoints::editMember, 403, "", nullptr);
    const auto asked = api().count(QMProfileEndpoints::editMember);
    NSNotificationCenter::defaultCenter().post("kNewUserInfoupdateUserAreaInfo", nullptr, Json{{"locationId", "9998"}, {"arername", "某地"}});
    settle("user_edit_member", asked + 1);
    EXPECT_EQ(QMLoginUser::area(), "1100");
    EXPECT_FALSE(driver().findText("修改成功"));
    EXPECT_EQ(valueAt(editor, 2, 2), "某地市");
}

TEST_F(ProfileEditTest, TheAreaChosenOnTheCitySwitchScreenIsSavedAndTheStackReturns) {
    QMLoginUser::setUserStationInfoUserIdentity(4);
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", Json::array({Json{{"id", "2701"}, {"area_name", "杭州"}, {"initial", "H"}, {"ishot", "1"}}}));
    api().onEnvelope(QMProfileEndpoints::editMember, 1, "ok", nullptr);
    auto editor = open();
    ASSERT_TRUE(driver().tapText("地区"));
    driver().advance(1);
    auto cities = top<QMSwitchLocationViewController>();
    ASSERT_TRUE(cities);
    ASSERT_TRUE(runUntil([&] { return cities->allForItems.size() == 1; }));
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().findAll(QMCityHeadIds::hotCity, driver().find(QMCitySwitchIds::head, cities)).at(1)));
    settle("user_edit_member", 1);
    driver().advance(1);
    EXPECT_EQ(top(), editor);
    EXPECT_EQ(QMLoginUser::area(), "2701");
    EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("area"), "2701");
}

TEST_F(ProfileEditTest, TheStoredNicknameReachesTheDelegateOnEachAppearance) {
    auto editor = open();
    ASSERT_EQ(spy->names, (std::vector<std::string>{"小明"}));
    ASSERT_TRUE(driver().tapText("性别"));
    driver().advance(1);
    QMLoginUser::setNickname("小红");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_EQ(spy->names.back(), "小红");
}

TEST_F(ProfileEditTest, PickersOpenFromTheirRows) {
    struct Case {
        long identity;
        const char* row;
        long chooseType;   // -1: the school picker opens
        bool fromUserInfo;
        long schoolMode;
    } cases[] = {{0, "身份", 0, false, 0}, {1, "身份", 0, true, 0}, {1, "学习阶段", 1, true, 0}, {1, "学校", -1, false, 0},
                 {4, "毕业院校", -1, false, 4}};
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", Json::array());
    for (const auto& c : cases) {
        QMLoginUser::setUserStationInfoUserIdentity(c.identity);
        open();
        ASSERT_TRUE(driver().tapText(c.row)) << c.row;
        driver().advance(1);
        if (c.chooseType >= 0) {
            auto chooser = top<QMChooseIdenViewController>();
            ASSERT_TRUE(chooser) << c.row;
            EXPECT_EQ(chooser->chooseType, c.chooseType);
            EXPECT_EQ(chooser->fromUserInfo, c.fromUserInfo);
        } else {
            auto school = top<QMChooseSchoolController>();
            ASSERT_TRUE(school) << c.row;
            EXPECT_EQ(school->userIdentifier, c.schoolMode);
        }
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

// --- pictures ---

class ProfilePictureTest : public ProfileEditTest {
protected:
    void SetUp() override {
        ProfileEditTest::SetUp();
        if (HasFatalFailure()) return;
        setSetting("fileStoreUploadHost", store.url());
        setInfo("CFBundleShortVersionString", "4.10");
        QMLoginUser::setUploadPicToken("pic-token");
    }
    // From the row through the picker to the cropper's "选取".
    void pickAndCrop(const std::string& row, const std::shared_ptr<UIImage>& image) {
        ASSERT_TRUE(driver().tapText(row));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText(QMLocalization::stringForKey("person_choosePhoto")));
        driver().advance(1);
        auto picker = std::dynamic_pointer_cast<UIImagePickerController>(top<UIViewController>()->navigationController());
        if (!picker) picker = std::dynamic_pointer_cast<UIImagePickerController>(navigation()->presentedViewController());
        ASSERT_TRUE(picker);
        picker->userPicksImage(image);
        picker.reset();
        driver().advance(1);
        auto cropper = top<ImageCropViewController>();
        ASSERT_TRUE(cropper);
        if (row == "更换背景") {
            EXPECT_EQ(cropper->cropMode(), ImageCropMode::Custom);
            EXPECT_EQ(cropper->maskRect().size, (CGSize{375, 200}));
        } else {
            EXPECT_EQ(cropper->cropMode(), ImageCropMode::Circle);
        }
        ASSERT_TRUE(driver().tap(cropper->chooseButton()));
        driver().advance(1);
    }
    QNFakeStore store;
};

TEST_F(ProfilePictureTest, VersionsAreComparedPartByPart) {
    struct Case {
        const char* version;
        bool cloud;
    } cases[] = {{"4.4", true}, {"4.10", true}, {"4.4.1", true}, {"5.0", true}, {"4.3.9", false}, {"4", false}, {"3.99", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(NewUserInfoEditViewController::usesCloudStoreRoad(c.version), c.cloud) << c.version;
    struct Type {
        Bytes data;
        const char* type;
    } types[] = {{{0x47, 0x49}, "gif"}, {{0x49, 0x49}, "tiff"}, {{0x4D, 0x4D}, "tiff"}, {{0x89, 0x50}, "png"}, {{0xFF, 0xD8}, "jpeg"}, {{}, "jpeg"}};
    for (const auto& t : types) EXPECT_EQ(NewUserInfoEditViewController::typeForImageData(t.data), t.type);
    struct Size {
        CGSize in;
        double max;
        CGSize out;
    } sizes[] = {{{3000, 2000}, 400, {400, 2000 * 400 / 3000.0}}, {{600, 600}, 400, {400, 400}}, {{300, 300}, 400, {300, 300}},
                 {{1500, 400}, 750, {750, 200}}};
    for (const auto& s : sizes) {
        auto small = QMImageUploadUtils::compressedImage(plainPicture(s.in.width, s.in.height), s.max);
        EXPECT_NEAR(small->size().width, s.out.width, 0.5) << s.in.width;
        EXPECT_NEAR(small->size().height, s.out.height, 0.5) << s.in.width;
    }
    EXPECT_EQ(NewUserInfoEditViewController::coverMaskRect({0, 0, 375, 667}), (CGRect{0, 233.5, 375, 200}));
}

TEST_F(ProfilePictureTest, TheAvatarGoesToTheCloudStoreAndItsRecordReplyDecides) {
    struct Case {
        long status;   // -1: the request fails
        Json data;
        const char* shown;
        bool stored;
    } cases[] = {{1, Json{{"avatar", "http://127.0.0.1:1/new.jpg"}}, "上传成功!", true},
                 {1, Json("no object"), "上传成功!", false},
                 {0, Json::object(), "上传失败!", false},
                 {-1, nullptr, "上传失败,请尝试重新上传!", false}};
    auto editor = open();
    std::size_t uploads = 0;
    for (const auto& c : cases) {
        QMLoginUser::setAvatar("http://127.0.0.1:1/old.jpg");
        spy->avatars.clear();
        if (c.status < 0) api().fail(QMPeopleEndpoints::changeAvatar);
        else api().onEnvelope(QMPeopleEndpoints::changeAvatar, c.status, "", c.data);
        const auto asked = api().count(QMPeopleEndpoints::changeAvatar);
        pickAndCrop("更换头像", plainPicture(3000, 2000));
        settle("user_change_avatar", asked + 1);
        ASSERT_EQ(store.uploadCount(), ++uploads);
        const auto upload = store.uploads().back();
        EXPECT_EQ(upload.key.rfind("avatar_", 0), 0u);
        EXPECT_EQ(upload.key.substr(upload.key.size() - 5), ".jpeg");
        EXPECT_EQ(api().last(QMPeopleEndpoints::changeAvatar).param("img_key"), upload.key);
        auto sent = UIImage::imageWithData(upload.data);
        ASSERT_TRUE(sent);
        EXPECT_LE(std::max(sent->size().width, sent->size().height), 400);
        EXPECT_TRUE(driver().findText(c.shown)) << c.status;
        EXPECT_EQ(QMLoginUser::avatar(), c.stored ? "http://127.0.0.1:1/new.jpg" : "http://127.0.0.1:1/old.jpg") << c.status;
        EXPECT_EQ(spy->avatars.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(top(), editor);
        clearHUDs();
    }
}

// As a person changes the avatar: "更换头像", then a photo tapped in the camera roll's grid, or
// "拍照" and the camera's shutter; the cropper's "选取"; the picture goes to the store, the new
// avatar is recorded, and the row shows the picture that was chosen.
TEST_F(ProfilePictureTest, AnAvatarFromTheCameraRollOrTheCameraIsShownOnItsRow) {
    PhotoLibraryTestHandle::restoreSamplePhotos();
    DeviceInfoTestHandle::setCameraAvailable(true);
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
    auto editor = open();
    struct Case {
        const char* choice;
        UIViewId<UIButton> take;
    } cases[] = {{"从相册选择", UIImagePickerIds::photo}, {"拍照", UIImagePickerIds::shutter}};
    std::size_t uploads = 0;
    // The recorded avatar's address answers with the picture last uploaded.
    LoopbackHTTPServer pictures;
    pictures.route("GET", "/avatars/new.jpg", [this](const LoopbackRequest&, LoopbackResponse& response) {
        const auto all = store.uploads();
        if (all.empty()) return;
        response.contentType = "image/jpeg";
        response.body.assign(all.back().data.begin(), all.back().data.end());
    });
    pictures.start();
    for (const auto& c : cases) {
        QMLoginUser::setAvatar("http://127.0.0.1:1/old.jpg");
        editor->avatarView->setImage(nullptr);
        const std::string avatar = pictures.baseURL() + "/avatars/new.jpg?n=" + std::to_string(uploads);
        api().onEnvelope(QMPeopleEndpoints::changeAvatar, 1, "", Json{{"avatar", avatar}});
        const auto asked = api().count(QMPeopleEndpoints::changeAvatar);
        ASSERT_TRUE(driver().tapText("更换头像"));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText(c.choice)) << c.choice;
        driver().advance(1);
        auto taps = driver().findAll(c.take);
        ASSERT_FALSE(taps.empty()) << c.choice;
        ASSERT_TRUE(driver().tap(taps.front())) << c.choice;
        driver().advance(1);
        auto cropper = top<ImageCropViewController>();
        ASSERT_TRUE(cropper) << c.choice;
        ASSERT_TRUE(driver().tap(cropper->chooseButton()));
        driver().advance(1);
        settle("user_change_avatar", asked + 1);
        ASSERT_EQ(store.uploadCount(), ++uploads);
        EXPECT_EQ(api().last(QMPeopleEndpoints::changeAvatar).param("img_key"), store.uploads().back().key);
        EXPECT_TRUE(driver().findText("上传成功!")) << c.choice;
        EXPECT_EQ(QMLoginUser::avatar(), avatar) << c.choice;
        EXPECT_EQ(top(), editor);
        ASSERT_TRUE(runUntil([&] { return editor->avatarView->image() != nullptr; })) << c.choice;
        auto shown = editor->avatarView->image();
        auto sent = UIImage::imageWithData(store.uploads().back().data);
        ASSERT_TRUE(sent);
        EXPECT_EQ(shown->size().width * shown->scale(), sent->size().width * sent->scale()) << c.choice;
        screenshot(std::string("profile-avatar-") + (uploads == 1 ? "from-camera-roll" : "from-camera"));
        clearHUDs();
    }
    pictures.stop();
}

TEST_F(ProfilePictureTest, TheCoverIsRecordedOnlyWithStatusOne) {
    struct Case {
        Json reply;   // null: the request fails
        bool stored;
    } cases[] = {{Json{{"status", 1}, {"msg", ""}, {"cover", "http://127.0.0.1:1/cover.jpg"}}, true},
                 {Json{{"msg", "no status"}, {"cover", "http://127.0.0.1:1/x.jpg"}}, false},
                 {Json{{"status", 2}, {"cover", "http://127.0.0.1:1/x.jpg"}}, false},
                 {nullptr, false}};
    auto editor = open();
    for (const auto& c : cases) {
        QMLoginUser::setCover("http://127.0.0.1:1/oldcover.jpg");
        spy->covers.clear();
        if (c.reply.is_null()) api().fail(QMPeopleEndpoints::changeCover);
        else api().on(QMPeopleEndpoints::changeCover, c.reply);
        const auto asked = api().count(QMPeopleEndpoints::changeCover);
        pickAndCrop("更换背景", plainPicture(1500, 400));
        settle("photo_changeCover", asked + 1);
        auto sent = UIImage::imageWithData(store.uploads().back().data);
        ASSERT_TRUE(sent);
        EXPECT_LE(sent->size().width, 750);
        EXPECT_EQ(QMLoginUser::cover(), c.stored ? "http://127.0.0.1:1/cover.jpg" : "http://127.0.0.1:1/oldcover.jpg");
        EXPECT_EQ(spy->covers.size(), c.stored ? 1u : 0u);
        EXPECT_TRUE(driver().findText(c.stored ? "上传成功!" : c.reply.is_null() ? "上传失败,请尝试重新上传!" : "上传失败!"));
        clearHUDs();
    }
}

TEST_F(ProfilePictureTest, LeavingDuringTheUploadRecordsNothing) {
    // The store's thread waits on the gate; a gate that goes lets its waiter out first, so the
    // thread never wakes into a finished test.
    std::atomic<bool> arrived{false};
    Gate storeAnswers;
    store.setDecide([&](const QNFakeStore::Upload&) -> std::optional<QNFakeStore::Mode> {
        arrived = true;
        storeAnswers.wait();
        return std::nullopt;
    });
    api().onEnvelope(QMPeopleEndpoints::changeAvatar, 1, "", Json{{"avatar", "http://127.0.0.1:1/new.jpg"}});
    auto editor = open();
    pickAndCrop("更换头像", plainPicture(600, 600));
    ASSERT_TRUE(runUntil([&] { return arrived.load(); }));
    navigation()->popToRootViewControllerAnimated(false);
    expectReleasedAfterPop(editor);
    // The uploader deletes its copy of the picture once it has read the store's answer; the
    // upload runs on the store client's own thread, which waiting for quiet does not see.
    const std::string copies = QMDiskCacheManager(QMImageUploadUtils::kCacheFolder).cacheDirectory;
    auto noCopy = [&] { return std::filesystem::is_empty(copies); };
    ASSERT_FALSE(noCopy());
    storeAnswers.open();
    ASSERT_TRUE(runUntil(noCopy));
    runUntilIdle();
    waitUntilQuiet();
    EXPECT_EQ(api().count(QMPeopleEndpoints::changeAvatar), 0u);
}

TEST_F(ProfilePictureTest, BelowTheCloudVersionTheAvatarIsSentDirectlyAndACoverIsDropped) {
    setInfo("CFBundleShortVersionString", "4.3");
    api().onEnvelope(QMPeopleEndpoints::changeAvatar, 1, "", Json{{"avatar", "http://127.0.0.1:1/direct.jpg"}});
    open();
    pickAndCrop("更换头像", plainPicture(800, 600));
    settle("user_change_avatar", 1);
    const auto form = api().last(QMPeopleEndpoints::changeAvatar);
    const auto* part = form.part("avatar");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->contentType, "jpg/jpeg");
    EXPECT_NE(part->fileName.find("ImageFile/image.jpg"), std::string::npos);
    auto sent = UIImage::imageWithData(Bytes(part->content.begin(), part->content.end()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size(), (CGSize{200, 200}));
    EXPECT_EQ(QMLoginUser::avatar(), "http://127.0.0.1:1/direct.jpg");
    EXPECT_EQ(spy->avatars.size(), 1u);
    EXPECT_EQ(store.uploadCount(), 0u);
    clearHUDs();

    pickAndCrop("更换背景", plainPicture(1500, 400));
    waitUntilQuiet();
    EXPECT_EQ(api().count(QMPeopleEndpoints::changeCover), 0u);
    EXPECT_EQ(api().count(QMPeopleEndpoints::changeAvatar), 1u);
}

}  // namespace

namespace {

TEST_F(ProfileEditTest, ABirthdayThatIsNoDateOpensTheSheetAtToday) {
    QMLoginUser::setBirthday("0000-00-00");
    auto editor = open();
    ASSERT_TRUE(driver().tapText("生日"));
    driver().runUntilIdle();
    auto sheet = driver().find(QMPickViewIds::sheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(NSDateFormatter::format(driver().find(QMPickViewIds::datePicker, sheet)->date(), "yyyy-MM-dd"),
              NSDateFormatter::format(Clock::now(), "yyyy-MM-dd"));
    EXPECT_EQ(sheet->tag, NewUserInfoEditViewController::kBirthdaySheetTag);
    // Leaving the screen takes the sheet away.
    navigation()->popViewControllerAnimated(false);
    runUntilIdle();
    EXPECT_TRUE(driver().findAll(QMPickViewIds::sheet).empty());
}

}  // namespace
