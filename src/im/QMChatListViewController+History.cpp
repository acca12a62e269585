// Pages of the chat's history from the IM client's store and the two unread buttons: up to
// the messages unread at opening, down to those that came while the reader was scrolled up.
#include "src/im/QMChatListViewController.h"

#include "platform/core/Format.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/model/QMIMMessageModel.h"

#include <algorithm>

std::string QMChatListViewController::unreadButtonTitle(long long count) {
    return count >= 10000 ? std::string("9999+条新消息") : format("%d条新消息", int(count));
}

void QMChatListViewController::insertOlderMessages(const std::vector<std::shared_ptr<QMIMMessageModel>>& older) {
    std::vector<std::shared_ptr<QMMessageBaseModel>> rows;
    rows.reserve(older.size());
    for (const auto& message : older) {   // newest first
        auto model = computeModelWidthAndHeight(message);
        if (!model) continue;
        rows.push_back(model);
        if (privateUnreadCount > 12 && message->receivedStatus == 1 && lastUpUnreadMessageId < 1)
            lastUpUnreadMessageId = message->messageId;
    }
    std::reverse(rows.begin(), rows.end());
    items.insert(items.begin(), rows.begin(), rows.end());
}

long QMChatListViewController::getMessageListWithPage(long page) {
    if (items.empty()) page = 0;
    auto manager = QMIMManager::shareManager();
    QMIMManager::MessageList batch;
    if (page == 0) {
        batch = manager->getLatestMessages(conversationType(), targetId(), kChatPageSize);
        items.clear();
    } else {
        batch = manager->getHistoryMessages(conversationType(), targetId(), items.front()->imMessage->messageId, kChatPageSize);
    }
    if (batch.empty()) return 0;
    insertOlderMessages(batch);
    const long n = long(batch.size());
    if (privateUnreadCount > 12) {
        const long long before = loadedMessageCount;
        loadedMessageCount += n;
        if (page >= 1 && loadedMessageCount >= privateUnreadCount) {
            const long long k = privateUnreadCount - before;
            const auto& boundary = (k >= 1 && k <= 19 && k < n) ? batch[std::size_t(k)] : batch.back();
            lastUpUnreadMessageId = boundary->messageId;
        } else if (loadedMessageCount == privateUnreadCount && !items.empty()) {
            lastUpUnreadMessageId = items.front()->imMessage->messageId;
        }
    }
    return n;
}

void QMChatListViewController::queryMessageWithPageIndex(long page) {
    const long n = getMessageListWithPage(page);
    if (!tableView_) return;
    if (page == 0 || n == long(items.size())) {
        // The newest page is shown from the bottom: only the rows seen there count as displayed
        // for the up button's boundary, not those the table passes on its way down.
        settlingFirstPage_ = true;
        tableView_->reloadData();
        scrollToBottomAnimated(false);
        settlingFirstPage_ = false;
        for (const auto& path : tableView_->indexPathsForVisibleRows())
            if (lastUpUnreadMessageId != 0 && std::size_t(path.row) < items.size() &&
                items[std::size_t(path.row)]->imMessage->messageId == lastUpUnreadMessageId)
                hideUnreadMessageButton();
        if (refreshHeader_ && refreshHeader_->isRefreshing()) refreshHeader_->endRefreshing();
        return;
    }
    tableView_->reloadData();
    if (refreshHeader_ && refreshHeader_->isRefreshing()) refreshHeader_->endRefreshing();
    if (page > 0 && n > 0 && n < tableView_->numberOfRowsInSection(0))
        tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(n, 0), UITableViewScrollPosition::Top, false);
}

void QMChatListViewController::showUnreadButton(const std::shared_ptr<QMDirectionButton>& button, const std::string& title) {
    button->setTitle(title);
    const CGRect bounds = view()->bounds();
    const CGFloat y = button == upNewMessageButton ? 40 : bounds.size.height - 84 - 30;
    button->setFrame({bounds.size.width - 150 + 20, y, 150, 30});
    if (!button->superview()) view()->addSubview(button);
    view()->bringSubviewToFront(button);
}

void QMChatListViewController::setupUnreadScrollView() {
    if (privateUnreadCount <= 12) return;
    showUnreadButton(upNewMessageButton, unreadButtonTitle(privateUnreadCount));
}

void QMChatListViewController::hideUnreadMessageButton() {
    privateUnreadCount = 0;
    if (upNewMessageButton) upNewMessageButton->removeFromSuperview();
}

void QMChatListViewController::onTouchUnreadCountButton() {
    ++clickUnreadMessageButtonCount;
    if (items.empty()) {
        hideUnreadMessageButton();
        return;
    }
    if (privateUnreadCount <= kUnreadJumpBatch) {
        getUnreadMessageListWithUnreadCount(privateUnreadCount);
        hideUnreadMessageButton();
        return;
    }
    if (loadedMessageCount <= 0) {
        hideUnreadMessageButton();
        return;
    }
    upNewMessageButton->setTitle(unreadButtonTitle(std::max<long long>(privateUnreadCount - loadedMessageCount - kUnreadJumpBatch, 0)));
    queryLastUnreadMessageWithUnreadCount(std::min(kUnreadJumpBatch, privateUnreadCount - loadedMessageCount));
}

void QMChatListViewController::getUnreadMessageListWithUnreadCount(long long count) {
    if (count > kChatPageSize && !items.empty()) {
        insertOlderMessages(QMIMManager::shareManager()->getHistoryMessages(
            conversationType(), targetId(), items.front()->imMessage->messageId, int(count - kChatPageSize)));
    }
    if (!tableView_) return;
    tableView_->reloadData();
    if (!items.empty()) tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, true);
}

void QMChatListViewController::queryLastUnreadMessageWithUnreadCount(long long count) {
    const auto older = items.empty() ? QMIMManager::MessageList{}
                                     : QMIMManager::shareManager()->getHistoryMessages(
                                           conversationType(), targetId(), items.front()->imMessage->messageId, int(count));
    loadedMessageCount += static_cast<long long>(older.size());
    const bool everything = loadedMessageCount >= privateUnreadCount;
    insertOlderMessages(older);
    if (everything) hideUnreadMessageButton();
    if (!tableView_) return;
    tableView_->reloadData();
    if (!items.empty()) tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, true);
}

void QMChatListViewController::onTouchDownNewMessageButton() {
    const NSInteger row = NSInteger(items.size()) - NSInteger(newMessageCount);
    if (tableView_ && row >= 0 && row < NSInteger(items.size()))
        tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Top, false);
    hideDownUnreadNewMessageButton();
}

void QMChatListViewController::hideDownUnreadNewMessageButton() {
    newMessageCount = 0;
    if (downNewMessageButton) downNewMessageButton->removeFromSuperview();
}

void QMChatListViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!downNewMessageButton || !downNewMessageButton->superview()) return;
    if (scrollView.contentSize().height <= scrollView.contentOffset().y + scrollView.bounds().size.height + 50)
        hideDownUnreadNewMessageButton();
}
