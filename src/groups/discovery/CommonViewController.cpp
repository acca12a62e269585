#include "src/groups/discovery/CommonViewController.h"

#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"

void CommonViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    initData();
}

void CommonViewController::initData() {
    dataSource = Json::array();
    uid = QMLoginUser::userID().value_or("");
    authtoken = QMLoginUser::authToken().value_or("");
}

std::shared_ptr<UIView> CommonViewController::createView() {
    const CGFloat width = view()->bounds().size.width;
    auto bar = std::make_shared<UIView>(CGRectMake(0, 0, width, 50));
    const CGFloat imageWidth = width - 30;
    auto fieldImage = std::make_shared<UIImageView>(CGRectMake(15, 10, imageWidth, 30));
    fieldImage->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    fieldImage->userInteractionEnabled = true;
    bar->addSubview(fieldImage);
    auto searchButton = UIButton::buttonWithType(UIButtonType::Custom);
    searchButton->setFrame(CGRectMake(imageWidth - 50, -7, 44, 44));
    searchButton->setImage(UIImage::imageNamed("SearchPage_SearchButton.png"));
    searchButton->addTarget(self<CommonViewController>(), &CommonViewController::searchButtonTaped, UIControlEventTouchUpInside);
    fieldImage->addSubview(searchButton);
    textField = std::make_shared<UITextField>(CGRectMake(10, 0, imageWidth - 44, 30));
    markView(*textField, CommonViewControllerIds::searchField);
    textField->placeholder = QMLocalization::stringForKey("grouppage_queryGroupNameOrNumber");
    textField->textColor = UIColor::grayColor();
    textField->setBackgroundColor(UIColor::clearColor());
    textField->returnKeyType = UIReturnKeyType::Search;
    textField->delegate = self<CommonViewController>();
    textField->setFont(UIFont::boldSystemFontOfSize(14));
    fieldImage->addSubview(textField);
    return bar;
}

std::shared_ptr<UIView> CommonViewController::createSearch() {
    const CGFloat width = view()->bounds().size.width;
    auto bar = std::make_shared<UIView>(CGRectMake(0, 64, width, 40));
    bar->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    auto fieldImage = std::make_shared<UIImageView>(CGRectMake(17.5, 5, 285, 30));
    fieldImage->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    fieldImage->userInteractionEnabled = true;
    bar->addSubview(fieldImage);
    auto icon = UIButton::buttonWithType(UIButtonType::Custom);
    icon->setFrame(CGRectMake(width / 4, 0, 44, 44));
    icon->setImage(UIImage::imageNamed("搜索icon"));
    fieldImage->addSubview(icon);
    auto cover = UIButton::buttonWithType(UIButtonType::Custom);
    cover->setFrame(fieldImage->bounds());
    fieldImage->addSubview(cover);
    searchname = std::make_shared<UILabel>(CGRectMake(width / 4 + 44, 0, 200, 30));
    searchname->setText(QMLocalization::stringForKey("grouppage_queryGroupNameOrNumber"));
    searchname->setTextColor(UIColor::lightGrayColor());
    searchname->setFont(UIFont::systemFontOfSize(14));
    fieldImage->addSubview(searchname);
    return bar;
}

void CommonViewController::createTableViewwithFrame(CGRect frame) {
    tableView = std::make_shared<UITableView>(frame, UITableViewStyle::Grouped);
    markView(*tableView, CommonViewControllerIds::table);
    otherCode();
}

void CommonViewController::otherCode() {
    tableView->setDataSourceAndDelegate(self<CommonViewController>());
    tableView->setEditing(false);
    tableView->allowsSelectionDuringEditing = true;
    view()->addSubview(tableView);
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    tableView->separatorInset = UIEdgeInsetsZero;
}

void CommonViewController::searchButtonTaped() { Log::info("search button tapped"); }

NSInteger CommonViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return dataSource.is_array() ? NSInteger(dataSource.size()) : 0;
}

std::optional<CGFloat> CommonViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> CommonViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }
