// Teacher views on their own: the reviews source (empty row, paging, stars, dates, heights,
// reuse), the one-view introduction that no screen shows, the header's state setter and hint,
// and the second foreign-teacher row.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVDateString.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/teachers/foreign/BVForeignTeacherCell.h"
#include "src/teachers/foreign/BVTeacherInfoHeaderCell.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/foreign/QMTeacherIntroDuctionTableViewCell.h"
#include "src/teachers/rating/BVTeacherDiscussView.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <cmath>

namespace teacher_views_test {

class ReviewsHost : public Object, public BVTeacherDiscussViewDelegate {
public:
    std::vector<long> pages;   // -1: nothing
    void didReceiveCommentMsg(const std::optional<std::vector<std::shared_ptr<QMTeacherCommentsDataModel>>>& page) override {
        pages.push_back(page ? long(page->size()) : -1);
    }
};

Json reviewRows(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", i}, {"nickname", "学员" + std::to_string(i)}, {"content", "Good"}, {"teach_star", "5"},
                        {"create_time", 1700000000}});
    return rows;
}

std::shared_ptr<QMTeacherCommentsDataModel> review(const std::string& content, const std::string& stars, long long time) {
    auto r = std::make_shared<QMTeacherCommentsDataModel>();
    r->nickname = "学员";
    r->content = content;
    r->teach_star = stars;
    r->create_time = time;
    return r;
}

std::vector<std::string> starNames(const std::shared_ptr<UIView>& strip) {
    std::vector<std::string> names;
    for (const auto& v : strip->subviews())
        if (auto image = std::dynamic_pointer_cast<UIImageView>(v); image && image->image()) names.push_back(image->image()->name());
    return names;
}

class TeacherViewsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        copyAppImages();
        logIn();
    }
};

}  // namespace teacher_views_test
using namespace teacher_views_test;

TEST_F(TeacherViewsTest, TheReviewsSourcePagesByTenAndShowsAnEmptyRowWhileItHoldsNone) {
    auto host = std::make_shared<ReviewsHost>();
    auto source = std::make_shared<BVTeacherDiscussView>(CGRect{0, 0, 375, 667});
    source->setTeacherId(77);
    source->setDelegate(host);
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 667});
    // Nothing held: one empty-state row, 200 high, with its picture and text.
    EXPECT_EQ(source->discussTableViewNumberOfRowsInSection(*table, 0), 1);
    EXPECT_EQ(source->discussTableViewHeightForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0)), 200);
    auto empty = source->discussTableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(empty->frame().size.height, 200);
    auto emptyImage = driver().find(BVTeacherDiscussIds::emptyImage, empty);
    ASSERT_TRUE(emptyImage);
    EXPECT_EQ(emptyImage->image()->name(), "no_review");
    EXPECT_EQ(emptyImage->frame().size.width, 100);
    EXPECT_EQ(driver().find(BVTeacherDiscussIds::emptyText, empty)->text(), QMLocalization::stringForKey("evaluate_Noreview"));

    struct Page { int count; const char* start; };
    int next = 1;
    for (const auto& p : {Page{10, "0"}, Page{10, "10"}, Page{4, "20"}}) {
        api().onEnvelope(QMTeacherEndpoints::teacherComments, 1, "ok", reviewRows(next, p.count));
        next += p.count;
        const auto before = api().count(QMTeacherEndpoints::teacherComments);
        source->getTeacherComments();
        ASSERT_TRUE(waitForRequest("brivo_comments", before + 1));
        driver().runUntilIdle();
        EXPECT_EQ(api().last(QMTeacherEndpoints::teacherComments).query("start"), p.start);
        EXPECT_EQ(api().last(QMTeacherEndpoints::teacherComments).query("tch_id"), "77");
    }
    EXPECT_EQ(host->pages, (std::vector<long>{10, 10, 4}));
    EXPECT_EQ(source->start, 24);
    ASSERT_EQ(source->infoDicussArray.size(), 24u);
    EXPECT_EQ(source->infoDicussArray[23]->comments_id, 24);

    // No list in the reply: the host hears nothing and the list stays; a failure says nothing.
    api().onEnvelope(QMTeacherEndpoints::teacherComments, 0, "refused");
    source->getTeacherComments();
    ASSERT_TRUE(waitForRequest("brivo_comments", 4));
    driver().runUntilIdle();
    EXPECT_EQ(host->pages.back(), -1);
    api().fail(QMTeacherEndpoints::teacherComments, 500);
    source->getTeacherComments();
    ASSERT_TRUE(waitForRequest("brivo_comments", 5));
    driver().runUntilIdle();
    EXPECT_EQ(host->pages.size(), 4u);
    EXPECT_EQ(source->start, 24);

    source->refreshGetData();
    EXPECT_EQ(source->start, 0);
    EXPECT_TRUE(source->infoDicussArray.empty());
}

TEST_F(TeacherViewsTest, AReviewRowShowsWholeStarsItsDateAndAHeightThatFollowsTheText) {
    const long long now = static_cast<long long>(Clock::now());
    struct Stars { const char* text; long lit; };
    for (const auto& s : {Stars{"4.5", 4}, Stars{"7", 5}, Stars{"0", 0}, Stars{"abc", 0}, Stars{"-2", 0}, Stars{"", 0}}) {
        auto cell = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, "x");
        cell->setCellForModel(review("Good", s.text, now));
        // The star strip: the view holding five pictures.
        std::shared_ptr<UIView> strip;
        for (const auto& v : cell->contentView()->subviews())
            if (v->subviews().size() == 5) strip = v;
        ASSERT_TRUE(strip) << s.text;
        auto names = starNames(strip);
        ASSERT_EQ(names.size(), 5u) << s.text;
        EXPECT_EQ(std::count(names.begin(), names.end(), "common_star_select"), s.lit) << s.text;
        EXPECT_EQ(strip->subviews()[1]->frame().origin.x, 14);
        EXPECT_EQ(strip->frame().size.width, 100);
    }
    // Dates: today and the future.
    struct When { long long time; std::string text; };
    for (const auto& w : {When{now - 60, BVDateString::dateToDigitDetailDisplayStringFromTimeInterval(now - 60)},
                          When{now + 3600, ""}}) {
        auto shown = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, "x");
        shown->setCellForModel(review("Good", "5", w.time));
        EXPECT_EQ(shown->beforeTime->text(), w.text);
    }
    auto today = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, "x");
    today->setCellForModel(review("Good", "5", now - 60));
    EXPECT_EQ(driver().find(BVTeacherCommitCellIds::time, today)->text().size(), 5u);   // "HH:mm"
    auto lastYear = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, "x");
    lastYear->setCellForModel(review("Good", "5", now - 400 * 86400));
    EXPECT_EQ(driver().find(BVTeacherCommitCellIds::time, lastYear)->text().size(), std::string("yy-MM-dd HH:mm").size());

    // A one-line review: floor(name line + 15) + 19 + one line of text + 10, whole points.
    auto one = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, "x");
    one->setCellForModel(review("Good", "5", now));
    const CGFloat nameLine = UIFont::systemFontOfSize(12)->lineHeight();
    const CGFloat textLine = driver().find(BVTeacherCommitCellIds::content, one)->frame().size.height;
    EXPECT_EQ(one->frame().size.height, std::floor(std::floor(nameLine + 15) + 19 + textLine + 10));
    EXPECT_EQ(driver().find(BVTeacherCommitCellIds::content, one)->frame().origin.y, std::floor(nameLine + 15) + 19);
    auto longer = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, "x");
    longer->setCellForModel(review(std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c'), "5", now));
    EXPECT_GT(longer->frame().size.height, one->frame().size.height);
    EXPECT_LE(driver().find(BVTeacherCommitCellIds::content, longer)->frame().size.width, BVUtil::screenWidth() - 95);

    // A reused row is built from nothing.
    auto host = std::make_shared<ReviewsHost>();
    auto source = std::make_shared<BVTeacherDiscussView>(CGRect{0, 0, 375, 667});
    source->infoDicussArray = {review("first", "5", now), review("second", "3", now)};
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 667});
    auto reused = source->discussTableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0));
    const auto views = reused->contentView()->subviews().size();
    table->registerClass("BVTeacherCommitTableViewCell", [reused](const std::string&) { return reused; });
    auto again = std::dynamic_pointer_cast<BVTeacherCommitTableViewCell>(
        source->discussTableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->contentView()->subviews().size(), views);
    EXPECT_EQ(driver().find(BVTeacherCommitCellIds::content, again)->text(), "second");
    // A row past the list is an empty row.
    EXPECT_EQ(source->discussTableViewHeightForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(5, 0)), 0);
}

TEST_F(TeacherViewsTest, TheOneViewIntroductionLaysOutItsSectionsAndReportsItsHeights) {
    auto record = QMModelAdapter::modelOfClass<QMTeacherDetailDataModel>(
        Json{{"video", "http://v.example/intro.mp4"}, {"education", ""}, {"profile", "I love teaching."},
             {"teach_experience", "Ten years."}, {"interest", "Hiking"},
             {"language", {{{"lang_str", "英语"}, {"level_str", "母语"}}, {{"lang_str", "法语"}}}}});
    ASSERT_TRUE(record);
    auto view = BVTeacherIntroductionView::create({0, 100, 375, 10}, record);
    EXPECT_EQ(view->languageArray.size(), 2u);
    // Languages, experience, introduction, hobbies: the empty education is skipped.
    ASSERT_EQ(view->lableArray().size(), 4u);
    EXPECT_EQ(view->lableArray()[0]->text(), "英语：母语\n");
    EXPECT_EQ(view->lableArray()[1]->text(), "Ten years.");
    EXPECT_EQ(view->lableArray()[3]->text(), "Hiking");
    EXPECT_EQ(view->lableArray()[0]->frame().origin.y > 244 + 30, true);
    EXPECT_EQ(view->frame().origin.y, 100);
    const CGRect last = view->lableArray().back()->frame();
    EXPECT_EQ(view->frame().size.height, last.origin.y + last.size.height + 80);
    EXPECT_DOUBLE_EQ(view->largeHeight(), last.origin.y + last.size.height);
    const CGRect first = view->lableArray().front()->frame();
    EXPECT_DOUBLE_EQ(view->littleHeight(), first.origin.y + first.size.height);
    EXPECT_TRUE(driver().find(BVTeacherIntroductionViewIds::videoButton, view)->superview() == view);

    // With no section both heights are the video button's bottom.
    auto bare = BVTeacherIntroductionView::create({0, 0, 375, 10}, std::make_shared<QMTeacherDetailDataModel>());
    EXPECT_TRUE(bare->lableArray().empty());
    EXPECT_DOUBLE_EQ(bare->littleHeight(), 244);
    EXPECT_DOUBLE_EQ(bare->largeHeight(), 244);
    EXPECT_TRUE(driver().findAll(BVTeacherIntroductionViewIds::videoButton, bare).empty());
}

TEST_F(TeacherViewsTest, TheHeaderStateSetterAndHintAndTheSecondTeacherRow) {
    auto header = BVTeacherInfoHeaderCell::create();
    header->setFrame({0, 0, 375, 220});
    window->addSubview(header);
    struct State { long long value; int colour; CGFloat alpha; };
    for (const auto& s : {State{1, 0x56d881, 1.0}, State{0, 0xb2b2b2, 0.4}, State{5, 0xf66a7b, 1.0}}) {
        driver().find(BVTeacherInfoHeaderIds::status, header)->setText("unchanged");
        header->setOnline(s.value);
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::statusDot, header)->backgroundColor(), UIColor_Hex::colorWithHex(s.colour));
        EXPECT_DOUBLE_EQ(driver().find(BVTeacherInfoHeaderIds::avatar, header)->alpha(), s.alpha);
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::status, header)->text(), "unchanged");
    }
    header->showHintWithText("已复制");
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("已复制"));
    advance(2.5);
    EXPECT_FALSE(driver().findText("已复制"));

    struct Row { Json json; std::string price; int priceColour; std::string state; int stateColour; CGFloat alpha; const char* sex; };
    const std::vector<Row> rows = {
        {{{"price", "3"}, {"is_online", 1}, {"sex", 1}}, "3元/分钟", 0x666666, "在线", 0x2ecc71, 1.0, "gender_male"},
        {{{"price", "0"}, {"is_online", 0}, {"sex", 2}}, "免费", 0x2ecc71, "离线", 0x666666, 0.4, "gender_female"},
        {{{"price", "5"}, {"is_online", 2}}, "5元/分钟", 0x666666, "忙碌", 0xf92f47, 1.0, "gender_female"},
    };
    auto cell = std::make_shared<BVMyForeignTeacherTableViewCell>();
    for (const auto& r : rows) {
        auto model = QMModelAdapter::modelOfClass<QMForeignerTeacherModel>(r.json);
        ASSERT_TRUE(model);
        model->sign = "Hello";
        cell->setCellData(model);
        EXPECT_EQ(driver().find(BVMyForeignTeacherCellIds::price, cell)->text(), r.price);
        EXPECT_EQ(driver().find(BVMyForeignTeacherCellIds::price, cell)->textColor(), UIColor_Hex::colorWithHex(r.priceColour));
        EXPECT_EQ(driver().find(BVMyForeignTeacherCellIds::state, cell)->text(), r.state);
        EXPECT_EQ(driver().find(BVMyForeignTeacherCellIds::state, cell)->textColor(), UIColor_Hex::colorWithHex(r.stateColour));
        EXPECT_DOUBLE_EQ(driver().find(BVMyForeignTeacherCellIds::avatar, cell)->alpha(), r.alpha);
        EXPECT_EQ(driver().find(BVMyForeignTeacherCellIds::sex, cell)->image()->name(), r.sex);
        EXPECT_EQ(driver().find(BVMyForeignTeacherCellIds::sign, cell)->text(), "Hello");
    }
}
