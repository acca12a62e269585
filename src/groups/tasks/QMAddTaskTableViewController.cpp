#include "src/groups/tasks/QMAddTaskTableViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/api/QMAddTaskServer.h"
#include "src/groups/tasks/QMAddTaskTableViewCell.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/foundation/routes/QMHomeRoutes.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "src/foundation/routes/QMSearchRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"

namespace {

std::shared_ptr<QMAddTaskDetailDataModel> fixedRow(const char* title, const char* type, const char* icon) {
    auto row = std::make_shared<QMAddTaskDetailDataModel>();
    row->title = title;
    row->type = type;
    row->pic_url = icon;
    return row;
}

}  // namespace

void QMAddTaskTableViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle(addToDubCompetition ? "添加视频" : "添加任务");

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMAddTaskTableIds::table);
    tableView->rowHeight = kRowHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass<QMAddTaskTableViewCell>(QMAddTaskTableViewCell::kIdentifier);
    tableView->setDataSourceAndDelegate(self<QMAddTaskTableViewController>());
    headerView = QMAddTaskTableHeaderView::create(view()->bounds().size.width);
    headerView->delegate = self<QMAddTaskTableViewController>();
    tableView->setTableHeaderView(headerView);
    view()->addSubview(tableView);

    nextButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*nextButton, QMAddTaskTableIds::nextButton);
    nextButton->setFrame(CGRectMake(0, 0, 125, 26));
    nextButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    nextButton->setTitle(std::string("下一步"));
    nextButton->setTitleColor(css->color_1, UIControlStateNormal);
    nextButton->setTitleColor(css->color_2, UIControlStateHighlighted);
    nextButton->setTitleColor(css->color_7, UIControlStateDisabled);
    nextButton->titleLabel()->setFont(css->fontOfH2);
    nextButton->setEnabled(false);
    nextButton->addTarget(self<QMAddTaskTableViewController>(), &QMAddTaskTableViewController::onNextButton,
                          UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(nextButton));

    loadSources();
}

void QMAddTaskTableViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    updateNextButtonTitle();
}

void QMAddTaskTableViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMAddTaskTableViewController::loadSources() {
    showLoadingViewWithCompletedBlock({});
    QMAddTaskServer::getAddTaskInfo(
        QMGroupEndpoints::TaskCategoriesParams{QMLoginUser::userID().value_or("")},
        guarded(this, [](QMAddTaskTableViewController& screen, const QMReply<QMAddTaskModel>& answer) {
            // Any reply, whatever its status, lists the fixed rows and the categories it has.
            screen.hideLoadingView();
            screen.detailDataModel = {fixedRow("我的收藏", QMAddTaskDetailDataModel::kTypeMyCollection, "study_icon_collection"),
                                      fixedRow("我的教材", QMAddTaskDetailDataModel::kTypeMyTextbooks, "study_icon_textbook")};
            if (auto reply = answer.model)
                for (const auto& row : reply->detailData)
                    if (row) screen.detailDataModel.push_back(row);
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMAddTaskTableViewController& screen, const QMNetReply&) {
            screen.hideLoadingView();
            screen.showHUDError();
        }));
}

void QMAddTaskTableViewController::updateNextButtonTitle() {
    if (nextButton) QMSpecialTaskTools::updateNextButton(*nextButton);
}

void QMAddTaskTableViewController::onNextButton() {
    auto nav = navigationController();
    if (!nav) return;
    QMAddTaskCommitViewController::continueFromPicker(
        *nav, addToDubCompetition, groupId, guarded(this, [](QMAddTaskTableViewController& screen, const std::shared_ptr<QMHomeCourseModel>& removed) {
            QMSpecialTaskTools::removeSpecialTask(removed, screen.groupId);
            screen.updateNextButtonTitle();
        }));
}

void QMAddTaskTableViewController::doBack() {
    auto nav = navigationController();
    if (addToDubCompetition && fromNull && nav) {
        const auto& stack = nav->viewControllers();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            // Back to the contest form, found by its class name.
            if (*it && std::string((*it)->className()) == "QMCreateUserDCViewController") {
                stopProgressHUD();
                nav->popToViewController(*it, true);
                return;
            }
    }
    QMCommonViewController::doBack();
}

bool QMAddTaskTableViewController::didClickToCourseViewController(QMAddTaskTableHeaderView&) {
    auto search = QMRouter::to<QMSearchRoutes>()->courseSearch(QMCourseSearchOpening{.picking = true, .groupId = groupId, .contest = addToDubCompetition});
    if (auto nav = navigationController(); nav && search) nav->pushViewController(search, true);
    return true;
}

void QMAddTaskTableViewController::openSource(const QMAddTaskDetailDataModel& row) {
    std::shared_ptr<UIViewController> next;
    const bool albums = row.type == QMAddTaskDetailDataModel::kTypeAlbum;
    if (albums || row.type == QMAddTaskDetailDataModel::kTypeCourse) {
        next = QMRouter::to<QMHomeRoutes>()->moreCourseList(QMMoreCourseListOpening{.albums = albums, .title = row.title, .categoryId = std::to_string(row.class_id),
                                              .groupID = groupId, .pickMultiple = true, .addToDubCompetition = addToDubCompetition});
    } else if (row.type == QMAddTaskDetailDataModel::kTypeMyCollection) {
        next = QMRouter::to<QMProfileRoutes>()->collectionPicker(groupId, addToDubCompetition);
    } else if (row.type == QMAddTaskDetailDataModel::kTypeMyTextbooks) {
        next = QMRouter::to<QMAlbumsRoutes>()->textbooks(QMTextbooksOpening{.addToGroupTask = true, .groupID = groupId, .addToDubCompetition = addToDubCompetition});
    }
    if (!next) return;
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

NSInteger QMAddTaskTableViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(detailDataModel.size());
}

std::shared_ptr<UITableViewCell> QMAddTaskTableViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMAddTaskTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMAddTaskTableViewCell::kIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setDataModel(row < detailDataModel.size() ? detailDataModel[row] : nullptr);
    return cell;
}

void QMAddTaskTableViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < detailDataModel.size() && detailDataModel[row]) openSource(*detailDataModel[row]);
}
