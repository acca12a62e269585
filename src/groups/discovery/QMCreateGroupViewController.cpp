#include "src/groups/discovery/QMCreateGroupViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Plist.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMGroupTagsTableViewCell.h"
#include "src/groups/discovery/QMTeamCreateCommitViewController.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/net/QMEndpoint.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <cmath>


QM_MODEL_TABLE(QMCreateGroupInfoModel, QMBaseModel) {}

// ---- header -------------------------------------------------------------------------------

QMCreateGroupTableHeaderView::QMCreateGroupTableHeaderView() : UIView(CGRectMake(0, 0, 375, 140)) {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    groupNameTextField = std::make_shared<UITextField>(CGRectZero);
    markView(*groupNameTextField, QMCreateGroupIds::nameField);
    groupNameTextField->textColor = css->color_3;
    groupNameTextField->setFont(css->fontOfH2);
    groupNameTextField->placeholder = "请输入小组名称";
    separatorView = std::make_shared<UIView>();
    separatorView->setBackgroundColor(css->color_7);
    selectAreaView = std::make_shared<UIView>();
    markView(*selectAreaView, QMCreateGroupIds::area);
    auto areaTitle = std::make_shared<UILabel>(CGRectMake(15, 0, 80, 50));
    areaTitle->setText("所在城市");
    areaTitle->setFont(css->fontOfH2);
    areaTitle->setTextColor(css->color_3);
    selectAreaView->addSubview(areaTitle);
    selectAreaTextField = std::make_shared<UITextField>(CGRectZero);
    markView(*selectAreaTextField, QMCreateGroupIds::areaField);
    selectAreaTextField->textColor = css->color_3;
    selectAreaTextField->setFont(css->fontOfH2);
    selectAreaTextField->placeholder = "请选择城市";
    selectAreaTextField->userInteractionEnabled = false;
    selectAreaTextField->textAlignment = NSTextAlignment::Right;
    selectAreaView->addSubview(selectAreaTextField);
    selectGroupTagView = std::make_shared<UIView>();
    selectGroupTagView->setBackgroundColor(css->color_9);
    selectGroupTagLabel = std::make_shared<UILabel>();
    selectGroupTagLabel->setText("选择小组标签（只能选一个）");
    selectGroupTagLabel->setTextColor(css->color_4);
    selectGroupTagLabel->setFont(css->fontOfH3);
    selectGroupTagView->addSubview(selectGroupTagLabel);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{groupNameTextField, separatorView, selectAreaView,
                                                                        selectGroupTagView}) {
        addSubview(v);
    }
}

void QMCreateGroupTableHeaderView::wire() {
    if (wired_) return;
    wired_ = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMCreateGroupTableHeaderView>(), &QMCreateGroupTableHeaderView::selectAreaAction);
    selectAreaView->addGestureRecognizer(tap);
}

void QMCreateGroupTableHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    groupNameTextField->setFrame(CGRectMake(15, 0, w - 30, 50));
    separatorView->setFrame(CGRectMake(15, 50, w - 15, 0.5));
    selectAreaView->setFrame(CGRectMake(0, 50.5, w, 50));
    selectAreaTextField->setFrame(CGRectMake(100, 0, w - 115, 50));
    selectGroupTagView->setFrame(CGRectMake(0, 100.5, w, 39.5));
    selectGroupTagLabel->setFrame(CGRectMake(15, 0, w - 30, 39.5));
}

std::string QMCreateGroupTableHeaderView::getGroupName() const { return groupNameTextField->text(); }

void QMCreateGroupTableHeaderView::textFieldResignFirstResponder() { groupNameTextField->resignFirstResponder(); }

void QMCreateGroupTableHeaderView::setLocationLabel(const std::optional<std::string>& text) {
    selectAreaTextField->setText(text.value_or(""));
}

void QMCreateGroupTableHeaderView::selectAreaAction() {
    groupNameTextField->resignFirstResponder();
    if (selectAreaBlock) selectAreaBlock();
}

// ---- footer -------------------------------------------------------------------------------

QMCreateGroupTableFooterView::QMCreateGroupTableFooterView() : UIView(CGRectMake(0, 0, 375, 80)) {
    auto css = QMStyleSheet::currentStyleSheet();
    clickNextLabel = std::make_shared<UILabel>();
    clickNextLabel->setText("点击“下一步”即表示同意");
    clickNextLabel->setTextColor(css->color_5);
    clickNextLabel->setFont(css->fontOfH5);
    clickNextLabel->setTextAlignment(NSTextAlignment::Right);
    groupAgreementButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*groupAgreementButton, QMCreateGroupIds::agreementButton);
    groupAgreementButton->setTitle("《小组使用协议》");
    groupAgreementButton->setTitleColor(css->color_1);
    groupAgreementButton->titleLabel()->setFont(css->fontOfH5);
    addSubview(clickNextLabel);
    addSubview(groupAgreementButton);
}

void QMCreateGroupTableFooterView::wire() {
    if (wired_) return;
    wired_ = true;
    groupAgreementButton->addTarget(self<QMCreateGroupTableFooterView>(),
                                    &QMCreateGroupTableFooterView::groupAgreementButtonClickAction, UIControlEventTouchUpInside);
}

void QMCreateGroupTableFooterView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    clickNextLabel->setFrame(CGRectMake(0, 20, w / 2 + 20, 30));
    groupAgreementButton->setFrame(CGRectMake(w / 2 + 20, 20, 100, 30));
}

void QMCreateGroupTableFooterView::groupAgreementButtonClickAction() {
    if (groupAgreementBlock) groupAgreementBlock();
}

// ---- section header -----------------------------------------------------------------------

QMCreateGroupTagHeaderView::QMCreateGroupTagHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->setBackgroundColor(UIColor::whiteColor());
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_4);
    contentView()->addSubview(titleLabel);
}

void QMCreateGroupTagHeaderView::setTitle(const std::string& title) { titleLabel->setText(title); }

void QMCreateGroupTagHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect b = contentView()->bounds();
    titleLabel->setFrame(CGRectMake(15, 0, b.size.width - 30, b.size.height));
}

// ---- screen -------------------------------------------------------------------------------

void QMCreateGroupViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    createModel = std::make_shared<QMCreateGroupInfoModel>();
    teamService_ = std::make_shared<QMTeamTaskService>();
    setTitle("创建小组");
    view()->setBackgroundColor(css->colorOfBackground);

    nextButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*nextButton, QMCreateGroupIds::nextButton);
    nextButton->setFrame(CGRectMake(0, 0, 50, 40));
    nextButton->setTitle("下一步");
    nextButton->titleLabel()->setFont(css->fontOfH2);
    nextButton->setTitleColor(css->color_1);
    nextButton->addTarget(self<QMCreateGroupViewController>(), &QMCreateGroupViewController::nextButtonAction,
                          UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(nextButton)});

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMCreateGroupIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->allowsSelection = false;
    tableView->registerClass<QMGroupTagsTableViewCell>(kQMGroupTagsTableViewCellIdentifier);
    tableView->registerHeaderFooterClass(kQMCreateGroupTagHeaderViewIdentifier, [](const std::string& id) {
        return std::make_shared<QMCreateGroupTagHeaderView>(id);
    });
    tableView->setDataSourceAndDelegate(self<QMCreateGroupViewController>());
    view()->addSubview(tableView);

    tableHeaderView = std::make_shared<QMCreateGroupTableHeaderView>();
    tableHeaderView->wire();
    tableHeaderView->selectAreaBlock = guarded(this, [](QMCreateGroupViewController& screen) { screen.openCityPicker(); });
    tableFooterView = std::make_shared<QMCreateGroupTableFooterView>();
    tableFooterView->wire();
    tableFooterView->groupAgreementBlock =
        guarded(this, [](QMCreateGroupViewController& screen) { screen.queryGroupProtocalUrl(); });
    tableView->setTableHeaderView(tableHeaderView);
    tableView->setTableFooterView(tableFooterView);

    showLoadingViewWithCompletedBlock(guarded(this, [](QMCreateGroupViewController& screen, bool) { screen.getCategory(); }));
}

void QMCreateGroupViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!tableView) return;
    tableView->setFrame(view()->bounds());
    tableView->setTableHeaderView(tableHeaderView);
    tableView->setTableFooterView(tableFooterView);
}

void QMCreateGroupViewController::getCategory() {
    teamService_->getGroupTagsWithParams(
        {},
        guarded(this, [](QMCreateGroupViewController& screen, const QMReply<QMList<QMTeamTypeModel>>& reply) {
            screen.hideLoadingView();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.categoryArray = reply.rows();
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMCreateGroupViewController& screen, const QMNetReply&) {
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMCreateGroupViewController::queryGroupProtocalUrl() {
    startProgressHUD();
    QMRequest::send(
        QMNetEndpoints::basicHtml5.raw(), Json::object(),
        guarded(this, [](QMCreateGroupViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText("获取协议失败");
                return;
            }
            auto web = std::make_shared<QMCommonWebViewController>();
            web->titleStr = "小组使用协议";
            web->urlString = stringValue(jsonAt(reply.json(), "group_use_url"));
            web->hidesBottomBarWhenPushed = true;
            if (auto nav = screen.navigationController()) nav->pushViewController(web, true);
        }),
        guarded(this, [](QMCreateGroupViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText("获取协议失败");
        }));
}

void QMCreateGroupViewController::openCityPicker() {
    auto picker = QMRouter::to<QMProfileRoutes>()->cityPicker(guarded(this, &QMCreateGroupViewController::returnCity));
    if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
}

void QMCreateGroupViewController::returnCity(const std::shared_ptr<QMLocationModel>& city) {
    if (!city) return;
    const auto text = getLocationProvinces(city->locationId);
    tableHeaderView->setLocationLabel(text);
    createModel->areaID = city->locationId;
    createModel->areaName = text;
}

std::optional<std::string> QMCreateGroupViewController::getLocationProvinces(const std::string& locationId) {
    std::optional<std::string> value;
    switch (integerValue(std::string_view(locationId))) {
        case 1100: value = "北京"; break;
        case 1200: value = "天津"; break;
        case 3100: value = "上海"; break;
        case 5000: value = "重庆"; break;
        default: break;
    }
    auto path = NSBundle::mainBundle()->pathForResource("ProvincesAndCities", "plist");
    auto provinces = path ? Plist::readFile(*path) : std::nullopt;
    if (!provinces || !provinces->is_array()) return value;
    for (const auto& province : *provinces) {
        const Json& cities = jsonAt(province, "Cities");
        if (!cities.is_array()) continue;
        for (const auto& city : cities) {
            if (stringValue(jsonAt(city, "cityId")) == locationId) {
                value = stringValue(jsonAt(province, "State")) + " " + stringValue(jsonAt(city, "city"));
                break;
            }
        }
    }
    return value;
}

void QMCreateGroupViewController::tagSelected(const std::string& categoryId, const std::string& categoryName,
                                              const std::string& tagId, const std::string& tagName) {
    for (const auto& category : categoryArray) {
        if (category->identifier == categoryId) continue;
        for (auto& tag : category->tagArray) tag->isSelected = false;
    }
    tableView->reloadData();
    createModel->categoryID = categoryId;
    createModel->categoryName = categoryName;
    createModel->tagID = tagId;
    createModel->tagName = tagName;
}

void QMCreateGroupViewController::nextButtonAction() {
    const std::string name = Text::trimWhitespaceAndNewlines(tableHeaderView->getGroupName());
    if (name.empty()) {
        showHUDHintWithText("请输入小组名");
        return;
    }
    createModel->groupName = name;
    if (createModel->areaID.value_or("").empty()) {
        showHUDHintWithText("请选择城市");
        return;
    }
    if (createModel->tagID.value_or("").empty()) {
        showHUDHintWithText("请选择标签");
        return;
    }
    auto confirm = std::make_shared<QMTeamCreateCommitViewController>();
    confirm->model = createModel;
    if (auto nav = navigationController()) nav->pushViewController(confirm, true);
}

NSInteger QMCreateGroupViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(categoryArray.size()); }

NSInteger QMCreateGroupViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::shared_ptr<UITableViewCell> QMCreateGroupViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMGroupTagsTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMGroupTagsTableViewCellIdentifier, indexPath));
    cell->collectionView->setScrollEnabled(false);
    cell->setTagSelectBlock(guarded(this, [](QMCreateGroupViewController& screen, const std::string& categoryId,
                                             const std::string& categoryName, const std::string& tagId,
                                             const std::string& tagName) {
        screen.tagSelected(categoryId, categoryName, tagId, tagName);
    }));
    cell->setModel(categoryArray[std::size_t(indexPath.section)]);
    return cell;
}

std::optional<CGFloat> QMCreateGroupViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const double n = double(categoryArray[std::size_t(indexPath.section)]->tagArray.size());
    return std::ceil(n * 0.25) * 35 + 25;
}

std::shared_ptr<UIView> QMCreateGroupViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    auto header = std::dynamic_pointer_cast<QMCreateGroupTagHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(kQMCreateGroupTagHeaderViewIdentifier));
    if (header) header->setTitle(categoryArray[std::size_t(section)]->name);
    return header;
}

std::optional<CGFloat> QMCreateGroupViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 30; }

std::optional<CGFloat> QMCreateGroupViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.5; }

void QMCreateGroupViewController::scrollViewWillBeginDragging(UIScrollView&) { tableHeaderView->textFieldResignFirstResponder(); }
