#pragma once
// The word book: two pages, "正在学习" (learning) and "掌握单词" (grasped), under a tab strip
// in the navigation bar (QMCommonWordViewController). Each page (QMMyWordBookViewController)
// lists its words twenty at a time; a row's meaning is hidden until asked for, and only then
// can the word be grasped (learning page) or deleted (grasped page). A row leaves the page
// only once the server has done it (status 1); another status shows the server's msg.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class AVPlayer;
class QMCMTabControlView;
class QMMyWordBookViewController;
class QMWordModel;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UIImageView;
class UILabel;

// A page of the word book (the words of one kind).
struct QMMyWordBookIds {
    static constexpr UIViewId<UITableView> words{"myWordBook.tableView"};
};

class QMMyWordBookViewControllerDelegate {
public:
    virtual ~QMMyWordBookViewControllerDelegate() = default;
    virtual void myWordBookViewControllerDidAddMyKnowable(QMMyWordBookViewController& page) { (void)page; }
};

class QMMyWordTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMMyWordTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;
    std::shared_ptr<UIButton> readButton, showMeanButton, actionButton;
    std::shared_ptr<UILabel> word, usphonetic, meaning;
    std::shared_ptr<UIImageView> activeImgs;
    CGFloat meanHeight = 40;
    std::shared_ptr<QMWordModel> model;
    void updateCellWithModel(const std::shared_ptr<QMWordModel>& word);
    void changeMeanHide();
    void changeMeanShow();
    void layoutSubviews() override;
};

class QMMyWordBookViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kRows = 20;
    long wordType = 1;   // 1 learning, 2 grasped
    std::string strType;
    std::vector<std::shared_ptr<QMWordModel>> WholeArray;
    std::weak_ptr<QMMyWordBookViewControllerDelegate> delegate;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<AVPlayer> playAudioStreamer;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // 0 first load or retry, 1 pull-down, 2 pull-up.
    void requestChatRecordInfoWithType(long kind);
    void headerRereshing() { requestChatRecordInfoWithType(1); }
    // Grasp (learning page) or delete (grasped page) of the word shown in the row at `tag`.
    void addRemberList(long tag);
    void removeFromRemberList(long tag);
    void playPronucation(long tag);

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;

private:
    void setMeaningHidden(long tag, bool hidden);
    void removeWord(const std::shared_ptr<QMWordModel>& word, bool tellDelegate, bool deleted);
};

class QMCommonWordViewController : public QMCommonViewController, public PagingContainerDataSource,
                                   public PagingContainerDelegate, public QMMyWordBookViewControllerDelegate {
public:
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::vector<std::shared_ptr<QMMyWordBookViewController>> viewControllers;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<QMMyWordBookViewController> remberVC;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void selectPage(long index);

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container, NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;
    void myWordBookViewControllerDidAddMyKnowable(QMMyWordBookViewController& page) override;
};
