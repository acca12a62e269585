// The blocks of a lesson's page: the introduction's rows and its folding text, the teacher
// strip, a comment's row height, the picture strip and the bottom button that never shows a
// pressed look.
#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "platform/graphics/UIFont.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMCoursewareDetailImageBrowseView.h"
#include "src/lessons/QMCoursewareDetailIntroduceView.h"
#include "src/lessons/QMCoursewareDetailListCell.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/QMCoursewareDetailPurchaseButton.h"
#include "src/lessons/QMCoursewareDetailTeacherInfoView.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "platform/ui/UIImageView.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>

namespace {

class LessonIntroductionTest : public ScreenTest {
protected:
    // A finger on the middle of a text; what it lands on (the row, its clear cover) takes it.
    void tapOnText(const std::string& text) {
        auto label = driver().findText(text);
        ASSERT_TRUE(label) << text;
        tapOn(label);
    }
    std::shared_ptr<QMCoursewareDetailIntroduceViewSpringCell> introduction(const std::shared_ptr<UIView>& block,
                                                                            CallSite where = CallSite::here()) {
        return driver().find(QMLessonIntroduceIds::introduction, block, where);
    }
    void tapOn(const std::shared_ptr<UIView>& view) {
        const CGRect b = view->bounds();
        driver().tapAt(view->convertPoint({b.size.width / 2, b.size.height / 2}, view->window()));
    }
};

// Records what the block tells its host.
struct IntroduceHost : QMCoursewareDetailIntroduceViewDelegate {
    std::vector<bool> switches;
    std::vector<CGFloat> heightsAtSwitch;
    long courseware = 0, teacher = 0, members = 0;
    std::vector<std::string> images;
    NSInteger imageIndex = -1;
    std::weak_ptr<UIView> view;
    void introduceViewDidClickSwitchButton(bool unfolded) override {
        switches.push_back(unfolded);
        if (auto v = view.lock()) heightsAtSwitch.push_back(v->frame().size.height);
    }
    void introduceViewDidClickCourseware() override { ++courseware; }
    void introduceViewDidClickCoursewareImages(const std::vector<std::string>& urls, NSInteger index) override {
        images = urls;
        imageIndex = index;
    }
    void introduceViewDidClickTeacher() override { ++teacher; }
    void introduceViewDidClickMemberList() override { ++members; }
};

std::shared_ptr<QMCoursewareDetailModel> lesson(const std::string& desc) {
    auto l = std::make_shared<QMCoursewareDetailModel>();
    l->title = "Everyday English";
    l->desc = desc;
    l->price = "199";
    l->oldPrice = "299";
    l->totalTime = 60;
    l->lessonTime = "42";
    l->endTime = "6";
    l->curNum = 45;
    l->nickname = "Emma";
    l->totalOnline = "5400";
    l->setFile({"http://127.0.0.1:1/s1.png", "http://127.0.0.1:1/s2.png", "http://127.0.0.1:1/s3.png",
                "http://127.0.0.1:1/s4.png"});
    return l;
}

CGFloat measured(const std::string& text) {
    if (text.empty()) return 0;
    return NSString_Size::textSizeWithFont(text, QMStyleSheet::currentStyleSheet()->fontOfH3,
                                           {QMCoursewareDetailIntroduceViewSpringCell::maxWidth(), CGFLOAT_MAX})
        .height;
}

// Words repeated until the text measures `lines` lines at the introduction's width.
std::string textOfLines(int lines) {
    const CGFloat one = measured("Speak");
    std::string text;
    int words = 0;
    while (true) {
        std::string next = text + (text.empty() ? "" : " ") + "Speak" + std::to_string(words++ % 10);
        if (measured(next) > one * lines + 0.5) return text;
        text = next;
    }
}

TEST_F(LessonIntroductionTest, BlockIsAsHighAsItsRowsWithAndWithoutTheTeacher) {
    EXPECT_EQ(QMCoursewareDetailIntroduceView::create(true)->frame().size.height, 511);
    EXPECT_EQ(QMCoursewareDetailIntroduceView::create(false)->frame().size.height, 451);
}

TEST_F(LessonIntroductionTest, IntroductionHeightsAsATable) {
    const CGFloat line = measured("Speak");
    ASSERT_GT(line, 0);
    const std::string fourLines = textOfLines(4);
    const std::string fiveLines = textOfLines(5);
    const std::string tenLines = textOfLines(10);
    struct Case {
        std::string name, desc;
        CGFloat row;          // the introduction row after setItem
        bool switchShown;
        CGFloat unfoldedRow;  // after one press of the switch (when shown)
    };
    const CGFloat oneLine = measured("Speak English");
    const std::vector<Case> cases = {
        {"empty", "", 44, false, 0},
        {"one line", "Speak English", std::max<CGFloat>(44, oneLine + 29), false, 0},
        {"four lines", fourLines, measured(fourLines) + 29, false, 0},
        {"five lines", fiveLines, 125, true, measured(fiveLines) + 37},
        {"ten lines", tenLines, 125, true, measured(tenLines) + 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = std::make_shared<IntroduceHost>();
        auto view = QMCoursewareDetailIntroduceView::create(false);
        host->view = view;
        view->setDelegate(host);
        view->setItem(lesson(c.desc));
        EXPECT_EQ(view->introduceHeight(), c.row);
        EXPECT_EQ(introduction(view)->frame().size.height, c.row);
        EXPECT_EQ(!driver().find(QMIntroduceRowIds::unfoldButton, introduction(view))->isHidden(), c.switchShown);
        EXPECT_EQ(view->frame().size.height, 451 - 125 + c.row);
        ASSERT_EQ(host->switches, std::vector<bool>{false});
        EXPECT_EQ(host->heightsAtSwitch.back(), 451 - 125 + c.row);
        if (!c.switchShown) continue;

        // Unfolding grows the row and the block by the rest of the text, folding takes it back.
        const CGFloat grown = c.unfoldedRow - 125;
        introduction(view)->switchButtonClick();
        EXPECT_EQ(view->introduceHeight(), c.unfoldedRow);
        EXPECT_EQ(view->frame().size.height, 451 + grown);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, introduction(view))->numberOfLines(), 0);
        view->layoutIfNeeded();
        EXPECT_EQ(driver().find(QMLessonIntroduceIds::slides, view)->frame().origin.y, 3 * 44 + c.unfoldedRow);
        introduction(view)->switchButtonClick();
        EXPECT_EQ(view->introduceHeight(), 125);
        EXPECT_EQ(view->frame().size.height, 451);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, introduction(view))->numberOfLines(), 5);
        EXPECT_EQ(host->switches, (std::vector<bool>{false, true, false}));
        EXPECT_EQ(host->heightsAtSwitch, (std::vector<CGFloat>{451, 451 + grown, 451}));
    }
}

// A text that needs exactly the folded height keeps its switch, which only changes the lines.
TEST_F(LessonIntroductionTest, TextOfExactlyTheFoldedHeightKeepsTheSwitchWithNothingToGrow) {
    auto view = QMCoursewareDetailIntroduceView::create(false);
    auto spring = introduction(view);
    // Exactly 125 needs a text of 88 pt. The block measures with its label's font, so the
    // test finds a font size at which a few short lines measure exactly that.
    std::string text;
    bool found = false;
    auto heightAt = [&](CGFloat size, const std::string& t) {
        return NSString_Size::textSizeWithFont(t, UIFont::systemFontOfSize(size),
                                               {QMCoursewareDetailIntroduceViewSpringCell::maxWidth(), CGFLOAT_MAX})
            .height;
    };
    for (int lines = 4; lines <= 7 && !found; ++lines) {
        text.clear();
        for (int i = 0; i < lines; ++i) text += (i ? "\n" : "") + std::string("Line");
        CGFloat lo = 6, hi = 30;
        for (int step = 0; step < 60; ++step) {
            const CGFloat mid = (lo + hi) / 2;
            (heightAt(mid, text) < 88 ? lo : hi) = mid;
        }
        if (heightAt(hi, text) == 88) {
            driver().find(QMIntroduceRowIds::detail, spring)->setFont(UIFont::systemFontOfSize(hi));
            found = true;
        }
    }
    if (!found) GTEST_SKIP() << "no font size measures exactly 88 pt here";
    view->setItem(lesson(text));
    EXPECT_EQ(view->introduceHeight(), 125);
    EXPECT_FALSE(driver().find(QMIntroduceRowIds::unfoldButton, spring)->isHidden());
    EXPECT_EQ(spring->offset(), 0);
    spring->switchButtonClick();
    EXPECT_EQ(view->introduceHeight(), 125);
    EXPECT_EQ(view->frame().size.height, 451);
    EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, spring)->numberOfLines(), 0);
}

TEST_F(LessonIntroductionTest, RowsShowTheLessonAsBoughtOrNot) {
    struct Case {
        long isBuy, state;
        std::string oldPrice;
        std::string timeTitle;
        CGFloat titleWidth;
        std::string length;
    };
    const std::vector<Case> cases = {
        {0, 1, "299", "时长", 60, "60分钟"},
        {1, 1, "299", "剩余时长", 80, "42分钟"},
        {0, 2, "0", "剩余时长", 80, "42分钟"},
        {0, 3, "", "剩余时长", 80, "42分钟"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(format("isBuy %ld state %ld old %@", c.isBuy, c.state, c.oldPrice));
        auto view = QMCoursewareDetailIntroduceView::create(false);
        auto l = lesson("Speak English");
        l->isBuy = c.isBuy;
        l->state = c.state;
        l->oldPrice = c.oldPrice;
        view->setItem(l);
        view->layoutIfNeeded();
        auto time = driver().find(QMLessonIntroduceIds::length, view);
        auto price = driver().find(QMLessonIntroduceIds::price, view);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::title, time)->text(), c.timeTitle);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::title, time)->frame().size.width, c.titleWidth);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, time)->text(), c.length);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::price, price)->text(), "¥199");
        const CGFloat right = CGRectGetMaxX(driver().find(QMIntroduceRowIds::price, price)->frame());
        if (c.oldPrice == "299") {
            EXPECT_EQ(driver().find(QMIntroduceRowIds::originalPrice, price)->text(), "¥299");
            EXPECT_EQ(right, driver().find(QMIntroduceRowIds::originalPrice, price)->frame().origin.x - 20);
            EXPECT_EQ(driver().find(QMIntroduceRowIds::strikeLine, price)->frame().size.width, driver().find(QMIntroduceRowIds::originalPrice, price)->frame().size.width);
        } else {
            EXPECT_EQ(driver().find(QMIntroduceRowIds::originalPrice, price)->text(), "");
            EXPECT_EQ(right, 375 - 15);   // no old price: the price stands at the right margin
        }
        EXPECT_FALSE(l->showTeacher);
        EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, driver().find(QMLessonIntroduceIds::slides, view))->text(), "4");
        EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, driver().find(QMLessonIntroduceIds::buyers, view))->text(), "45");
    }
}

TEST_F(LessonIntroductionTest, LessonWithoutSlidesOrBuyersShowsCountsAndEmptyStrips) {
    auto view = QMCoursewareDetailIntroduceView::create(true);
    auto l = lesson("");
    l->setFile({});
    l->curNum = 0;
    view->setItem(l);
    view->setJoinMembers({});
    view->layoutIfNeeded();
    EXPECT_TRUE(l->showTeacher);
    auto courses = driver().find(QMLessonIntroduceIds::slides, view);
    auto members = driver().find(QMLessonIntroduceIds::buyers, view);
    EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, courses)->text(), "0");
    ASSERT_TRUE(courses->customView());
    EXPECT_TRUE(courses->customView()->subviews().empty());
    EXPECT_EQ(courses->customView()->frame().size.width, 0);
    EXPECT_EQ(driver().find(QMIntroduceRowIds::detail, members)->text(), "0");
    ASSERT_TRUE(members->customView());
    EXPECT_TRUE(members->customView()->subviews().empty());
}

TEST_F(LessonIntroductionTest, TapsReachTheHostByRow) {
    auto screen = push<UIViewController>();
    auto host = std::make_shared<IntroduceHost>();
    auto view = QMCoursewareDetailIntroduceView::create(true);
    view->setDelegate(host);
    view->setFrame({0, 64, 375, 511});   // under the navigation bar
    screen->view()->addSubview(view);
    view->setItem(lesson("Speak English"));
    std::vector<std::shared_ptr<QMCoursewareDetailJoinMemberModel>> buyers;
    for (int i = 0; i < 3; ++i) {
        auto m = std::make_shared<QMCoursewareDetailJoinMemberModel>();
        m->avatar = format("http://127.0.0.1:1/a%d.png", i);
        buyers.push_back(m);
    }
    view->setJoinMembers(buyers);
    driver().advance(0.1);

    tapOnText("课件");
    EXPECT_EQ(host->courseware, 1);
    // A slide opens the pictures at its index, not the slides row.
    auto slides = driver().find(QMLessonIntroduceIds::slides, view)->customView();
    ASSERT_EQ(slides->subviews().size(), 3u);
    ASSERT_TRUE(driver().tap(slides->subviews()[2]));
    EXPECT_EQ(host->imageIndex, 2);
    EXPECT_EQ(host->images, view->item->simpleFiles);
    EXPECT_EQ(host->courseware, 1);
    // The avatars take no touches: a tap on one opens the buyers.
    auto avatars = driver().find(QMLessonIntroduceIds::buyers, view)->customView();
    ASSERT_EQ(avatars->subviews().size(), 3u);
    tapOn(avatars->subviews()[1]);
    EXPECT_EQ(host->members, 1);
    tapOnText("Emma");
    EXPECT_EQ(host->teacher, 1);
    EXPECT_EQ(host->courseware, 1);
    // Other rows open nothing.
    tapOnText("有效期");
    EXPECT_EQ(host->courseware + host->members + host->teacher, 3);
}

TEST_F(LessonIntroductionTest, TeacherStripShowsTeachingHours) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5400", "老师授课时长：1.5小时"}, {"", "老师授课时长：0.0小时"}, {"0", "老师授课时长：0.0小时"},
        {"3599", "老师授课时长：1.0小时"}, {"360000", "老师授课时长：100.0小时"}};
    for (const auto& [seconds, shown] : cases) {
        SCOPED_TRACE(seconds);
        auto strip = std::make_shared<QMCoursewareDetailTeacherInfoView>();
        auto l = lesson("");
        l->totalOnline = seconds;
        strip->updateDataInfo(l);
        EXPECT_EQ(driver().find(QMLessonTeacherIds::teachingTime, strip)->text(), shown);
        EXPECT_EQ(driver().find(QMLessonTeacherIds::nickname, strip)->text(), "Emma");
    }
    auto strip = std::make_shared<QMCoursewareDetailTeacherInfoView>();
    strip->updateDataInfo(nullptr);
    EXPECT_EQ(driver().find(QMLessonTeacherIds::teachingTime, strip)->text(), "");
    strip->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMLessonTeacherIds::avatar, strip)->frame(), (CGRect{15, 10, 40, 40}));
    EXPECT_EQ(driver().find(QMLessonTeacherIds::nickname, strip)->frame(), (CGRect{65, 10, 320 - 35 - 65, 20}));
    EXPECT_EQ(driver().find(QMLessonTeacherIds::teachingTime, strip)->frame(), (CGRect{65, 33, 320 - 35 - 65, 20}));
    EXPECT_EQ(driver().find(QMLessonTeacherIds::arrow, strip)->frame(), (CGRect{320 - 23, 23.5, 8, 13}));
}

TEST_F(LessonIntroductionTest, CommentRowGrowsByTheExtraLinesOfItsText) {
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600});
    auto heightOf = [&](const std::string& content) {
        auto comment = std::make_shared<QMCoursewareDetailCommentModel>();
        comment->nickname = "Lily";
        comment->setCreateTime("2026-03-05 08:07:06");
        comment->content = content;
        auto cell = QMCoursewareDetailListCell::cellWithTableView(*table);
        cell->setItem(comment);
        EXPECT_EQ(cell->item, comment);
        EXPECT_EQ(driver().find(QMLessonCommentRowIds::time, cell)->text(), "03-05 08:07");
        EXPECT_EQ(cell->frame().size.width, 375);
        return comment->cellHeight;
    };
    const CGFloat one = heightOf("Great teacher.");
    std::string long3 = "Great teacher";
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat textWidth = 375 - 55 - 15;
    auto linesOf = [&](const std::string& t) {
        return NSString_Size::textSizeWithFont(t, css->fontOfH2, {textWidth, CGFLOAT_MAX}).height;
    };
    const CGFloat lineHeight = linesOf("Great");
    while (linesOf(long3 + " again") <= 3 * lineHeight + 0.5) long3 += " again";
    const CGFloat three = heightOf(long3);
    EXPECT_NEAR(three - one, 2 * lineHeight, 1.0);
    EXPECT_GT(one, 15 + 17);
}

TEST_F(LessonIntroductionTest, PictureStripFramesAsATable) {
    struct Case {
        std::size_t count;
        double width;
        CGFloat stripWidth;
    };
    for (const auto& c : std::vector<Case>{{0, 50, 0}, {1, 50, 50}, {3, 50, 160}, {5, 30, 170}}) {
        SCOPED_TRACE(c.count);
        auto strip = std::make_shared<QMCoursewareDetailImageBrowseView>(CGRect{75, 15, 270, 50});
        strip->photoItemWidth = c.width;
        strip->imageCornerRadius = 2;
        std::vector<std::string> urls;
        for (std::size_t i = 0; i < c.count; ++i) urls.push_back(format("http://127.0.0.1:1/p%zu.png", i));
        strip->setPhotoUrls(urls);
        strip->layoutIfNeeded();
        EXPECT_EQ(strip->frame().size.width, c.stripWidth);
        EXPECT_EQ(strip->frame().origin.x, 75);
        ASSERT_EQ(strip->subviews().size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            const auto& button = strip->subviews()[i];
            EXPECT_EQ(button->frame(), (CGRect{static_cast<CGFloat>(i) * (c.width + 5), 0, c.width, c.width}));
            EXPECT_EQ(button->tag, static_cast<NSInteger>(i));
        }
    }
}

TEST_F(LessonIntroductionTest, PictureStripReportsTheTappedIndexAndEveryAddress) {
    auto screen = push<UIViewController>();
    auto strip = std::make_shared<QMCoursewareDetailImageBrowseView>(CGRect{20, 100, 300, 50});
    strip->photoItemWidth = 50;
    const std::vector<std::string> urls = {"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png"};
    strip->setPhotoUrls(urls);
    std::vector<std::pair<NSInteger, std::vector<std::string>>> taps;
    strip->operation = [&](NSInteger index, const std::vector<std::string>& all) { taps.emplace_back(index, all); };
    screen->view()->addSubview(strip);
    driver().advance(0.1);
    EXPECT_EQ(strip->frame().size.width, 160);
    ASSERT_TRUE(driver().tap(strip->subviews()[1]));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, 1);
    EXPECT_EQ(taps[0].second, urls);
}

TEST_F(LessonIntroductionTest, BottomButtonKeepsItsLookWhilePressed) {
    auto screen = push<UIViewController>();
    auto button = std::make_shared<QMCoursewareDetailPurchaseButton>(CGRect{0, 500, 375, 44});
    auto css = QMStyleSheet::currentStyleSheet();
    auto normal = UIImage_Color::imageWithColor(css->colorOfGreenButtonNormal);
    button->setBackgroundImage(normal, UIControlStateNormal);
    button->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonHightlighted), UIControlStateHighlighted);
    button->setTitle("立即购买");
    int taps = 0;
    button->addAction([&] { ++taps; }, UIControlEventTouchUpInside);
    screen->view()->addSubview(button);
    driver().advance(0.1);
    auto touch = driver().beginTouch(button->convertPoint({187.5, 22}, button->window()), 1);
    driver().send({touch});
    EXPECT_TRUE(button->isTracking());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->currentBackgroundImage(), normal);
    EXPECT_EQ(taps, 0);
    driver().endTouch(touch);
    driver().send({touch});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->currentBackgroundImage(), normal);
}

TEST_F(LessonIntroductionTest, BlockFoldedAndUnfoldedWithComments) {
    auto screen = push<UIViewController>();
    screen->view()->setBackgroundColor(UIColor::whiteColor());
    auto view = QMCoursewareDetailIntroduceView::create(true);
    auto l = lesson(textOfLines(8));
    l->isBuy = 1;
    l->endTime = "1767225600";
    view->setItem(l);
    std::vector<std::shared_ptr<QMCoursewareDetailJoinMemberModel>> buyers;
    for (int i = 0; i < 5; ++i) buyers.push_back(std::make_shared<QMCoursewareDetailJoinMemberModel>());
    view->setJoinMembers(buyers);
    view->setFrame({0, 64, 375, view->frame().size.height});
    screen->view()->addSubview(view);
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600});
    std::vector<std::shared_ptr<QMCoursewareDetailListCell>> cells;
    for (const char* text : {"Great teacher, very patient.", "I learned a lot of everyday phrases in this lesson and the "
                                                              "slides were clear. I would buy the next one as well."}) {
        auto comment = std::make_shared<QMCoursewareDetailCommentModel>();
        comment->nickname = "Lily";
        comment->setCreateTime("2026-03-05 08:07:06");
        comment->content = text;
        auto cell = QMCoursewareDetailListCell::cellWithTableView(*table);
        cell->setItem(comment);
        cell->setFrame({0, 0, 375, comment->cellHeight});
        cells.push_back(cell);
        screen->view()->addSubview(cell);
    }
    auto placeCells = [&] {
        CGFloat y = CGRectGetMaxY(view->frame());
        for (const auto& cell : cells) {
            cell->setFrame({0, y, 375, cell->frame().size.height});
            y += cell->frame().size.height;
        }
    };
    placeCells();
    driver().advance(0.1);
    screenshot("lesson_introduction_folded");
    // The folded text's five lines end above the expander's arrow.
    {
        auto spring = introduction(view);
        auto unfold = driver().find(QMIntroduceRowIds::unfoldButton, spring);
        auto label = driver().find(QMIntroduceRowIds::detail, spring);
        unfold->layoutIfNeeded();
        const CGRect arrow = unfold->convertRect(unfold->imageView()->frame(), spring);
        const CGRect text = label->frame();
        const CGFloat drawn = label->textRectForBounds(label->bounds(), label->numberOfLines()).size.height;
        EXPECT_LE(text.origin.y + drawn, arrow.origin.y);
    }
    ASSERT_TRUE(driver().tap(driver().find(QMIntroduceRowIds::unfoldButton, view)));
    EXPECT_TRUE(driver().find(QMIntroduceRowIds::unfoldButton, view)->isSelected());
    placeCells();
    driver().advance(0.6);
    screenshot("lesson_introduction_unfolded");

    // The comments alone, each row as high as its text.
    view->setHidden(true);
    CGFloat y = 64;
    for (const auto& cell : cells) {
        cell->setFrame({0, y, 375, cell->frame().size.height});
        y += cell->frame().size.height;
    }
    EXPECT_GT(cells[1]->frame().size.height, cells[0]->frame().size.height);
    driver().advance(0.1);
    screenshot("lesson_comment_rows");
}

}  // namespace
