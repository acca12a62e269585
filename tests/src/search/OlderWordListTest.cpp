// The older word list: pages of twenty that continue after the rows held, rows that expand to
// their meaning, the editing mode's selection and multi-delete (each word sent once, rows
// back when the server did not delete them), and pulls that load nothing while editing.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/search/QMMyWordsViewController.h"
#include "src/search/api/WordModal.h"
#include "src/search/WordTableViewCell.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json olderWords(int from, int count, const std::string& word = "") {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"word", word.empty() ? "word" + std::to_string(i) : word},
                        {"meaning", "意思" + std::to_string(i)}, {"usphonetic", i == 3 ? "" : "wɜːd"}, {"extra", 1}});
    return rows;
}

class OlderWordListTest : public ScreenTest {
protected:
    std::shared_ptr<QMMyWordsViewController> open(const Json& firstPage) {
        api().onEnvelope("words_index", 1, "ok", firstPage);
        auto screen = push<QMMyWordsViewController>();
        EXPECT_TRUE(runUntil([&] { return screen->dataArray.size() == firstPage.size(); }));
        advance(RefreshComponent::kWatchInterval);
        return screen;
    }
    void select(const std::shared_ptr<QMMyWordsViewController>& screen, NSInteger row) {
        const auto ip = NSIndexPath::indexPathForRow(row, 0);
        ASSERT_TRUE(tapTableRow(screen->tableview, ip));
    }
    void confirm() {
        auto alert = driver().findOf<UIAlertView>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "删除生词？");
        ASSERT_TRUE(driver().tapText("确定"));
        advance(0.5);
    }
};

TEST(OlderWordRecord, KeysItHasNoFieldForAreSkipped) {
    WordModal word;
    word.setValuesForKeysWithDictionary({{"id", 7}, {"word", "apple"}, {"usphonetic", "ˈæpl"}, {"color", "red"}});
    EXPECT_EQ(word.ids, "7");
    EXPECT_EQ(word.word, "apple");
    EXPECT_EQ(word.usphonetic, "ˈæpl");
}

TEST_F(OlderWordListTest, PagesContinueAfterTheRowsHeldAndRowsExpandToTheirMeaning) {
    auto screen = open(olderWords(1, 20));
    const auto first = api().last("words_index");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");
    EXPECT_FALSE(first.hasQuery("type"));
    EXPECT_FALSE(screen->refreshFooter->isHidden());
    EXPECT_EQ((*screen->dataArray[0])["Detail"], "0");
    EXPECT_EQ((*screen->dataArray[0])["click"], "0");

    auto cell = std::dynamic_pointer_cast<WordTableViewCell>(screen->tableview->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->meaning->text(), "暂时没有相关释义");   // no phonetic
    cell = std::dynamic_pointer_cast<WordTableViewCell>(screen->tableview->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(cell->usphonetic->text(), "[wɜːd]");
    ASSERT_TRUE(driver().tap(cell->showMeanButton));
    EXPECT_EQ(cell->cellheight, 121);
    EXPECT_EQ((*screen->dataArray[0])["Detail"], "1");
    screen->tableview->reloadData();
    screen->tableview->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(*screen->tableViewHeightForRowAtIndexPath(*screen->tableview, NSIndexPath::indexPathForRow(0, 0)), 121);
    EXPECT_DOUBLE_EQ(*screen->tableViewHeightForRowAtIndexPath(*screen->tableview, NSIndexPath::indexPathForRow(1, 0)), 70);
    screenshot("older_word_list");
    screen->showMean(0);
    EXPECT_EQ(screen->selectedCell->cellheight, 70);
    EXPECT_EQ((*screen->dataArray[0])["Detail"], "0");

    // The next page starts at the rows held; a short page hides the footer.
    api().onEnvelope("words_index", 1, "ok", olderWords(21, 5));
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 25; }));
    EXPECT_EQ(api().last("words_index").query("start"), "20");
    EXPECT_TRUE(screen->refreshFooter->isHidden());
    advance(2.1);
    EXPECT_FALSE(screen->refreshFooter->isRefreshing());
    // A refused reply changes nothing.
    api().onEnvelope("words_index", 0, "no", olderWords(1, 3));
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("words_index", 3));
    runUntilIdle();
    EXPECT_EQ(screen->dataArray.size(), 25u);
    advance(2.1);
    EXPECT_FALSE(screen->refreshHeader->isRefreshing());
    expectReleasedAfterPop(screen);
}

TEST_F(OlderWordListTest, AnEmptyListSaysThereAreNoWords) {
    auto screen = open(Json::array());
    ASSERT_TRUE(waitForRequest("words_index", 1));
    ASSERT_TRUE(runUntil([&] { return screen->refreshFooter->titleForState(RefreshFooterState::Idle) == "暂无生词"; }))
        << screen->refreshFooter->titleForState(RefreshFooterState::Idle);
    EXPECT_FALSE(screen->refreshFooter->isHidden());
    expectReleasedAfterPop(screen);
}

TEST_F(OlderWordListTest, MultiDeleteSendsEachWordOnceAndBringsTheRowsBackWhenItFails) {
    Json rows = olderWords(1, 2);
    for (const auto& row : olderWords(3, 2, "same")) rows.push_back(row);
    auto screen = open(rows);
    // Nothing selected: a notice.
    screen->message();
    EXPECT_EQ(screen->editItem->title, "取消");
    EXPECT_FALSE(driver().find(QMMyWordsIds::deleteBar, screen)->isHidden());
    EXPECT_TRUE(screen->tableview->isEditing());
    ASSERT_TRUE(driver().tap(driver().find(QMMyWordsIds::deleteButton, screen)));
    auto notice = driver().findOf<UIAlertView>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, "提示");
    EXPECT_EQ(notice->message, "您还没有选择任何内容");
    ASSERT_TRUE(driver().tapText("确定"));
    advance(0.5);
    // Pulls load nothing while editing and leave nothing spinning.
    const auto asked = api().count("words_index");
    screen->refreshHeader->beginRefreshing();
    screen->refreshFooter->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(api().count("words_index"), asked);
    EXPECT_FALSE(screen->refreshHeader->isRefreshing());
    EXPECT_FALSE(screen->refreshFooter->isRefreshing());

    for (NSInteger row : {0, 2, 3}) select(screen, row);
    EXPECT_EQ(driver().find(QMMyWordsIds::deleteButton, screen)->currentTitle(), "删除(3)");
    // A refused delete: the rows leave at once and come back.
    api().onEnvelope("words_delete", 0, "删除失败");
    ASSERT_TRUE(driver().tap(driver().find(QMMyWordsIds::deleteButton, screen)));
    confirm();
    EXPECT_EQ(driver().find(QMMyWordsIds::deleteButton, screen)->currentTitle(), "删除");
    ASSERT_TRUE(waitForRequest("words_delete", 1));
    EXPECT_EQ(api().last("words_delete").query("words"), "word1,same");
    EXPECT_EQ(api().last("words_delete").query("isclear"), "0");
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 4; }));
    EXPECT_EQ(stringValue(jsonAt(*screen->dataArray[0], "word")), "word1");
    EXPECT_EQ(stringValue(jsonAt(*screen->dataArray[3], "word")), "same");

    // A delete the server does removes the rows; deleting the last word leaves editing.
    api().onEnvelope("words_delete", 1, "ok");
    for (NSInteger row : {0, 1, 2, 3}) select(screen, row);
    ASSERT_TRUE(driver().tap(driver().find(QMMyWordsIds::deleteButton, screen)));
    confirm();
    EXPECT_TRUE(screen->dataArray.empty());
    EXPECT_FALSE(screen->tableview->isEditing());
    EXPECT_TRUE(driver().find(QMMyWordsIds::deleteBar, screen)->isHidden());
    EXPECT_DOUBLE_EQ(screen->tableview->frame().size.height, screen->view()->bounds().size.height + 35);
    ASSERT_TRUE(waitForRequest("words_delete", 2));
    runUntilIdle();
    EXPECT_TRUE(screen->dataArray.empty());
    expectReleasedAfterPop(screen);
}

}  // namespace
