#pragma once
// "Tovimo家族": the maker's other applications, from the advert position "tools". A row shows
// the icon, name and one line; a tap opens the application by its URL scheme ("://" added when
// missing) or, when the device cannot open that, its download page.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMAdvertisementModel;
class QMAdvertisementService;
class UIImageView;
class UILabel;

class QMAboutDubbingRecommondTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMAboutDubbingRecommondTableViewCell";
    QMAboutDubbingRecommondTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                         const std::string& reuseIdentifier = kReuseIdentifier);
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> subtitleLabel;
    void layoutSubviews() override;
};

class QMAboutDubbingRecommondViewController : public QMCommonViewController,
                                              public UITableViewDataSource,
                                              public UITableViewDelegate {
public:
    static constexpr unsigned long kToolsPosition = 9;

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMAdvertisementModel>> items;
    std::shared_ptr<QMAdvertisementService> service;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupData();
    void setupView();
    void queryData();
    // The address a row opens first: the scheme, with "://" added when it has none.
    static std::string schemeAddress(const std::string& scheme);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
