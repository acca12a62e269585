// The group editor: what each save sends, the name checks, the avatar upload and its
// registration, the tag change and leaving with unsaved changes.
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/kit/ImageCropViewController.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/groups/discovery/QMEditGroupInfoViewController.h"
#include "src/groups/discovery/QMGroupEditTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <algorithm>

namespace {
class EditorOpener : public Object, public QMEditGroupInfoViewControllerDelegate {
public:
    std::vector<std::string> names;
    void editGroupInfoViewControllerDidChangeGroupInfo(QMEditGroupInfoViewController&,
                                                       const std::shared_ptr<QMHotGroupModel>& group) override {
        names.push_back(group ? group->groupName : std::string("(none)"));
    }
};

std::shared_ptr<UIAlertView> editorAlert() {
    auto all = UIAlertView::visibleAlertViews();
    return all.empty() ? nullptr : all.back();
}
}  // namespace

class GroupEditorTest : public GroupsTest {
public:
    using GroupsTest::api;
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        QMLoginUser::setUploadPicToken("pic-token");
        store.setAcceptedToken("pic-token");
        setSetting("fileStoreUploadHost", store.url());
        api().onEnvelope(QMGroupEndpoints::editInfo, 1, "ok", groupJson({{"name", "服务器的组"}}));
        api().onEnvelope(QMGroupEndpoints::changeAvatar, 1, "ok");
    }
    void TearDown() override {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        GroupsTest::TearDown();
    }
    std::shared_ptr<QMEditGroupInfoViewController> openEditor(const Json& changes = Json::object()) {
        opener = std::make_shared<EditorOpener>();
        auto editor = std::make_shared<QMEditGroupInfoViewController>();
        editor->setModel(QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson(changes)));
        editor->delegate = opener;
        editor->setTitle("编辑资料");
        pushScreen(editor);
        driver().runUntilIdle();
        return editor;
    }
    static std::shared_ptr<UIImage> picture(double w, double h) {
        UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::orangeColor());
        UIRectFill(CGRectMake(0, 0, w, h));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
    // The avatar's sheet, one of its roads, and the picker it opens.
    std::shared_ptr<UIImagePickerController> openPicker(const std::shared_ptr<QMEditGroupInfoViewController>& editor,
                                                        const std::string& road) {
        if (!driver().tap(driver().find(QMEditGroupInfoIds::avatar, editor))) return nullptr;
        driver().runUntilIdle();
        if (!driver().findText("小组头像") || !driver().tapText(road)) return nullptr;
        driver().advance(1.0);   // the picker slides in
        return presentedPicker(editor);
    }
    // The picker shown over the editor (presented by its navigation controller).
    std::shared_ptr<UIImagePickerController> presentedPicker(const std::shared_ptr<QMEditGroupInfoViewController>& editor) {
        auto nav = editor->navigationController();
        return std::dynamic_pointer_cast<UIImagePickerController>(nav ? nav->presentedViewController() : nullptr);
    }
    // A picture from the library, cropped square with the cropper's own "选取".
    void chooseAvatar(const std::shared_ptr<QMEditGroupInfoViewController>& editor) {
        auto picker = openPicker(editor, "从相册选择");
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->sourceType(), UIImagePickerControllerSourceTypePhotoLibrary);
        EXPECT_FALSE(picker->allowsEditing);
        picker->userPicksImage(picture(800, 600));
        picker.reset();
        driver().advance(1.0);   // the picker goes, the cropper comes
        auto cropper = top<ImageCropViewController>();
        ASSERT_TRUE(cropper);
        ASSERT_TRUE(driver().tap(cropper->chooseButton()));
        driver().advance(1.0);   // the cropper goes
        ASSERT_EQ(top<QMEditGroupInfoViewController>(), editor);
        auto shown = avatarImage(editor);
        ASSERT_TRUE(shown);
        ASSERT_DOUBLE_EQ(shown->size().width, shown->size().height);
        ASSERT_TRUE(driver().has(QMEditGroupInfoIds::saveButton));
    }
    // The picture the avatar row shows.
    std::shared_ptr<UIImage> avatarImage(const std::shared_ptr<QMEditGroupInfoViewController>& editor) {
        auto avatar = driver().find(QMEditGroupInfoIds::avatar, editor);
        return avatar ? avatar->image() : nullptr;
    }
    std::shared_ptr<UIButton> saveButton() { return driver().findOne(QMEditGroupInfoIds::saveButton); }
    bool save(const std::shared_ptr<QMEditGroupInfoViewController>&) {
        return driver().has(QMEditGroupInfoIds::saveButton) && saveButton()->isEnabled() && driver().tap(saveButton());
    }
public:
    std::shared_ptr<UITextField> nameField() { return driver().findOne(QMEditGroupInfoIds::nameField); }
    QNFakeStore store;
    std::shared_ptr<EditorOpener> opener;
};

TEST_F(GroupEditorTest, SavesSendWhatTheFieldsHoldAndNeverAPlaceholder) {
    using Act = std::function<void(GroupEditorTest&)>;
    auto typeInto = [](UIViewId<UITextView> field, std::size_t erase, std::string text) -> Act {
        return [=](GroupEditorTest& t) {
            auto view = t.driver().findOne(field);
            ASSERT_TRUE(view);
            ASSERT_TRUE(t.driver().tap(view));
            if (erase) t.driver().deleteBackward(view, erase);
            if (!text.empty()) t.driver().type(view, text);
            t.driver().tap(t.nameField());   // editing moves on
        };
    };
    const auto intro = QMEditGroupInfoIds::introduction;
    const auto notice = QMEditGroupInfoIds::notice;
    struct Case {
        const char* name;
        Json record;
        Act act;
        std::optional<std::string> info, bbs;
        std::string tagIds;
    };
    const std::vector<Case> cases = {
        {"new name only", Json::object(), [](auto& t) { t.driver().type(t.nameField(), "们"); }, "每天读一篇", "周五交作业", "11,12"},
        {"no introduction, untouched", {{"info", nullptr}, {"group_bbs", ""}},
         [](auto& t) { t.driver().type(t.nameField(), "们"); }, std::nullopt, std::nullopt, "11,12"},
        {"introduction emptied", Json::object(), typeInto(intro, 5, ""), "", "周五交作业", "11,12"},
        {"notice emptied", Json::object(), typeInto(notice, 5, ""), "每天读一篇", "", "11,12"},
        {"introduction written", {{"info", ""}}, typeInto(intro, 0, "一起读"), "一起读", "周五交作业", "11,12"},
        {"no tags", {{"tag", "[]"}}, typeInto(notice, 0, "!"), "每天读一篇", "周五交作业!", ""},
    };
    for (const auto& c : cases) {
        api().clearLog();
        auto editor = openEditor(c.record);
        if (std::string(c.name) == "new name only") screenshot("group_editor");
        c.act(*this);
        ASSERT_TRUE(save(editor)) << c.name;
        ASSERT_TRUE(waitForRequest("group_editInfo")) << c.name;
        const auto sent = api().last(QMGroupEndpoints::editInfo);
        EXPECT_EQ(sent.param("id"), "501") << c.name;
        EXPECT_EQ(sent.hasParam("info") ? std::optional(sent.param("info")) : std::nullopt, c.info) << c.name;
        EXPECT_EQ(sent.hasParam("group_bbs") ? std::optional(sent.param("group_bbs")) : std::nullopt, c.bbs) << c.name;
        EXPECT_EQ(sent.param("tag_id"), c.tagIds) << c.name;
        EXPECT_EQ(sent.param("category_id"), "3") << c.name;
        EXPECT_EQ(api().count(QMGroupEndpoints::changeAvatar), 0u) << c.name;
        ASSERT_TRUE(runUntil([&] { return top<QMEditGroupInfoViewController>() != editor; })) << c.name;
        EXPECT_EQ(opener->names, std::vector<std::string>{"服务器的组"}) << c.name;
        expectReleasedAfterPop(editor);
    }
}

TEST_F(GroupEditorTest, NameIsHeldToSixteenAndMustHoldMoreThanDigits) {
    auto editor = openEditor();
    driver().deleteBackward(nameField(), 4);
    driver().type(nameField(), "一二三四五六七八九十一二三四五六七");
    EXPECT_EQ(nameField()->text(), "一二三四五六七八九十一二三四五六");
    struct Case { const char* name; const char* alert; };
    for (const Case c : {Case{"12345", "小组名不能为纯数字"}, Case{"", "您还未输入小组名称"}}) {
        driver().deleteBackward(nameField(), 20);
        driver().type(nameField(), c.name);
        ASSERT_TRUE(driver().tap(saveButton())) << c.name;
        auto alert = editorAlert();
        ASSERT_TRUE(alert) << c.name;
        EXPECT_EQ(alert->message, c.alert) << c.name;
        alert->buttonTapped(alert->cancelButtonIndex);
        driver().runUntilIdle();
    }
    EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 0u);
    EXPECT_EQ(top<QMEditGroupInfoViewController>(), editor);
}

TEST_F(GroupEditorTest, ANewAvatarIsAChangeAndIsUploadedAndRegisteredOnce) {
    auto editor = openEditor();
    EXPECT_FALSE(saveButton()->isEnabled());
    chooseAvatar(editor);
    EXPECT_TRUE(saveButton()->isEnabled());
    // Leaving after only choosing an avatar asks whether to save it.
    ASSERT_TRUE(tapBack());
    auto alert = editorAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "是否保存修改的内容");
    alert->buttonTapped(alert->cancelButtonIndex + 1);   // "保存"
    // The avatar is uploaded and registered; the fields follow, and the server refuses them.
    api().onEnvelope(QMGroupEndpoints::editInfo, 0, "no");
    ASSERT_TRUE(waitForRequest("group_editInfo"));
    ASSERT_EQ(store.uploads().size(), 1u);
    const auto registered = api().last(QMGroupEndpoints::changeAvatar);
    EXPECT_EQ(registered.param("uid"), "1001");
    EXPECT_EQ(registered.param("id"), "501");
    EXPECT_EQ(registered.param("img_key"), store.uploads()[0].key);
    EXPECT_EQ(store.uploads()[0].key.rfind("avatar_", 0), 0u);
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_EQ(top<QMEditGroupInfoViewController>(), editor);

    // Saving again sends the fields only: the server already holds the avatar.
    driver().advance(3);
    api().onEnvelope(QMGroupEndpoints::editInfo, 1, "ok", groupJson({{"name", "服务器的组"}}));
    ASSERT_TRUE(save(editor));
    ASSERT_TRUE(runUntil([&] { return top<QMEditGroupInfoViewController>() != editor; }));
    EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 2u);
    EXPECT_EQ(api().count(QMGroupEndpoints::changeAvatar), 1u);
    EXPECT_EQ(store.uploads().size(), 1u);
    EXPECT_EQ(opener->names, std::vector<std::string>{"服务器的组"});
}

TEST_F(GroupEditorTest, TheAvatarSheetTakesAPictureFromTheLibraryOrTheCameraToTheSquareCropper) {
    auto editor = openEditor();
    // The sheet: the two roads and "取消", drawn as a sheet.
    const auto groupPicture = avatarImage(editor);
    ASSERT_TRUE(driver().tap(driver().find(QMEditGroupInfoIds::avatar, editor)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("从相册选择"));
    ASSERT_TRUE(driver().findText("拍照"));
    screenshot("group_editor_avatar_sheet");
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_FALSE(presentedPicker(editor));

    // The camera; the picker's own cancel closes it and nothing changes.
    auto camera = openPicker(editor, "拍照");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sourceType(), UIImagePickerControllerSourceTypeCamera);
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(1.0);
    EXPECT_FALSE(presentedPicker(editor));
    EXPECT_EQ(top<QMEditGroupInfoViewController>(), editor);
    EXPECT_EQ(avatarImage(editor), groupPicture);

    // A photo taken goes to the square cropper; cancelling the crop comes back unchanged.
    camera = openPicker(editor, "拍照");
    ASSERT_TRUE(camera);
    camera->userPicksImage(picture(600, 900));
    camera.reset();
    driver().advance(1.0);
    auto cropper = top<ImageCropViewController>();
    ASSERT_TRUE(cropper);
    EXPECT_EQ(cropper->cropMode(), ImageCropMode::Square);
    ASSERT_TRUE(driver().tap(cropper->cancelButton()));
    driver().advance(1.0);
    EXPECT_EQ(top<QMEditGroupInfoViewController>(), editor);
    EXPECT_EQ(avatarImage(editor), groupPicture);
    EXPECT_FALSE(saveButton()->isEnabled());

    // From the library, cropped: the square picture shows as the avatar and can be saved.
    chooseAvatar(editor);
    if (HasFatalFailure()) return;
    EXPECT_NE(avatarImage(editor), groupPicture);
    EXPECT_TRUE(saveButton()->isEnabled());
    screenshot("group_editor_new_avatar");
    ASSERT_TRUE(save(editor));
    ASSERT_TRUE(waitForRequest("group_editInfo"));
    ASSERT_EQ(store.uploads().size(), 1u);
    EXPECT_EQ(api().last(QMGroupEndpoints::changeAvatar).param("img_key"), store.uploads()[0].key);

    // Without a camera the camera road offers nothing.
    ASSERT_TRUE(runUntil([&] { return top<QMEditGroupInfoViewController>() != editor; }));
    DeviceInfoTestHandle::setCameraAvailable(false);
    auto other = openEditor();
    EXPECT_FALSE(openPicker(other, "拍照"));
    EXPECT_EQ(top<QMEditGroupInfoViewController>(), other);
}

TEST_F(GroupEditorTest, TheTableMakesRoomForTheKeyboard) {
    auto editor = openEditor();
    const CGRect whole = editor->view()->bounds();
    EXPECT_EQ(driver().find(QMEditGroupInfoIds::table, editor)->frame(), whole);
    ASSERT_TRUE(driver().tap(driver().find(QMEditGroupInfoIds::notice, editor)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().find(QMEditGroupInfoIds::notice, editor)->isFirstResponder());
    const CGFloat keyboard = UIKeyboard::frame().size.height;
    ASSERT_GT(keyboard, 0);
    EXPECT_EQ(driver().find(QMEditGroupInfoIds::table, editor)->frame(), CGRectMake(0, 0, whole.size.width, whole.size.height - keyboard));
    // The notice's row stays in view above the keyboard.
    auto row = driver().find(QMEditGroupInfoIds::notice, editor);
    EXPECT_TRUE(driver().isVisible(row));
    // The keyboard goes: the table fills the view again.
    driver().dismissKeyboard();
    driver().advance(0.5);
    EXPECT_EQ(driver().find(QMEditGroupInfoIds::table, editor)->frame(), whole);
}

TEST_F(GroupEditorTest, ARefusedAvatarStopsTheSaveAndKeepsThePicture) {
    struct Case { const char* name; std::function<void(GroupEditorTest&)> refuse; };
    const std::vector<Case> cases = {
        {"registration refused", [](GroupEditorTest& t) { t.api().onEnvelope(QMGroupEndpoints::changeAvatar, 0, "no"); }},
        {"registration failed", [](GroupEditorTest& t) { t.api().fail(QMGroupEndpoints::changeAvatar, 500); }},
        {"upload refused", [](GroupEditorTest& t) { t.store.setAcceptedToken("other"); }},
    };
    for (const auto& c : cases) {
        api().clearLog();
        c.refuse(*this);
        auto editor = openEditor();
        chooseAvatar(editor);
        const auto chosen = avatarImage(editor);
        const auto before = store.uploads().size();
        ASSERT_TRUE(save(editor)) << c.name;
        ASSERT_TRUE(runUntil([&] { return driver().findText(QMEditGroupInfoViewController::kSaveFailed) != nullptr; })) << c.name;
        EXPECT_EQ(store.uploads().size() - before, 1u) << c.name;
        EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 0u) << c.name;
        EXPECT_EQ(avatarImage(editor), chosen) << c.name;
        EXPECT_EQ(top<QMEditGroupInfoViewController>(), editor) << c.name;
        driver().advance(3);
        api().clearFaults(QMGroupEndpoints::changeAvatar);
        api().onEnvelope(QMGroupEndpoints::changeAvatar, 1, "ok");
        store.setAcceptedToken("pic-token");
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(editor);
    }
}

TEST_F(GroupEditorTest, APickedTagReplacesTheGroupsTags) {
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "",
                     Json::array({{{"id", "3"}, {"name", "学校"},
                                   {"tag", Json::array({{{"id", "11"}, {"name", "初中"}}, {{"id", "14"}, {"name", "大学"}}})}}}));
    auto editor = openEditor({{"tag", R"([{"id":"11","name":"初中"}])"}});
    ASSERT_TRUE(driver().tapText("标签"));
    driver().runUntilIdle();
    auto tags = top<QMGroupEditTagViewController>();
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->title(), "学校");
    EXPECT_EQ(tags->categoryID, "3");
    EXPECT_EQ(tags->originTagID, "11");
    ASSERT_TRUE(waitForRequest("group_tag"));
    ASSERT_TRUE(runUntil([&] {
        driver().runUntilIdle();
        return driver().findText("大学") != nullptr;
    }));
    auto current = driver().find([&](const UIView& v) {
        return UIDriver::textOf(v) == "初中" && v.isDescendantOfView(tags->view());
    });
    ASSERT_TRUE(driver().tap(current));   // the current tag: nothing happens
    driver().runUntilIdle();
    EXPECT_EQ(top<QMGroupEditTagViewController>(), tags);
    ASSERT_TRUE(driver().tapText("大学"));
    ASSERT_TRUE(runUntil([&] { return top<QMEditGroupInfoViewController>() == editor; }));
    expectReleasedAfterPop(tags);
    EXPECT_TRUE(driver().findText("大学"));
    EXPECT_FALSE(driver().findText("初中"));
    ASSERT_TRUE(save(editor));
    ASSERT_TRUE(waitForRequest("group_editInfo"));
    EXPECT_EQ(api().last(QMGroupEndpoints::editInfo).param("tag_id"), "14");
}

// Every tag the group holds shows chosen on the tag screen (white on the accent pill), whether
// it holds one tag or, from the older creation flow, several.
TEST_F(GroupEditorTest, TheTagScreenShowsEveryTagTheGroupHoldsChosen) {
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "",
                     Json::array({{{"id", "3"}, {"name", "配音社团"},
                                   {"tag", Json::array({{{"id", "11"}, {"name", "配音"}},
                                                        {{"id", "12"}, {"name", "朗读"}},
                                                        {{"id", "14"}, {"name", "演讲"}}})}}}));
    struct Case {
        const char* tags;
        std::vector<std::string> chosen;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {R"([{"id":"12","name":"朗读"}])", {"朗读"}, nullptr},
        {R"([{"id":"11","name":"配音"},{"id":"12","name":"朗读"}])", {"配音", "朗读"}, "group_edit_tag_two_chosen"},
        {"[]", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        auto editor = openEditor({{"tag", c.tags}});
        ASSERT_TRUE(driver().tapText("标签"));
        driver().runUntilIdle();
        auto screen = top<QMGroupEditTagViewController>();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(runUntil([&] {
            driver().runUntilIdle();
            return driver().findText("演讲") != nullptr;
        }));
        std::vector<std::string> chosen;
        for (const auto& view : driver().findAll([&](const UIView& v) {
                 return dynamic_cast<const QMTeamTypeDetailCollectionViewCell*>(&v) && v.isDescendantOfView(screen->view());
             })) {
            auto item = std::const_pointer_cast<QMTeamTypeDetailCollectionViewCell>(std::dynamic_pointer_cast<const QMTeamTypeDetailCollectionViewCell>(view));
            const bool white = driver().find(QMTeamTypeDetailCellIds::name, item)->textColor() == UIColor::whiteColor();
            EXPECT_EQ(white, item->contentView()->backgroundColor() == QMStyleSheet::currentStyleSheet()->color_1) << driver().find(QMTeamTypeDetailCellIds::name, item)->text();
            if (white) chosen.push_back(driver().find(QMTeamTypeDetailCellIds::name, item)->text());
        }
        std::sort(chosen.begin(), chosen.end());
        std::vector<std::string> expected = c.chosen;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(chosen, expected);
        if (c.picture) {
            screenshot(c.picture);
            setScreenWidth(320);
            driver().advance(0.5);
            screenshot(std::string(c.picture) + "_320");
            setScreenWidth(375);
            driver().advance(0.5);
        }
        // A tag the group does not hold yet replaces its tags.
        ASSERT_TRUE(driver().tapText("演讲"));
        ASSERT_TRUE(runUntil([&] { return top<QMEditGroupInfoViewController>() == editor; }));
        expectReleasedAfterPop(screen);
        EXPECT_TRUE(driver().findText("演讲"));
        editor->navigationController()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(GroupEditorTest, LeavingWithoutSavingSendsNothing) {
    auto editor = openEditor();
    // Nothing changed: leaving asks nothing.
    ASSERT_TRUE(tapBack());
    driver().runUntilIdle();
    EXPECT_FALSE(editorAlert());
    ASSERT_NE(top<QMEditGroupInfoViewController>(), editor);
    expectReleasedAfterPop(editor);

    editor = openEditor();
    ASSERT_TRUE(driver().tap(driver().find(QMEditGroupInfoIds::notice, editor)));
    driver().type(driver().find(QMEditGroupInfoIds::notice, editor), "改");
    ASSERT_TRUE(tapBack());
    auto alert = editorAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex), "不保存");
    alert->buttonTapped(alert->cancelButtonIndex);
    driver().advance(1);
    EXPECT_NE(top<QMEditGroupInfoViewController>(), editor);
    EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 0u);
    expectReleasedAfterPop(editor);
}
