#include "src/works/QMMyDubbingPublishedViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/works/api/QMMyDubbingService.h"
#include "src/works/views/QMMyPublishedTableViewCell.h"
#include "src/works/api/QMWorksEndpoints.h"

#include <algorithm>
#include <limits>

namespace {
const char* const kMyPublishedCellId = "kQMMyPublishedTableViewCellIdentifier";
std::string myPublishedText(const char* key) { return QMLocalization::stringForKey(key); }
}  // namespace

void QMMyDubbingPublishedViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    selectedRecommendModel = std::make_shared<QMHomeShowRecommendModel>();
    dubbingService = std::make_shared<QMMyDubbingService>();
    personService = std::make_shared<QMPersonCenterService>();
    setTitle("我的配音");
    const double width = UIScreen::mainScreen()->bounds().size.width;

    rightButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightButton, QMMyPublishedIds::sendButton);
    rightButton->setTitle("发送", UIControlStateNormal);
    rightButton->setTitleColor(css->color_1, UIControlStateNormal);
    rightButton->setTitleColor(css->color_8, UIControlStateDisabled);
    rightButton->titleLabel()->setFont(css->fontOfH2);
    rightButton->sizeToFit();
    rightButton->setEnabled(false);
    rightButton->addAction(guarded(this, [](auto& screen) { screen.clickToSend(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightButton));

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMMyPublishedIds::list);
    tableView->setBackgroundColor(UIColor::whiteColor());
    tableView->rowHeight = 90;
    tableView->separatorInset = {0, isShowSelected ? 180.0 : 150.0, 0, 0};
    tableView->allowsMultipleSelection = false;
    tableView->allowsMultipleSelectionDuringEditing = true;
    tableView->setTintColor(css->colorOfMainTint);
    tableView->setDataSourceAndDelegate(self<QMMyDubbingPublishedViewController>());
    tableView->setTableFooterView(std::make_shared<UIView>(CGRect{0, 0, 100, 40}));
    view()->addSubview(tableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) {
        screen.getMyDubbingCount();
        screen.getMyDubbingList(1, std::nullopt);
    }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.getMyDubbingList(2, std::nullopt); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);

    searchBar = std::make_shared<UISearchBar>(CGRect{0, 0, width, 40});
    markView(*searchBar, QMMyPublishedIds::searchBar);
    searchBar->setBackgroundColor(css->colorOfBackground);
    searchBar->setPlaceholder(myPublishedText("common_search"));
    searchBar->delegate = std::static_pointer_cast<UISearchBarDelegate>(self<QMMyDubbingPublishedViewController>());
    tableView->setTableHeaderView(searchBar);

    deleteButtonSeparator = std::make_shared<UIView>();
    deleteButtonSeparator->setBackgroundColor(css->color_7);
    deleteButtonSeparator->setHidden(true);
    view()->addSubview(deleteButtonSeparator);
    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*deleteButton, QMMyPublishedIds::deleteButton);
    deleteButton->setTitleColor(css->color_10, UIControlStateNormal);
    deleteButton->setTitleColor(css->color_5, UIControlStateDisabled);
    deleteButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_9, {1, 1}), UIControlStateNormal);
    deleteButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_9, {1, 1}), UIControlStateDisabled);
    deleteButton->setHidden(true);
    deleteButton->setEnabled(false);
    deleteButton->addAction(guarded(this, [](auto& screen) { screen.deleteButtonAction(); }), UIControlEventTouchUpInside);
    view()->addSubview(deleteButton);
    setDeleteButtonTitleWithCount(0);

    noResultLabel = std::make_shared<UILabel>(CGRect{0, 70, 320, 50});
    markView(*noResultLabel, QMMyPublishedIds::noResult);
    noResultLabel->setTextAlignment(NSTextAlignment::Center);
    noResultLabel->setText("没有搜索结果");
    noResultLabel->setTextColor(css->color_7);
    noResultLabel->setHidden(true);
    tableView->addSubview(noResultLabel);

    loadingView->clickButtonBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) {
        screen.loadingView->showAnimated(false, nullptr);
        screen.getMyDubbingList(0, std::nullopt);
    });
    loadingView->showAnimated(false, nullptr);
    needFresh = true;
}

void QMMyDubbingPublishedViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    tableView->setFrame(b);
    const double pixel = 1.0 / UIScreen::mainScreen()->scale();
    deleteButton->setFrame({0, b.size.height - 40, b.size.width, 40});
    deleteButtonSeparator->setFrame({0, b.size.height - 40 - pixel, b.size.width, pixel});
}

void QMMyDubbingPublishedViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (!needFresh) return;
    needFresh = false;
    getMyDubbingList(0, std::nullopt);
    getMyDubbingCount();
}

void QMMyDubbingPublishedViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    canSelectFlag = true;
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

// --- loading ---

void QMMyDubbingPublishedViewController::getMyDubbingList(long type, const std::optional<std::string>& keyword) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        hideLoadingView();
        return;
    }
    const std::string uid = QMLoginUser::userID().value_or("");
    if (type != 2) {
        dubbingService->getMyTopDubbingListWithParameters(QMWorksEndpoints::MyTopWorksParams{uid},
            guarded(this, [](auto& screen, const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
                screen.myDubbingTopArray = reply.rows();
                if (!screen.myDubbingTopArray.empty()) screen.hideLoadingView();
                screen.tableView->reloadData();
            }),
            nullptr);
    }
    QMWorksEndpoints::MyWorksParams params{.uid = uid, .rows = "10"};
    if (type == 2) {
        params.lastId = myDubbingNormalArray.empty() ? std::string() : myDubbingNormalArray.back()->identifier;
        params.start = std::to_string(myDubbingNormalArray.size());
    } else if (type == 3) {
        params.keyword = keyword.value_or("");
        params.start = "0";
        params.rows = "10000";
        startProgressHUD();
    }
    isSearchResult = false;
    dubbingService->getMyNormalDubbingWithParameters(params,
        guarded(this, [type](auto& screen, const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
            screen.stopProgressHUD();
            screen.hideLoadingView();
            screen.refreshHeader->endRefreshing();
            screen.refreshFooter->endRefreshing();
            auto works = reply.rows();
            if (reply.ok()) {
                if (type == 3) {
                    screen.isSearchResult = true;
                    screen.searchResultArray = works;
                    screen.noResultLabel->setHidden(!works.empty());
                } else {
                    screen.noResultLabel->setHidden(true);
                    if (type == 0 || type == 1) {
                        screen.refreshFooter->resetNoMoreData();
                        screen.noMoreDataFlag = false;
                        screen.myDubbingNormalArray.clear();
                    }
                    if (works.empty() && type == 0 && screen.myDubbingTopArray.empty()) screen.loadingView->emptyWithButtonHidden(true);
                    screen.myDubbingNormalArray.insert(screen.myDubbingNormalArray.end(), works.begin(), works.end());
                    if (works.size() < 10) {
                        screen.refreshFooter->endRefreshingWithNoMoreData();
                        screen.noMoreDataFlag = true;
                    }
                }
            } else if (type != 0) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
            } else {
                screen.loadingView->failedWithTitle(reply.msg);
            }
            screen.tableView->reloadData();
        }),
        guarded(this, [type](auto& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.refreshHeader->endRefreshing();
            screen.refreshFooter->endRefreshing();
            if (type != 0) screen.showHUDHintWithText(myPublishedText("network_error"));
            else screen.loadingView->failed();
        }));
}

void QMMyDubbingPublishedViewController::getMyDubbingCount() {
    personService->getUserInfoWithParams(QMPeopleEndpoints::MemberParams{QMLoginUser::userID().value_or("")},
        guarded(this, [](auto& screen, const QMReply<QMOtherPersonHomePagePersonModel>& reply) {
            auto person = reply.model;
            if (!reply.ok() || !person) return;
            screen.dubbingCount = person->shows;
            if (screen.publishedDubbingCountBlock) screen.publishedDubbingCountBlock(screen.dubbingCount);
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.showHUDHintWithText(myPublishedText("get_dubbing_count_fail"));
        }));
}

// --- table ---

const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& QMMyDubbingPublishedViewController::worksOfSection(long section) const {
    if (isSearchResult) return searchResultArray;
    return section == 0 ? myDubbingTopArray : myDubbingNormalArray;
}

NSInteger QMMyDubbingPublishedViewController::numberOfSectionsInTableView(UITableView&) { return isSearchResult ? 1 : 2; }

NSInteger QMMyDubbingPublishedViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return NSInteger(worksOfSection(section).size());
}

std::shared_ptr<UITableViewCell> QMMyDubbingPublishedViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMMyPublishedTableViewCell>(table.dequeueReusableCellWithIdentifier(kMyPublishedCellId));
    if (!cell) cell = QMMyPublishedTableViewCell::create(kMyPublishedCellId);
    const auto& works = worksOfSection(ip.section);
    if (std::size_t(ip.row) >= works.size()) return cell;
    const auto& work = works[std::size_t(ip.row)];
    cell->delegate = std::static_pointer_cast<SwipeableTableViewCellDelegate>(self<QMMyDubbingPublishedViewController>());
    cell->setNoNeedSwipeButton(noNeedSwipeCell);
    cell->setIsSeletedTask(selectedRecommendModel && !selectedRecommendModel->identifier.empty() &&
                           selectedRecommendModel->identifier == work->identifier);
    cell->setSelectedButtonShown(isShowSelected);
    cell->setModel(work);
    cell->setSelectedToSend(guarded(this, [work](auto& screen, const std::shared_ptr<QMMyPublishedTableViewCell>& marked) {
        if (marked && marked->isSeletedTask) {
            screen.selectedRecommendModel = work;
            screen.rightButton->setEnabled(true);
        } else {
            screen.selectedRecommendModel = nullptr;
            screen.rightButton->setEnabled(false);
        }
        screen.tableView->reloadData();
    }));
    return cell;
}

std::optional<CGFloat> QMMyDubbingPublishedViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 90; }

std::shared_ptr<UIView> QMMyDubbingPublishedViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (isSearchResult || myDubbingTopArray.empty()) return nullptr;
    auto css = QMStyleSheet::currentStyleSheet();
    auto bar = std::make_shared<UIView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, 30});
    bar->setBackgroundColor(css->color_8);
    auto label = std::make_shared<UILabel>(CGRect{15, 0, bar->frame().size.width - 30, 30});
    label->setText(myPublishedText(section == 0 ? "top_dubbing" : "normal_dubbing"));
    bar->addSubview(label);
    return bar;
}

std::optional<CGFloat> QMMyDubbingPublishedViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return isSearchResult || myDubbingTopArray.empty() ? 0 : 30;
}

std::optional<CGFloat> QMMyDubbingPublishedViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMMyDubbingPublishedViewController::handBack(const std::shared_ptr<QMHomeShowRecommendModel>& work) {
    auto keep = self<QMMyDubbingPublishedViewController>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (delegate) delegate->myDubbingPublishedViewControllerDidSelectDubbing(*this, work);
    if (didSelectDubbingBlock) didSelectDubbingBlock(work);
}

void QMMyDubbingPublishedViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    if (isSearchResult) {
        if (std::size_t(ip.row) >= searchResultArray.size()) return;
        auto work = searchResultArray[std::size_t(ip.row)];
        if (onlySelectDubbing) return handBack(work);
        auto detail = std::make_shared<QMDubbingCommentViewController>(integerValue(Json(work->identifier)));
        if (auto nav = navigationController()) nav->pushViewController(detail, true);
        return;
    }
    if (table.isEditing()) return enableDeleteButtonAccordingToSelection();
    const auto& works = worksOfSection(ip.section);
    if (std::size_t(ip.row) >= works.size()) return;
    auto work = works[std::size_t(ip.row)];
    // One tap opens one screen: a second quick tap finds the flag cleared.
    if (!canSelectFlag || work->identifier.empty()) return;
    canSelectFlag = false;
    MobClick::event("me_my_dubbing_workclick", {{"click", "relese"}});
    std::shared_ptr<UIViewController> next;
    if (isShowSelected) {
        auto preview = std::make_shared<QMLocalVideoPreviewViewController>();
        preview->remoteVideoPath = work->videoURL;
        preview->isUserDubbing = true;
        next = preview;
    } else {
        next = std::make_shared<QMDubbingCommentViewController>(integerValue(Json(work->identifier)));
    }
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

void QMMyDubbingPublishedViewController::tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    if (table.isEditing()) enableDeleteButtonAccordingToSelection();
}

void QMMyDubbingPublishedViewController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

// --- search ---

void QMMyDubbingPublishedViewController::searchBarSearchButtonClicked(UISearchBar& bar) {
    const std::string text = bar.text();
    if (text.empty()) return;
    getMyDubbingList(3, text);
}

void QMMyDubbingPublishedViewController::searchBarTextDidChange(UISearchBar&, const std::string& text) {
    if (text.empty()) getMyDubbingList(0, std::nullopt);
}

void QMMyDubbingPublishedViewController::searchBarTextDidBeginEditing(UISearchBar& bar) {
    if (bar.text().empty()) searchResultArray.clear();
}

// --- edit mode and deleting ---

void QMMyDubbingPublishedViewController::startOrEndEdit(bool editing) {
    isEditing = editing;
    if (!tableView) return;
    tableView->setEditing(editing, true);
    refreshHeader->setHidden(editing);
    refreshFooter->setHidden(editing);
    deleteButton->setHidden(!editing);
    deleteButtonSeparator->setHidden(!editing);
    if (!editing) {
        if (noMoreDataFlag) refreshFooter->endRefreshingWithNoMoreData();
        setDeleteButtonTitleWithCount(0);
    }
}

void QMMyDubbingPublishedViewController::setDeleteButtonTitleWithCount(long count) {
    deleteButton->setEnabled(count > 0);
    const std::string suffix = count > 0 ? format("(%ld)", count) : std::string();
    const std::string title = format("%@%@", myPublishedText("delete"), suffix);
    auto button = deleteButton;
    UIView::performWithoutAnimation([button, title] { button->setTitle(title, UIControlStateNormal); });
}

void QMMyDubbingPublishedViewController::enableDeleteButtonAccordingToSelection() {
    setDeleteButtonTitleWithCount(long(tableView->indexPathsForSelectedRows().size()));
}

void QMMyDubbingPublishedViewController::deleteButtonAction() {
    deleteDubbingArray.clear();
    for (const auto& ip : tableView->indexPathsForSelectedRows()) {
        const auto& works = worksOfSection(ip.section);
        if (std::size_t(ip.row) < works.size()) deleteDubbingArray.push_back(works[std::size_t(ip.row)]);
    }
    showDeleteAlert(0);
}

void QMMyDubbingPublishedViewController::showDeleteAlert(long tag) {
    auto alert = std::make_shared<UIAlertView>(myPublishedText("alert"), myPublishedText("commitDelete"), self<QMMyDubbingPublishedViewController>(),
                                               myPublishedText("cancel"), std::vector<std::string>{myPublishedText("commit")});
    alert->tag = tag;
    alert->show();
}

void QMMyDubbingPublishedViewController::alertViewClickedButtonAtIndex(UIAlertView& alert, NSInteger buttonIndex) {
    if (buttonIndex != 1) return;
    if (alert.tag == 1000) {
        if (deleteTalkModel) deleteMyDubbing({deleteTalkModel}, deleteTalkModel->identifier);
        return;
    }
    std::string ids;
    for (const auto& work : deleteDubbingArray) ids += (ids.empty() ? "" : ",") + work->identifier;
    deleteMyDubbing(deleteDubbingArray, ids);
}

void QMMyDubbingPublishedViewController::swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, NSInteger index) {
    auto published = dynamic_cast<QMMyPublishedTableViewCell*>(&cell);
    if (!published || !published->model) return;
    auto work = published->model;
    if (index == 0) {
        if (work->sort <= 0) topMyDubbingWithId(work->identifier);
        else cancelTopMyDubbingWithId(work->identifier);
    } else if (index == 1) {
        deleteTalkModel = work;
        showDeleteAlert(1000);
    }
}

void QMMyDubbingPublishedViewController::deleteMyDubbing(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& works,
                                                        const std::string& ids) {
    startProgressHUD();
    dubbingService->deleteMyDubbingWithParams({ids},
        guarded(this, [works](auto& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) return screen.showHUDHintWithText(reply.msg.value_or(""));
            auto gone = [&works](const std::shared_ptr<QMHomeShowRecommendModel>& w) {
                return std::any_of(works.begin(), works.end(), [&w](const auto& d) { return d->identifier == w->identifier; });
            };
            std::erase_if(screen.myDubbingNormalArray, gone);
            std::erase_if(screen.myDubbingTopArray, gone);
            screen.tableView->reloadData();
            if (screen.myDubbingNormalArray.empty() && screen.myDubbingTopArray.empty()) screen.loadingView->emptyWithButtonHidden(true);
            if (screen.publishedDubbingCountBlock) {
                screen.dubbingCount -= long(works.size());
                screen.publishedDubbingCountBlock(screen.dubbingCount);
            }
            screen.enableDeleteButtonAccordingToSelection();
        }),
        networkFailure());
}

void QMMyDubbingPublishedViewController::topMyDubbingWithId(const std::string& identifier) {
    startProgressHUD();
    dubbingService->placeMyDubbingTopWithParams({identifier},
        guarded(this, [identifier](auto& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) return screen.showHUDHintWithText(reply.msg.value_or(""));
            std::shared_ptr<QMHomeShowRecommendModel> found;
            auto& normal = screen.myDubbingNormalArray;
            auto it = std::find_if(normal.begin(), normal.end(), [&](const auto& w) { return w->identifier == identifier; });
            if (it != normal.end()) {
                found = *it;
                normal.erase(it);
            } else {
                auto& results = screen.searchResultArray;
                auto r = std::find_if(results.begin(), results.end(), [&](const auto& w) { return w->identifier == identifier; });
                if (r != results.end()) found = *r;
            }
            if (found) {
                found->sort = std::numeric_limits<long>::max();
                screen.myDubbingTopArray.insert(screen.myDubbingTopArray.begin(), found);
            }
            screen.tableView->reloadData();
        }),
        networkFailure());
}

void QMMyDubbingPublishedViewController::cancelTopMyDubbingWithId(const std::string& identifier) {
    startProgressHUD();
    dubbingService->cancelMyDubbingTopWithParams({identifier},
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.ok()) screen.getMyDubbingList(1, std::nullopt);
            else screen.showHUDHintWithText(reply.msg.value_or(""));
        }),
        networkFailure());
}

void QMMyDubbingPublishedViewController::clickToSend() {
    if (!selectedRecommendModel) return;
    if (onlySelectDubbing) handBack(selectedRecommendModel);
}
