#pragma once
// The choice of the English level and of the home modules and their order ("筛选"), presented
// by the home tab container. The setting lives on the server: loaded with "home_filter" at
// every opening and saved with "home_filterSave" (a level tap saves at once, "完成" after
// changes). In edit mode taps move modules between "我的模块" and "可添加模块" and a long
// press drags movable modules into a new order; fixed modules stay. Closing after any change
// tells the container, which reloads the home page.
//
// Nothing is saved before the setting has loaded: after a failed load a level tap only shows
// the failure hint, so the server's module list is never replaced by an empty one.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UICollectionView.h"
#include "src/foundation/categories/ALiCollectionViewLayout.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMHomeFilterDataModel;
class QMHomeFilterViewController;
class QMHomeModuleCategoryModel;
class UIButton;
class UIImageView;
class UILabel;

class QMHomeFilterViewControllerDelegate {
public:
    virtual ~QMHomeFilterViewControllerDelegate() = default;
    // The saved setting changed: the home page reloads.
    virtual void filterViewControllerDidChangeSetting(QMHomeFilterViewController& filter) = 0;
};

class QMHomeFilterCollectionViewCell : public UICollectionViewCell {
public:
    explicit QMHomeFilterCollectionViewCell(CGRect frame = {});
    std::shared_ptr<UIImageView> iconImageView, addImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMHomeModuleCategoryModel> item;
    bool isLevel = false;
    bool currentSelected = false;
    void layoutSubviews() override;
};

class QMHomeFilterCollectionSectionHeaderView : public UICollectionReusableView {
public:
    explicit QMHomeFilterCollectionSectionHeaderView(CGRect frame = {});
    std::shared_ptr<UILabel> titleLabel, descLabel;
    void layoutSubviews() override;
};

class QMHomeFilterViewController : public QMCommonViewController,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegate,
                                   public ALiCollectionViewLayoutDelegate {
public:
    std::weak_ptr<QMHomeFilterViewControllerDelegate> delegate;
    void setDelegate(const std::shared_ptr<QMHomeFilterViewControllerDelegate>& d) { delegate = d; }

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<ALiCollectionViewLayout> layout;
    std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> levelItems;
    std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> myModulesItems;
    std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> addModulesItems;
    std::shared_ptr<QMHomeFilterDataModel> dataModel;
    NSIndexPath levelSelectedIndexPath = NSIndexPath::indexPathForItem(0, 0);
    std::shared_ptr<UIButton> editButton, cancelButton;
    bool isEditing = false;
    bool isChanged = false;
    bool hasLoadedSetting = false;   // the setting came from the server

    void queryData();
    void uploadMyModuleSetting();
    // The modules as indented JSON text; nothing when it cannot be written.
    static std::optional<std::string> toJSONData(const std::vector<std::shared_ptr<QMHomeModuleCategoryModel>>& modules);
    void onEditButtonAction();
    void onCancelButtonAction();
    void setViewIsEditing(bool editing);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    NSInteger numberOfSectionsInCollectionView(UICollectionView& cv) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

    std::optional<bool> ALiCollectionViewLayoutCanMoveItemAtIndexPath(ALiCollectionViewLayout& layout, const NSIndexPath& ip) override;
    void moveDataItem(const NSIndexPath& from, const NSIndexPath& to) override;
    void ALiCollectionViewLayoutDidChangeEditing(ALiCollectionViewLayout& layout, bool editing) override;

private:
    void setupData();
    void setupView();
    void setupNavigationBarButtonItem();
    void didTapItem(const NSIndexPath& ip);
};
