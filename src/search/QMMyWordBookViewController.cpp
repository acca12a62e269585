#include "src/search/QMMyWordBookViewController.h"

#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVPlayer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/search/api/QMMyWordService.h"
#include "src/search/api/QMWordModel.h"

namespace {
constexpr const char* kWordCell = "QMMyWordTableViewCell";
}

// --- row ---

std::shared_ptr<QMMyWordTableViewCell> QMMyWordTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMyWordTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->readButton = std::make_shared<UIButton>();
    content->addSubview(cell->readButton);
    cell->activeImgs = std::make_shared<UIImageView>(CGRect{0, 0, 20, 20});
    cell->activeImgs->setImage(UIImage::imageNamed("loud3"));
    cell->readButton->addSubview(cell->activeImgs);
    cell->word = std::make_shared<UILabel>();
    cell->word->setTextColor(UIColor_Hex::colorWithHexString("333333"));
    cell->word->setFont(css->fontOfH1);
    content->addSubview(cell->word);
    cell->usphonetic = std::make_shared<UILabel>();
    cell->usphonetic->setTextColor(UIColor_Hex::colorWithHexString("758191"));
    cell->usphonetic->setFont(UIFont::systemFontOfSize(14));
    content->addSubview(cell->usphonetic);
    cell->meaning = std::make_shared<UILabel>();
    cell->meaning->setTextColor(css->color_4);
    cell->meaning->setFont(css->fontOfH3);
    cell->meaning->setNumberOfLines(0);
    cell->meaning->userInteractionEnabled = true;
    cell->meaning->setHidden(true);
    content->addSubview(cell->meaning);
    cell->showMeanButton = std::make_shared<UIButton>();
    cell->showMeanButton->setTitle(std::string("查看释义"));
    cell->showMeanButton->setTitleColor(css->color_1);
    cell->showMeanButton->titleLabel()->setFont(css->fontOfH3);
    cell->showMeanButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    content->addSubview(cell->showMeanButton);
    cell->actionButton = std::make_shared<UIButton>();
    cell->actionButton->setTitleColor(css->color_1);
    cell->actionButton->titleLabel()->setFont(css->fontOfH1);
    cell->actionButton->setHidden(true);
    content->addSubview(cell->actionButton);
    return cell;
}

void QMMyWordTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    // The word, its phonetic and then either the show-meaning button or the meaning, one
    // under the other on the word's left edge; the meaning takes the extra height of a shown row.
    readButton->setFrame({15, 14, 24, 24});
    word->setFrame({45, 8, w - 150, 26});
    usphonetic->setFrame({45, 34, w - 150, 18});
    showMeanButton->setFrame({45, 54, 90, 22});
    meaning->setFrame({45, 56, w - 150, 120 - 56 - meanHeight});
    actionButton->setFrame({w - 90, 44, 80, 32});
}

void QMMyWordTableViewCell::updateCellWithModel(const std::shared_ptr<QMWordModel>& row) {
    model = row;
    if (!row) return;
    word->setText(row->word);
    meaning->setText(row->wordMeans);
    usphonetic->setText("/" + row->wordUsphonetic + "/");
    usphonetic->setHidden(false);
    meaning->setTextAlignment(NSTextAlignment::Left);
    if (row->wordMeans.empty()) {
        usphonetic->setHidden(true);
        meaning->setText("暂时没有相关释义");
        meaning->setTextAlignment(NSTextAlignment::Center);
    }
}

void QMMyWordTableViewCell::changeMeanHide() {
    showMeanButton->setHidden(false);
    meaning->setHidden(true);
    meanHeight = 40;
    setNeedsLayout();
}

void QMMyWordTableViewCell::changeMeanShow() {
    showMeanButton->setHidden(true);
    meaning->setHidden(false);
    meanHeight = 10;
    setNeedsLayout();
}

// --- page ---

void QMMyWordBookViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    strType = wordType == 1 ? "1" : "2";
    WholeArray.clear();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMMyWordBookIds::words);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass(kWordCell, [](const std::string& id) { return QMMyWordTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMMyWordBookViewController>());
    view()->addSubview(tableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.requestChatRecordInfoWithType(1); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.requestChatRecordInfoWithType(2); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    auto retry = guarded(this, [](auto& page, const std::shared_ptr<Object>&) {
        page.loadingView->showAnimated(true, nullptr);
        page.requestChatRecordInfoWithType(0);
    });
    loadingView->clickButtonBlock = retry;
    loadingView->setTapGestureEnabled(true);
    loadingView->tapViewBlock = retry;
    loadingView->showAnimated(true, nullptr);
    requestChatRecordInfoWithType(0);
}

void QMMyWordBookViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    MobClick::event(wordType == 1 ? "I_new_words_learning" : "I_new_words_learning_words_grasped");
}

void QMMyWordBookViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    tableView->setFrame(view()->bounds());
}

void QMMyWordBookViewController::requestChatRecordInfoWithType(long kind) {
    const long start = kind == 2 ? static_cast<long>(WholeArray.size()) : 0;
    auto endRefreshing = [](QMMyWordBookViewController& page) {
        page.stopProgressHUD();
        page.refreshHeader->endRefreshing();
        if (page.refreshFooter->isRefreshing()) page.refreshFooter->endRefreshing();
    };
    QMMyWordService::queryWordWithStart(
        start, kRows, strType,
        guarded(this, [kind, start, endRefreshing](auto& page, const QMReply<QMList<QMWordModel>>& reply) {
            endRefreshing(page);
            if (!reply.ok()) {
                if (kind == 0) page.loadingView->failed();
                else page.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            if (kind == 1) page.refreshFooter->resetNoMoreData();
            const auto words = reply.rows();
            if (words.size() < static_cast<std::size_t>(kRows)) page.refreshFooter->endRefreshingWithNoMoreData();
            if (!words.empty()) {
                if (start == 0) page.WholeArray.clear();
                page.WholeArray.insert(page.WholeArray.end(), words.begin(), words.end());
                page.loadingView->hide();
                page.tableView->reloadData();
            } else if (kind != 2) {
                page.loadingView->empty();
            }
        }),
        guarded(this, [kind, endRefreshing](auto& page, const QMNetReply&) {
            endRefreshing(page);
            if (kind == 0) page.loadingView->failed();
            else page.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

NSInteger QMMyWordBookViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(WholeArray.size());
}

std::optional<CGFloat> QMMyWordBookViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    const auto row = static_cast<std::size_t>(ip.row);
    return row < WholeArray.size() && !WholeArray[row]->isHidden ? 120 : 80;
}

std::shared_ptr<UITableViewCell> QMMyWordBookViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMMyWordTableViewCell>(table.dequeueReusableCellWithIdentifier(kWordCell, ip));
    const auto row = static_cast<std::size_t>(ip.row);
    if (row >= WholeArray.size()) return cell;
    const long tag = ip.row;
    cell->updateCellWithModel(WholeArray[row]);
    cell->actionButton->setTitle(std::string(wordType == 1 ? "已掌握" : "删除"));
    for (const std::shared_ptr<UIView>& v : {std::static_pointer_cast<UIView>(cell->actionButton), std::static_pointer_cast<UIView>(cell->readButton),
                                             std::static_pointer_cast<UIView>(cell->showMeanButton), std::static_pointer_cast<UIView>(cell->meaning)})
        v->tag = tag;
    cell->actionButton->removeTarget(nullptr);
    cell->actionButton->addAction(guarded(this, [tag](auto& page) {
        if (page.wordType == 1) page.addRemberList(tag);
        else page.removeFromRemberList(tag);
    }), UIControlEventTouchUpInside);
    cell->readButton->removeTarget(nullptr);
    cell->readButton->addAction(guarded(this, [tag](auto& page) { page.playPronucation(tag); }), UIControlEventTouchUpInside);
    cell->showMeanButton->removeTarget(nullptr);
    cell->showMeanButton->addAction(guarded(this, [tag](auto& page) { page.setMeaningHidden(tag, false); }), UIControlEventTouchUpInside);
    for (const auto& recognizer : cell->meaning->gestureRecognizers()) cell->meaning->removeGestureRecognizer(recognizer);
    cell->meaning->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [tag](auto& page, const std::shared_ptr<UIGestureRecognizer>&) { page.setMeaningHidden(tag, true); })));
    if (WholeArray[row]->isHidden) {
        cell->changeMeanHide();
        cell->actionButton->setHidden(true);
    } else {
        cell->changeMeanShow();
        cell->actionButton->setHidden(false);
    }
    return cell;
}

void QMMyWordBookViewController::setMeaningHidden(long tag, bool hidden) {
    // A button's row is the one its cell was last filled for; the list may have changed since.
    const auto word = NSArray_Extension::mr_objectAtIndex(WholeArray, tag);
    if (!word) return;
    word->isHidden = hidden;
    tableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(tag, 0)}, UITableViewRowAnimation::Fade);
}

void QMMyWordBookViewController::removeWord(const std::shared_ptr<QMWordModel>& word, bool tellDelegate, bool deleted) {
    // The row of the word asked for, wherever it stands now.
    const auto at = std::find(WholeArray.begin(), WholeArray.end(), word);
    if (at == WholeArray.end()) return;
    const long row = static_cast<long>(at - WholeArray.begin());
    WholeArray.erase(at);
    tableView->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Fade);
    tableView->reloadData();
    if (deleted) {
        auto hud = ProgressHUD::showHUDAddedTo(view(), false);
        hud->setLabelText(QMLocalization::stringForKey("HUDDeleteSuccess"));
        hud->removeFromSuperViewOnHide = true;
        hud->hide(false);
    }
    if (tellDelegate)
        if (auto listener = delegate.lock()) listener->myWordBookViewControllerDidAddMyKnowable(*this);
}

void QMMyWordBookViewController::addRemberList(long tag) {
    MobClick::event("I_new_words_learning_words_grasped");
    auto word = NSArray_Extension::mr_objectAtIndex(WholeArray, tag);
    if (!word) return;
    QMMyWordService::addRember(word->word,
                               guarded(this, [word](auto& page, const QMReply<QMWordModel>& reply) {
                                   if (reply.ok()) page.removeWord(word, true, false);
                                   else page.showHUDErrorMessage(reply.msg.value_or(""));
                               }),
                               nullptr);
}

void QMMyWordBookViewController::removeFromRemberList(long tag) {
    MobClick::event("I_new_words_delete_words");
    auto word = NSArray_Extension::mr_objectAtIndex(WholeArray, tag);
    if (!word) return;
    QMMyWordService::removeRember(word->word,
                                  guarded(this, [word](auto& page, const QMReply<QMWordModel>& reply) {
                                      if (reply.ok()) page.removeWord(word, true, true);
                                      else page.showHUDErrorMessage(reply.msg.value_or(""));
                                  }),
                                  nullptr);
}

void QMMyWordBookViewController::playPronucation(long tag) {
    if (tableView->isEditing()) return;
    const auto model = NSArray_Extension::mr_objectAtIndex(WholeArray, tag);
    if (!model) return;
    const std::string word = model->word;
    if (word.empty()) return;
    playAudioStreamer = QMMyWordService::playPronunciation(word);
}

// --- container ---

void QMCommonWordViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    auto self_ = self<QMCommonWordViewController>();
    auto learning = std::make_shared<QMMyWordBookViewController>();
    learning->setTitle("正在学习");
    learning->wordType = 1;
    learning->delegate = self_;
    remberVC = std::make_shared<QMMyWordBookViewController>();
    remberVC->setTitle("掌握单词");
    remberVC->wordType = 2;
    viewControllers = {learning, remberVC};
    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self_;
    pageViewController->delegate = self_;
    pageViewController->setSwipeEnabled(true);
    addChildViewController(pageViewController);
    view()->addSubview(pageViewController->view());
    pageViewController->didMoveToParentViewController(self_);
    tabControlView = QMCMTabControlView::createWithSectionTitles({"正在学习", "掌握单词"}, {60, 0, 180, 44});
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->setBottomSeperatorHidden(true);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& screen, NSInteger index, NSInteger) { screen.selectPage(index); });
    navigationItem()->setTitleView(tabControlView);
    pageViewController->setCurrentIndex(0);
}

void QMCommonWordViewController::selectPage(long index) {
    MobClick::event(index == 1 ? "I_new_words_grasped_words" : "I_new_words_learning");
    pageViewController->setCurrentIndex(index, true);
}

void QMCommonWordViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    showTabBar();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void QMCommonWordViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    pageViewController->view()->setFrame(view()->bounds());
}

NSInteger QMCommonWordViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return static_cast<NSInteger>(viewControllers.size());
}

std::shared_ptr<UIViewController> QMCommonWordViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                  NSInteger index) {
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers.size()) return std::make_shared<QMCommonViewController>();
    return viewControllers[static_cast<std::size_t>(index)];
}

void QMCommonWordViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControlView->tabControl->setSelectedSegmentIndex(index);
}

void QMCommonWordViewController::myWordBookViewControllerDidAddMyKnowable(QMMyWordBookViewController&) {
    if (remberVC->isViewLoaded()) remberVC->headerRereshing();
}
