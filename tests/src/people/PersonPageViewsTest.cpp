// The personal page's table model, header, section views and rows: what each tab's sections
// hold and how high they are, the header's counts and marks, the see-all footer's parts, the
// region lookup, album rows and the contest states at their first and last seconds.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Plist.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/personpage/QMPersonHomePageHeaderView.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"
#include "src/people/QMPersonHomePageViewModel.h"
#include "src/people/personpage/QMPersonPageCells.h"
#include "src/people/api/QMPhotoModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/support/app/ApiTest.h"

namespace {

template <class T> std::vector<std::shared_ptr<T>> viewsTestItems(std::size_t n) {
    std::vector<std::shared_ptr<T>> items;
    for (std::size_t i = 0; i < n; ++i) items.push_back(std::make_shared<T>());
    return items;
}

std::shared_ptr<QMOtherPersonHomePagePersonModel> viewsTestPerson(const Json& json) {
    return QMModelAdapter::modelOfClass<QMOtherPersonHomePagePersonModel>(json);
}

class PersonPageViewsTest : public ScreenTest {
protected:
    std::shared_ptr<UITableView> makeTable() {
        auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600}, UITableViewStyle::Grouped);
        table->registerHeaderFooterClass("QMPersonHomePageSectionHeaderView", [](const std::string& id) {
            return std::make_shared<QMPersonHomePageSectionHeaderView>(id);
        });
        table->registerHeaderFooterClass("QMPersonInfoSectionFooterView",
                                         [](const std::string& id) { return QMPersonInfoSectionFooterView::create(id); });
        return table;
    }
    static std::string headerTitle(const std::shared_ptr<UIView>& view) {
        auto header = std::dynamic_pointer_cast<QMPersonHomePageSectionHeaderView>(view);
        return header ? header->titleLabel->text() : std::string("<none>");
    }
};

TEST_F(PersonPageViewsTest, AlbumTabRowsHoldThreePhotosEachAndAreAsHighAsThreeColumnsAllow) {
    QMPersonHomePageViewModel model;
    EXPECT_DOUBLE_EQ(model.albumCellHeight, 119);   // ⌈325 / 3⌉ + 10
    EXPECT_EQ(model.numberOfSectionsTabType(2), 0);
    EXPECT_FALSE(model.hasExistData(2));

    auto photos = viewsTestItems<QMPhotoModel>(7);
    model.addAlbumItems(photos);
    EXPECT_TRUE(model.hasExistData(2));
    ASSERT_EQ(model.numberOfSectionsTabType(2), 1);
    ASSERT_EQ(model.numberOfRowsForSection(0, 2), 3);
    const std::size_t expected[] = {3, 3, 1};
    for (NSInteger r = 0; r < 3; ++r) {
        auto row = std::dynamic_pointer_cast<QMPersonAlbumRow>(model.itemForIndexPath({0, r}, 2));
        ASSERT_TRUE(row);
        ASSERT_EQ(row->photos.size(), expected[r]);
        EXPECT_EQ(row->photos[0], photos[std::size_t(r) * 3]);
    }
    EXPECT_DOUBLE_EQ(model.heightForRowAtIndexPath({0, 0}, 2), 119);
    EXPECT_DOUBLE_EQ(model.heightOfHeaderViewForSection(0, 2), 0.001);
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(0, 2), 0.1);

    // Any other tab value has nothing.
    EXPECT_EQ(model.numberOfSectionsTabType(7), 0);
    EXPECT_DOUBLE_EQ(model.heightForRowAtIndexPath({0, 0}, 7), 65);
    EXPECT_DOUBLE_EQ(model.heightOfHeaderViewForSection(0, 7), 40);
    EXPECT_FALSE(model.hasExistData(7));
}

TEST_F(PersonPageViewsTest, InfoTabHasSixSectionsTitledWithTheServersTotals) {
    auto table = makeTable();
    auto shared = std::make_shared<QMPersonHomePageViewModel>();   // footers hold it weakly
    auto& model = *shared;
    model.setPersonModel(viewsTestPerson(Json{{"nickname", "n"}}));
    EXPECT_DOUBLE_EQ(model.signHeight, 16);
    EXPECT_DOUBLE_EQ(model.heightForRowAtIndexPath({0, 0}, 1), 106);
    EXPECT_FALSE(model.hasExistData(1));
    ASSERT_EQ(model.numberOfSectionsTabType(1), 6);
    EXPECT_EQ(model.numberOfRowsForSection(0, 1), 1);
    EXPECT_EQ(model.itemForIndexPath({0, 0}, 1), model.personModel());
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 0, 1)), "个人信息");
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(0, 1), 15);
    for (NSInteger s = 1; s <= 5; ++s) {
        EXPECT_EQ(model.numberOfRowsForSection(s, 1), 0);
        EXPECT_DOUBLE_EQ(model.heightOfHeaderViewForSection(s, 1), 0.001);
        EXPECT_FALSE(model.headerViewForSection(*table, s, 1));
        EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(s, 1), 0.1);
    }

    // A many-line signature is capped.
    model.setPersonModel(viewsTestPerson(Json{{"signature", std::string(400, 'w') + " 很长的签名很长的签名很长的签名"}}));
    EXPECT_DOUBLE_EQ(model.signHeight, 33);
    EXPECT_DOUBLE_EQ(model.heightForRowAtIndexPath({0, 0}, 1), 123);

    // Totals decide titles and footers; lists decide rows and headers.
    model.groupsArray = viewsTestItems<QMHotGroupModel>(2);
    model.groupNum = 5;
    model.madeStrategyArray = viewsTestItems<QMUserMadeStrategyModel>(1);
    model.madeStrategyNum = 2;
    model.courseNum = 3;   // a list that is empty with a total of 3 still gets its footer
    EXPECT_TRUE(model.hasExistData(1));
    EXPECT_EQ(model.numberOfRowsForSection(5, 1), 2);
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 5, 1)), "加入的小组（5）");
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(5, 1), 60);
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 1, 1)), "制作的攻略（2）");
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(1, 1), 15);
    EXPECT_FALSE(model.footerViewForSection(*table, 1, 1));
    EXPECT_DOUBLE_EQ(model.heightForRowAtIndexPath({5, 0}, 1), 80);
    EXPECT_FALSE(model.headerViewForSection(*table, 3, 1));
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(3, 1), 60);

    // The see-all footer runs its section's callback, looked up at tap time.
    int groupTaps = 0, courseTaps = 0;
    model.showGroupListBlock = [&] { ++groupTaps; };
    model.showCourseListBlock = [&] { ++courseTaps; };
    auto footer = std::dynamic_pointer_cast<QMPersonInfoSectionFooterView>(model.footerViewForSection(*table, 5, 1));
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->topLineViewHidden());
    footer->touchButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(groupTaps, 1);
    auto courseFooter = std::dynamic_pointer_cast<QMPersonInfoSectionFooterView>(model.footerViewForSection(*table, 3, 1));
    ASSERT_TRUE(courseFooter);
    model.showCourseListBlock = nullptr;
    courseFooter->touchButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(courseTaps, 0);

    model.groupNum = 2;
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 5, 1)), "加入的小组（2）");
    EXPECT_FALSE(model.footerViewForSection(*table, 5, 1));
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(5, 1), 15);
}

TEST_F(PersonPageViewsTest, FooterOfAModelThatIsGoneDoesNothing) {
    auto table = makeTable();
    int taps = 0;
    std::shared_ptr<QMPersonInfoSectionFooterView> footer;
    {
        auto model = std::make_shared<QMPersonHomePageViewModel>();
        model->groupNum = 4;
        model->showGroupListBlock = [&] { ++taps; };
        footer = std::dynamic_pointer_cast<QMPersonInfoSectionFooterView>(model->footerViewForSection(*table, 5, 1));
    }
    ASSERT_TRUE(footer);
    footer->touchButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 0);
}

TEST_F(PersonPageViewsTest, WorksTabTitlesCountOnlyWithTheReviewSwitchOn) {
    auto table = makeTable();
    QMPersonHomePageViewModel model;
    model.totalDubbingNum = 12;
    model.normalDubbingNum = 12;
    EXPECT_FALSE(model.hasExistData(0));
    EXPECT_DOUBLE_EQ(model.heightOfHeaderViewForSection(0, 0), 0.001);
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(0, 0), 0.1);
    auto pinned = viewsTestItems<QMHomeShowRecommendModel>(2);
    model.setTopWorkItems(&pinned);
    model.addWorkItems(viewsTestItems<QMHomeShowRecommendModel>(10));
    EXPECT_EQ(model.normalDubbingNum, 10);
    EXPECT_EQ(model.numberOfSectionsTabType(0), 2);
    EXPECT_EQ(model.numberOfRowsForSection(0, 0), 2);
    EXPECT_EQ(model.numberOfRowsForSection(1, 0), 10);
    EXPECT_EQ(model.itemForIndexPath({0, 1}, 0), pinned[1]);
    EXPECT_DOUBLE_EQ(model.heightForRowAtIndexPath({1, 3}, 0), 80);
    EXPECT_DOUBLE_EQ(model.heightOfHeaderViewForSection(0, 0), 40);
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(0, 0), 15);
    EXPECT_DOUBLE_EQ(model.heightOfFooterViewForSection(1, 0), 0.1);

    NSUserDefaults::standardUserDefaults()->setObject(Json(true), "kQMAppNotReviewStatusKey");
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 0, 0)), "置顶配音（2）");
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 1, 0)), "普通配音（10）");
    NSUserDefaults::standardUserDefaults()->setObject(Json(false), "kQMAppNotReviewStatusKey");
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 0, 0)), "置顶配音");
    EXPECT_EQ(headerTitle(model.headerViewForSection(*table, 1, 0)), "普通配音");

    // Pinned works received twice stay twice; nil empties them.
    model.setTopWorkItems(&pinned);
    EXPECT_EQ(model.topWorksArray.size(), 4u);
    EXPECT_EQ(model.topDubbingNum, 2);
    model.setTopWorkItems(nullptr);
    EXPECT_TRUE(model.topWorksArray.empty());
    EXPECT_EQ(model.normalDubbingNum, 12);
}

TEST_F(PersonPageViewsTest, FooterStacksHairlinesButtonAndGreyGap) {
    auto footer = QMPersonInfoSectionFooterView::create();
    footer->setFrame({0, 0, 375, 60});
    footer->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(footer->touchButton->frame().size.height, 44);
    EXPECT_DOUBLE_EQ(footer->bottomGrayView->frame().size.height, 15);
    EXPECT_EQ(footer->touchButton->titleForState(UIControlStateNormal), "查看全部");

    footer->setFrame({0, 0, 375, 50});
    footer->setBottomGrayViewHeight(10);
    footer->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(footer->touchButton->frame().size.height, 39);
    const CGRect buttonBefore = footer->touchButton->frame();
    footer->setTopLineViewHidden(true);
    footer->setBottomLineViewHidden(true);
    footer->layoutIfNeeded();
    EXPECT_TRUE(footer->topLineView->isHidden());
    EXPECT_TRUE(footer->bottomLineViewHidden());
    EXPECT_EQ(footer->touchButton->frame(), buttonBefore);
    EXPECT_DOUBLE_EQ(footer->bottomGrayView->frame().size.height, 10);
    footer->touchButton->sendActionsForControlEvents(UIControlEventTouchUpInside);   // no callback: nothing

    QMPersonHomePageSectionHeaderView header;
    header.setFrame({0, 0, 375, 40});
    header.setLeftViewHidden(true);
    header.layoutIfNeeded();
    EXPECT_TRUE(header.leftView->isHidden());
    EXPECT_DOUBLE_EQ(header.titleLabel->frame().origin.x, 15);
}

TEST_F(PersonPageViewsTest, HeaderShowsCountsNameAndTheRightMark) {
    EXPECT_EQ(QMPersonHomePageHeaderView::attriStringFromNumber(9999), "9999");
    EXPECT_EQ(QMPersonHomePageHeaderView::attriStringFromNumber(10000), "1.00万");
    EXPECT_EQ(QMPersonHomePageHeaderView::attriStringFromNumber(123456), "12.35万");
    EXPECT_DOUBLE_EQ(QMPersonHomePageHeaderView::heightForWidth(375), 245);
    EXPECT_DOUBLE_EQ(QMPersonHomePageHeaderView::heightForWidth(320), 245);

    auto header = QMPersonHomePageHeaderView::create({0, 0, 375, 245});
    EXPECT_TRUE(driver().find(QMPersonHomeHeaderIds::vipMark, header)->isHidden());
    std::vector<std::shared_ptr<UIImage>> tapped;
    int starTaps = 0;
    header->touchIconImageBlock = [&](const std::shared_ptr<UIImage>& image) { tapped.push_back(image); };
    header->touchStarDescBlock = [&] { ++starTaps; };

    struct Case {
        const char* name;
        Json json;
        bool marks;
        CGFloat idOffset;
        bool starTaps;
        bool vip;
    } cases[] = {
        {"verified talent", {{"dav", "认证歌手"}, {"talent_status", 2}}, true, -40, false, false},
        {"certified talent", {{"talent_status", 2}, {"is_vip", 1}}, true, -40, true, true},
        {"in review", {{"talent_status", 1}}, false, 0, false, false},
        {"greyed talent", {{"talent_status", 3}}, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = QMPersonHomePageHeaderView::create({0, 0, 375, 245});
        fresh->touchStarDescBlock = [&] { ++starTaps; };
        Json json = c.json;
        json["nickname"] = "小明";
        json["fans"] = 123456;
        json["follows"] = 9999;
        json["user_number"] = 1234;
        fresh->updateHeaderInfo(viewsTestPerson(json));
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::fanCount, fresh)->text(), "12.35万");
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::followCount, fresh)->text(), "9999");
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::dubbingID, fresh)->text(), "ID：1234");
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::talentIcon, fresh)->isHidden(), !c.marks);
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::talentTitle, fresh)->isHidden(), !c.marks);
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::talentSmallIcon, fresh)->isHidden(), !c.marks);
        EXPECT_DOUBLE_EQ(fresh->dubbingNumCenterXConstraint, c.idOffset);
        EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::vipMark, fresh)->isHidden(), !c.vip);
        EXPECT_EQ(fresh->nicknameCenterXOffsetConstraint, 0);   // no sex given
        EXPECT_FALSE(driver().find(QMPersonHomeHeaderIds::sexMark, fresh)->image());
        const int before = starTaps;
        if (c.marks) {
            fresh->layoutIfNeeded();
            show(std::make_shared<UIViewController>())->addSubview(fresh);
            driver().tap(driver().find(QMPersonHomeHeaderIds::talentTitle, fresh));
            EXPECT_EQ(starTaps - before, c.starTaps ? 1 : 0);
            fresh->removeFromSuperview();
        }
    }
    auto verified = QMPersonHomePageHeaderView::create({0, 0, 375, 245});
    verified->updateHeaderInfo(viewsTestPerson(Json{{"dav", "认证歌手"}, {"sex", 1}}));
    EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::talentTitle, verified)->text(), "认证歌手");
    EXPECT_EQ(driver().find(QMPersonHomeHeaderIds::talentTitle, verified)->textColor(), QMStyleSheet::currentStyleSheet()->color_11);
    EXPECT_TRUE(driver().find(QMPersonHomeHeaderIds::sexMark, verified)->image());

    // Nil changes nothing; the avatar tap before any profile passes nil.
    header->updateHeaderInfo(nullptr);
    EXPECT_FALSE(header->personModel);
    driver().find(QMPersonHomeHeaderIds::avatar, header)->setImage(nullptr);
    header->layoutIfNeeded();
    show(std::make_shared<UIViewController>())->addSubview(header);
    driver().tap(driver().find(QMPersonHomeHeaderIds::avatar, header));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_FALSE(tapped[0]);
}

TEST_F(PersonPageViewsTest, RegionLookupJoinsProvinceAndCity) {
    ASSERT_TRUE(Plist::writeXMLFile(Json{{"100", {{"11", "北京"}}}, {"101", {{"110105", "朝阳区"}, {"990101", "远方"}}}},
                                    bundlePath() + "/Unidic.plist"));
    struct Case {
        const char* id;
        const char* text;
    } cases[] = {{"110105", "北京∙朝阳区"}, {"0", ""}, {"99", ""}, {"990101", "∙远方"}, {"110199", "北京"}, {"880000", ""}};
    for (const auto& c : cases) EXPECT_EQ(QMPersonInfoTableViewCell::translateCityID2Name(c.id), c.text) << c.id;

    auto cell = QMPersonInfoTableViewCell::create();
    cell->updateDataInfo(viewsTestPerson(Json{{"area", 110105}, {"school_str", "一中"}, {"birthday", "2000-01-02"}, {"signature", "hi"}}));
    EXPECT_EQ(driver().find(QMPersonInfoCellIds::place, cell)->text(), "北京∙朝阳区");
    EXPECT_EQ(driver().find(QMPersonInfoCellIds::school, cell)->text(), "一中");
    EXPECT_EQ(driver().find(QMPersonInfoCellIds::birthday, cell)->text(), "2000-01-02");
    EXPECT_EQ(driver().find(QMPersonInfoCellIds::signature, cell)->text(), "hi");
    cell->updateDataInfo(nullptr);
    EXPECT_EQ(driver().find(QMPersonInfoCellIds::signature, cell)->text(), "hi");
}

TEST_F(PersonPageViewsTest, AlbumRowShowsItsPhotosAndReportsTheirAlbumIndex) {
    EXPECT_DOUBLE_EQ(QMPersonImageGridTableViewCell::photoSide(375), 108);
    auto cell = QMPersonImageGridTableViewCell::create();
    cell->setFrame({0, 0, 375, 119});
    cell->layoutIfNeeded();
    const auto photos = driver().findAll(QMPersonImageGridCellIds::photo, cell);
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_DOUBLE_EQ(photos[0]->frame().size.width, 108);
    EXPECT_DOUBLE_EQ(photos[0]->frame().size.height, 109);
    EXPECT_DOUBLE_EQ(photos[2]->frame().origin.x, 375 - 15 - 108);
    cell->updateCellInfo(viewsTestItems<QMPhotoModel>(1));
    EXPECT_FALSE(photos[0]->isHidden());
    EXPECT_TRUE(photos[1]->isHidden());
    EXPECT_TRUE(photos[2]->isHidden());

    std::vector<NSInteger> taps;
    cell->setIndexPath({0, 4});
    show(std::make_shared<UIViewController>())->addSubview(cell);
    driver().tap(photos[0]);   // no callback yet: nothing
    cell->setTouchImageBlock([&](NSInteger index) { taps.push_back(index); });
    driver().tap(photos[0]);
    EXPECT_EQ(taps, std::vector<NSInteger>{12});
}

TEST_F(PersonPageViewsTest, ContestRowReadsItsStateFromTheClock) {
    const long long now = static_cast<long long>(Clock::now());
    auto contest = std::make_shared<QMOriginalDubCompetitionListModel>();
    contest->title = "夏日大赛";
    contest->joinCount = 42;
    auto cell = QMPersonPageHostCompetitionTableViewCell::create();
    int joins = 0;
    cell->joinButtonClickAction(nullptr);   // no callback: nothing
    cell->setJoinCompetitionBlock([&] { ++joins; });
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        const char* name;
        long long begin, end;
        const char* badge;
        const char* button;
        bool enabled;
    } cases[] = {
        {"running", now - 2 * 86400, now + 4 * 86400, "正在进行", "去参加", true},
        {"not started", now + 1, now + 86400, "即将进行", "去看看", true},
        {"ended", now - 86400, now - 1, "已结束", "已结束", false},
        {"now at the begin second", now, now + 10, "正在进行", "去参加", true},
        {"now at the end second", now - 10, now, "正在进行", "去参加", true},
        {"end before begin, not yet begun", now + 10, now - 10, "即将进行", "去看看", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        contest->beginTime = c.begin;
        contest->endTime = c.end;
        cell->setCellWithModel(contest);
        EXPECT_EQ(driver().find(QMHostCompetitionCellIds::status, cell)->text(), c.badge);
        EXPECT_EQ(driver().find(QMHostCompetitionCellIds::joinButton, cell)->currentTitle(), c.button);
        EXPECT_EQ(driver().find(QMHostCompetitionCellIds::joinButton, cell)->isEnabled(), c.enabled);
        EXPECT_EQ(driver().find(QMHostCompetitionCellIds::status, cell)->backgroundColor(), c.enabled ? css->color_1 : css->color_6);
    }
    EXPECT_EQ(driver().find(QMHostCompetitionCellIds::playerCount, cell)->text(), "参赛人数：42人");
    EXPECT_EQ(driver().find(QMHostCompetitionCellIds::name, cell)->text(), "夏日大赛");
    EXPECT_EQ(driver().find(QMHostCompetitionCellIds::duration, cell)->text().rfind("时间：", 0), 0u);
    cell->joinButtonClickAction(nullptr);
    EXPECT_EQ(joins, 1);

    // A contest sent without its player count has no players yet.
    contest->joinCount.reset();
    cell->setCellWithModel(contest);
    EXPECT_EQ(driver().find(QMHostCompetitionCellIds::playerCount, cell)->text(), "参赛人数：0人");
}

TEST_F(PersonPageViewsTest, ContestRowShowsBothWholeDatesBesideItsButtonOnEveryPhone) {
    auto contest = std::make_shared<QMOriginalDubCompetitionListModel>();
    contest->title = "Lucy 的小比赛";
    contest->joinCount = 0;
    contest->beginTime = static_cast<long long>(Clock::now()) - 86400;
    contest->endTime = static_cast<long long>(Clock::now()) + 10 * 86400;
    for (CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto cell = QMPersonPageHostCompetitionTableViewCell::create();
        cell->setFrame({0, 0, width, 80});
        cell->setCellWithModel(contest);
        cell->layoutIfNeeded();
        for (const auto& label : {driver().find(QMHostCompetitionCellIds::name, cell), driver().find(QMHostCompetitionCellIds::duration, cell), driver().find(QMHostCompetitionCellIds::playerCount, cell)}) {
            EXPECT_FALSE(label->textIsCut()) << label->text();
            EXPECT_FALSE(CGRectIntersectsRect(label->frame(), driver().find(QMHostCompetitionCellIds::joinButton, cell)->frame())) << label->text();
        }
        EXPECT_LE(CGRectGetMaxX(driver().find(QMHostCompetitionCellIds::joinButton, cell)->frame()), width);
        EXPECT_LE(CGRectGetMaxY(driver().find(QMHostCompetitionCellIds::joinButton, cell)->frame()), 80);
    }
}

}  // namespace
