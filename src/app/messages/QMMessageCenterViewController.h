#pragma once
// "我的消息": one row per kind of message (comment replies, likes, new fans and, outside the
// review build, the assistant Mipo) with its unread count from "messages_index", fetched
// each time the screen shows, under a top advert banner. A row opens its list or the chat.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMMessageCenterMainModel;

struct QMMessageCentreIds {
    static constexpr UIViewId<UITableView> list{"messageCentre.tableView"};
};
class QMPersonCenterService;

class QMMessageCenterViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public QMTopAdvertViewDelegate {
public:
    static constexpr long kAdvertPosition = 10004;
    long long systemId = 0;
    void setSystemId(long long identifier) { systemId = identifier; }

    std::shared_ptr<QMMessageCenterMainModel> model;
    std::shared_ptr<QMPersonCenterService> service;
    std::shared_ptr<QMTopAdvertView> advertView;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void requestCounts();
    NSInteger rowCount() const;

    void topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>& model) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void setUpScreen();
    void loadAdvertLater();
    CGFloat advertHeight_ = 0;
    NSNotificationToken commentToken_, mipoToken_;
};
