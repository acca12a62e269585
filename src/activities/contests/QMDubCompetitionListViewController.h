#pragma once
// A list of contests, 20 to a page: official contests (type 0, opening their web pages) or a
// member's contests (type 1, the viewer's own when no member is set, opening the contest page).
// Each row shows the cover, name, state with its countdown, the entry count once started and a
// mark (joined; created by the viewer or joined). A contest created anywhere refreshes the list.
// Also the row (QMDubCompetitionListTableViewCell) and the zone's create choice
// (QMDubCompetitionCreateView).
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMDubCompetitionListModel;
class UIButton;
class UIImageView;
class UILabel;

class QMDubCompetitionListTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "kQMDubCompetitionListTableViewCellIdentifier";
    explicit QMDubCompetitionListTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                               std::string reuseIdentifier = kIdentifier);
    // The row's height on a screen of that width: the cover at 345 × 183 of the base width and
    // the text lines.
    static CGFloat rowHeight(CGFloat screenWidth) { return (screenWidth - 30) / 345 * 183 + 62 + 15; }

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> statusLabel;
    std::shared_ptr<UILabel> themeLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> countLabel;
    bool needShowCompetitionCount = false;

    void setCellWithModel(const std::shared_ptr<QMDubCompetitionListModel>& model);
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> panel_;
};

class QMDubCompetitionListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr unsigned long kOfficial = 0;
    static constexpr unsigned long kOriginal = 1;

    unsigned long type = kOfficial;
    std::string userID;
    bool isFromPersonCenter = false;
    std::function<void()> createBlock;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMDubCompetitionListModel>> competitionArray;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // 0 first load, 1 pull-down refresh, 2 load more.
    void queryData(long mode);

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

private:
    NSNotificationToken createdObserver_;
};

// The zone's create choice over a dimmed screen: apply for an official contest or create one's
// own. A tap outside the two buttons closes it.
class QMDubCompetitionCreateView : public UIView {
public:
    static std::shared_ptr<QMDubCompetitionCreateView> create(CGRect frame);
    explicit QMDubCompetitionCreateView(CGRect frame);

    std::shared_ptr<UIView> mainView;
    std::shared_ptr<UIView> separatorView;
    std::shared_ptr<UIButton> officialCreateButton;
    std::shared_ptr<UIButton> originalCreateButton;
    std::function<void()> officialCreateBlock;
    std::function<void()> originalCreateBlock;

    void backgroudViewAction();
    void officialCreateButtonClickAction();
    void originalCreateButtonClickAction();
    void layoutSubviews() override;
};
