#include "src/groups/discovery/SearchGroupViewController.h"

#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/discovery/QMDiscoverListPieces.h"
#include "src/net/QMEndpoint.h"

void SearchGroupViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    start = 0;
    createTableView();
    getHotInfo();
}

void SearchGroupViewController::createTableView() {
    const CGRect b = view()->bounds();
    createTableViewwithFrame(CGRectMake(0, 50, b.size.width, b.size.height - 50));
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    auto bar = createView();
    bar->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    bar->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    view()->addSubview(bar);
    textField->becomeFirstResponder();
}

void SearchGroupViewController::getHotInfo() {
    QMGroupEndpoints::hotWords.send(
        QMNoParams{},
        guarded(this, [](SearchGroupViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            screen.hotArray.clear();
            const Json& words = jsonAt(reply.json(), "data");
            if (words.is_array())
                for (const auto& word : words) screen.hotArray.push_back(stringValue(word));
            screen.getView(screen.hotArray);
        }),
        guarded(this, [](SearchGroupViewController&, const QMNetReply&) {
            StatusHUD::showErrorWithStatus("网络请求有误！");
        }));
}

std::shared_ptr<UILabel> SearchGroupViewController::getLabelWithFrame(CGRect frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setTextColor(UIColor::lightGrayColor());
    label->setFont(UIFont::systemFontOfSize(16));
    return label;
}

CGSize SearchGroupViewController::getRectwithtext(const std::string& word) {
    NSStringAttributes attributes;
    attributes.font = UIFont::boldSystemFontOfSize(13);
    return NSStringDrawing::boundingRectWithSize(word, CGSizeMake(view()->bounds().size.width, 16),
                                                 NSStringDrawingUsesLineFragmentOrigin, attributes)
        .size;
}

std::shared_ptr<MoreButton> SearchGroupViewController::getButtonWithFrame(CGRect frame, const std::string& word) {
    auto button = std::make_shared<MoreButton>(frame);
    button->info = word;
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    button->layer().cornerRadius = frame.size.height / 2;
    button->layer().borderWidth = 1;
    button->layer().borderColor = UIColor_Hex::colorWithHexString("a0a0a0");
    button->setTitleEdgeInsets(UIEdgeInsets{5, 5, 5, 5});
    button->setTitleColor(UIColor_Hex::colorWithHexString("636363"));
    button->setTitle(word);
    return button;
}

void SearchGroupViewController::getView(const std::vector<std::string>& words) {
    const CGFloat width = view()->bounds().size.width;
    if (hotView) hotView->removeFromSuperview();
    hotView = std::make_shared<UIView>(CGRectMake(0, 50, width, 60));
    markView(*hotView, SearchGroupIds::hotGroups);
    hotView->setBackgroundColor(UIColor::whiteColor());
    hotView->userInteractionEnabled = true;
    view()->addSubview(hotView);
    auto title = getLabelWithFrame(CGRectMake(20, 5, 150, 15));
    title->setText(QMLocalization::stringForKey("group_search_hotSearch"));
    hotView->addSubview(title);
    if (words.empty()) return;
    CGFloat x = 20, y = 30;
    for (const auto& word : words) {
        const CGFloat w = getRectwithtext(word).width;
        const CGFloat b = w > 150 ? w + 55 : w + 35;
        if (x + b > width) {
            y += 23;
            x = 20;
        }
        auto button = getButtonWithFrame(CGRectMake(x, y, b, 20), word);
        button->addTarget(self<SearchGroupViewController>(), &SearchGroupViewController::click, UIControlEventTouchUpInside);
        hotView->addSubview(button);
        x += b + 10;
    }
    hotView->setFrame(CGRectMake(0, 50, width, y + 30));
}

void SearchGroupViewController::click(const std::shared_ptr<Object>& sender) {
    auto button = std::dynamic_pointer_cast<MoreButton>(sender);
    if (!button) return;
    view()->endEditing(true);
    start = 0;
    getSearch(button->info);
}

void SearchGroupViewController::searchButtonTaped() {
    start = 0;
    view()->endEditing(true);
    if (!textField->text().empty()) {
        getSearch(textField->text());
        if (hotView) hotView->setHidden(true);
    }
    Log::info("group search: %@", textField->text());
}

void SearchGroupViewController::getSearch(const std::string& keyword) {
    startProgressHUDWithText("正在加载...");
    QMGroupEndpoints::searchGroups.raw().send(
        QMGroupEndpoints::SearchGroupsParams{start, kRows, keyword},
        guarded(this, [](SearchGroupViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const Json& groups = reply.json();
            if (!groups.is_array() || groups.empty()) screen.showHUDHintWithText("没有相关小组");
            screen.tableView->setHidden(false);
            if (screen.hotView) screen.hotView->setHidden(true);
            if (screen.start == 0 && !screen.dataSource.empty()) {
                screen.dataSource = Json::array();
                screen.tableView->reloadData();
            }
            StatusHUD::dismiss();
            if (groups.is_array())
                for (const auto& group : groups) screen.dataSource.push_back(group);
            screen.tableView->reloadData();
        }),
        guarded(this, [](SearchGroupViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
        }));
}

void SearchGroupViewController::showHotWordsWhenEmpty() {
    if (!textField->text().empty()) return;
    if (hotView) hotView->setHidden(false);
    tableView->setHidden(true);
}

bool SearchGroupViewController::textFieldShouldReturn(UITextField&) {
    view()->endEditing(true);
    searchButtonTaped();
    return true;
}

void SearchGroupViewController::textFieldDidBeginEditing(UITextField& field) {
    lastSecrch = field.text();
    showHotWordsWhenEmpty();
}

void SearchGroupViewController::textFieldDidEndEditing(UITextField&) { showHotWordsWhenEmpty(); }

bool SearchGroupViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange, const std::string&) {
    // Judged on the text before the change.
    showHotWordsWhenEmpty();
    if (field.text() != lastSecrch) start = 0;
    return true;
}

std::shared_ptr<UITableViewCell> SearchGroupViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<SearchCell>(table.dequeueReusableCellWithIdentifier("sc"));
    if (!cell) cell = std::make_shared<SearchCell>(UITableViewCellStyle::Default, "sc");
    cell->setDict(dataSource[std::size_t(indexPath.row)]);
    cell->reloadData();
    return cell;
}

std::optional<CGFloat> SearchGroupViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 73; }

void SearchGroupViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row >= NSInteger(dataSource.size())) return;
    auto profile = std::make_shared<QMGroupJoinApplyViewController>();
    profile->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(dataSource[std::size_t(indexPath.row)]);
    if (auto nav = navigationController()) nav->pushViewController(profile, true);
}

bool SearchGroupViewController::pipeiwithDict(const Json& group) const {
    const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(uid + "_");
    if (!stored.is_object() || !stored.contains("Userdefalt_key_localGroupsArray")) return false;
    const Json& groups = stored["Userdefalt_key_localGroupsArray"];
    if (!groups.is_array() || !group.is_object()) return false;
    const std::string id = stringValue(group.value("id", Json()));
    for (const auto& g : groups)
        if (g.is_object() && stringValue(g.value("id", Json())) == id) return true;
    return false;
}
