#include "src/activities/QMActivityListViewController.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMActivityDefaultTableViewCell.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/activities/QMActivityRechargeTableViewCell.h"
#include "src/activities/api/QMActivityService.h"
#include "src/activities/QMActivitySignInTableViewCell.h"
#include "src/activities/api/QMActivitySinInModel.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMThirdPartPayService.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kListSignInCell = "activitySignInTableViewCell";
const char* const kListRechargeCell = "QMActivityRechargeTableViewCell";
const char* const kListDefaultCell = "activityDefaultTableViewCell";
const char* const kListHeaderCell = "cellID";

std::string listMessageOr(const QMNetMessage& msg, const char* fallback) {
    return msg && !msg->empty() ? *msg : std::string(fallback);
}

}  // namespace

// --- building ---

void QMActivityListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    styleSheet = QMStyleSheet::defaultStyleSheet();
    setTitle(QMLocalization::stringForKey("person_activity"));
    resutls.clear();
    loadingView->tapViewBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) { screen.reloadData(); });
    loadingView->clickButtonBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) { screen.reloadData(); });

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMActivityListIds::list);
    tableView->setBackgroundColor(styleSheet->colorOfBackground);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setTableFooterView(std::make_shared<UIView>(CGRect{0, 0, view()->bounds().size.width, 10}));
    tableView->registerClass(kListHeaderCell, [](const std::string& id) {
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, id);
    });
    tableView->setDataSourceAndDelegate(self<QMActivityListViewController>());
    view()->insertSubview(tableView, 0);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.reloadData(); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.reloadData(); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);

    loadingView->show();
    reloadData();
}

void QMActivityListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

// --- loading ---

void QMActivityListViewController::reloadData() {
    QMActivityService::queryActivitiesWithType(
        "2",
        guarded(this, [](auto& screen, const QMReply<QMLenientList<QMActivityModel>>& reply) {
            screen.loadingView->hide();
            screen.refreshHeader->endRefreshing();
            if (screen.refreshFooter->isRefreshing()) screen.refreshFooter->endRefreshing();
            if (!reply.ok()) {
                screen.loadingView->failedWithTitle(listMessageOr(reply.msg, "请求失败,点击重试!"));
                return;
            }
            screen.resutls.clear();
            bool headerPlaced = false;
            for (const auto& activity : reply.rows()) {
                if (activity->status == 3 && !headerPlaced) {
                    screen.resutls.push_back(QMActivityModel::headerRecord());
                    headerPlaced = true;
                }
                screen.resutls.push_back(activity);
            }
            const bool none = std::none_of(screen.resutls.begin(), screen.resutls.end(),
                                           [](const auto& a) { return a->status != 5; });
            if (none) {
                screen.refreshFooter->setHidden(false);
                screen.refreshFooter->setTitle("暂时还没有活动", RefreshFooterState::Idle);
            }
            screen.tableView->reloadData();
            screen.reloadSinInData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.loadingView->hide();
            screen.refreshHeader->endRefreshing();
            if (screen.refreshFooter->isRefreshing()) screen.refreshFooter->endRefreshing();
            screen.loadingView->failedWithTitle(std::string("请求失败,点击重试!"));
        }));
}

void QMActivityListViewController::reloadSinInData() {
    QMActivityService::querySinInActivitySuccessBlock(
        guarded(this, [](auto& screen, const QMReply<QMActivitySinInModel>& reply) {
            auto model = reply.model;
            if (reply.ok() && model) {
                screen.activitySinInModel = model;
                screen.tableView->reloadData();
            }
        }),
        nullptr);
}

// --- rows ---

std::shared_ptr<QMActivityModel> QMActivityListViewController::activityAtRow(NSInteger row) const {
    const long index = indexOfRow(row);
    if (index < 0) return nullptr;   // a row of no activity
    return NSArray_Extension::mr_objectAtIndex(resutls, index);
}

NSInteger QMActivityListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(resutls.size()) + (activitySinInModel ? 1 : 0);
}

float QMActivityListViewController::getTitleHeightWithModel(const QMActivityModel& activity) {
    const double W = QMUtils::GetScreeWidth();
    NSAttributedString title(activity.title, NSStringAttributes{.font = UIFont::systemFontOfSize(17)});
    const auto rect = title.boundingRectWithSize({W - 140, 10000}, NSStringDrawingUsesLineFragmentOrigin);
    return static_cast<float>(std::min<double>(std::ceil(rect.size.height), 43));
}

std::string QMActivityListViewController::getMessageDateString(const QMActivityModel& activity) {
    const auto begin = NSDateFormatter::format(static_cast<Date>(std::atoll(activity.begin_time.c_str())), "MM月dd日");
    const auto end = NSDateFormatter::format(static_cast<Date>(std::atoll(activity.end_time.c_str())), "MM月dd日");
    return format("%@-%@", begin, end);
}

std::optional<CGFloat> QMActivityListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const double W = QMUtils::GetScreeWidth();
    if (activitySinInModel && indexPath.row == 0) return QMActivitySignInTableViewCell::heightForWidth(W);
    auto activity = activityAtRow(indexPath.row);
    if (!activity) return 0;
    if (activity->status == 5) return 25;
    activity->height = getTitleHeightWithModel(*activity);
    activity->dateString = getMessageDateString(*activity);
    return (W - 20) * 0.5 + 15 + 15 + activity->height + 40 + 10;
}

std::shared_ptr<UITableViewCell> QMActivityListViewController::headerCell(UITableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kListHeaderCell);
    if (cell->contentView()->subviews().empty()) {
        cell->setBackgroundColor(UIColor::clearColor());
        cell->contentView()->setBackgroundColor(UIColor::clearColor());
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        const double W = QMUtils::GetScreeWidth();
        auto label = std::make_shared<UILabel>();
        label->setText("往期活动");
        label->setFont(styleSheet->fontOfH2);
        label->setTextColor(styleSheet->color_5);
        label->sizeToFit();
        const auto size = label->frame().size;
        label->setFrame(CGRect{(W - size.width) / 2, 5, size.width, 15});
        cell->contentView()->addSubview(label);
        const double middle = 5 + 7.5;
        auto left = std::make_shared<UIView>(CGRect{CGRectGetMaxX(label->frame()) - 80 - 100, middle, 100, 1});
        auto right = std::make_shared<UIView>(CGRect{label->frame().origin.x + 80, middle, 100, 1});
        for (const auto& line : {left, right}) {
            line->setBackgroundColor(styleSheet->color_5);
            cell->contentView()->addSubview(line);
        }
    }
    return cell;
}

std::shared_ptr<UITableViewCell> QMActivityListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    if (activitySinInModel && indexPath.row == 0) {
        auto cell = std::dynamic_pointer_cast<QMActivitySignInTableViewCell>(table.dequeueReusableCellWithIdentifier(kListSignInCell));
        if (!cell) cell = std::make_shared<QMActivitySignInTableViewCell>(UITableViewCellStyle::Default, kListSignInCell);
        cell->joinBlock = guarded(this, [](auto& screen) {
            if (screen.requireLogin()) screen.joinSinInActivity();
        });
        cell->infoBlock = guarded(this, [](auto& screen) {
            if (screen.requireLogin()) screen.openSignInPage();
        });
        cell->reloadData(activitySinInModel);
        return cell;
    }
    auto activity = activityAtRow(indexPath.row);
    if (!activity || activity->status == 5) return headerCell(table);
    if (activity->type == 5) {
        auto cell = std::dynamic_pointer_cast<QMActivityRechargeTableViewCell>(table.dequeueReusableCellWithIdentifier(kListRechargeCell));
        if (!cell) cell = std::make_shared<QMActivityRechargeTableViewCell>(UITableViewCellStyle::Default, kListRechargeCell);
        std::weak_ptr<QMActivityModel> weakActivity = activity;
        cell->checkMore = guarded(this, [weakActivity](auto& screen, const std::shared_ptr<UIButton>&) {
            auto shown = weakActivity.lock();
            if (shown && screen.requireLogin()) screen.openWebPage(*shown, false);
        });
        cell->reloadData(activity);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMActivityDefaultTableViewCell>(table.dequeueReusableCellWithIdentifier(kListDefaultCell));
    if (!cell) cell = std::make_shared<QMActivityDefaultTableViewCell>(UITableViewCellStyle::Default, kListDefaultCell);
    const NSIndexPath path = indexPath;
    cell->checkMore = guarded(this, [path](auto& screen, const std::shared_ptr<UIButton>&) {
        screen.tableViewDidSelectRowAtIndexPath(*screen.tableView, path);
    });
    cell->reloadData(activity);
    return cell;
}

bool QMActivityListViewController::requireLogin() {
    if (QMLoginManager::sharedManager().hasLogin()) return true;
    QMLoginManager::sharedManager().showLoginViewSinceController(self<QMActivityListViewController>());
    return false;
}

void QMActivityListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (!requireLogin()) return;
    if (activitySinInModel && indexPath.row == 0) return;
    selectedActivity(indexOfRow(indexPath.row));
}

// --- acting on an activity ---

void QMActivityListViewController::selectedActivity(long index) {
    if (index < 0) return;   // the sign-in row
    auto activity = NSArray_Extension::mr_objectAtIndex(resutls, index);
    if (!activity) return;
    MobClick::event("home_activities_top_activities_click");
    if (activity->is_repeat == 0 && activity->status == 1) {
        showHUDErrorMessage("您已经参加过此活动!");
        return;
    }
    if (activity->status == 0) {
        showHUDErrorMessage("活动还没有开始哦!");
        return;
    }
    selectedActivityModel = activity;
    switch (activity->type) {
    case 1: {
        startProgressHUD();
        payService_ = std::make_shared<QMThirdPartPayService>();
        // The amount is the exact decimal the server wrote, never a single-precision reading of it.
        const double amount = QMMoney::yuanFromCents(QMMoney::centsFromText(activity->condition));
        payService_->rechargeWithAmount(
            amount, std::to_string(activity->activityId),
            guarded(this, [](auto& screen, long status, const QMNetMessage& msg, const auto&) {
                screen.stopProgressHUD();
                if (status != 1) screen.showHUDErrorMessage(listMessageOr(msg, "加载失败，请重试!"));
            }),
            guarded(this, [](auto& screen, const QMNetReply&) {
                screen.stopProgressHUD();
                screen.showHUDError();
            }),
            guarded(this, [](auto& screen, long result) {
                switch (result) {
                case 9000:
                    screen.showHUDErrorMessage("支付成功!");
                    if (screen.selectedActivityModel) screen.selectedActivityModel->status = 2;
                    screen.tableView->reloadData();
                    break;
                case 6001: screen.showHUDErrorMessage("支付取消!"); break;
                case 4000:
                case 6002: screen.showHUDErrorMessage("支付失败,请重新尝试!"); break;
                default: break;
                }
            }),
            guarded(this, [](auto& screen) { screen.stopProgressHUD(); }));
        break;
    }
    case 2:
        joinActivity();
        break;
    case 3:
    case 5:
        openWebPage(*activity, true);
        break;
    default:
        break;
    }
}

void QMActivityListViewController::openWebPage(const QMActivityModel& activity, bool withShare) {
    auto web = std::make_shared<QMCommonWebViewController>();
    const std::string title = activity.title.empty() ? "英语Tovimo" : activity.title;
    web->titleStr = title;
    web->urlString = activity.url;
    if (withShare) {
        web->needShare = boolValue(activity.is_share);
        web->shareTitle = title;
        web->shareImageUrl = activity.sharepicUrl;
        web->shareMessage = activity.join_desc;
    }
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMActivityListViewController::joinActivity() {
    if (!selectedActivityModel) return;
    startProgressHUD();
    QMActivityService::joinActivityWithActivityId(
        std::to_string(selectedActivityModel->activityId),
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.ok()) {
                if (screen.selectedActivityModel) {
                    screen.selectedActivityModel->status = 1;
                    screen.selectedActivityModel->join_desc = "已经参加";
                }
                screen.showHUDErrorMessage(listMessageOr(reply.msg, "优惠领取成功!"));
                screen.tableView->reloadData();
            } else {
                screen.showHUDErrorMessage(listMessageOr(reply.msg, "请求失败,点击重试!"));
            }
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMActivityListViewController::joinSinInActivity() {
    startProgressHUD();
    // The join's answer and the alert's button keep the screen until they have run.
    auto screen = self<QMActivityListViewController>();
    QMActivityService::joinSinInActivitySuccessBlock(
        [screen](const QMReply<QMRawData>& reply) {
            screen->stopProgressHUD();
            if (!reply.ok()) {
                screen->showHUDErrorMessage(listMessageOr(reply.msg, "报名失败,点击重试!"));
                return;
            }
            if (screen->activitySinInModel) screen->activitySinInModel->is_join = 1;
            screen->tableView->reloadData();
            auto alert = UIAlertController::alertControllerWithTitle(
                std::string("报名成功"), listMessageOr(reply.msg, "立即与外教学习10分钟即可获得10元学习金"), UIAlertControllerStyle::Alert);
            alert->addAction(UIAlertAction::actionWithTitle("立即参与", UIAlertActionStyle::Cancel, [screen](const auto&) {
                auto nav = screen->navigationController();
                QMActivityService::selectTeachersTab(nav);
                NSNotificationCenter::defaultCenter().post(kQMJoinSinInActivitySuccessNotification);
                if (nav) nav->popViewControllerAnimated(false);
            }));
            alert->addAction(UIAlertAction::actionWithTitle("留在此页", UIAlertActionStyle::Default, nullptr));
            screen->presentViewController(alert, true);
        },
        guarded(this, [](auto& again, const QMNetReply&) {
            again.stopProgressHUD();
            again.showHUDError();
        }));
}

void QMActivityListViewController::openSignInPage() {
    if (!activitySinInModel) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "英语Tovimo";
    web->urlString = activitySinInModel->share_url;
    if (activitySinInModel->is_join == 1) {
        web->needShare = true;
        web->shareImage = UIImage::imageNamed("appLogo");
        web->shareTitle = "#英语Tovimo#";
        web->shareUrl = activitySinInModel->share_url;
        web->shareMessage = format("我在Tovimo和老外聊了%@天,口语顺溜了很多,还拿到了%@元学习金。上Tovimo,\"打\"老外,\"秀\"配音,轻松赚奖金",
                                   std::to_string(activitySinInModel->total_day), std::to_string(activitySinInModel->total_amount));
    }
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}
