#include "src/search/SearchUserViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMEndpoint.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/search/SearchTableViewCell.h"


std::shared_ptr<UISegmentedControl> makeSearchSegmentControl(const std::shared_ptr<UIViewController>& screen) {
    auto control = std::make_shared<UISegmentedControl>(std::vector<std::string>{" 视频  ", " 用户  "});
    control->setFrame({0, 0, 140, 29});
    control->setSelectedSegmentIndex(1);
    std::weak_ptr<UIViewController> weakScreen = screen;
    std::weak_ptr<UISegmentedControl> weakControl = control;
    control->addAction(
        [weakScreen, weakControl] {
            auto owner = weakScreen.lock();
            auto segments = weakControl.lock();
            if (!owner || !segments || segments->selectedSegmentIndex() != 0) return;
            if (auto nav = owner->navigationController()) nav->popViewControllerAnimated(false);
        },
        UIControlEventValueChanged);
    return control;
}

void SearchUserViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("用户搜索");
    segmentControl_ = makeSearchSegmentControl(self<SearchUserViewController>());
    navigationItem()->setTitleView(segmentControl_);
    tableView = std::make_shared<UITableView>(CGRect{0, 65, view()->bounds().size.width, view()->bounds().size.height - 47},
                                              UITableViewStyle::Plain);
    markView(*tableView, SearchUserIds::results);
    tableView->setBackgroundColor(UIColor::whiteColor());
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass("cell", [](const std::string& id) { return SearchTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<SearchUserViewController>());
    view()->addSubview(tableView);
    getSearchListByKeyWord(keyWord);
    view()->setBackgroundColor(UIColor::whiteColor());
}

void SearchUserViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    segmentControl_->setSelectedSegmentIndex(1);
}

void SearchUserViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    // The list takes the screen's width (it was once fixed at 320 points).
    const CGRect b = view()->bounds();
    tableView->setFrame({0, 65, b.size.width, b.size.height - 47});
}

void SearchUserViewController::getSearchListByKeyWord(const std::string& keyword) {
    StatusHUD::showWithStatus("正在加载...");
    QMPeopleEndpoints::searchUsers.whole().send(
        QMPeopleEndpoints::UserListParams{.keyword = keyword, .rows = "100"},
        guarded(this, [](auto& screen, const QMReply<QMRawData>& result) {
            const Json& reply = result.json();
            if (!reply.is_object()) {
                StatusHUD::dismiss();
                return;
            }
            const std::string msg = result.msg.value_or("");
            if (result.status == 0) {
                StatusHUD::showErrorWithStatus(msg);
                return;
            }
            if (!reply.contains("data")) {
                StatusHUD::dismiss();
                return;
            }
            const Json data = jsonAt(reply, "data");
            if (!data.is_array() || data.empty()) {
                StatusHUD::showErrorWithStatus(msg);
                return;
            }
            StatusHUD::dismiss();
            screen.userSearchArray.clear();
            for (const auto& row : data) screen.userSearchArray.push_back(std::make_shared<Json>(row));
            screen.tableView->reloadData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            StatusHUD::showErrorWithStatus(QMLocalization::stringForKey("HUDRequestError"));
            screen.tableView->reloadData();
        }));
}

void SearchUserViewController::jumpToPersonInfo(const Json& row) {
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(stringValue(jsonAt(row, "uid")));
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

NSInteger SearchUserViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(userSearchArray.size());
}

std::shared_ptr<UITableViewCell> SearchUserViewController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    return tv.dequeueReusableCellWithIdentifier("cell", ip);
}

std::optional<CGFloat> SearchUserViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return kRowHeight; }

void SearchUserViewController::tableViewWillDisplayCell(UITableView&, const std::shared_ptr<UITableViewCell>& base, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<SearchTableViewCell>(base);
    const auto index = static_cast<std::size_t>(ip.row);
    if (!cell || index >= userSearchArray.size()) return;
    auto row = userSearchArray[index];
    cell->attachData = row;
    UIImageView_WebCache::setImageWithURL(cell->avatarImagV, stringValue(jsonAt(*row, "avatar")), UIImage::imageNamed("mainPageDefaultImg"));
    cell->nameLabel->setText(stringValue(jsonAt(*row, "nickname")));
    cell->genderMark->setImage(UIImage::imageNamed(intValue(jsonAt(*row, "sex")) < 2 ? "male.png" : "female.png"));
    cell->fansNumLabel->setText(stringValue(jsonAt(*row, "shows")));
    cell->avatarBlok = guarded(this, [row](auto& screen) { screen.jumpToPersonInfo(*row); });
    cell->setBackgroundColor(index % 2 == 0 ? UIColor_Hex::colorWithHexString("F5F5F5") : UIColor::whiteColor());
    cell->setNeedsLayout();
}
