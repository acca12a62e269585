#pragma once
// An earlier form of the word book: one list of the user's words twenty at a time, rows that
// expand to their meaning and pronounce the word, and an editing mode in which several words
// are selected and deleted together. No screen of the app opens it.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class AVPlayer;
class RefreshFooter;
class RefreshHeader;
class UIBarButtonItem;
class UIButton;
class WordTableViewCell;

struct QMMyWordsIds {
    // The bar of the editing mode and its delete button.
    static constexpr UIViewId<UIView> deleteBar{"myWords.backsView"};
    static constexpr UIViewId<UIButton> deleteButton{"myWords.deleteBtn"};
};

class QMMyWordsViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kRows = 20;
    static constexpr double kRefreshStopDelay = 2.0;

    QMMyWordsViewController();
    ~QMMyWordsViewController() override;

    // Rows: copies of the reply rows with "Detail" and "click" ("0" or "1") added.
    std::vector<std::shared_ptr<Json>> dataArray;
    // The editing mode's selection: row -> its position.
    std::map<std::shared_ptr<Json>, NSIndexPath> deleteDic;
    long start = 0;
    std::shared_ptr<UITableView> tableview;
    std::shared_ptr<UIView> backsView;
    std::shared_ptr<UIButton> deleteBtn;
    std::shared_ptr<WordTableViewCell> selectedCell;
    std::shared_ptr<WordTableViewCell> prototypeCell;
    std::optional<NSIndexPath> lastIndexPath;
    std::shared_ptr<AVPlayer> anAudioStreamer;
    std::shared_ptr<UIBarButtonItem> editItem;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void requestWords();
    void headerRefreshing();
    void footerRefreshing();
    void showMean(long row);
    void playPronucation(const std::string& word);
    void message();
    void mutliDelete();
    void deleteSelectedWords();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void endEditingMode();
    void updateDeleteTitle();
};
