#pragma once
// The members of one group as a grid of avatars with nicknames, as its opener hands them over.
// Members of the group get an "add" tile that opens the invitation entry; the leader and the
// administrators also get a "delete" tile that switches the grid into a delete mode in which
// plain members (level 3 and above) carry a badge that removes them at once. Tapping a member
// opens his person page.
#include "platform/ui/UICollectionView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMGroupMemberModel;
class QMGroupMemberService;
class UIImageView;
class UILabel;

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

class QMGroupMemberViewController : public QMCommonViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "kQMGroupMemberCollectionViewCellIdentifier";

    std::vector<std::shared_ptr<QMGroupMemberModel>> memberArray;
    bool check = false;
    std::string level;
    std::string groupId;

    std::vector<std::shared_ptr<QMGroupMemberModel>> dataArray;
    std::shared_ptr<QMGroupMemberService> memberService;
    std::shared_ptr<UICollectionView> collectionView;

    bool deleteFlag() const { return deleteFlag_; }
    void setDeleteFlag(bool on);

    void viewDidLoad() override;
    void deleteMember(const std::shared_ptr<QMGroupMemberModel>& member);
    void jumpToOtherPersonInfo(const std::string& uid);
    void addMember();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    bool deleteFlag_ = false;
};
