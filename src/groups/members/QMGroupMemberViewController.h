#pragma once
// The members of one group as a grid of avatars with nicknames, as its opener hands them over.
// Members of the group get an "add" tile that opens the invitation entry; the leader and the
// administrators also get a "delete" tile that switches the grid into a delete mode in which
// plain members (level 3 and above) carry a badge that removes them at once. Tapping a member
// opens his person page.
//
// The screen also carries a second layout, rows of four members with their own add, delete and
// badge buttons (`memberCell`), which `createTableView` installs; the screen's own set-up never
// calls it. Those rows talk to the screen by notices, which it hears only while it is on top.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MoreButton;
class MoreIMageView;
class QMGroupMemberModel;
class QMGroupMemberService;
class UIImageView;
class UILabel;

// The notices a row of the list layout posts, with no object.
inline constexpr const char* kMemberCellAddNotification = "addMember";          // its add button
inline constexpr const char* kMemberCellDeleteModeNotification = "deleteMember";   // its delete button
inline constexpr const char* kMemberCellRemoveNotification = "delemember";      // a badge; the member as user info
inline constexpr const char* kMemberCellPersonNotification = "GetotherVC";      // an avatar; the member as user info

struct memberCellIds {
    static constexpr UIViewId<UIButton> addButton{"memberRow.addButton"};
    static constexpr UIViewId<UIButton> deleteButton{"memberRow.deleteButton"};
    static constexpr UIViewId<MoreIMageView> photo{"memberRow.photo"};           // four slots, left to right
    static constexpr UIViewId<MoreButton> removeBadge{"memberRow.removeBadge"};   // one on each photo
};

// A row of the list layout: up to four members ({"uid", "avatar", "nickname", "level"}), each an
// avatar over a nickname with a delete badge, and in the slot after the last member of the
// group an add button and, for a manager, a delete button after it (on the next row when the
// add button takes the fourth slot).
class memberCell : public UITableViewCell {
public:
    static constexpr NSInteger kAddButtonTag = 10000;
    static constexpr NSInteger kDeleteButtonTag = 10001;
    static constexpr NSInteger kBadgeTag = 800;   // btn1..btn4: 800..803

    explicit memberCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                        std::string reuseIdentifier = "memberCell");
    std::shared_ptr<MoreIMageView> photo1, photo2, photo3, photo4;
    std::shared_ptr<UILabel> name1, name2, name3, name4;
    std::shared_ptr<MoreButton> btn1, btn2, btn3, btn4;
    std::shared_ptr<UIButton> addButton;      // "成员大增加btn"
    std::shared_ptr<UIButton> deleteButton;   // "成员大删除btn"

    bool deleted = false;   // the layout's delete mode
    long count_all = 0;     // members of the whole group
    bool check = false;     // no add button
    bool manager = false;   // the viewer leads or administers the group
    std::vector<Json> photoArr;   // this row's members, at most four

    void reloadData();
    void layoutSubviews() override;

    // The slot (0..3) of the add and delete buttons in this row, if they are in it.
    std::optional<std::size_t> addSlot() const;
    std::optional<std::size_t> deleteSlot() const;

private:
    std::array<MoreIMageView*, 4> photos() const;
    std::array<UILabel*, 4> names() const;
    std::array<MoreButton*, 4> badges() const;
    void avatarTapped(std::size_t slot);
    void badgeTapped(const std::shared_ptr<MoreButton>& badge);
    void addTapped();
    void deleteTapped();
    bool targetsAdded_ = false;
};

class QMGroupMemberCollectionViewCell : public UICollectionViewCell {
public:
    QMGroupMemberCollectionViewCell();
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIButton> deleteButton;
    std::function<void(const std::shared_ptr<QMGroupMemberModel>&)> deleteMemberBlock;

    const std::shared_ptr<QMGroupMemberModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<QMGroupMemberModel>& model);
    bool showDeleteButton() const { return showDeleteButton_; }
    void setShowDeleteButton(bool show);
    void layoutSubviews() override;

private:
    void deleteTapped();
    std::shared_ptr<QMGroupMemberModel> model_;
    bool showDeleteButton_ = false;
    bool targetAdded_ = false;
};

struct QMGroupMemberIds {
    static constexpr UIViewId<UITableView> table{"groupMembers.table"};
    // The tiles: the members, then "add" and "delete" as the viewer's role allows.
    static constexpr UIViewId<UICollectionView> tiles{"groupMembers.collectionView"};
};

class QMGroupMemberViewController : public QMCommonViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegate,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "kQMGroupMemberCollectionViewCellIdentifier";
    static constexpr const char* kMemberCellIdentifier = "memberCell";

    // The group's members as the opener hands them (the list layout removes the ones it deletes).
    std::vector<std::shared_ptr<QMGroupMemberModel>> memberArray;
    bool check = false;
    std::string level;
    std::string groupId;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The list layout: a grouped table of `memberCell` rows over the whole content area. No
    // screen switches to it; it is built for an opener that would.
    void createTableView();
    // Asks for the member list again and reloads the table (the reply is not kept).
    void getInfo();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tv, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tv, NSInteger section) override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void setDeleteFlag(bool on);
    void deleteMember(const std::shared_ptr<QMGroupMemberModel>& member);
    void jumpToOtherPersonInfo(const std::string& uid);
    void addMember();
    // The members as the list layout reads them.
    std::vector<Json> memberDictionaries() const;
    // Removes the member of a row's badge; on success the title shows the new count.
    void delemembers(const Json& member);

    std::vector<std::shared_ptr<QMGroupMemberModel>> dataArray;
    std::shared_ptr<QMGroupMemberService> memberService;
    std::shared_ptr<UICollectionView> collectionView;
    // The list layout and its delete mode.
    std::shared_ptr<UITableView> tableView;
    bool dele = false;
    bool deleteFlag_ = false;
    std::vector<NSNotificationToken> rowObservers_;
};
