// The older video search driven as a user drives it: title suggestions from the search-match
// index and the search history in the list under the field, the result grid with its kinds of
// items and view counts, the no-result hint with its video request form, refused and failed
// replies that keep what is shown, and the picking mode of group tasks and contests with the
// basket's limit, the next button's count and both roads onward.
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/profile/QMProfileScreens.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/foundation/controls/CVCell.h"
#include "src/foundation/controls/QMMoreCourseSelectButton.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/profile/settings/ModalViewController.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "src/model/QMSearchResultCourse.h"
#include "src/search/QMSearchResultFooterView.h"
#include "src/search/SearchNoResultView.h"
#include "src/search/SearchResultViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "tests/src/search/SearchMatchScreenTest.h"
#include "platform/core/Format.h"
#include "tests/support/LogLines.h"
#include "tests/support/ui/Screenshots.h"

namespace {

Json course(int id, Json extra = Json::object()) {
    Json item = {{"id", std::to_string(id)}, {"title", "Course " + std::to_string(id)}, {"pic", ""}, {"views", 100 + id}};
    for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
    return item;
}

Json typedCourses(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back({{"type", "course"}, {"course", course(i)}});
    return list;
}

std::vector<std::string> storedRecords() {
    std::vector<std::string> texts;
    for (const auto& t : NSUserDefaults::standardUserDefaults()->arrayForKey(kSearchRecordUserDefaults)) texts.push_back(t.get<std::string>());
    return texts;
}

void storeRecords(const std::vector<std::string>& texts) {
    NSUserDefaults::standardUserDefaults()->setObject(Json(texts), kSearchRecordUserDefaults);
}

class VideoPickingSearchTest : public SearchMatchScreenTest {
protected:
    // A view of the search screen, by the identifier the screen gives it ("searchResult.<name>").
    template <class T = UIView>
    std::shared_ptr<T> part(const std::shared_ptr<SearchResultViewController>& screen, const std::string& name,
                            CallSite where = CallSite::here()) {
        return driver().find<T>("searchResult." + name, screen->view(), where);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerStudioRoutes();   // courses open their material page
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerProfileRoutes();
        copyAppImages();
    }

    std::shared_ptr<SearchResultViewController> open(bool picking = false, bool contest = false) {
        auto screen = std::make_shared<SearchResultViewController>();
        screen->isAddTask = picking;
        screen->addToDubCompetition = contest;
        screen->groupID = picking ? "g1" : "";
        pushScreen(screen);
        driver().runUntilIdle();
        return screen;
    }

    // The texts of the list's rows as shown.
    std::vector<std::string> listRows(const std::shared_ptr<SearchResultViewController>& screen) {
        std::vector<std::string> rows;
        part<UITableView>(screen, "tableView")->layoutIfNeeded();
        for (NSInteger i = 0; i < part<UITableView>(screen, "tableView")->numberOfRowsInSection(0); ++i) {
            auto cell = part<UITableView>(screen, "tableView")->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(i, 0));
            rows.push_back(cell && cell->textLabel()->attributedText() ? cell->textLabel()->attributedText()->string() : "?");
        }
        return rows;
    }

    void typeAfresh(const std::shared_ptr<SearchResultViewController>& screen, const std::string& text) {
        driver().deleteBackward(part<UITextField>(screen, "textField"), Utf16::length(part<UITextField>(screen, "textField")->text()));
        driver().type(part<UITextField>(screen, "textField"), text);
    }

    // Types `text` and presses the search key; waits for the request when one goes out.
    void searchByReturn(const std::shared_ptr<SearchResultViewController>& screen, const std::string& text) {
        typeAfresh(screen, text);
        const auto before = api().count("search_course_album");
        driver().pressReturn(part<UITextField>(screen, "textField"));
        ASSERT_TRUE(waitForRequest("search_course_album", before + 1));
        driver().runUntilIdle();
    }

    std::shared_ptr<CVCell> gridCell(const std::shared_ptr<SearchResultViewController>& screen, NSInteger item) {
        part<UICollectionView>(screen, "collectionView")->layoutIfNeeded();
        return std::dynamic_pointer_cast<CVCell>(part<UICollectionView>(screen, "collectionView")->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    // A view of the grid tile at `item`, found by its identifier.
    template <class View>
    std::shared_ptr<View> gridPart(const std::shared_ptr<SearchResultViewController>& screen, NSInteger item, const UIViewId<View>& id) {
        auto cell = gridCell(screen, item);
        EXPECT_TRUE(cell) << "no tile at " << item;
        return cell ? driver().find(id, cell) : nullptr;
    }

    // The field lies over the button's left part; a finger reaches its right part.
    void tapSearchButton(const std::shared_ptr<SearchResultViewController>& screen) {
        const CGRect r = part<UIButton>(screen, "searchButton")->convertRect(part<UIButton>(screen, "searchButton")->bounds(), nullptr);
        driver().tapAt({CGRectGetMaxX(r) - 6, CGRectGetMidY(r)});
    }

    std::string nextTitle(const std::shared_ptr<SearchResultViewController>& screen) {
        return screen->nextButton->titleForState(UIControlStateNormal).value_or("");
    }
};

TEST_F(VideoPickingSearchTest, SuggestionsListAlbumsThenCoursesAndAnEmptyFieldShowsTheHistory) {
    index(titleRows({{3, "Let it go (Frozen)"}, {1, "frozen fever"}, {5, "The Frost"}}), titleRows({{9, "Disney FROZEN songs"}, {2, "Frozen II"}}));
    storeRecords({"老友记", "Sherlock"});
    auto screen = open();
    EXPECT_EQ(screen->title(), QMLocalization::stringForKey("homepage_search_vedio_textfield_jump_pagetitle"));
    EXPECT_EQ(part<UITextField>(screen, "textField")->placeholder, QMLocalization::stringForKey("homepage_search_vedio_textfield_jump_plaeholder"));
    EXPECT_FALSE(screen->nextButton);
    EXPECT_TRUE(part<UITextField>(screen, "textField")->isFirstResponder());
    EXPECT_TRUE(screen->showSearchRecord);
    EXPECT_EQ(listRows(screen), (std::vector<std::string>{"老友记", "Sherlock"}));
    EXPECT_EQ(part<UITableView>(screen, "tableView")->tableFooterView(), screen->footerView);
    EXPECT_TRUE(driver().isVisible(screen->footerView->clearButton));

    // Albums first, then courses, each in id order, with no limit; the word is marked green.
    driver().type(part<UITextField>(screen, "textField"), "fro");
    EXPECT_FALSE(screen->showSearchRecord);
    EXPECT_EQ(listRows(screen), (std::vector<std::string>{"Frozen II", "Disney FROZEN songs", "frozen fever", "Let it go (Frozen)", "The Frost"}));
    EXPECT_NE(part<UITableView>(screen, "tableView")->tableFooterView(), screen->footerView);
    auto row = part<UITableView>(screen, "tableView")->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(row && row->textLabel()->attributedText());
    const auto& text = *row->textLabel()->attributedText();
    EXPECT_EQ(text.attributesAtIndex(7).foregroundColor, UIColor_Hex::colorWithHexString("89ca30"));    // "FROZEN"
    EXPECT_EQ(text.attributesAtIndex(10).foregroundColor, UIColor_Hex::colorWithHexString("828282"));   // past "FRO"
    EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, UIColor_Hex::colorWithHexString("828282"));
    screenshot("video_search_suggestions");

    // A word that matches nothing empties the suggestions; spaces alone bring the history back.
    typeAfresh(screen, "zzz");
    EXPECT_TRUE(listRows(screen).empty());
    typeAfresh(screen, "  ");
    EXPECT_TRUE(screen->showSearchRecord);
    EXPECT_EQ(listRows(screen), (std::vector<std::string>{"老友记", "Sherlock"}));

    // The clear button forgets the history; then an emptied field keeps the last suggestions.
    ASSERT_TRUE(driver().tap(screen->footerView->clearButton));
    EXPECT_TRUE(storedRecords().empty());
    EXPECT_TRUE(listRows(screen).empty());
    EXPECT_NE(part<UITableView>(screen, "tableView")->tableFooterView(), screen->footerView);
    typeAfresh(screen, "frost");
    EXPECT_EQ(listRows(screen), (std::vector<std::string>{"The Frost"}));
    typeAfresh(screen, "");   // deleted one by one: the last lookup was for "f"
    EXPECT_FALSE(screen->showSearchRecord);
    EXPECT_EQ(listRows(screen).size(), 5u);

    // A suggestion searches its title and records it; the list goes, the keyboard closes.
    api().onEnvelope("search_course_album", 1, "ok", typedCourses(1, 2));
    typeAfresh(screen, "fever");
    ASSERT_TRUE(driver().tap(part<UITableView>(screen, "tableView")->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(waitForRequest("search_course_album", 1));
    EXPECT_EQ(api().last("search_course_album").param("keyword"), "frozen fever");
    EXPECT_EQ(part<UITextField>(screen, "textField")->text(), "frozen fever");
    EXPECT_TRUE(part(screen, "matchResultBackgroundView")->isHidden());
    EXPECT_FALSE(part<UITextField>(screen, "textField")->isFirstResponder());
    EXPECT_EQ(storedRecords(), (std::vector<std::string>{"frozen fever"}));
}

TEST_F(VideoPickingSearchTest, TypedTextIsTheFieldsGreyDarkerThanThePlaceholder) {
    index(titleRows({{3, "Let it go (Frozen)"}}), titleRows({}));
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open();
        auto field = part<UITextField>(screen, "textField");
        const CGRect text = field->convertRect(field->textRectForBounds(field->bounds()), nullptr);
        const auto ink = [&] { return Screenshots::darkestIn(snapshot(), text.origin.x, CGRectGetMidY(text) - 6, 40, 12); };
        // The hint: the placeholder grey over the field's picture, far lighter than typed text.
        const long hint = ink();
        EXPECT_GT(hint & 0xff, 0x80 + 48) << std::hex << hint;
        driver().type(field, "HELLO");
        EXPECT_EQ(field->textColor, UIColor::grayColor());
        EXPECT_TRUE(Screenshots::nearColour(ink(), 0x808080)) << std::hex << ink();
        screenshot(width == 375 ? "video_search_typed" : "video_search_typed_320");
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(VideoPickingSearchTest, AnyFieldsTypingRefreshesTheSuggestionsAndATouchBesideTheFieldClosesTheKeyboard) {
    index(titleRows({{1, "frozen fever"}}), Json::array());
    auto screen = open();
    driver().type(part<UITextField>(screen, "textField"), "fro");
    ASSERT_EQ(listRows(screen), (std::vector<std::string>{"frozen fever"}));

    // A field of a screen pushed on top: this screen looks its own word up again.
    index(titleRows({{2, "Frozen II"}}), Json::array());
    auto other = push<QMCommonViewController>();
    auto field = std::make_shared<UITextField>(CGRect{20, 100, 200, 30});
    other->view()->addSubview(field);
    driver().type(field, "x");
    EXPECT_EQ(screen->matchWord, "fro");
    EXPECT_EQ(screen->matchResults.size(), 2u);
    other.reset();
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    // A touch on the screen beside the field, or a drag of the list, ends editing.
    ASSERT_TRUE(part<UITextField>(screen, "textField")->becomeFirstResponder());
    driver().tapAt(screen->view()->convertPoint({5, 52}, nullptr));
    EXPECT_FALSE(part<UITextField>(screen, "textField")->isFirstResponder());
    Json many = Json::array();
    for (int i = 10; i < 30; ++i) many.push_back({{"id", i}, {"title", "frost " + std::to_string(i)}, {"update_time", 1}});
    index(many, Json::array());
    typeAfresh(screen, "frost");
    ASSERT_TRUE(part<UITextField>(screen, "textField")->isFirstResponder());
    driver().dragScrollView(part<UITableView>(screen, "tableView"), {0, -100});
    EXPECT_FALSE(part<UITextField>(screen, "textField")->isFirstResponder());
    expectReleasedAfterPop(screen);
}

TEST_F(VideoPickingSearchTest, HistoryRulesOfTheSearchKeyAndTheRows) {
    api().onEnvelope("search_course_album", 1, "ok", typedCourses(1, 1));
    const std::vector<std::string> ten = {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10"};
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        std::string typed;
        std::string sent;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"first text", {}, "Frozen", "Frozen", {"Frozen"}},
        {"a text already kept does not move", {"a", "Frozen", "b"}, "Frozen", "Frozen", {"a", "Frozen", "b"}},
        {"an eleventh text drops the oldest", ten, "new", "new", {"new", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}},
        {"surrounding spaces are trimmed", {}, "  Up ", "Up", {"Up"}},
    };
    auto screen = open();
    for (const auto& c : cases) {
        storeRecords(c.stored);
        screen->searchRecords = c.stored;
        searchByReturn(screen, c.typed);
        EXPECT_EQ(api().last("search_course_album").param("keyword"), c.sent) << c.name;
        EXPECT_EQ(storedRecords(), c.expected) << c.name;
        EXPECT_EQ(screen->searchRecords, c.expected) << c.name;
        EXPECT_TRUE(part(screen, "matchResultBackgroundView")->isHidden()) << c.name;
    }

    // Only spaces: the return key is refused, nothing is sent and the keyboard stays.
    const auto sent = api().count("search_course_album");
    typeAfresh(screen, "   ");
    EXPECT_FALSE(part(screen, "matchResultBackgroundView")->isHidden());
    driver().pressReturn(part<UITextField>(screen, "textField"));
    driver().runUntilIdle();
    EXPECT_EQ(api().count("search_course_album"), sent);
    EXPECT_TRUE(part<UITextField>(screen, "textField")->isFirstResponder());

    // The search button sends the field as it stands, even empty, and records nothing.
    storeRecords({"a", "b"});
    screen->searchRecords = {"a", "b"};
    typeAfresh(screen, "");
    tapSearchButton(screen);
    ASSERT_TRUE(waitForRequest("search_course_album", sent + 1));
    EXPECT_EQ(api().last("search_course_album").param("keyword"), "");
    EXPECT_EQ(storedRecords(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(part<UITextField>(screen, "textField")->isFirstResponder());
    EXPECT_FALSE(part(screen, "matchResultBackgroundView")->isHidden());

    // A history row searches its text and keeps its place.
    part<UITextField>(screen, "textField")->becomeFirstResponder();
    typeAfresh(screen, "");
    ASSERT_EQ(listRows(screen), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(driver().tap(part<UITableView>(screen, "tableView")->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0))));
    ASSERT_TRUE(waitForRequest("search_course_album", sent + 2));
    EXPECT_EQ(api().last("search_course_album").param("keyword"), "b");
    EXPECT_EQ(storedRecords(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(screen->showSearchRecord);

    // More than 18 characters are cut back with a hint.
    typeAfresh(screen, "abcdefghijklmnopqrstu");
    EXPECT_EQ(part<UITextField>(screen, "textField")->text(), "abcdefghijklmnopqr");
    EXPECT_TRUE(driver().findText("已超过最大支持字数"));
}

TEST_F(VideoPickingSearchTest, GridShowsEachKindOfItemAndOpensItsPage) {
    api().onEnvelope("search_course_album", 1, "ok", Json::parse(R"([
        {"type": "album", "album": {"id": "55", "album_title": "Disney songs", "pic": "", "views": "10001"}},
        {"type": "course", "course": {"id": "7", "title": "Let it go", "pic": "", "views": 10000}},
        {"type": "teacher", "teacher": {"id": "1", "title": "Ms Wang"}},
        {"id": "8", "course_title": "Frozen fever", "views": 234567890},
        {"type": "course", "course": {"id": "9", "title": "No views"}},
        {"type": "course", "course": {"id": "10", "title": "Negative", "views": -1}}])"));
    auto screen = open();
    searchByReturn(screen, "frozen");
    const auto request = api().last("search_course_album");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.form("rows"), "100");
    EXPECT_EQ(request.param("start"), "");
    ASSERT_TRUE(runUntil([&] { return screen->courseArray.size() == 6; }));
    driver().runUntilIdle();
    const CGFloat W = 375;
    EXPECT_EQ(part<UICollectionView>(screen, "collectionView")->frame(), (CGRect{0, 58, W, screen->view()->bounds().size.height - 63}));

    struct Expect {
        const char* title;
        const char* views;
        bool albumMark;
    };
    const Expect expected[] = {{"Disney songs", "1.00万", true}, {"Let it go", "10000", false}, {"", "", false},
                               {"Frozen fever", "2.35亿", false}, {"No views", "0", false},     {"Negative", "", false}};
    for (NSInteger i = 0; i < 6; ++i) {
        auto cell = gridCell(screen, i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(driver().find(QMCVCellIds::title, cell)->text(), expected[i].title) << i;
        EXPECT_EQ(driver().find(QMCVCellIds::views, cell)->text(), expected[i].views) << i;
        EXPECT_EQ(driver().find(QMCVCellIds::albumMark, cell)->alpha() > 0, expected[i].albumMark) << i;
        EXPECT_TRUE(driver().find(QMCVCellIds::checkBox, cell)->isHidden()) << i;   // nothing to pick while browsing
        EXPECT_EQ(driver().find(QMCVCellIds::views, cell)->backgroundColor(), std::optional<UIColor>(UIColor::clearColor())) << i;
        EXPECT_DOUBLE_EQ(cell->frame().size.width, W * 0.5 - 0.4);
        EXPECT_NEAR(cell->frame().size.height, W * 0.5 / 1.618, 0.01);
    }
    EXPECT_DOUBLE_EQ(gridPart(screen, 0, QMCVCellIds::title)->font()->pointSize(), 10);
    EXPECT_TRUE(gridPart(screen, 3, QMCVCellIds::title)->font()->isBold());
    EXPECT_FALSE(gridPart(screen, 1, QMCVCellIds::title)->font()->isBold());
    screenshot("video_search_results");

    // An album opens the album page, a course the material page.
    ASSERT_TRUE(driver().tap(gridCell(screen, 0)));
    driver().advance(1);
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "55");
    EXPECT_FALSE(album->allowMultiAlbumSelectItem);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(gridCell(screen, 3)));
    driver().advance(1);
    auto material = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->courseId(), "8");
}

// The stack's own delegate (the app's, in the app): it still hears every show while the
// search screen stands in for it, and has its place back once the screen has gone.
namespace {
class SearchStackShowCounter : public UINavigationControllerDelegate {
public:
    int willShow = 0;
    int didShow = 0;
    void navigationControllerWillShowViewController(UINavigationController&, const std::shared_ptr<UIViewController>&, bool) override {
        ++willShow;
    }
    void navigationControllerDidShowViewController(UINavigationController&, const std::shared_ptr<UIViewController>&, bool) override {
        ++didShow;
    }
};
}  // namespace

TEST_F(VideoPickingSearchTest, TheMaterialPageGrowsOutOfTheTappedCourseAndShrinksBackIntoIt) {
    auto counter = std::make_shared<SearchStackShowCounter>();
    navigation()->delegate = counter;
    api().onEnvelope("search_course_album", 1, "ok", Json::parse(R"([
        {"type": "album", "album": {"id": "55", "album_title": "Disney songs", "pic": "", "views": "10001"}},
        {"type": "course", "course": {"id": "7", "title": "Let it go", "pic": "", "views": 10000}},
        {"type": "course", "course": {"id": "8", "title": "Frozen fever", "pic": "", "views": 10}},
        {"type": "course", "course": {"id": "9", "title": "Into the unknown", "pic": "", "views": 10}}])"));
    auto screen = open();
    searchByReturn(screen, "frozen");
    ASSERT_TRUE(runUntil([&] { return screen->courseArray.size() == 4; }));
    driver().runUntilIdle();

    // The tile at the bottom right: the page starts as a point at its centre.
    auto tile = gridCell(screen, 3);
    ASSERT_TRUE(tile);
    const CGPoint tileCentre = tile->convertPoint({tile->bounds().size.width / 2, tile->bounds().size.height / 2}, navigation()->view());
    const int shownBefore = counter->willShow;
    LogLines log;
    ASSERT_TRUE(driver().tap(tile));
    auto material = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->courseId(), "9");
    EXPECT_EQ(log.containing("touchedCellCenter"),
              std::vector<std::string>{"touchedCellCenter  \n" + format("{%g, %g}", tileCentre.x, tileCentre.y)});
    driver().advance(0.45);
    EXPECT_EQ(material->view()->transform(), CGAffineTransformIdentity);
    EXPECT_EQ(counter->willShow, shownBefore + 1);

    // Back: the page shrinks into the tile it came from.
    navigation()->popViewControllerAnimated(true);
    driver().advance(0.45);
    EXPECT_EQ(material->view()->transform(), CGAffineTransformMakeScale(0, 0));
    EXPECT_NEAR(material->view()->center().x, tileCentre.x, 0.01);
    EXPECT_EQ(top<SearchResultViewController>(), screen);

    // An album opens as usual, and goes as usual.
    log.clear();
    ASSERT_TRUE(driver().tap(gridCell(screen, 0)));
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    driver().advance(1);
    navigation()->popViewControllerAnimated(true);
    driver().advance(1);
    EXPECT_EQ(album->view()->transform(), CGAffineTransformIdentity);
    EXPECT_TRUE(log.containing("touchedCellCenter").empty());

    // Once the search screen has gone, the stack's delegate is its own again.
    navigation()->popViewControllerAnimated(true);
    driver().advance(1);
    EXPECT_NE(top<SearchResultViewController>(), screen);
    EXPECT_EQ(navigation()->delegate.lock(), counter);
}

TEST_F(VideoPickingSearchTest, NoResultHintOpensTheRequestFormAndFailuresKeepTheItems) {
    auto screen = open();
    api().onEnvelope("search_course_album", 1, "ok", Json::array());
    searchByReturn(screen, "nothing");
    ASSERT_TRUE(runUntil([&] { return part<SearchNoResultView>(screen, "noResultView")->superview() == part<UICollectionView>(screen, "collectionView"); }));
    EXPECT_EQ(part<UICollectionView>(screen, "collectionView")->contentInset().top, 150);
    EXPECT_EQ(part<SearchNoResultView>(screen, "noResultView")->frame(), (CGRect{0, -150, 375, 150}));
    EXPECT_TRUE(driver().isVisible(part<SearchNoResultView>(screen, "noResultView")->replyButton));
    EXPECT_TRUE(part<SearchNoResultView>(screen, "noResultView")->hotView->isHidden());
    EXPECT_TRUE(part<SearchNoResultView>(screen, "noResultView")->line->isHidden());
    screenshot("video_search_no_result");

    // The request form sends the text; its answer pops it and the search says so.
    api().onEnvelope("public_feedback", 1, "ok");
    ASSERT_TRUE(driver().tap(part<SearchNoResultView>(screen, "noResultView")->replyButton));
    driver().advance(1);
    auto form = top<ModalViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "视频推荐");
    driver().type(form->textView, "Frozen 3 please");
    ASSERT_TRUE(driver().tap(form->OKBtn));
    ASSERT_TRUE(waitForRequest("public_feedback"));
    EXPECT_EQ(api().last("public_feedback").form("content"), "Frozen 3 please");
    ASSERT_TRUE(runUntil([&] { return top<SearchResultViewController>() == screen; }));
    EXPECT_TRUE(driver().findText("上传成功"));
    form.reset();

    // Results move the hint out of sight above the first row.
    api().onEnvelope("search_course_album", 1, "ok", typedCourses(1, 3));
    searchByReturn(screen, "found");
    ASSERT_TRUE(runUntil([&] { return screen->courseArray.size() == 3; }));
    EXPECT_EQ(part<UICollectionView>(screen, "collectionView")->contentInset().top, 0);
    EXPECT_LE(CGRectGetMaxY(part<SearchNoResultView>(screen, "noResultView")->frame()), part<UICollectionView>(screen, "collectionView")->contentOffset().y);

    // A refusal shows the server's text, a failure the load-failed hint, another reply shape
    // nothing new: the three results stay.
    driver().advance(3);
    api().onEnvelope("search_course_album", 0, "关键词不合法");
    searchByReturn(screen, "refused");
    EXPECT_TRUE(runUntil([&] { return driver().findText("关键词不合法") != nullptr; }));
    EXPECT_EQ(screen->courseArray.size(), 3u);
    driver().advance(3);
    api().fail("search_course_album", 500);
    searchByReturn(screen, "failed");
    EXPECT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_EQ(screen->courseArray.size(), 3u);
    driver().advance(3);
    api().on("search_course_album", Json::array({1, 2}));
    searchByReturn(screen, "odd");
    driver().advance(1);
    EXPECT_EQ(screen->courseArray.size(), 3u);
    api().onEnvelope("search_course_album", 1, "ok", Json{{"list", typedCourses(1, 1)}});
    searchByReturn(screen, "odd data");
    EXPECT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_EQ(screen->courseArray.size(), 3u);
    EXPECT_LE(CGRectGetMaxY(part<SearchNoResultView>(screen, "noResultView")->frame()), part<UICollectionView>(screen, "collectionView")->contentOffset().y);
    EXPECT_EQ(gridPart(screen, 0, QMCVCellIds::title)->text(), "Course 1");
}

TEST_F(VideoPickingSearchTest, RequestFormThatFailsStaysWithItsText) {
    auto screen = open();
    api().onEnvelope("search_course_album", 1, "ok", Json::array());
    searchByReturn(screen, "nothing");
    ASSERT_TRUE(runUntil([&] { return part<SearchNoResultView>(screen, "noResultView")->superview() != nullptr; }));
    ASSERT_TRUE(driver().tap(part<SearchNoResultView>(screen, "noResultView")->replyButton));
    driver().advance(1);
    auto form = top<ModalViewController>();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->OKBtn->isEnabled());   // nothing typed
    form->OKBtnTapped();
    EXPECT_TRUE(driver().findText("请输入内容"));
    EXPECT_EQ(api().count("public_feedback"), 0u);
    api().fail("public_feedback", 500);
    driver().type(form->textView, "Frozen 3");
    ASSERT_TRUE(driver().tap(form->OKBtn));
    ASSERT_TRUE(waitForRequest("public_feedback"));
    EXPECT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_EQ(top<ModalViewController>(), form);
    EXPECT_EQ(form->textView->text(), "Frozen 3");
    EXPECT_FALSE(driver().findText("上传成功"));
}

TEST_F(VideoPickingSearchTest, TaskPickingFillsTheBasketToItsLimitAndGoesOnToPublishing) {
    api().onEnvelope("search_course_album", 1, "ok",
                     [] {
                         Json items = typedCourses(1, 8);
                         items.push_back({{"type", "album"}, {"album", {{"id", "55"}, {"title", "Disney songs"}, {"pic", ""}}}});
                         return items;
                     }());
    auto screen = open(true);
    EXPECT_EQ(screen->title(), "搜索视频");
    EXPECT_EQ(part<UITextField>(screen, "textField")->placeholder, "搜索您感兴趣的视频");
    ASSERT_TRUE(screen->nextButton);
    EXPECT_EQ(nextTitle(screen), "下一步（0/6）");
    EXPECT_FALSE(screen->nextButton->isEnabled());
    searchByReturn(screen, "course");
    ASSERT_TRUE(runUntil([&] { return screen->courseArray.size() == 9; }));
    driver().runUntilIdle();

    // Six picks fill the basket; a seventh is refused with the task's text.
    for (NSInteger i = 0; i < 6; ++i) {
        if (i == 4) driver().dragScrollView(part<UICollectionView>(screen, "collectionView"), {0, -200});
        ASSERT_TRUE(driver().tap(gridPart(screen, i, QMCVCellIds::checkBox))) << i;
        EXPECT_EQ(nextTitle(screen), "下一步（" + std::to_string(i + 1) + "/6）");
    }
    EXPECT_TRUE(screen->nextButton->isEnabled());
    const auto basket = QMSpecialTaskTools::specialTask();
    ASSERT_EQ(basket->size(), 6u);
    EXPECT_EQ((*basket)[0]->identifier, "1");
    EXPECT_EQ((*basket)[0]->title, "Course 1");
    EXPECT_EQ((*basket)[0]->isAlbum, 0);
    ASSERT_TRUE(driver().tap(gridPart(screen, 6, QMCVCellIds::checkBox)));
    EXPECT_TRUE(driver().findText("一次任务最多只能选择6个课程"));
    EXPECT_FALSE(gridPart(screen, 6, QMCVCellIds::checkBox)->isSelected());
    EXPECT_EQ(basket->size(), 6u);
    EXPECT_TRUE(gridPart(screen, 8, QMCVCellIds::checkBox)->isHidden());   // albums are never picked here
    driver().advance(3);

    // A picked course can still be taken out.
    ASSERT_TRUE(driver().tap(gridPart(screen, 5, QMCVCellIds::checkBox)));
    EXPECT_EQ(basket->size(), 5u);
    EXPECT_EQ(nextTitle(screen), "下一步（5/6）");
    driver().dragToTop(part<UICollectionView>(screen, "collectionView"));
    driver().runUntilIdle();
    screenshot("video_picking_next_button");

    // Next: the publishing screen gets the group and the basket's own list; a removal there
    // shows here at once.
    ASSERT_TRUE(driver().tap(screen->nextButton));
    driver().advance(1);
    auto commit = top<QMAddTaskCommitViewController>();
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->groupid, "g1");
    EXPECT_EQ(commit->taskMutableArray, basket);
    auto removed = basket->front();
    basket->erase(basket->begin());
    ASSERT_TRUE(commit->refreshSelectedblock);
    commit->refreshSelectedblock(removed);
    EXPECT_EQ(nextTitle(screen), "下一步（4/6）");
    commit.reset();
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_FALSE(gridPart(screen, 0, QMCVCellIds::checkBox)->isSelected());
    EXPECT_TRUE(gridPart(screen, 1, QMCVCellIds::checkBox)->isSelected());

    // An album opens the album page for picking into the same basket.
    driver().dragScrollView(part<UICollectionView>(screen, "collectionView"), {0, -400});
    ASSERT_TRUE(driver().tap(gridCell(screen, 8)));
    driver().advance(1);
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_TRUE(album->allowMultiAlbumSelectItem);
    EXPECT_EQ(album->groupID, "g1");
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 4);   // the screen never empties it
}

TEST_F(VideoPickingSearchTest, ContestPickingRefusesWithItsOwnTextAndGoesBackToTheVideoList) {
    QMSpecialTaskTools::setMaxAllowMultiSelectCount(2);
    auto videoList = push<QMDCVideoListViewController>();
    api().onEnvelope("search_course_album", 1, "ok", typedCourses(1, 3));
    auto screen = open(true, true);
    EXPECT_EQ(nextTitle(screen), "下一步（0/2）");
    searchByReturn(screen, "course");
    ASSERT_TRUE(runUntil([&] { return screen->courseArray.size() == 3; }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(gridPart(screen, 0, QMCVCellIds::checkBox)));
    ASSERT_TRUE(driver().tap(gridPart(screen, 1, QMCVCellIds::checkBox)));
    ASSERT_TRUE(driver().tap(gridPart(screen, 2, QMCVCellIds::checkBox)));
    EXPECT_TRUE(driver().findText("最多只能选择2个视频"));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2);
    EXPECT_EQ(nextTitle(screen), "下一步（2/2）");

    ASSERT_TRUE(driver().tap(screen->nextButton));
    driver().advance(1);
    EXPECT_EQ(top<QMDCVideoListViewController>(), videoList);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2);
    expectReleasedAfterPop(screen);
}

TEST(VideoPickingBasketTest, SearchResultCourseIsTheSameRowAsACourseRowOfItsId) {
    QMSpecialTaskTools::clearSpecialTask();
    QMSearchResultCourse course;
    course.course_id = 42;
    course.title = "Let it go";
    course.pic_url = "http://img/42.png";
    const auto row = QMSpecialTaskTools::convertToCourseModelFromModel(course);
    EXPECT_EQ(row->identifier, "42");
    EXPECT_EQ(row->pic, "http://img/42.png");
    EXPECT_EQ(row->title, "Let it go");
    EXPECT_EQ(row->isAlbum, 0);
    QMSpecialTaskTools::addSpecialTask(course, "g1");
    auto same = std::make_shared<QMHomeCourseModel>();
    same->identifier = "42";
    QMSpecialTaskTools::addSpecialTask(same, "other group");
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 1);
    EXPECT_TRUE(QMSpecialTaskTools::isExistSpecialTask(course));
    QMSpecialTaskTools::removeSpecialTask(course);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
}

}  // namespace
