#include "src/profile/settings/QMAboutDubbingRecommondViewController.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"

using namespace UIImageView_QMDefaultPlaceholder;

QMAboutDubbingRecommondTableViewCell::QMAboutDubbingRecommondTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    auto css = QMStyleSheet::currentStyleSheet();
    iconImageView = std::make_shared<UIImageView>(CGRect{15, 10, 50, 50});
    iconImageView->layer().cornerRadius = 10;
    iconImageView->setClipsToBounds(true);
    // A square icon: the wide placeholder shows its middle rather than squeezed.
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    contentView()->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>(CGRect{75, 14, 200, 22});
    titleLabel->setTextColor(css->colorOfListTitle);
    titleLabel->setFont(css->fontOfH2);
    contentView()->addSubview(titleLabel);
    subtitleLabel = std::make_shared<UILabel>(CGRect{75, 38, 200, 18});
    subtitleLabel->setTextColor(css->colorOfListSubtitle);
    subtitleLabel->setFont(css->fontOfH3);
    contentView()->addSubview(subtitleLabel);
}

void QMAboutDubbingRecommondTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat width = contentView()->bounds().size.width - 75 - 15;
    titleLabel->setFrame({75, 14, width, 22});
    subtitleLabel->setFrame({75, 38, width, 18});
}

void QMAboutDubbingRecommondViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    queryData();
}

void QMAboutDubbingRecommondViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto selected = tableView ? tableView->indexPathForSelectedRow() : std::nullopt) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMAboutDubbingRecommondViewController::setupData() { service = std::make_shared<QMAdvertisementService>(); }

void QMAboutDubbingRecommondViewController::setupView() {
    setTitle("Tovimo家族");
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->rowHeight = 70;
    tableView->separatorInset = UIEdgeInsets{0, 75, 0, 0};
    tableView->registerClass<QMAboutDubbingRecommondTableViewCell>(QMAboutDubbingRecommondTableViewCell::kReuseIdentifier);
    tableView->setTableFooterView(std::make_shared<UIView>(CGRect{}));
    tableView->setDataSourceAndDelegate(self<QMAboutDubbingRecommondViewController>());
    view()->addSubview(tableView);
}

void QMAboutDubbingRecommondViewController::queryData() {
    view()->bringSubviewToFront(loadingView);
    showLoadingViewWithCompletedBlock(nullptr);
    service->getAdsWithType(
        kToolsPosition,
        guarded(this, [](QMAboutDubbingRecommondViewController& s, const QMReply<QMList<QMAdvertisementModel>>& reply) {
            if (!reply.ok() || reply.dataMissing) {
                s.failedLoadingViewWithTitle(reply.msg);
                return;
            }
            auto adverts = reply.rows();
            if (adverts.empty()) {
                s.emptyLoadingViewWithTitle(std::nullopt);
                return;
            }
            s.hideLoadingView();
            s.items = std::move(adverts);
            s.tableView->reloadData();
        }),
        guarded(this, [](QMAboutDubbingRecommondViewController& s, const QMNetReply&) { s.failedLoadingViewWithTitle(std::nullopt); }));
}

NSInteger QMAboutDubbingRecommondViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(items.size());
}

std::shared_ptr<UITableViewCell> QMAboutDubbingRecommondViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                     const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMAboutDubbingRecommondTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMAboutDubbingRecommondTableViewCell::kReuseIdentifier, at));
    const auto& item = items[std::size_t(at.row)];
    qm_setImageWithDefaultPlaceholderWithURL(cell->iconImageView, item->imageUrlString, CGSize{0, 0});
    cell->titleLabel->setText(item->title);
    cell->subtitleLabel->setText(item->subtitle);
    return cell;
}

std::string QMAboutDubbingRecommondViewController::schemeAddress(const std::string& scheme) {
    return scheme.find("://") == std::string::npos ? scheme + "://" : scheme;
}

void QMAboutDubbingRecommondViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    if (at.row >= 0 && at.row < NSInteger(items.size())) {
        const auto& item = items[std::size_t(at.row)];
        auto& app = UIApplication::sharedApplication();
        if (!app.openURL(schemeAddress(item->schemeUrl))) app.openURL(item->tintUrlString);
    }
    table.deselectRowAtIndexPath(at, true);
}
