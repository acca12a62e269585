#include "src/groups/members/QMGroupMemberListViewController.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMGroupMemberService.h"

// ---- cells ---------------------------------------------------------------------------------

QMMemerSelectedTableViewCell::QMMemerSelectedTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    headImage = std::make_shared<UIImageView>(CGRectMake(15, 10.5, 50, 50));
    headImage->setBackgroundColor(css->color_8);
    headImage->layer().cornerRadius = 25;
    headImage->layer().setMasksToBounds(true);
    nameLabel = std::make_shared<UILabel>(CGRectMake(80, 25.5, 250, 20));
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    contentView()->addSubview(headImage);
    contentView()->addSubview(nameLabel);
}

void QMMemerSelectedTableViewCell::updateCellInfoWithModel(const std::shared_ptr<QMGroupMemberModel>& member) {
    if (!member) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(headImage, member->avatarUrlString, UIImage::imageNamed("default_avatar"),
                                                         nullptr);
    nameLabel->setText(member->nickName);
}

QMGroupMemberListCollectionViewCell::QMGroupMemberListCollectionViewCell(CGRect frame) : UICollectionViewCell(frame) {
    auto css = QMStyleSheet::currentStyleSheet();
    avatar = std::make_shared<UIImageView>();
    avatar->layer().cornerRadius = 25;
    avatar->contentMode = UIViewContentMode::ScaleAspectFill;
    avatar->layer().setMasksToBounds(true);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH5);
    nameLabel->setTextColor(css->color_5);
    nameLabel->setTextAlignment(NSTextAlignment::Center);
    nameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(avatar);
    contentView()->addSubview(nameLabel);
}

void QMGroupMemberListCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    avatar->setFrame(CGRectMake((b.size.width - 50) / 2, 0, 50, 50));
    nameLabel->setFrame(CGRectMake(0, 55, b.size.width, 15));
}

void QMGroupMemberListCollectionViewCell::reloadData(const std::shared_ptr<QMGroupMemberModel>& member) {
    if (!member) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, member->avatarUrlString, UIImage::imageNamed("default_avatar"),
                                                         nullptr);
    nameLabel->setText(member->nickName);
}

// ---- picker --------------------------------------------------------------------------------

void QMGroupMemberListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("选择成员");
    steupData();
    steupView();
}

// The members the chat handed over are the whole choice; the picker asks the server nothing.
void QMGroupMemberListViewController::steupData() {
    css = QMStyleSheet::defaultStyleSheet();
    dataArray.clear();
    itemsArray = usersArray;
}

// The search band over the member list.
void QMGroupMemberListViewController::steupView() {
    const CGRect b = view()->bounds();
    auto band = std::make_shared<UIView>(CGRectMake(0, 0, b.size.width, 44));
    band->setBackgroundColor(UIColor::whiteColor());
    auto box = std::make_shared<UIView>(CGRectMake(15, 7, b.size.width - 30, 32));
    box->setBackgroundColor(css->colorOfBackground);
    box->layer().cornerRadius = 16;
    box->layer().setMasksToBounds(true);
    band->addSubview(box);
    auto icon = std::make_shared<UIImageView>(CGRectMake(25, 13, 20, 20));
    icon->setImage(UIImage::imageNamed("search_icon"));
    icon->setBackgroundColor(UIColor::clearColor());
    band->addSubview(icon);
    searchView = std::make_shared<UITextView>(CGRectMake(45, 7, b.size.width - 40, 32));
    markView(*searchView, QMGroupMemberListIds::searchField);
    searchView->setBackgroundColor(UIColor::clearColor());
    searchView->setFont(css->fontOfH3);
    searchView->textColor = css->color_7;
    searchView->setText(kSearchHint);
    searchView->setDelegate(self<QMGroupMemberListViewController>());
    band->addSubview(searchView);
    view()->addSubview(band);

    tableView = std::make_shared<UITableView>(CGRectMake(0, 44, b.size.width, b.size.height - 44), UITableViewStyle::Plain);
    markView(*tableView, QMGroupMemberListIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // the rest of the view below the search band
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass<QMMemerSelectedTableViewCell>(kMemberSelectedCell);
    tableView->setDataSourceAndDelegate(self<QMGroupMemberListViewController>());
    view()->addSubview(tableView);
}

void QMGroupMemberListViewController::textViewDidBeginEditing(UITextView& textView) {
    textView.setText("");
    usersArray = itemsArray;
    tableView->reloadData();
    textView.textColor = css->color_3;
}

void QMGroupMemberListViewController::textViewDidChange(UITextView& textView) {
    const std::string text = textView.text();
    dataArray.clear();
    for (const auto& member : itemsArray) {
        if (member->nickName.find(text) != std::string::npos) dataArray.push_back(member);
    }
    usersArray = text.empty() ? itemsArray : dataArray;
    tableView->reloadData();
}

void QMGroupMemberListViewController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

NSInteger QMGroupMemberListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(usersArray.size());
}

std::shared_ptr<UITableViewCell> QMGroupMemberListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                               const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMemerSelectedTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kMemberSelectedCell, indexPath));
    cell->updateCellInfoWithModel(usersArray[std::size_t(indexPath.row)]);
    return cell;
}

std::optional<CGFloat> QMGroupMemberListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 71;
}

void QMGroupMemberListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row >= NSInteger(usersArray.size())) return;
    if (selectBlock) selectBlock(usersArray[std::size_t(indexPath.row)]);
    doBack();
}
