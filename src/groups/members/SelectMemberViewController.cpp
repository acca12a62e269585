#include "src/groups/members/SelectMemberViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/members/MemberListViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/net/QMEndpoint.h"

const std::vector<SelectMemberViewController::Source>& SelectMemberViewController::sources() {
    static const std::vector<Source> all = {{"粉icon", "邀请你的粉丝", "邀请你的粉丝", 1},
                                            {"关icon", "邀请你关注的人", "邀请你关注的人", 2},
                                            {"城icon", "邀请同城的人", "邀请同城", 3},
                                            {"校icon", "邀请同校的人", "邀请同校", 4}};
    return all;
}

// ---- entry -------------------------------------------------------------------------------

void SelectMemberViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    view()->setBackgroundColor(UIColor::whiteColor());
    auto bar = std::make_shared<UIView>(CGRectMake(0, 0, W, 40));
    bar->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    view()->addSubview(bar);
    auto field = std::make_shared<UIImageView>(CGRectMake(15, 5, W - 30, 30));
    field->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    field->setBackgroundColor(UIColor::whiteColor());
    field->layer().cornerRadius = 4;
    field->userInteractionEnabled = true;
    bar->addSubview(field);
    const std::string hint = "搜索Tovimo用户昵称";
    const CGFloat textWidth = BVUtil::getRectwithString(hint, 15, 285).size.width;
    auto label = std::make_shared<UILabel>(CGRectMake((W - 30 - textWidth) / 2, -5, textWidth, 40));
    label->setText(hint);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(UIColor_Hex::colorWithHexString("cccccc"));
    label->setTextAlignment(NSTextAlignment::Center);
    field->addSubview(label);
    auto icon = std::make_shared<UIImageView>(CGRectMake(label->frame().origin.x - 20, 7, 16, 16));
    icon->setImage(UIImage::imageNamed("搜索icon"));
    field->addSubview(icon);
    searchButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*searchButton, SelectMemberIds::searchButton);
    searchButton->setFrame(field->bounds());
    searchButton->addTarget(self<SelectMemberViewController>(), &SelectMemberViewController::searchButtonTaped,
                            UIControlEventTouchUpInside);
    field->addSubview(searchButton);

    tableView = std::make_shared<UITableView>(CGRectMake(0, 44, view()->bounds().size.width, 192), UITableViewStyle::Plain);
    markView(*tableView, SelectMemberIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setScrollEnabled(false);
    tableView->setDataSourceAndDelegate(self<SelectMemberViewController>());
    view()->addSubview(tableView);
}

void SelectMemberViewController::searchButtonTaped() {
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Plain));
    auto search = std::make_shared<SearchInviteViewController>();
    search->setTitle("邀请组成员");
    search->groupid = ids;
    if (auto nav = navigationController()) nav->pushViewController(search, true);
}

NSInteger SelectMemberViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(sources().size()); }

std::shared_ptr<UITableViewCell> SelectMemberViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto& source = sources()[std::size_t(indexPath.row)];
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "source");
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    auto icon = std::make_shared<UIImageView>(CGRectMake(15, 10, 33, 33));
    icon->setImage(UIImage::imageNamed(source.icon));
    auto text = std::make_shared<UILabel>(CGRectMake(60, 15, 150, 20));
    text->setText(source.text);
    text->setFont(UIFont::systemFontOfSize(14));
    text->setTextColor(UIColor_Hex::colorWithHexString("666666"));
    auto line = std::make_shared<UIView>(CGRectMake(20, 47.5, view()->bounds().size.width, 0.5));
    line->setBackgroundColor(UIColor_Hex::colorWithHexString("ededed"));
    cell->contentView()->addSubview(icon);
    cell->contentView()->addSubview(text);
    cell->contentView()->addSubview(line);
    return cell;
}

std::optional<CGFloat> SelectMemberViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 48; }

void SelectMemberViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row >= NSInteger(sources().size())) return;
    const auto& source = sources()[std::size_t(indexPath.row)];
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Plain));
    auto list = std::make_shared<MemberListViewController>();
    list->groupid = ids;
    list->type = source.type;
    list->setTitle(source.title);
    list->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}

// ---- result row --------------------------------------------------------------------------

InviteCell::InviteCell(UITableViewCellStyle style, std::string reuseIdentifier) : UITableViewCell(style, std::move(reuseIdentifier)) {
    selectionStyle = UITableViewCellSelectionStyle::None;
    avatar = std::make_shared<UIImageView>(CGRectMake(15, 7.5, 40, 40));
    avatar->layer().cornerRadius = 20;
    avatar->layer().setMasksToBounds(true);
    name = std::make_shared<UILabel>();
    name->setFont(UIFont::systemFontOfSize(14));
    name->setTextColor(UIColor_Hex::colorWithHexString("666666"));
    invite = std::make_shared<MoreButton>();
    invite->setTitle("邀请");
    invite->setTitleColor(UIColor::whiteColor());
    invite->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    invite->setBackgroundColor(UIColor_Hex::colorWithHexString("89ca30"));
    invite->layer().cornerRadius = 14;
    auto line = std::make_shared<UIView>(CGRectMake(10, 54.5, CGFloat(QMUtils::GetScreeWidth()), 0.5));
    line->setBackgroundColor(UIColor_Hex::colorWithHexString("ededed"));
    contentView()->addSubview(avatar);
    contentView()->addSubview(name);
    contentView()->addSubview(invite);
    contentView()->addSubview(line);
}

void InviteCell::wire() {
    if (wired_) return;
    wired_ = true;
    invite->addTarget(self<InviteCell>(), &InviteCell::inviteAction, UIControlEventTouchUpInside);
}

void InviteCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    name->setFrame(CGRectMake(65, 17.5, b.size.width - 150, 20));
    invite->setFrame(CGRectMake(b.size.width - 75, 13.5, 60, 28));
}

void InviteCell::reloadData() {
    wire();
    const Json& user = dd ? *dd : Json::object();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, stringValue(jsonAt(user, "avatar")),
                                                         UIImage::imageNamed("default_avatar"), nullptr);
    name->setText(stringValue(jsonAt(user, "nickname")));
    invite->setEnabled(true);
}

void InviteCell::inviteAction() {
    if (!dd) return;
    // Sent at once, with no busy HUD: the button stays enabled, so each tap sends an invitation
    // and each answer shows its own HUD.
    QMGroupEndpoints::invitationMember.whole().send(
        QMGroupEndpoints::JoinRequestParams{2, groupid, "", stringValue(jsonAt(*dd, "uid"))},
        [](const QMReply<QMRawData>& reply) {
            if (reply.ok()) {
                StatusHUD::showSuccessWithStatus("成功发送邀请");
            } else {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
            }
        },
        [](const QMNetReply&) { StatusHUD::showErrorWithStatus("网络请求有误！"); });
}

// ---- user search -------------------------------------------------------------------------

void SearchInviteViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    auto back = std::make_shared<UIImageView>(CGRectMake((W - 285) / 2, 10, 285, 30));
    back->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    back->setBackgroundColor(UIColor::whiteColor());
    back->layer().cornerRadius = 4;
    back->userInteractionEnabled = true;
    view()->addSubview(back);
    searchButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*searchButton, SearchInviteIds::searchButton);
    searchButton->setFrame(CGRectMake(246, -7, 44, 44));
    searchButton->setImage(UIImage::imageNamed("SearchPage_SearchButton.png"));
    searchButton->addTarget(self<SearchInviteViewController>(), &SearchInviteViewController::search, UIControlEventTouchUpInside);
    back->addSubview(searchButton);
    textField = std::make_shared<UITextField>(CGRectMake((W - 285) / 2 + 15, 10, 236, 30));
    markView(*textField, SearchInviteIds::searchField);
    textField->placeholder = QMLocalization::stringForKey("homepage_search_user_TFplaceholder");
    textField->textColor = UIColor::grayColor();
    textField->setBackgroundColor(UIColor::clearColor());
    textField->setFont(UIFont::boldSystemFontOfSize(14));
    textField->returnKeyType = UIReturnKeyType::Search;
    textField->delegate = self<SearchInviteViewController>();
    view()->addSubview(textField);

    tableView = std::make_shared<UITableView>(CGRectMake(0, 50, view()->bounds().size.width, view()->bounds().size.height - 50),
                                              UITableViewStyle::Plain);
    markView(*tableView, SearchInviteIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass<InviteCell>("cell");
    tableView->setDataSourceAndDelegate(self<SearchInviteViewController>());
    view()->addSubview(tableView);
    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](SearchInviteViewController& s) { s.footerRereshing(); }));
    markView(*footer, SearchInviteIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
}

void SearchInviteViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    textField->becomeFirstResponder();
}

void SearchInviteViewController::search() {
    start = 0;
    textField->resignFirstResponder();
    footer->setHidden(false);   // a new search may have more pages again
    footer->resetNoMoreData();
    getInfo();
}

void SearchInviteViewController::getInfo() {
    auto keep = self<SearchInviteViewController>();
    const long asked = start;
    QMGroupEndpoints::aboutMembers.send(
        QMGroupEndpoints::AboutMembersParams{groupid, 5, start, kPageSize, textField->text()},
        [keep, asked](const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            if (asked == 0 && !keep->dataSource.empty()) keep->dataSource.clear();
            const Json& users = reply.json();
            if (users.is_array()) {
                for (const auto& user : users) keep->dataSource.push_back(user);
                if (long(users.size()) < kPageSize) keep->footer->setHidden(true);
            }
            keep->tableView->reloadData();
        },
        [keep](const QMNetReply&) { StatusHUD::showErrorWithStatus("网络请求有误!"); });
}

void SearchInviteViewController::footerRereshing() {
    if (textField->text().empty()) {
        footer->endRefreshing();
        return;
    }
    // The next page starts after the users already listed.
    start = long(dataSource.size());
    getInfo();
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](SearchInviteViewController& s) { s.footer->endRefreshing(); }));
}

bool SearchInviteViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    search();
    return true;
}

void SearchInviteViewController::textFieldDidBeginEditing(UITextField& field) { lastSecrch = field.text(); }

bool SearchInviteViewController::textFieldShouldChangeCharactersInRange(UITextField&, NSRange, const std::string&) {
    start = 0;
    return true;
}

NSInteger SearchInviteViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return dataSource.empty() ? 1 : NSInteger(dataSource.size());
}

std::shared_ptr<UITableViewCell> SearchInviteViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                          const NSIndexPath& indexPath) {
    if (dataSource.empty()) {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Cell");
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->setBackgroundColor(UIColor::clearColor());
        auto empty = std::make_shared<UILabel>(CGRectMake(50, 100, 200, 50));
        empty->setText("这里空空如也!");
        empty->setTextAlignment(NSTextAlignment::Center);
        empty->setTextColor(UIColor::lightGrayColor());
        cell->contentView()->addSubview(empty);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<InviteCell>(table.dequeueReusableCellWithIdentifier("cell", indexPath));
    cell->groupid = groupid;
    cell->dd = std::make_shared<Json>(dataSource[std::size_t(indexPath.row)]);
    cell->reloadData();
    return cell;
}

std::optional<CGFloat> SearchInviteViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return dataSource.empty() ? view()->bounds().size.height - 50 : 55;
}
