#pragma once
// The member picker a group chat opens when "@" is typed: the members the chat hands it,
// filtered by nickname (case-sensitive) as the user types; a tapped member goes back through
// selectBlock and the picker closes. It loads nothing itself.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMGroupMemberModel;
class QMStyleSheet;
class UIImageView;
class UILabel;

inline const std::string kMemberSelectedCell = "kMemberSelectedCell";

class QMMemerSelectedTableViewCell : public UITableViewCell {
public:
    QMMemerSelectedTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                 std::string reuseIdentifier = kMemberSelectedCell);
    std::shared_ptr<UIImageView> headImage;
    std::shared_ptr<UILabel> nameLabel;
    void updateCellInfoWithModel(const std::shared_ptr<QMGroupMemberModel>& member);
};

// A member tile of a member grid: avatar over the name.
class QMGroupMemberListCollectionViewCell : public UICollectionViewCell {
public:
    explicit QMGroupMemberListCollectionViewCell(CGRect frame = CGRectMake(0, 0, 60, 70));
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> nameLabel;
    void reloadData(const std::shared_ptr<QMGroupMemberModel>& member);
    void layoutSubviews() override;
};

struct QMGroupMemberListIds {
    static constexpr UIViewId<UITextView> searchField{"mentionPicker.searchField"};
    static constexpr UIViewId<UITableView> table{"mentionPicker.table"};
};

class QMGroupMemberListViewController : public QMCommonViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate,
                                        public UITextViewDelegate {
public:
    static constexpr const char* kSearchHint = " 搜索要@的人";
    std::string group_id;
    std::vector<std::shared_ptr<QMGroupMemberModel>> usersArray;
    std::vector<std::shared_ptr<QMGroupMemberModel>> itemsArray;
    std::vector<std::shared_ptr<QMGroupMemberModel>> dataArray;
    std::function<void(const std::shared_ptr<QMGroupMemberModel>& member)> selectBlock;
    std::function<void(const std::vector<std::shared_ptr<QMGroupMemberModel>>& members)> setBlock;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UITextView> searchView;
    std::shared_ptr<QMStyleSheet> css;

    void viewDidLoad() override;

    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidChange(UITextView& textView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void steupData();
    void steupView();
};
