// The reusable search-bar screen laid over a list screen: the history (newest first, five
// shown, one list for every use), searches without spaces, the empty keyword, the dimmed
// look without history, the caller's result count, clearing, and the bar reporting the text
// the field will hold after each edit.
#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/teachers/search/QMDubbingSearchBarController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/Screenshots.h"

namespace {

// A teacher list as the search screen's callers are: it embeds the screen over itself and
// serves the result table.
class SearchBarHost : public QMCommonViewController,
                      public QMDubbingSearchBarControllerDelegate,
                      public UITableViewDataSource,
                      public UITableViewDelegate {
public:
    std::shared_ptr<QMDubbingSearchBarController> search;
    std::vector<std::string> changes, searches;
    int cancels = 0;
    std::vector<std::string> results;

    void viewDidLoad() override {
        QMCommonViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::colorWithRed(0.9, 0.95, 1, 1));
    }
    void embed() {
        auto self_ = self<SearchBarHost>();
        search = QMDubbingSearchBarController::createWithTableView(self_, self_, self_);
        addChildViewController(search);
        search->view()->setFrame(view()->bounds());
        view()->addSubview(search->view());
        search->didMoveToParentViewController(self_);
    }
    void dubbingSearchTextDidChange(const std::string& text) override { changes.push_back(text); }
    void dubbingSearchDidClickSearch(const std::string& keyword) override { searches.push_back(keyword); }
    void dubbingSearchCancleSearch() override { ++cancels; }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return NSInteger(results.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText(results[std::size_t(ip.row)]);
        return cell;
    }
};

class DubbingSearchBarTest : public ScreenTest {
protected:
    std::shared_ptr<SearchBarHost> open(const Json& stored) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        if (stored.is_null()) defaults->removeObjectForKey(kQMDubbingSearchUserRecordUserDefaults);
        else defaults->setObject(stored, kQMDubbingSearchUserRecordUserDefaults);
        auto host = push<SearchBarHost>();
        host->embed();
        advance(1);
        return host;
    }
    static Json storedHistory() { return NSUserDefaults::standardUserDefaults()->arrayForKey(kQMDubbingSearchUserRecordUserDefaults); }
    static CGFloat backgroundAlpha(QMDubbingSearchBarController& screen) {
        return screen.view()->backgroundColor() ? screen.view()->backgroundColor()->alpha() : 1;
    }
    std::shared_ptr<UITextField> field(const std::shared_ptr<SearchBarHost>& host) {
        return driver().find(QMDubbingSearchBarIds::field, host->search);
    }
};

TEST_F(DubbingSearchBarTest, WithoutHistoryTheCallerShowsThroughDimmedAndTheKeyboardIsUp) {
    auto host = open(nullptr);
    auto& screen = *host->search;
    EXPECT_EQ(screen.resultType, QMDubbingSearchResultTypeTable);
    static_assert(QMDubbingSearchResultTypeTable == 10001 && QMDubbingSearchResultTypeCollection == 10002);
    EXPECT_TRUE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    EXPECT_DOUBLE_EQ(backgroundAlpha(screen), 0.4);
    EXPECT_TRUE(field(host)->isFirstResponder());
    EXPECT_EQ(field(host)->placeholder, "搜索老师昵称");
    screenshot("search_bar_dimmed");

    // A text with inner spaces is searched and stored without them; nothing but spaces is refused.
    driver().type(field(host), "a b c");
    driver().pressReturn(field(host));
    EXPECT_EQ(host->searches, std::vector<std::string>{"abc"});
    EXPECT_EQ(storedHistory(), Json::array({"abc"}));
    EXPECT_EQ(field(host)->text(), "a b c");
    driver().find(QMDubbingSearchIds::bar, host->search)->didClickClearButton();
    driver().type(field(host), "   ");
    driver().pressReturn(field(host));
    auto hud = ProgressHUD::HUDForView(host->search->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->detailsLabelText(), "搜索关键字不能为空!");
    EXPECT_EQ(host->searches.size(), 1u);
    EXPECT_EQ(storedHistory(), Json::array({"abc"}));
    advance(3);
    expectReleasedAfterPop(host);
}

TEST_F(DubbingSearchBarTest, TypedTextIsDarkAndThePlaceholderGrey) {
    const long dark = Screenshots::rgbOf(QMStyleSheet::currentStyleSheet()->color_3);
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto host = open(nullptr);
        auto typed = field(host);
        const CGRect text = typed->convertRect(typed->textRectForBounds(typed->bounds()), nullptr);
        const auto ink = [&] { return Screenshots::darkestIn(snapshot(), text.origin.x, CGRectGetMidY(text) - 6, 40, 12); };
        EXPECT_FALSE(Screenshots::nearColour(ink(), dark, 40)) << std::hex << ink();
        driver().type(typed, "Emma");
        EXPECT_TRUE(Screenshots::nearColour(ink(), dark)) << std::hex << ink();
        screenshot(width == 375 ? "search_bar_typed" : "search_bar_typed_320");
        expectReleasedAfterPop(host);
    }
}

TEST_F(DubbingSearchBarTest, TheFiveNewestOfTheHistoryShowAndARowSearchesWithoutMovingIt) {
    Json twelve = Json::array();
    for (int i = 12; i >= 1; --i) twelve.push_back("老师" + std::to_string(i));
    auto host = open(twelve);
    auto& screen = *host->search;
    ASSERT_FALSE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    EXPECT_EQ(driver().find(QMDubbingSearchIds::records, screen.view())->numberOfRowsInSection(0), 5);
    screenshot("search_bar_history");
    ASSERT_TRUE(driver().tapText("老师10"));
    EXPECT_EQ(host->searches, std::vector<std::string>{"老师10"});
    EXPECT_EQ(field(host)->text(), "老师10");
    EXPECT_EQ(storedHistory(), twelve);
    // Searching a keyword already held leaves the order as it was.
    driver().pressReturn(field(host));
    EXPECT_EQ(host->searches.back(), "老师10");
    EXPECT_EQ(storedHistory(), twelve);

    // The caller's results show over the history; a count of 0 brings the history back.
    host->results = {"张老师", "李老师"};
    screen.reloadDataWithDataSize(2);
    EXPECT_TRUE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingSearchIds::resultTable, screen.view())->isHidden());
    EXPECT_EQ(driver().find(QMDubbingSearchIds::resultTable, screen.view())->numberOfRowsInSection(0), 2);
    screen.reloadDataWithDataSize(0);
    EXPECT_FALSE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    EXPECT_TRUE(driver().find(QMDubbingSearchIds::resultTable, screen.view())->isHidden());

    // Clearing empties the stored history, dims the screen a little more and keeps the keyboard.
    field(host)->resignFirstResponder();
    ASSERT_TRUE(driver().tapText("清除历史记录"));
    EXPECT_TRUE(storedHistory().is_null() || storedHistory().empty());
    EXPECT_TRUE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    EXPECT_DOUBLE_EQ(backgroundAlpha(screen), 0.5);
    EXPECT_TRUE(field(host)->isFirstResponder());
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(host->cancels, 1);
    expectReleasedAfterPop(host);
}

TEST_F(DubbingSearchBarTest, EditsReportTheTextTheFieldWillHold) {
    auto host = open(Json::array({"旧词"}));
    auto& screen = *host->search;
    driver().type(field(host), "ab");
    EXPECT_EQ(host->changes, (std::vector<std::string>{"a", "ab"}));
    EXPECT_FALSE(driver().find(QMDubbingSearchBarIds::clearButton, screen.view())->isHidden());
    // Deleting the first of two characters reports what remains, not an empty text.
    driver().find(QMDubbingSearchIds::bar, screen.view())->textFieldShouldChangeCharactersInRange(*field(host), NSRange{0, 1}, "");
    EXPECT_EQ(host->changes.back(), "b");
    EXPECT_FALSE(driver().find(QMDubbingSearchBarIds::clearButton, screen.view())->isHidden());
    // Emptying the field shows the history and hides the results and the clear button.
    host->results = {"x"};
    screen.reloadDataWithDataSize(1);
    driver().deleteBackward(field(host), 2);
    // "a" goes to the caller; the empty text goes to the history, not the caller.
    EXPECT_EQ(host->changes, (std::vector<std::string>{"a", "ab", "b", "a"}));
    EXPECT_TRUE(driver().find(QMDubbingSearchBarIds::clearButton, screen.view())->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    EXPECT_TRUE(driver().find(QMDubbingSearchIds::resultTable, screen.view())->isHidden());
    // A lone line feed searches and leaves the text as it is.
    driver().type(field(host), "xy");
    const auto before = field(host)->text();
    EXPECT_FALSE(driver().find(QMDubbingSearchIds::bar, screen.view())->textFieldShouldChangeCharactersInRange(*field(host), NSRange{2, 0}, "\n"));
    EXPECT_EQ(field(host)->text(), before);
    EXPECT_EQ(host->searches.back(), "xy");
    // The clear button empties the field and shows the history again.
    screen.reloadDataWithDataSize(1);
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingSearchBarIds::clearButton, screen.view())));
    EXPECT_EQ(field(host)->text(), "");
    EXPECT_TRUE(driver().find(QMDubbingSearchIds::resultTable, screen.view())->isHidden());
    EXPECT_FALSE(driver().find(QMDubbingSearchIds::records, screen.view())->isHidden());
    expectReleasedAfterPop(host);
}

}  // namespace
