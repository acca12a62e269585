#include "src/groups/tasks/QMProductionViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/tasks/QMContributionModel.h"
#include "src/groups/tasks/QMContributionTexts.h"
#include "src/groups/tasks/QMPersonContributionModel.h"
#include "src/groups/tasks/QMProductionModel.h"
#include "src/groups/tasks/QMProductionTableViewCell.h"
#include "src/groups/tasks/QMTeamContributionService.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/works/QMDubbingCommentViewController.h"

QMProductionViewController::QMProductionViewController(std::string team, const std::shared_ptr<QMContributionModel>& member)
    : teamId(std::move(team)) {
    dayContributionModel = std::make_shared<QMPersonContributionModel>();
    if (!member) return;
    userid = member->uid;
    dayContributionModel->avater = member->avatar;
    dayContributionModel->nickname = member->nickname;
    dayContributionModel->persionliveness = member->dailyliveness;
    dayContributionModel->persiontop = integerValue(member->lasttime);
}

void QMProductionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    teamContributionService = std::make_shared<QMTeamContributionService>();
    productionArray.clear();

    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    auto titleView = std::make_shared<UIView>(CGRectMake(W / 2 - 100, 0, 200, 40));
    navTitleLabel = std::make_shared<UILabel>(CGRectMake(20, 0, 100, 40));
    navTitleLabel->setTextAlignment(NSTextAlignment::Right);
    navTitleLabel->setFont(UIFont::systemFontOfSize(17));
    navTitleLabel->setTextColor(UIColor::blackColor());
    titleView->addSubview(navTitleLabel);
    auto info = UIButton::buttonWithType(UIButtonType::Custom);
    info->setFrame(CGRectMake(navTitleLabel->frame().origin.x + 105, navTitleLabel->frame().origin.y + 11, 18, 18));
    info->setImage(UIImage::imageNamed("common_ico_info"));
    info->addTarget(self<QMProductionViewController>(), &QMProductionViewController::showRule, UIControlEventTouchUpInside);
    titleView->addSubview(info);
    navigationItem()->setTitleView(titleView);

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorColor = UIColor_Hex::colorWithHexString("d6d6d6");
    tableView->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    tableView->registerClass<QMProductionTableViewCell>(QMProductionTableViewCell::kIdentifier);
    tableView->setDataSourceAndDelegate(self<QMProductionViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMProductionViewController& s) {
                                        s.queryProduction(true);
                                    })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMProductionViewController& s) {
                                        s.queryProduction(false);
                                    })));
    queryProduction(true);
}

void QMProductionViewController::showRule() {
    auto alert = std::make_shared<UIAlertView>("", QMLocalization::stringForKey("production_state"), nullptr,
                                               QMLocalization::stringForKey("commit"));
    alert->show();
}

void QMProductionViewController::endRefreshing() {
    if (auto header = UIScrollView_Refresh::header(tableView)) header->endRefreshing();
    if (auto footer = UIScrollView_Refresh::footer(tableView)) {
        if (footer->isRefreshing()) footer->endRefreshing();
    }
}

void QMProductionViewController::queryProduction(bool refresh) {
    const long start = refresh ? 0 : long(productionArray.size());
    teamContributionService->queryProductionWithParams(
        Json{{"start", start}, {"rows", kPageRows}, {"group_id", teamId}, {"memberid", userid}},
        guarded(this, [refresh](QMProductionViewController& s, const QMResponseData& data) { s.listArrived(data.jsonValue(), refresh); }),
        guarded(this, [](QMProductionViewController& s, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            s.endRefreshing();
            QMContributionTexts::showRequestFailure(s);
        }));
}

void QMProductionViewController::listArrived(const Json& reply, bool refresh) {
    endRefreshing();
    if (!QMContributionTexts::accepted(*this, reply)) return;
    const Json& data = jsonAt(reply, "data");
    auto works = data.is_array() ? QMModelAdapter::modelsOfClass<QMProductionModel>(data) : std::nullopt;
    auto footer = UIScrollView_Refresh::footer(tableView);
    if (refresh) {
        productionArray.clear();
        if (footer) footer->resetNoMoreData();
    }
    if (works) productionArray.insert(productionArray.end(), works->begin(), works->end());
    tableView->reloadData();
    navTitleLabel->setText(format(QMLocalization::stringForKey("group_production_number"), (unsigned long)productionArray.size()));
    const bool fullPage = works && long(works->size()) >= kPageRows;
    if (footer) {
        if (!fullPage) footer->endRefreshingWithNoMoreData();
        footer->setHidden(!fullPage);
    }
}

void QMProductionViewController::jumpToOtherInfoViewController(const std::string& userId) {
    if (userId.empty()) return;
    auto page = QMPersonHomePageViewController::create(userId);
    if (auto nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

NSInteger QMProductionViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger QMProductionViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : NSInteger(productionArray.size());
}

std::shared_ptr<UITableViewCell> QMProductionViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto head = QMMyProductionTableViewCell::create();
        head->setModel(dayContributionModel);
        // Whatever the row hands over, the page shown is the member's.
        head->myProductionIconDidClickBlock = guarded(this, [](QMProductionViewController& s, const std::string&) {
            s.jumpToOtherInfoViewController(s.userid);
        });
        return head;
    }
    auto cell = std::static_pointer_cast<QMProductionTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMProductionTableViewCell::kIdentifier, indexPath));
    cell->setModel(productionArray[std::size_t(indexPath.row)]);
    return cell;
}

std::optional<CGFloat> QMProductionViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 0 ? 70 : 80;
}

std::optional<CGFloat> QMProductionViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 0.01;
}

std::shared_ptr<UIView> QMProductionViewController::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    auto strip = std::make_shared<UIView>(CGRectMake(0, 0, view()->bounds().size.width, section == 0 ? 10 : 0.01));
    strip->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    return strip;
}

void QMProductionViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section != 1 || std::size_t(indexPath.row) >= productionArray.size()) return;
    auto nav = navigationController();
    if (!nav) return;
    auto work = std::make_shared<QMDubbingCommentViewController>(productionArray[std::size_t(indexPath.row)]->identifier);
    work->setFromPage(3);
    nav->pushViewController(work, true);
}
