// The tag strip: labels sized to their names at 20 points, wrapped onto rows within 320 points,
// the view as high as its rows; a tap hands the tag over and marks it.
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/TagsView.h"
#include "src/im/QMChatListViewController.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <algorithm>

namespace {
std::vector<Json> tagsViewNames(const std::vector<std::string>& names) {
    std::vector<Json> out;
    for (const auto& n : names) out.push_back({{"name", n}, {"id", "t-" + n}});
    return out;
}
CGFloat tagsViewWidthOf(const std::string& name) {
    UILabel probe(CGRectZero);
    probe.setText(name);
    probe.setFont(UIFont::systemFontOfSize(20));
    probe.sizeToFit();
    const CGSize s = probe.frame().size;
    return std::min<CGFloat>(std::max(s.width, s.height), 300) + 8;
}
}  // namespace

class TagsViewTest : public GroupsTest {};

TEST_F(TagsViewTest, LabelsWrapWithinTheStripAndSetItsHeight) {
    struct Case { const char* name; std::vector<std::string> tags; std::size_t rows; };
    const std::vector<Case> cases = {
        {"none", {}, 0},
        {"one", {"口语"}, 1},
        {"a single letter is as wide as it is high", {"A"}, 1},
        {"several rows", {"口语", "初中", "高中", "大学", "英语角", "美剧", "动漫", "新概念英语", "考研"}, 2},
        {"too long for a row", {"口语", "这是一个非常非常非常非常非常非常长的标签名字"}, 2},
    };
    for (const auto& c : cases) {
        auto strip = std::make_shared<TagsView>();
        strip->setDataArray(tagsViewNames(c.tags));
        const auto& labels = strip->labels();
        ASSERT_EQ(labels.size(), c.tags.size()) << c.name;
        std::size_t rows = 0;
        CGFloat x = 20, y = 30;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const CGRect f = labels[i]->frame();
            const CGFloat width = tagsViewWidthOf(c.tags[i]);
            if (i > 0) {
                const CGRect p = labels[i - 1]->frame();
                x = p.origin.x + p.size.width + 10;
                y = p.origin.y;
                if (x + width > 320) { x = 20; y += 40; }
            }
            rows = std::size_t((y - 30) / 40) + 1;
            EXPECT_EQ(f.origin.x, x) << c.name << " " << i;
            EXPECT_EQ(f.origin.y, y) << c.name << " " << i;
            EXPECT_EQ(f.size.width, width) << c.name << " " << i;
            EXPECT_LE(f.size.width, 308) << c.name;
            EXPECT_EQ(labels[i]->layer().cornerRadius, f.size.height / 2) << c.name;
            EXPECT_EQ(labels[i]->font()->pointSize(), 14) << c.name;
            EXPECT_EQ(labels[i]->textAlignment(), NSTextAlignment::Center) << c.name;
        }
        EXPECT_EQ(rows, c.rows) << c.name;
        const CGFloat height = labels.empty() ? 80 : labels.back()->frame().origin.y + 50;
        EXPECT_EQ(strip->frame(), CGRectMake(0, 0, 320, height)) << c.name;
    }
}

TEST_F(TagsViewTest, ATapHandsTheTagOverAndMarksIt) {
    auto screen = std::make_shared<QMCommonViewController>();
    pushScreen(screen);
    auto strip = std::make_shared<TagsView>();
    std::vector<Json> tapped;
    strip->tagsTapBlock = [&](const Json& tag) { tapped.push_back(tag); };
    strip->setDataArray(tagsViewNames({"全部", "口语", "初中", "高中", "大学", "英语角", "美剧", "动漫", "新概念英语"}));
    strip->setDefaltIndex(0);
    screen->view()->addSubview(strip);
    driver().advance(1);

    const UIColor mark = UIColor::colorWithRed(153 / 255.0, 194 / 255.0, 73 / 255.0, 1);
    auto marked = [&] {
        std::vector<NSInteger> out;
        for (const auto& l : strip->labels()) {
            if (l->backgroundColor() == mark) {
                EXPECT_EQ(l->textColor(), UIColor::whiteColor());
                EXPECT_EQ(l->layer().borderColor, mark);
                out.push_back(l->tag);
            } else {
                EXPECT_EQ(l->textColor(), UIColor::grayColor());
                EXPECT_EQ(l->layer().borderColor, UIColor::grayColor());
            }
        }
        return out;
    };
    EXPECT_EQ(strip->defaltIndex(), 0);
    EXPECT_EQ(marked(), std::vector<NSInteger>{0});
    EXPECT_TRUE(tapped.empty());

    ASSERT_TRUE(driver().tapText("英语角"));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0]["id"], "t-英语角");
    EXPECT_EQ(marked(), std::vector<NSInteger>{5});
    screenshot("group_tags_view");

    // Without a block a tap still marks.
    strip->tagsTapBlock = nullptr;
    ASSERT_TRUE(driver().tapText("口语"));
    EXPECT_EQ(marked(), std::vector<NSInteger>{1});
}
