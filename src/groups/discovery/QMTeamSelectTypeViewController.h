#pragma once
// The older, step-by-step way of creating a group, after its name step: the category grid, then the
// tag picker of one category (one to three tags), which hands the collected data to the confirm
// screen. The picker also has a commit mode that hands the chosen tags back through two blocks.
// The flow's screens share one QMTeamRegisterInfo, each step adding its part.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCreateGroupInfoModel;
class QMStyleSheet;
class QMTeamTagModel;
class QMTeamTaskService;
class QMTeamTypeModel;
class UIButton;
class UILabel;

// What the flow has collected: "groupName", "groupType", "category_id", "tagArray".
class QMTeamRegisterInfo : public Object {
public:
    std::optional<std::string> groupName;
    std::optional<std::string> groupType;    // the category's name
    std::optional<std::string> categoryID;   // the category's id
    std::vector<std::shared_ptr<QMTeamTagModel>> tagArray;
    // The confirm screen's record: name, category id and name, tag ids and names each joined
    // by ","; this flow has no city, so no area.
    std::shared_ptr<QMCreateGroupInfoModel> createGroupInfo() const;
};

// The category grid.
class QMTeamSelectTypeViewController : public QMCommonViewController,
                                       public UICollectionViewDataSource,
                                       public UICollectionViewDelegate {
public:
    std::shared_ptr<QMTeamRegisterInfo> registerInfo;
    std::vector<std::shared_ptr<QMTeamTypeModel>> teamTypes;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMStyleSheet> css;

    void viewDidLoad() override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    std::shared_ptr<QMTeamTaskService> teamService_;
};

struct QMTeamSelectTypeDetailIds {
    static constexpr UIViewId<UIButton> doneButton{"groupTagPicker.doneButton"};
};

// The tags of one category, of which the user chooses one to three.
class QMTeamSelectTypeDetailViewController : public QMCommonViewController,
                                             public UICollectionViewDataSource,
                                             public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kTooManyTags = "最多选择3个标签";
    std::shared_ptr<QMTeamTypeModel> model;
    std::shared_ptr<QMTeamRegisterInfo> registerInfo;
    // 1: commit mode; anything else: next-step mode. Read once, when the view is built.
    unsigned long nextType = 0;
    std::vector<std::shared_ptr<QMTeamTagModel>> selectedTags;
    std::function<void(const std::string& tagIds)> getNewTagsParamsBlock;
    std::function<void(const std::vector<std::shared_ptr<QMTeamTagModel>>& tags)> newTagsArrayBlock;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIButton> rightButton;
    std::shared_ptr<QMStyleSheet> css;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The tags of the selected items, in the order the grid reports them.
    std::vector<std::shared_ptr<QMTeamTagModel>> chosenTags() const;
    void nextStep();
    void commitChange();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;

private:
    void selectDefaultSeletedTags();
    void updateRightButton();
};
