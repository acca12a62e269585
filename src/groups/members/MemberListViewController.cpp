#include "src/groups/members/MemberListViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UITableView+horizontal.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/net/QMEndpoint.h"

#include <algorithm>
#include <cstdlib>

namespace {
const std::string kMemberListStripCell = "strip";

CGFloat memberListTextWidth(const std::string& text, CGFloat size) {
    return std::min<CGFloat>(158, BVUtil::getRectwithString(text, size, 158).size.width);
}
}  // namespace

// ---- row -----------------------------------------------------------------------------------

memberListCell::memberListCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    avatar = std::make_shared<UIImageView>(CGRectMake(2, 10, 50, 50));
    avatar->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    avatar->layer().cornerRadius = 25;
    avatar->layer().setMasksToBounds(true);
    name = std::make_shared<UILabel>();
    name->setFont(UIFont::systemFontOfSize(13));
    name->setTextColor(UIColor_Hex::colorWithHexString("666666"));
    sex = std::make_shared<UIImageView>();
    auto small = [](const std::shared_ptr<UILabel>& label) {
        label->setFont(UIFont::systemFontOfSize(11));
        label->setTextColor(UIColor_Hex::colorWithHexString("999999"));
    };
    peiyin = std::make_shared<UILabel>();
    fensi = std::make_shared<UILabel>();
    local = std::make_shared<UILabel>(CGRectMake(60, 47, 233, 20));
    small(peiyin);
    small(fensi);
    small(local);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{avatar, name, sex, peiyin, fensi, local}) {
        contentView()->addSubview(v);
    }
}

void memberListCell::reloadData() {
    const Json& user = dict ? *dict : Json::object();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, stringValue(jsonAt(user, "avatar")),
                                                         UIImage::imageNamed("default_avatar"), nullptr);
    const std::string nickname = stringValue(jsonAt(user, "nickname"));
    const CGFloat width = memberListTextWidth(nickname, 13);
    name->setFrame(CGRectMake(60, 11, width, 20));
    name->setText(nickname);
    sex->setFrame(CGRectMake(width >= 158 ? 220 : 60 + width + 3, 12, 19, 19));
    sex->setImage(UIImage::imageNamed(integerValue(jsonAt(user, "sex")) == 1 ? "男" : "女"));
    const std::string works = format("配音：%@", stringValue(jsonAt(user, "shows")));
    peiyin->setFrame(CGRectMake(60, 31, 111, 21));
    peiyin->setText(works);
    fensi->setFrame(CGRectMake(60 + memberListTextWidth(works, 11) + 20, 31, 123, 21));
    fensi->setText(format("粉丝：%@", stringValue(jsonAt(user, "fans"))));
    local->setText(stringValue(jsonAt(user, "school_name")));
}

// ---- screen --------------------------------------------------------------------------------

bool MemberListViewController::canBeChosen(const Json& user) {
    const std::string version = stringValue(jsonAt(user, "version"));
    return !version.empty() && std::strtod(version.c_str(), nullptr) >= 3.2 - 1e-9;
}

void MemberListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    start = 0;
    createSearch();
    initData();
    createTableView();
    getInfo();
    createNotificationCenter();
}

// The search field in a header 50 points high, its icon and placeholder centred.
void MemberListViewController::createSearch() {
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    const CGRect b = view()->bounds();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));

    auto header = std::make_shared<UIView>(CGRectMake(0, 0, b.size.width, 50));
    header->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    view()->addSubview(header);
    auto field = std::make_shared<UIImageView>(CGRectMake(15, 10, W - 30, 30));
    field->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    field->setBackgroundColor(UIColor::whiteColor());
    field->layer().cornerRadius = 4;
    field->userInteractionEnabled = true;
    header->addSubview(field);
    const CGFloat textWidth = BVUtil::getRectwithString("搜索用户名", 15, 285).size.width;
    imicon = std::make_shared<UIImageView>(CGRectMake((W - 30 - textWidth) * 0.5 - 22, 7, 16, 16));
    imicon->setImage(UIImage::imageNamed("搜索icon"));
    field->addSubview(imicon);
    textField = std::make_shared<UITextField>(CGRectMake(10, 0, W - 30 - 20, 30));
    markView(*textField, MemberListIds::searchField);
    textField->textColor = UIColor::grayColor();
    textField->setBackgroundColor(UIColor::clearColor());
    textField->setFont(UIFont::boldSystemFontOfSize(14));
    textField->returnKeyType = UIReturnKeyType::Search;
    textField->delegate = self<MemberListViewController>();
    field->addSubview(textField);
    placeholderLabel = std::make_shared<UILabel>(CGRectMake(imicon->frame().origin.x + 20, 0, 236, 30));
    markView(*placeholderLabel, MemberListIds::placeholder);
    placeholderLabel->setText("搜索用户名");
    placeholderLabel->setTextColor(UIColor_Hex::colorWithHexString("cccccc"));
    placeholderLabel->setFont(UIFont::boldSystemFontOfSize(14));
    field->addSubview(placeholderLabel);
}

// No user chosen yet.
void MemberListViewController::initData() {
    dataSource.clear();
    selectedArray.clear();
}

// The list under the search and, at the foot, the strip bar of the chosen users.
void MemberListViewController::createTableView() {
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    const CGRect b = view()->bounds();
    tableView = std::make_shared<UITableView>(CGRectMake(0, 50, b.size.width, b.size.height - 100), UITableViewStyle::Plain);
    markView(*tableView, MemberListIds::table);
    tableView->allowsMultipleSelectionDuringEditing = true;
    tableView->allowsMultipleSelection = true;
    tableView->setEditing(true);
    tableView->registerClass<memberListCell>("member");
    tableView->setDataSourceAndDelegate(self<MemberListViewController>());
    view()->addSubview(tableView);
    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](MemberListViewController& s) { s.footerRereshing(); }));
    markView(*footer, MemberListIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);

    original_height = b.size.height - 50;
    backsView = std::make_shared<UIView>(CGRectMake(0, original_height, b.size.width, 50));
    markView(*backsView, MemberListIds::pickedBar);
    backsView->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    auto line = std::make_shared<UIView>(CGRectMake(0, 0, b.size.width, 0.5));
    line->setBackgroundColor(UIColor_Hex::colorWithHexString("c8c8c8"));
    backsView->addSubview(line);
    horiTableView = UITableView_horizontal::initWithFrame(CGRectMake(0, 0.5, W, 50), "horizontal");
    markView(*horiTableView, MemberListIds::picked);
    horiTableView->showsVerticalScrollIndicator = false;
    horiTableView->showsHorizontalScrollIndicator = false;
    horiTableView->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    horiTableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    horiTableView->setDataSourceAndDelegate(self<MemberListViewController>());
    backsView->addSubview(horiTableView);
    view()->addSubview(backsView);
}

// The keyboard lifts the strip bar above it and lowers it again.
void MemberListViewController::createNotificationCenter() {
    showObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillShowNotification, guarded(this, [](MemberListViewController& s, const NSNotification& note) {
            s.textField->becomeFirstResponder();
            s.original_height = s.view()->bounds().size.height - 216 - 50;
            const CGFloat y = s.original_height;
            UIView::animateWithDuration(UIKeyboard::durationFromUserInfo(note.userInfo()), [weak = s.weakAs<MemberListViewController>(), y] {
                if (auto screen = weak.lock()) screen->placeBar(y);
            });
            s.showPlaceholder(false);
        }));
    hideObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillHideNotification, guarded(this, [](MemberListViewController& s, const NSNotification&) {
            s.original_height = s.view()->bounds().size.height - 50;
            s.placeBar(s.original_height);
            s.textField->resignFirstResponder();
        }));
}

void MemberListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    // A keyboard taller than the standard one (a candidate bar, another input method) lifts
    // the strip bar above it while the screen is shown.
    frameObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UIKeyboardDidChangeFrameNotification, guarded(this, [](MemberListViewController& s, const NSNotification& note) {
            const CGRect end = UIKeyboard::frameFromUserInfo(note.userInfo(), UIKeyboardFrameEndUserInfoKey);
            const CGFloat screenHeight = UIScreen::mainScreen()->bounds().size.height;
            if (end.size.height > 216 && end.origin.y < screenHeight) {
                s.original_height = s.view()->bounds().size.height - 50 - end.size.height;
                s.placeBar(s.original_height);
            }
        }));
    createNavigationItem();
}

// The "确定" button on the navigation bar while the screen is shown; its title counts the
// chosen users.
void MemberListViewController::createNavigationItem() {
    auto nav = navigationController();
    if (!nav || rightButtonItem) return;
    rightButtonItem = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightButtonItem, MemberListIds::confirmButton);
    rightButtonItem->setFrame(CGRectMake(CGFloat(QMUtils::GetScreeWidth()) - 100, 0, 100, 45));
    rightButtonItem->setTitle(kIdleTitle);
    rightButtonItem->setTitleColor(UIColor_Hex::colorWithHexString("89ca30"));
    rightButtonItem->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    rightButtonItem->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    rightButtonItem->addTarget(self<MemberListViewController>(), &MemberListViewController::next, UIControlEventTouchUpInside);
    nav->navigationBar()->addSubview(rightButtonItem);
    addOrDelete();
}

void MemberListViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    frameObserver_.reset();
    if (rightButtonItem) rightButtonItem->removeFromSuperview();
    rightButtonItem.reset();
}

void MemberListViewController::placeBar(CGFloat y) {
    CGRect frame = backsView->frame();
    frame.origin.y = y;
    backsView->setFrame(frame);
}

void MemberListViewController::showPlaceholder(bool show) {
    imicon->setHidden(!show);
    placeholderLabel->setHidden(!show);
}

void MemberListViewController::getInfo() {
    QMGroupEndpoints::aboutMembers.whole().send(
        QMGroupEndpoints::AboutMembersParams{groupid, long(type), start, kPageSize, textField->text()},
        guarded(this, [](MemberListViewController& s, const QMReply<QMRawData>& reply) {
            s.footer->endRefreshing();
            if (!reply.ok()) return;
            if (s.start == 0 && !s.dataSource.empty()) s.dataSource.clear();
            const Json& users = jsonAt(reply.json(), "data");
            if (users.is_array()) {
                for (const auto& user : users) s.dataSource.push_back(user);
            }
            if (!users.is_array() || users.empty()) s.footer->setHidden(true);
            // A page shorter than the rows asked for holds the last users: the footer says so
            // (a new search starts again from the first page).
            if (s.start == 0) s.footer->resetNoMoreData();
            if (users.is_array() && !users.empty() && long(users.size()) < kPageSize) s.footer->endRefreshingWithNoMoreData();
            const CGRect b = s.view()->bounds();
            if (!s.dataSource.empty()) {
                s.tableView->setFrame(CGRectMake(0, 50, b.size.width, b.size.height - 100));
                s.placeBar(b.size.height - 50);
                if (s.emptyLabel) s.emptyLabel->removeFromSuperview();
                s.emptyLabel.reset();
            } else {
                s.tableView->setFrame(CGRectMake(0, 50, b.size.width, 0));
                s.placeBar(s.original_height);
                if (!s.emptyLabel) {
                    s.emptyLabel = std::make_shared<UILabel>(CGRectMake(50, 100, 200, 50));
                    s.emptyLabel->setText("这里空空如也!");
                    s.emptyLabel->setTextAlignment(NSTextAlignment::Center);
                    s.emptyLabel->setTextColor(UIColor::lightGrayColor());
                    s.view()->addSubview(s.emptyLabel);
                }
            }
            s.tableView->reloadData();
        }),
        guarded(this, [](MemberListViewController& s, const QMNetReply&) {
            s.footer->endRefreshing();
            s.showHUDError();
        }));
}

void MemberListViewController::footerRereshing() {
    start = long(dataSource.size());
    getInfo();
}

void MemberListViewController::searchButtonTaped() {
    if (rightButtonItem) {
        rightButtonItem->setTitle(kIdleTitle);
        rightButtonItem->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    }
    textField->resignFirstResponder();
    start = 0;
    getInfo();
}

void MemberListViewController::addOrDelete() {
    if (!rightButtonItem) return;
    if (selectedArray.empty()) {
        rightButtonItem->setTitle(kIdleTitle);
        rightButtonItem->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    } else {
        rightButtonItem->setTitle(format("确定(%ld/40)", long(selectedArray.size())));
        rightButtonItem->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    }
}

void MemberListViewController::next() {
    std::vector<std::string> uids;
    for (const auto& user : selectedArray) {
        const std::string uid = stringValue(jsonAt(user, "uid"));
        if (uid.empty() || std::find(uids.begin(), uids.end(), uid) != uids.end()) continue;
        uids.push_back(uid);
    }
    if (uids.empty()) return;
    std::string joined;
    for (const auto& uid : uids) joined += (joined.empty() ? "" : ",") + uid;
    inviteMembers(joined);
}

void MemberListViewController::inviteMembers(const std::string& uids) {
    QMGroupEndpoints::invitationMember.whole().send(
        QMGroupEndpoints::JoinRequestParams{2, groupid, "2", uids},
        guarded(this, [](MemberListViewController& s, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
                return;
            }
            StatusHUD::showSuccessWithStatus("成功发送邀请");
            s.selectedArray.clear();
            s.addOrDelete();
            s.horiTableView->reloadData();
            dispatch_after(0.5, dispatch_get_main_queue(), guarded(&s, [](MemberListViewController& screen) {
                if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
            }));
        }),
        guarded(this, [](MemberListViewController& s, const QMNetReply&) {
            s.showHUDErrorMessage("发送邀请失败");
        }));
}

// ---- search field --------------------------------------------------------------------------

bool MemberListViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    searchButtonTaped();
    return true;
}

void MemberListViewController::textFieldDidBeginEditing(UITextField& field) { showPlaceholder(field.text().empty()); }

void MemberListViewController::textFieldDidEndEditing(UITextField& field) { showPlaceholder(field.text().empty()); }

bool MemberListViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange, const std::string&) {
    showPlaceholder(field.text().empty());
    return true;
}

// ---- tables ----------------------------------------------------------------------------------

NSInteger MemberListViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    return &table == horiTableView.get() ? NSInteger(selectedArray.size()) : NSInteger(dataSource.size());
}

std::shared_ptr<UITableViewCell> MemberListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& indexPath) {
    if (&table == horiTableView.get()) {
        auto cell = table.dequeueReusableCellWithIdentifier(kMemberListStripCell);
        if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kMemberListStripCell);
        UITableViewCell_horizontal::rotateCoordinat(cell);
        cell->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
        const auto olds = cell->contentView()->subviews();
        for (const auto& old : olds) old->removeFromSuperview();
        auto avatar = std::make_shared<UIImageView>(CGRectMake(5, 5, 40, 40));
        avatar->layer().cornerRadius = 20;
        avatar->layer().setMasksToBounds(true);
        avatar->setBackgroundColor(UIColor::whiteColor());
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, stringValue(jsonAt(selectedArray[std::size_t(indexPath.row)], "avatar")),
                                                             UIImage::imageNamed("default_avatar"), nullptr);
        cell->contentView()->addSubview(avatar);
        return cell;
    }
    const Json& user = dataSource[std::size_t(indexPath.row)];
    if (std::find(selectedArray.begin(), selectedArray.end(), user) != selectedArray.end()) {
        table.selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
    }
    auto cell = std::dynamic_pointer_cast<memberListCell>(table.dequeueReusableCellWithIdentifier("member", indexPath));
    cell->selectionStyle = canBeChosen(user) ? UITableViewCellSelectionStyle::Default : UITableViewCellSelectionStyle::None;
    cell->dict = std::make_shared<Json>(user);
    cell->reloadData();
    return cell;
}

std::optional<CGFloat> MemberListViewController::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    return &table == horiTableView.get() ? 50 : 70;
}

std::optional<bool> MemberListViewController::tableViewCanEditRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (&table == horiTableView.get()) return false;
    return indexPath.row < NSInteger(dataSource.size()) && canBeChosen(dataSource[std::size_t(indexPath.row)]);
}

std::optional<NSIndexPath> MemberListViewController::tableViewWillSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (&table == horiTableView.get() || indexPath.row >= NSInteger(dataSource.size())) return std::nullopt;
    const Json& user = dataSource[std::size_t(indexPath.row)];
    if (!canBeChosen(user)) {
        Log::info("版本过低：%@", stringValue(jsonAt(user, "version")));
        return std::nullopt;
    }
    const bool already = std::find(selectedArray.begin(), selectedArray.end(), user) != selectedArray.end();
    if (!already && selectedArray.size() >= kMaxChosen) {
        showHUDHintWithText("最多选择40人");
        return std::nullopt;
    }
    return indexPath;
}

void MemberListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (&table == horiTableView.get() || indexPath.row >= NSInteger(dataSource.size())) return;
    const Json& user = dataSource[std::size_t(indexPath.row)];
    if (std::find(selectedArray.begin(), selectedArray.end(), user) == selectedArray.end()) selectedArray.push_back(user);
    horiTableView->reloadData();
    addOrDelete();
    if (selectedArray.size() > 6) {
        CGPoint offset = horiTableView->contentOffset();
        offset.y += 50;
        horiTableView->setContentOffset(offset);
    }
}

void MemberListViewController::tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (&table == horiTableView.get() || indexPath.row >= NSInteger(dataSource.size())) return;
    const Json& user = dataSource[std::size_t(indexPath.row)];
    selectedArray.erase(std::remove(selectedArray.begin(), selectedArray.end(), user), selectedArray.end());
    horiTableView->reloadData();
    addOrDelete();
    if (selectedArray.size() > 5) {
        CGPoint offset = horiTableView->contentOffset();
        offset.y = std::max<CGFloat>(0, offset.y - 50);
        horiTableView->setContentOffset(offset);
    }
}
