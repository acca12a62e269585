// The conveniences every screen leans on: class names from the type, and typed data source
// and delegate setters for one object that serves a table and a collection view at once.
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class QMPlainCardView : public UIView {};
class QMPlainScreen : public UIViewController {};
class QMPlainTap : public UITapGestureRecognizer {};
class QMRenamedScreen : public UIViewController {
public:
    const char* className() const override { return "QMAnalyticsPageName"; }
};

// A screen with a table and a collection view, data source and delegate of both: two
// UIScrollViewDelegate bases, so a plain conversion to UIScrollViewDelegate is ambiguous.
class QMBothListsScreen : public UIViewController,
                          public UITableViewDataSource, public UITableViewDelegate,
                          public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    std::vector<std::string> asked;
    std::vector<const UIScrollView*> scrolled;

    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { asked.push_back("rows"); return 3; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
        return std::make_shared<UITableViewCell>();
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
        asked.push_back("rowHeight");
        return 30;
    }
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) override { asked.push_back("items"); return 2; }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView&, const NSIndexPath&) override {
        return std::make_shared<UICollectionViewCell>();
    }
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                     const NSIndexPath&) override {
        asked.push_back("itemSize");
        return CGSize{40, 40};
    }
    void scrollViewDidScroll(UIScrollView& scrollView) override { scrolled.push_back(&scrollView); }
};

}  // namespace

TEST(ClassName, ComesFromTheTypeUnlessAClassNamesItselfOtherwise) {
    struct Case { std::string actual; std::string expected; };
    const Case cases[] = {
        {std::make_shared<QMPlainCardView>()->className(), "QMPlainCardView"},
        {std::make_shared<QMPlainScreen>()->className(), "QMPlainScreen"},
        {std::make_shared<QMPlainTap>()->className(), "QMPlainTap"},
        {std::make_shared<QMRenamedScreen>()->className(), "QMAnalyticsPageName"},
        // The platform's own classes, which no longer spell their names out.
        {std::make_shared<UIView>()->className(), "UIView"},
        {std::make_shared<UIButton>()->className(), "UIButton"},
        {std::make_shared<UITableView>()->className(), "UITableView"},
        {std::make_shared<UIViewController>()->className(), "UIViewController"},
        {std::make_shared<UINavigationController>()->className(), "UINavigationController"},
        {std::make_shared<UITapGestureRecognizer>()->className(), "UITapGestureRecognizer"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(TypedDelegates, OneObjectServesATableAndACollectionViewWithoutCasts) {
    auto screen = std::make_shared<QMBothListsScreen>();
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 200});
    auto collection = std::make_shared<UICollectionView>(CGRect{0, 0, 320, 200},
                                                         std::make_shared<UICollectionViewFlowLayout>());
    table->setDataSourceAndDelegate(screen->self<QMBothListsScreen>());
    collection->setDataSourceAndDelegate(screen);

    EXPECT_EQ(table->dataSource.lock().get(), static_cast<UITableViewDataSource*>(screen.get()));
    EXPECT_EQ(table->tableDelegate().get(), static_cast<UITableViewDelegate*>(screen.get()));
    EXPECT_EQ(collection->dataSource.lock().get(), static_cast<UICollectionViewDataSource*>(screen.get()));
    EXPECT_EQ(collection->collectionDelegate().get(), static_cast<UICollectionViewDelegate*>(screen.get()));

    table->reloadData();
    table->layoutIfNeeded();
    collection->reloadData();
    collection->layoutIfNeeded();
    EXPECT_EQ(table->visibleCells().size(), 3u);
    EXPECT_EQ(collection->visibleCells().size(), 2u);
    for (const char* question : {"rows", "rowHeight", "items", "itemSize"})
        EXPECT_NE(std::find(screen->asked.begin(), screen->asked.end(), question), screen->asked.end()) << question;

    // Scroll callbacks of either list reach the one object.
    table->setContentOffset({0, 10});
    collection->setContentOffset({0, 10});
    ASSERT_EQ(screen->scrolled.size(), 2u);
    EXPECT_EQ(screen->scrolled[0], table.get());
    EXPECT_EQ(screen->scrolled[1], collection.get());

    // Held weakly, and cleared by the nullptr forms.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    EXPECT_FALSE(table->dataSource.lock());
    EXPECT_FALSE(table->tableDelegate());
    std::weak_ptr<QMBothListsScreen> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(collection->collectionDelegate());
}

TEST(TypedDelegates, SeparateSettersAcceptAnyAdoptingClass) {
    auto screen = std::make_shared<QMBothListsScreen>();
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 200});
    table->setDataSource(screen);
    EXPECT_FALSE(table->tableDelegate());
    table->setDelegate(screen);
    EXPECT_EQ(table->tableDelegate().get(), static_cast<UITableViewDelegate*>(screen.get()));
}

namespace {

// A screen that names itself by `this` when it wires its lists, controls and text view.
class QMWiredScreen : public QMBothListsScreen, public UITextViewDelegate {
public:
    int taps = 0;
    std::shared_ptr<Object> lastSender;
    void tapped() { ++taps; }
    void tappedBy(const std::shared_ptr<UIButton>& sender) { lastSender = sender; }
    void wire(UITableView& table, UICollectionView& collection, UIButton& button, UITextView& text, UIScrollView& scroll) {
        table.setDataSourceAndDelegate(this);
        collection.setDataSource(this);
        collection.setDelegate(this);
        button.addTarget(this, &QMWiredScreen::tapped, UIControlEventTouchUpInside);
        button.addTarget(this, &QMWiredScreen::tappedBy, UIControlEventTouchUpInside);
        text.setDelegate(this);
        scroll.setDelegate<UITextViewDelegate>(this);
    }
};

}  // namespace

TEST(TypedDelegates, ThisNamesTheObjectWhichIsHeldWeakly) {
    auto screen = std::make_shared<QMWiredScreen>();
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 200});
    auto collection = std::make_shared<UICollectionView>(CGRect{0, 0, 320, 200},
                                                         std::make_shared<UICollectionViewFlowLayout>());
    auto button = std::make_shared<UIButton>();
    auto text = std::make_shared<UITextView>();
    auto scroll = std::make_shared<UIScrollView>();
    screen->wire(*table, *collection, *button, *text, *scroll);

    EXPECT_EQ(table->dataSource.lock().get(), static_cast<UITableViewDataSource*>(screen.get()));
    EXPECT_EQ(table->tableDelegate().get(), static_cast<UITableViewDelegate*>(screen.get()));
    EXPECT_EQ(collection->dataSource.lock().get(), static_cast<UICollectionViewDataSource*>(screen.get()));
    EXPECT_EQ(collection->collectionDelegate().get(), static_cast<UICollectionViewDelegate*>(screen.get()));
    EXPECT_EQ(text->textViewDelegate().get(), static_cast<UITextViewDelegate*>(screen.get()));
    EXPECT_EQ(scroll->delegate.lock().get(), static_cast<UIScrollViewDelegate*>(static_cast<UITextViewDelegate*>(screen.get())));
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(screen->lastSender, button);

    // Nothing holds the screen: once it goes, every link is empty and the button does nothing.
    screen->lastSender.reset();
    std::weak_ptr<QMWiredScreen> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(table->dataSource.lock());
    EXPECT_FALSE(table->tableDelegate());
    EXPECT_FALSE(collection->collectionDelegate());
    EXPECT_FALSE(text->textViewDelegate());
    EXPECT_FALSE(scroll->delegate.lock());
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
}
