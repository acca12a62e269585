// Course and album tiles with their tags and check boxes, the textbook cover, the brand zone
// entry and the latest dubber.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/home/cells/QMHomeCourseCollectionViewCell.h"
#include "src/home/cells/QMHomeTeachingCoverCollectionViewCell.h"
#include "src/studio/material/QMLatestDubberCollectionViewCell.h"
#include "src/foundation/controls/QMMoreCourseSelectButton.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/TestResets.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

const bool homeBasketReset = TestResets::add("special task basket", [] { QMSpecialTaskTools::clearSpecialTask(); });

std::shared_ptr<QMHomeCourseModel> homeCourse(const std::string& json) {
    return QMModelAdapter::modelOfClass<QMHomeCourseModel>(Json::parse(json));
}

class HomeCourseCellsTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
};

struct AlbumChecks : QMHomeAlbumCollectionViewCellDelegate {
    std::vector<std::string> calls;
    void albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) override {
        calls.push_back("select " + std::to_string(ip.item()));
    }
    void albumCollectionViewCellDeselectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) override {
        calls.push_back("deselect " + std::to_string(ip.item()));
    }
};

TEST_F(HomeCourseCellsTest, AlbumTileTagsAndCheckBox) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        const char* json;
        bool album;
        bool markHidden;
        const char* tag;   // "" when hidden
        UIColor colour;
        bool strategy;
    } cases[] = {
        {R"({"is_needbuy":1,"is_vip":1})", false, false, " 付费 ", css->color_12, false},
        {R"({"is_needbuy":1,"is_vip":1})", true, false, " 付费专辑 ", css->color_12, false},
        {R"({"is_vip":1,"is_strate":1})", false, false, " VIP ", css->color_11, true},
        {R"({"is_vip":1})", true, false, " VIP专辑 ", css->color_11, false},
        {R"({"is_vip":2})", false, false, "", UIColor(), false},
        {R"({})", true, false, " 专辑 ", css->color_1, false},
        {R"({})", true, true, "", UIColor(), false},
    };
    auto cell = QMHomeAlbumCollectionViewCell::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.json) + (c.album ? " album" : " course"));
        cell->setIsAlbum(c.album);
        cell->setAlbumMarkHidden(c.markHidden);
        Json row = Json::parse(c.json);
        row["title"] = "T";
        row["album_title"] = "A";
        cell->updateCellInfo(QMModelAdapter::modelOfClass<QMHomeCourseModel>(row));
        EXPECT_EQ(cell->titleLabel->text(), c.album ? "A" : "T");
        EXPECT_EQ(cell->albumMarkLabel->isHidden(), std::string(c.tag).empty());
        if (*c.tag) {
            EXPECT_EQ(cell->albumMarkLabel->text(), c.tag);
            EXPECT_EQ(cell->albumMarkLabel->backgroundColor(), c.colour);
        }
        EXPECT_EQ(cell->strateMarkLabel->isHidden(), !c.strategy);
    }

    cell->setFrame({20, 100, 186, 143.8125});
    top()->view()->addSubview(cell);
    cell->layoutIfNeeded();
    auto checks = std::make_shared<AlbumChecks>();
    cell->setCheckButtonHidden(false);
    cell->setIndexPath(NSIndexPath::indexPathForItem(3, 0));
    cell->setCheckButtonStatus(true);   // no delegate call
    cell->setDelegate(checks);
    cell->setCheckButtonStatus(false);
    ASSERT_TRUE(driver().tap(cell->checkButton));
    driver().advance(1);
    ASSERT_TRUE(driver().tap(cell->checkButton));
    EXPECT_EQ(checks->calls, (std::vector<std::string>{"select 3", "deselect 3"}));
    cell->setDelegate(std::make_shared<QMHomeAlbumCollectionViewCellDelegate>());
    driver().advance(1);
    ASSERT_TRUE(driver().tap(cell->checkButton));
    EXPECT_TRUE(cell->checkButton->isSelected());   // toggles with a delegate that answers nothing
}

TEST_F(HomeCourseCellsTest, CourseTilesTextbookCoverPelmoAndDubberByEye) {
    const std::string cover = HomeTestSupport::servePicture(api(), "/img/c.png", UIColor::colorWithRed(0.9, 0.5, 0.2, 1));
    auto course = QMHomeCourseCollectionViewCell::create();
    course->updateCellInfo(homeCourse(R"({"title":"Frozen","sub_title":"Let it go","views":123456,"is_vip":1,"pic":")" + cover + R"("})"));
    EXPECT_FALSE(course->vipLabel->isHidden());
    EXPECT_EQ(course->numLabel->text(), "12.35万");
    course->updateCellInfo(homeCourse(R"({"title":"Up","is_vip":2})"));
    EXPECT_TRUE(course->vipLabel->isHidden());
    course->updateCellInfo(homeCourse(R"({"title":"Frozen","sub_title":"Let it go","views":123456,"is_vip":1,"pic":")" + cover + R"("})"));
    HomeTestSupport::host(top(), course, {0, 64, 186, 143.8125});

    auto album = QMHomeAlbumCollectionViewCell::create();
    album->setAlbumMarkHidden(false);
    album->setIsAlbum(true);
    album->updateCellInfo(homeCourse(R"({"album_title":"迪士尼专辑","sub_title":"12 个视频","views":9999,"is_needbuy":1,"is_strate":1,"pic":")" + cover + R"("})"));
    HomeTestSupport::host(top(), album, {187, 64, 186, 143.8125});

    auto textbook = QMHomeTeachingCoverCollectionViewCell::create();
    auto section = QMModelAdapter::modelOfClass<QMHomeSectionModel>(Json::parse(R"({"module":"my_album"})"));
    textbook->updateCellInfo(section);
    EXPECT_TRUE(textbook->titleLabel->isHidden());
    EXPECT_EQ(textbook->iconImageView->image()->name(), "my_img_textbook");
    HomeTestSupport::host(top(), textbook, {0, 210, 187, 99});
    auto withBook = QMHomeTeachingCoverCollectionViewCell::create();
    withBook->updateCellInfo(QMModelAdapter::modelOfClass<QMHomeSectionModel>(
        Json{{"module", "my_album"}, {"my_album", Json::array({Json{{"id", "1"}, {"pic", cover}}})}}));
    EXPECT_FALSE(withBook->titleLabel->isHidden());
    HomeTestSupport::host(top(), withBook, {188, 210, 187, 99});

    auto pelmo = QMHomePelmoCollectionViewCell::create();
    pelmo->updateCellInfo(section);   // the base fill changes nothing
    EXPECT_FALSE(pelmo->model);
    HomeTestSupport::host(top(), pelmo, {0, 312, 375, 143.75});

    auto dubber = QMLatestDubberCollectionViewCell::create();
    auto person = QMModelAdapter::modelOfClass<QMLatestDubberModel>(Json::parse(R"({"nickname":"Amy","avatar":""})"));
    dubber->updateCellWithModel(person);
    EXPECT_EQ(dubber->nameLabel->text(), "Amy");
    HomeTestSupport::host(top(), dubber, {15, 470, 50, 70});

    ASSERT_TRUE(runUntil([&] { return course->iconImageView->image() && course->iconImageView->image()->name().empty() &&
                                      withBook->iconImageView->image() && withBook->iconImageView->image()->name().empty(); }));
    EXPECT_FALSE(screenshot("home-course-tiles").empty());
}

}  // namespace
