// The talent application: profile completeness, the checks in order, the code button's
// enabling and countdown, the SMS replies (a failed request stops the countdown), ID photos
// uploaded under their keys (a failed upload leaves nothing cached) and the submission.
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/activities/talent/QMTalentInfoScreens.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>

namespace {

class TalentApplicationTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        logIn("1001");
        copyAppImages();
        setSetting("fileStoreUploadHost", store.url());
        QMLoginUser::setUploadPicToken(Json("pic-token"));
        completeProfile();
    }
    static void completeProfile() {
        QMLoginUser::setAvatar(Json("https://pic.example.com/a.png"));
        QMLoginUser::setNickname(Json("小明"));
        QMLoginUser::setPeiyinNumber(Json("8086"));
        QMLoginUser::setSex(1);
        QMLoginUser::setBirthday(Json("2000-01-01"));
        QMLoginUser::setSignature(Json("爱配音"));
        QMLoginUser::setUserStationInfoUserIdentity(2);
    }
    std::shared_ptr<QMCommitMyAuthDataViewController> open() {
        auto form = push<QMCommitMyAuthDataViewController>();
        driver().runUntilIdle();
        return form;
    }
    std::string status(const std::shared_ptr<QMCommitMyAuthDataViewController>& form) {
        return form->childTableViewController->getMobileCode->titleForState(UIControlStateNormal).value_or("");
    }
    QNFakeStore store;
};

TEST_F(TalentApplicationTest, AnIncompleteProfileStopsTheSubmissionFirst) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"no birthday", [] { QMLoginUser::setBirthday(Json("0000-00-00")); }},
        {"empty signature", [] { QMLoginUser::setSignature(Json("")); }},
        {"no station identity", [] { QMLoginUser::setUserStationInfoUserIdentity(0); }},
        {"no sex", [] { QMLoginUser::setSex(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completeProfile();
        c.spoil();
        auto form = open();
        EXPECT_FALSE(form->isWhole);
        EXPECT_EQ(form->childTableViewController->myinfoLable->attributedText()->string(), "1，您的资料完成度不到100%，去完善");
        form->childTableViewController->nameTextField->setText("张三");
        form->childTableViewController->fillSlot(1, "k1", UIImage_Color::imageWithColor(UIColor::redColor()));
        form->commitForAuth();
        EXPECT_TRUE(driver().findText("请去完善你的资料"));
        advance(3);
        expectReleasedAfterPop(form);
    }
    completeProfile();
    auto form = open();
    EXPECT_TRUE(form->isWhole);
    EXPECT_EQ(form->childTableViewController->myinfoLable->text(), "1，您的资料完成度已达到100%");
    expectReleasedAfterPop(form);
}

TEST_F(TalentApplicationTest, ChecksComeInOrderAndTheSubmissionSendsTheKeysInSlotOrder) {
    api().onEnvelope("talent_apply", 1, "ok");
    auto form = open();
    auto& table = *form->childTableViewController;
    screenshot("talent_application_form");
    struct Step {
        std::function<void()> fill;
        const char* hint;
    };
    const Step steps[] = {
        {[&] { table.nameTextField->setText("   "); }, "请填写真实姓名"},
        {[&] { table.nameTextField->setText("\u3000\u3000"); }, "请填写真实姓名"},   // full-width spaces
        {[&] { table.nameTextField->setText("一二三四五六七八九十一"); }, "请填写合法的真实姓名"},
        {[&] { table.nameTextField->setText(" 张三 "); }, "请上传证件照照片"},
        {[&] {
             table.fillSlot(3, "2017-07-14/talent_1001_15000000003.jpg", UIImage_Color::imageWithColor(UIColor::blueColor()));
             table.fillSlot(1, "2017-07-14/talent_1001_15000000001.jpg", UIImage_Color::imageWithColor(UIColor::redColor()));
         },
         "请填写手机号"},
        {[&] { table.phoneTextField->setText("13800000000"); }, "请填写验证码"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hint);
        step.fill();
        form->commitForAuth();
        EXPECT_TRUE(driver().findText(step.hint));
        advance(3);
    }
    EXPECT_EQ(api().count("talent_apply"), 0u);
    // A removed photo leaves its slot.
    table.fillSlot(2, "k2", UIImage_Color::imageWithColor(UIColor::greenColor()));
    ASSERT_TRUE(driver().tap(table.closeButton2));
    EXPECT_TRUE(table.closeButton2->isHidden());
    EXPECT_EQ(table.imageDic.count("2"), 0u);
    table.codeTextField->setText("1234");
    form->commitForAuth();
    ASSERT_TRUE(waitForRequest("talent_apply"));
    const auto sent = api().last("talent_apply");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form("realname"), "张三");
    EXPECT_EQ(sent.form("photo_key"), "2017-07-14/talent_1001_15000000001.jpg,2017-07-14/talent_1001_15000000003.jpg");
    EXPECT_EQ(sent.form("mobile"), "13800000000");
    EXPECT_EQ(sent.form("code"), "1234");
    ASSERT_TRUE(runUntil([&] { return driver().findText("提交成功") != nullptr; }));
    driver().advance(1);
    EXPECT_NE(top(), form);
    advance(3);
    form.reset();
}

TEST_F(TalentApplicationTest, TheFormIsAFixedTableWhoseFlingPutsTheKeyboardAway) {
    auto form = open();
    auto& table = *form->childTableViewController;
    EXPECT_EQ(table.tableView()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(table.tableView()->rectForRowAtIndexPath({0, 5}).origin.y, 335);
    ASSERT_EQ(driver().type(table.nameTextField, "张三"), 2u);
    ASSERT_TRUE(table.nameTextField->isFirstResponder());
    // A drag that is let go and glides on ends the editing; the typed name stays.
    driver().dragScrollView(table.tableView(), CGPoint{0, -120}, 0.1);
    EXPECT_FALSE(table.nameTextField->isFirstResponder());
    EXPECT_EQ(table.nameTextField->text(), "张三");
    expectReleasedAfterPop(form);
}

TEST_F(TalentApplicationTest, AFailedSubmissionSaysSoAndAllowsAnotherTry) {
    api().fail("talent_apply");
    auto form = open();
    auto& table = *form->childTableViewController;
    table.nameTextField->setText("张三");
    table.fillSlot(1, "k1", UIImage_Color::imageWithColor(UIColor::redColor()));
    table.phoneTextField->setText("13800000000");
    table.codeTextField->setText("1234");
    form->commitForAuth();
    ASSERT_TRUE(waitForRequest("talent_apply"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("提交失败，请重试") != nullptr; }));
    EXPECT_EQ(top(), form);
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    advance(3);
    expectReleasedAfterPop(form);
}

TEST_F(TalentApplicationTest, TheCodeButtonFollowsThePhoneAndCountsDownAfterARequest) {
    api().onEnvelope("user_mobile_code", 1, "ok");
    auto form = open();
    auto& table = *form->childTableViewController;
    EXPECT_FALSE(table.getMobileCode->isEnabled());
    EXPECT_EQ(status(form), "获取验证码");
    // The text before an edit decides: the 10th character leaves it off, the 11th turns it on.
    driver().type(table.phoneTextField, "1380000000");
    EXPECT_FALSE(table.getMobileCode->isEnabled());
    driver().type(table.phoneTextField, "0");
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    driver().deleteBackward(table.phoneTextField, 2);
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    driver().type(table.phoneTextField, "00");
    ASSERT_TRUE(driver().tap(table.getMobileCode));
    EXPECT_EQ(status(form), "(60)重新获取");
    EXPECT_FALSE(table.getMobileCode->isEnabled());
    ASSERT_TRUE(waitForRequest("user_mobile_code"));
    EXPECT_EQ(api().last("user_mobile_code").query("mobile"), "13800000000");
    EXPECT_EQ(api().last("user_mobile_code").query("isreset"), "1");
    EXPECT_EQ(api().last("user_mobile_code").query("type"), "0");
    ASSERT_TRUE(runUntil([&] { return driver().findText("短信已经发送，请注意查收") != nullptr; }));
    advance(10);
    EXPECT_EQ(status(form), "(50)重新获取");
    // An edit of the phone enables the button; the next tick disables it again.
    driver().type(table.phoneTextField, "1");
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    advance(1);
    EXPECT_FALSE(table.getMobileCode->isEnabled());
    advance(50);
    EXPECT_EQ(status(form), "获取验证码");
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    advance(5);
    EXPECT_EQ(status(form), "获取验证码");
    // A refused request shows the server's words.
    api().onEnvelope("user_mobile_code", 0, "手机号已被使用");
    ASSERT_TRUE(driver().tap(table.getMobileCode));
    ASSERT_TRUE(waitForRequest("user_mobile_code", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("手机号已被使用") != nullptr; }));
    advance(61);
    expectReleasedAfterPop(form);
}

TEST_F(TalentApplicationTest, AFailedCodeRequestStopsTheCountdownAndSaysTheNetworkFailed) {
    api().fail("user_mobile_code");
    auto form = open();
    auto& table = *form->childTableViewController;
    driver().type(table.phoneTextField, "13800000000");
    ASSERT_TRUE(driver().tap(table.getMobileCode));
    ASSERT_TRUE(waitForRequest("user_mobile_code"));
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("network_error")) != nullptr; }));
    EXPECT_FALSE(driver().findText("短信已经发送，请注意查收"));
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    EXPECT_EQ(status(form), "获取验证码");
    advance(5);
    EXPECT_TRUE(table.getMobileCode->isEnabled());
    EXPECT_EQ(status(form), "获取验证码");
    expectReleasedAfterPop(form);
}

TEST_F(TalentApplicationTest, PhotosUploadUnderDatedKeysAndLeaveNothingCachedEitherWay) {
    const auto folder = Sandbox::cachesPath() + "/personAuth";
    auto image = UIImage_Color::imageWithColor(UIColor::redColor(), {40, 30});
    std::optional<std::string> uploaded;
    QMAlertSheetWindow::imageUpload(image, 2, [&](const std::string& key, const Json&, const std::shared_ptr<UIImage>&) { uploaded = key; },
                                    nullptr);
    ASSERT_TRUE(runUntil([&] { return uploaded.has_value(); }));
    EXPECT_EQ(*uploaded, NSDateFormatter::format(Clock::now(), "yyyy-MM-dd") + "/talent_1001_" +
                             std::to_string(static_cast<long long>(Clock::now())) + "2.jpg");
    ASSERT_EQ(store.uploads().size(), 1u);
    EXPECT_EQ(store.uploads()[0].key, *uploaded);
    EXPECT_EQ(store.uploads()[0].token, "pic-token");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A refused upload: no key for the slot, and the cached JPEG is gone too.
    store.setMode(QNFakeStore::Mode::ServerError);
    std::optional<std::string> failed;
    QMAlertSheetWindow::imageUpload(image, 3, nullptr, [&](const std::string& key, const Json&) { failed = key; });
    ASSERT_TRUE(runUntil([&] { return failed.has_value(); }));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(TalentApplicationTest, ASlotAsksForAPhotoUploadsItAndAFilledSlotShowsThePhotos) {
    DeviceInfoTestHandle::reset();
    QMLoginUser::setImageURL(Json("https://pic.example.com/"));
    auto form = open();
    auto& table = *form->childTableViewController;
    ASSERT_TRUE(driver().tap(table.userImageView2));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText(QMLocalization::stringForKey("person_choosePhoto")));
    driver().advance(1);
    std::shared_ptr<UIViewController> shown = navigation()->presentedViewController();
    auto library = std::dynamic_pointer_cast<UIImagePickerController>(shown);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->sourceType(), UIImagePickerControllerSourceTypePhotoLibrary);
    library->userPicksImage(UIImage_Color::imageWithColor(UIColor::redColor(), {60, 40}));
    ASSERT_TRUE(runUntil([&] { return table.imageDic.count("2") == 1; }));
    driver().advance(1);
    EXPECT_FALSE(table.closeButton2->isHidden());
    EXPECT_EQ(store.uploads().back().key, table.imageDic["2"]);
    // The filled slot opens the viewer on its photo.
    ASSERT_TRUE(driver().tap(table.userImageView2));
    driver().runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->photosArray.size(), 1u);
    viewer.reset();
    navigation()->popToViewController(form, false);
    driver().runUntilIdle();
    // Without camera access: the hint, the request, and no picker.
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusDenied);
    ASSERT_TRUE(driver().tap(table.userImageView3));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText(QMLocalization::stringForKey("person_takePhoto")));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("请到\"设置\"-\"隐私\"-\"相机\"开启权限"));
    EXPECT_FALSE(navigation()->presentedViewController());
    advance(3);
    expectReleasedAfterPop(form);
}

}  // namespace
