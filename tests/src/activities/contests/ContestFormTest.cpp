// Creating a contest: the name's weighted limit (never cutting a character), the check's
// messages in order, the pickers' bounds and China-time "begin_time", invite codes and footers,
// the request's parameters, the cover uploaded once per crop, success and the ways out, each of
// which empties the basket.
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/TimeZone.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextField.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/activities/contests/QMDCCreateTableViewCell.h"
#include "src/activities/api/QMDCSectionModel.h"
#include "src/activities/contests/QMDCTableHeaderView.h"
#include "src/foundation/controls/CFDatePickerView.h"
#include "src/foundation/controls/QMTextInputViewController.h"
#include "src/foundation/controls/SRValuePickerView.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "tests/src/activities/contests/ContestTestSupport.h"

namespace {

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

class ContestFormTest : public ContestScreenTest {
protected:
    void SetUp() override {
        ContestScreenTest::SetUp();
        copyAppResource("CreateDubCompetitionConfig.json");
        QMLoginUser::setUploadPicToken("pic-token");
        store.setAcceptedToken("pic-token");
        setSetting("fileStoreUploadHost", store.url());
        api().onEnvelope("search_category_list", 1, "", Json::array());
    }
    void TearDown() override {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        TimeZone::setDeviceZone("Asia/Shanghai");
        ContestScreenTest::TearDown();
    }
    std::shared_ptr<QMCreateUserDCViewController> openForm() {
        auto form = std::make_shared<QMCreateUserDCViewController>();
        pushScreen(form);
        driver().advance(1);
        return form;
    }
    static std::shared_ptr<UIImage> picture(double w, double h) {
        UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::orangeColor());
        UIRectFill(CGRectMake(0, 0, w, h));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
    // A picture picked and cropped with the cropper's own button.
    // The cover (or its replace button), the sheet's library road, the picker.
    void chooseCover(const std::shared_ptr<QMCreateUserDCViewController>& form) {
        driver().advance(3);   // a hint takes the touches while shown
        auto table = driver().find(QMCreateUserDCIds::table, form);
        table->setContentOffset({0, -table->contentInset().top});
        driver().runUntilIdle();
        auto header = driver().find(QMCreateUserDCIds::header, form);
        ASSERT_TRUE(driver().tap(header->iconImageView) || driver().tap(header->replaceImageButon));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText("从相册选择"));
        driver().advance(1);   // the picker slides in
        auto nav = form->navigationController();
        auto picker = std::dynamic_pointer_cast<UIImagePickerController>(nav ? nav->presentedViewController() : nullptr);
        ASSERT_TRUE(picker);
        picker->userPicksImage(picture(800, 600));
        picker.reset();
        driver().advance(1);
        auto cropper = top<ImageCropViewController>();
        ASSERT_TRUE(cropper);
        ASSERT_TRUE(driver().tap(cropper->chooseButton()));
        driver().advance(1);
        ASSERT_EQ(topScreen(), form);
        ASSERT_TRUE(form->coverImage);
    }
    // Lets a hint go (it takes the touches while shown), scrolls the row into view and taps its title.
    void tapRow(const std::shared_ptr<QMCreateUserDCViewController>& form, const std::string& row) {
        driver().advance(QMCommonViewController::kHintDuration + 0.5);
        for (std::size_t s = 0; s < form->sectionItems.size(); ++s)
            for (std::size_t r = 0; r < form->sectionItems[s]->cellModels.size(); ++r)
                if (form->sectionItems[s]->cellModels[r]->identifier == row)
                    driver().find(QMCreateUserDCIds::table, form)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(r), NSInteger(s)),
                                                            UITableViewScrollPosition::Middle, false);
        driver().advance(0.1);
        ASSERT_TRUE(driver().tapText(prefix(form, row))) << row;
    }
    void pickValue(const std::shared_ptr<QMCreateUserDCViewController>& form, const std::string& row, long index) {
        tapRow(form, row);
        driver().advance(0.5);
        form->valuePickerView->setSelectedRow(index);
        form->valuePickerView->finishBtnClicked();
        driver().advance(0.5);
    }
    // Chooses a moment on the date picker of a row ("DCStartTime" or "DCEndTime").
    void pickTime(const std::shared_ptr<QMCreateUserDCViewController>& form, const std::string& row, std::optional<double> at = {}) {
        tapRow(form, row);
        driver().advance(0.5);
        auto picker = driver().find(QMCreateUserDCIds::datePicker, form);
        if (at) picker->datePicker->setDate(*at);
        picker->sureAction();
        driver().advance(0.5);
    }
    static std::string prefix(const std::shared_ptr<QMCreateUserDCViewController>& form, const std::string& row) {
        return form->prefixNameWithID(row);
    }
    std::string rowValue(const std::shared_ptr<QMCreateUserDCViewController>& form, const std::string& row) {
        for (const auto& section : form->sectionItems)
            for (const auto& item : section->cellModels)
                if (item->identifier == row) return item->value;
        return "?";
    }
    std::string footerText(const std::shared_ptr<QMCreateUserDCViewController>& form, const std::string& section) {
        for (std::size_t i = 0; i < form->sectionItems.size(); ++i)
            if (form->sectionItems[i]->identifier == section) {
                auto footer = std::dynamic_pointer_cast<QMDCCreateSectionFooterView>(form->tableViewViewForFooterInSection(*driver().find(QMCreateUserDCIds::table, form), NSInteger(i)));
                return footer ? footer->titleLabel->text() : std::string("?");
            }
        return "?";
    }
    // Every entry but the ones a test changes.
    void fillForm(const std::shared_ptr<QMCreateUserDCViewController>& form) {
        chooseCover(form);
        form->dcName = "暑期Dub2024";
        form->dcDetail = "这是一次很好玩的配音比赛";
        form->dcRule = "每人最多提交一部作品";
        pickValue(form, "DCLimit", 0);
        pickTime(form, "DCStartTime", Clock::now() + 3600);
        pickTime(form, "DCEndTime");
        QMSpecialTaskTools::setMaxAllowMultiSelectCount(QMCreateUserDCViewController::kVideoLimit);   // as the video row does
        putInBasket(3, 7);
        pickValue(form, "DCRankSort", 1);
    }
    QNFakeStore store;
};

TEST(ContestNameTest, TheNameIsCutToWholeCharactersWithinItsWeight) {
    struct Case {
        std::string typed, kept;
    };
    const Case cases[] = {
        {repeat("赛", 16), repeat("赛", 16)},
        {repeat("赛", 17), repeat("赛", 16)},
        {repeat("a", 32), repeat("a", 32)},
        {repeat("a", 33), repeat("a", 32)},
        {repeat("赛", 10) + repeat("b", 12), repeat("赛", 10) + repeat("b", 12)},
        {repeat("赛", 10) + repeat("b", 13), repeat("赛", 10) + repeat("b", 12)},
        // An emoji with its skin-tone modifier is never left half: the whole of it goes.
        {repeat("a", 29) + "👍🏽", repeat("a", 29)},
        {repeat("a", 31) + "😀", repeat("a", 31)},
    };
    for (const auto& c : cases) EXPECT_EQ(QMDCTableHeaderView::cutName(c.typed, 32), c.kept) << c.typed;
}

TEST_F(ContestFormTest, TheHeaderCutsALongNameRefusesALongPasteAndHandsOnTheTrimmedName) {
    auto form = openForm();
    auto header = driver().find(QMCreateUserDCIds::header, form);
    auto field = header->nameTextField;
    ASSERT_TRUE(driver().tap(field));
    driver().type(field, repeat("赛", 17));
    ASSERT_TRUE(runUntil([&] { return driver().findText("限制在16个字以内") != nullptr; }));
    EXPECT_EQ(field->text(), repeat("赛", 16));
    // One change of 33 characters is refused whole.
    field->setText("");
    EXPECT_FALSE(header->textFieldShouldChangeCharactersInRange(*field, NSRange{0, 0}, repeat("x", 33)));
    EXPECT_TRUE(header->textFieldShouldChangeCharactersInRange(*field, NSRange{0, 0}, repeat("x", 32)));
    field->setText("");
    driver().type(field, "   ");
    driver().pressReturn(field);
    EXPECT_FALSE(form->dcName);
    field->setText("");
    driver().type(field, "  夏日大赛 ");
    ASSERT_TRUE(field->isFirstResponder());
    driver().dismissKeyboard();
    EXPECT_EQ(form->dcName, "夏日大赛");
    screenshot("contest_form");
}

TEST_F(ContestFormTest, TheCheckNamesTheFirstMissingEntryInOrder) {
    auto form = openForm();
    struct Step {
        std::function<void()> fill;
        const char* message;
    };
    const Step steps[] = {
        {[] {}, "您还没有设置大赛封面"},
        {[&] { chooseCover(form); }, "您还没有设置大赛名称"},
        {[&] { form->dcName = "暑期 大赛"; }, "大赛名称只支持中文，大小写字母，数字"},
        {[&] { form->dcName = "暑期大赛"; }, "您还没有设置大赛简介"},
        {[&] { form->dcDetail = "介绍介绍介绍介绍介绍"; }, "您还没有设置大赛规则"},
        {[&] { form->dcRule = "规则规则规则规则规则"; }, "您还没有设置参赛限制"},
        {[&] { pickValue(form, "DCLimit", 0); }, "您还没有设置开始时间"},
        {[&] { pickTime(form, "DCStartTime", Clock::now() + 60); }, "您还没有设置结束时间"},
        {[&] { pickTime(form, "DCEndTime"); }, "您还没有设置比赛视频"},
        {[&] { putInBasket(1); }, "您还没有设置榜单排行"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        step.fill();
        driver().advance(3);
        EXPECT_FALSE(form->checkUserInputDataValid());
        EXPECT_TRUE(driver().findText(step.message));
    }
    pickValue(form, "DCRankSort", 0);
    EXPECT_TRUE(form->checkUserInputDataValid());
    // Names the check refuses.
    for (const char* name : {"a b", "大赛!", "大赛😀", "ＡＢ"}) {
        form->dcName = name;
        EXPECT_FALSE(form->checkUserInputDataValid()) << name;
    }
}

TEST_F(ContestFormTest, TheEndFollowsTheStartAndBeginTimeIsChinaTime) {
    auto form = openForm();
    auto picker = driver().find(QMCreateUserDCIds::datePicker, form);
    auto dimming = driver().find(QMCreateUserDCIds::dimming, form);
    const double now = Clock::now();
    tapRow(form, "DCEndTime");
    driver().advance(0.5);
    EXPECT_NEAR(picker->minDate().value_or(0), now + 86400, 5);
    EXPECT_NEAR(picker->maxDate().value_or(0), now + 2592000, 5);
    EXPECT_FALSE(dimming->isHidden());
    picker->sureAction();
    driver().advance(0.5);
    EXPECT_TRUE(dimming->isHidden());
    EXPECT_FALSE(rowValue(form, "DCEndTime").empty());

    // A start clears the end; the end then counts from the start.
    const double start = QMCreateUserDCViewController::timeIntervalFromDateString("2030-05-01 20:00");
    pickTime(form, "DCStartTime", start);
    EXPECT_EQ(form->startTime, "2030-05-01 20:00");
    EXPECT_FALSE(form->endTime);
    EXPECT_EQ(rowValue(form, "DCEndTime"), "");
    tapRow(form, "DCEndTime");
    driver().advance(0.5);
    EXPECT_EQ(picker->minDate(), start + 86400);
    EXPECT_EQ(picker->maxDate(), start + 2592000);
    picker->cancleAction();
    driver().advance(0.5);

    for (const char* zone : {"America/Los_Angeles", "Asia/Tokyo"}) {
        ASSERT_TRUE(TimeZone::setDeviceZone(zone));
        EXPECT_EQ(QMCreateUserDCViewController::timeIntervalFromDateString("2024-05-01 20:00"), 1714564800) << zone;
    }
}

TEST_F(ContestFormTest, InviteCodesFootersAndTheRequestsParameters) {
    auto form = openForm();
    pickValue(form, "DCLimit", 1);
    ASSERT_TRUE(form->inviteCode);
    const std::string first = *form->inviteCode;
    EXPECT_EQ(first.size(), 8u);
    for (char c : first) EXPECT_TRUE(c >= 'A' && c <= 'Z') << first;
    pickValue(form, "DCLimit", 1);
    const std::string second = *form->inviteCode;
    EXPECT_NE(first, second);
    EXPECT_EQ(footerText(form, "section_DCLimit"), "你的邀请码是" + second + "（长按可复制），凭邀请码才能参加");
    auto footer = std::dynamic_pointer_cast<QMDCCreateSectionFooterView>(form->tableViewViewForFooterInSection(*driver().find(QMCreateUserDCIds::table, form), 1));
    ASSERT_TRUE(footer && footer->longPressTitleBlock);
    footer->longPressTitleBlock();
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), second);
    pickValue(form, "DCLimit", 0);
    EXPECT_FALSE(form->inviteCode);
    EXPECT_EQ(footerText(form, "section_DCLimit"), "英语Tovimoapp内所有用户可参加");

    pickValue(form, "DCRankSort", 0);
    EXPECT_EQ(footerText(form, "section_DCRankSort"), "人气热度=点赞数*40%+分享数*40%+作品评分*20%");
    pickValue(form, "DCRankSort", 1);
    EXPECT_EQ(footerText(form, "section_DCRankSort"), "");

    // The request: no code, no prize, rank type 2, the basket's ids each followed by a comma.
    fillForm(form);
    form->viewDidAppear(false);
    EXPECT_EQ(rowValue(form, "DCVideo"), "3/10");
    driver().advance(3);
    driver().find(QMCreateUserDCIds::table, form)->setContentOffset(CGPointMake(0, 200));
    screenshot("contest_form_filled");
    api().onEnvelope("match_contestadd", 1, "ok");
    form->onDoneCreateButton();
    ASSERT_TRUE(runUntil([&] { return api().count("match_contestadd") == 1; }));
    const auto sent = api().last("match_contestadd");
    EXPECT_EQ(sent.param("title"), "暑期Dub2024");
    EXPECT_EQ(sent.param("rank_type"), "2");
    EXPECT_EQ(sent.param("course_id"), "7,8,9,");
    EXPECT_FALSE(sent.hasParam("code"));
    EXPECT_FALSE(sent.hasParam("prize"));
    EXPECT_EQ(sent.param("begin_time"), std::to_string(static_cast<long long>(QMCreateUserDCViewController::timeIntervalFromDateString(*form->startTime))));
    EXPECT_TRUE(sent.param("pic").find("dubCompCover_") == 0) << sent.param("pic");
    EXPECT_NE(sent.param("pic").find(".jpeg"), std::string::npos);
}

TEST_F(ContestFormTest, TheCoverIsUploadedOncePerCropAndSuccessLeavesASecondLater) {
    auto form = openForm();
    fillForm(form);
    api().onEnvelope("match_contestadd", 0, "名称已被使用");
    form->onDoneCreateButton();
    ASSERT_TRUE(runUntil([&] { return api().count("match_contestadd") == 1; }));
    ASSERT_TRUE(runUntil([&] { return driver().findText("名称已被使用") != nullptr; }));
    EXPECT_EQ(store.uploadCount(), 1u);
    driver().advance(0.5);
    EXPECT_FALSE(driver().findText("正上传服务器,请稍候..."));   // no busy HUD is left over the form
    const std::string key = api().last("match_contestadd").param("pic");

    // A failed request keeps the uploaded key: the retry sends it again without uploading.
    api().fail("match_contestadd");
    driver().advance(3);
    form->onDoneCreateButton();
    ASSERT_TRUE(runUntil([&] { return driver().findText("创建大赛失败") != nullptr; }));
    EXPECT_EQ(api().last("match_contestadd").param("pic"), key);
    EXPECT_EQ(store.uploadCount(), 1u);

    // A new crop uploads again; success tells the lists and leaves a second later.
    chooseCover(form);
    api().clearFaults("match_contestadd");
    api().onEnvelope("match_contestadd", 1, "ok");
    int told = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(kDCDidCreateSuccessNotification, [&](const NSNotification&) { ++told; });
    driver().advance(3);
    form->onDoneCreateButton();
    ASSERT_TRUE(runUntil([&] { return form->didCreateSuccess; }));
    EXPECT_EQ(store.uploadCount(), 2u);
    EXPECT_TRUE(driver().findText("创建大赛成功"));
    driver().advance(0.5);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(topScreen(), form);
    driver().advance(1);
    EXPECT_NE(topScreen(), form);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    EXPECT_EQ(QMSpecialTaskTools::maxAllowMultiSelectCount(), 6);
}

TEST_F(ContestFormTest, AFailedUploadSaysSoAndKeepsEverything) {
    store.setMode(QNFakeStore::Mode::ServerError);
    auto form = openForm();
    fillForm(form);
    form->onDoneCreateButton();
    ASSERT_TRUE(runUntil([&] { return driver().findText("上传封面失败,请尝试重新上传!") != nullptr; }));
    EXPECT_EQ(api().count("match_contestadd"), 0u);
    EXPECT_FALSE(form->coverImageName);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 3);
}

TEST_F(ContestFormTest, LeavingAsksOnlyWithEntriesAndAlwaysEmptiesTheBasket) {
    // Only videos picked: nothing to ask, but the basket goes.
    auto form = openForm();
    putInBasket(2);
    form->doBack();
    driver().advance(1);
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    EXPECT_NE(topScreen(), form);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    form.reset();
    driver().advance(1);

    auto filled = openForm();
    putInBasket(2);
    filled->dcDetail = "这是一次很好玩的配音比赛";
    filled->doBack();
    driver().advance(0.5);
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->message, "你的大赛还没有创建好，是否确定退出编辑？");
    ASSERT_TRUE(driver().tapText("继续编辑"));
    driver().advance(0.5);
    EXPECT_EQ(topScreen(), filled);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2);
    filled->doBack();
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("退出"));
    driver().advance(1);
    EXPECT_NE(topScreen(), filled);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    std::weak_ptr<QMCreateUserDCViewController> weak = filled;
    filled.reset();
    driver().advance(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ContestFormTest, TheVideoRowOpensTheListAndCountsThePickedVideos) {
    auto form = openForm();
    tapRow(form, "DCVideo");
    driver().advance(1);
    EXPECT_EQ(QMSpecialTaskTools::maxAllowMultiSelectCount(), 10);
    // The empty list goes straight on to picking; back lands on the form.
    auto chooser = top<QMAddTaskTableViewController>();
    ASSERT_TRUE(chooser);
    putInBasket(3, 7);
    chooser->doBack();
    chooser.reset();
    driver().advance(1);
    EXPECT_EQ(topScreen(), form);
    EXPECT_EQ(rowValue(form, "DCVideo"), "3/10");
    QMSpecialTaskTools::clearSpecialTask();
    form->viewDidAppear(false);
    EXPECT_EQ(rowValue(form, "DCVideo"), "");
}

}  // namespace

namespace {

TEST_F(ContestFormTest, TextRowsOpenTheInputScreenAndShowWhatWasWritten) {
    auto form = openForm();
    struct Case {
        const char* row;
        const char* title;
        long minimum;
    };
    const Case cases[] = {{"DCDetail", "大赛简介", 10}, {"DCRule", "大赛规则", 10}, {"DCAward", "比赛奖品（可选）", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tapRow(form, c.row);
        driver().advance(1);
        auto input = top<QMTextInputViewController>();
        ASSERT_TRUE(input);
        EXPECT_EQ(input->tipTitle, c.title);
        EXPECT_EQ(input->minInputTextCount, c.minimum);
        EXPECT_EQ(input->maxInputTextCount, 400);
        ASSERT_TRUE(input->didChangeInputTextBlock);
        input->didChangeInputTextBlock(std::string("写给大家的一段很长的话"));
        EXPECT_EQ(rowValue(form, c.row), "写给大家的一段很长的话");
        input->didChangeInputTextBlock(std::nullopt);
        EXPECT_EQ(rowValue(form, c.row), "");
        input->didChangeInputTextBlock(std::string("写给大家的一段很长的话"));
        input.reset();
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
    }
    EXPECT_EQ(form->dcAward, "写给大家的一段很长的话");
    EXPECT_TRUE(form->isAddDCInfo());
}

}  // namespace
