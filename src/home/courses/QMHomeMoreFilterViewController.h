#pragma once
// The filter sheet of the course and album lists: a right-hand panel over the dimmed list with
// one block of entry buttons per filter dimension, "重置" and "确定" at its foot. The panel
// edits the list's own dimension objects in place (one marked entry per dimension) and the
// sheet hands them back with a flag telling whether the user touched anything.
#include "platform/ui/UICollectionView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMCategoryStyleModel;
class QMSectionCategoryModel;
class UIButton;
class UILabel;

using QMCategoryItemBlock = std::function<void(const std::string& categoryKey, const std::shared_ptr<QMCategoryStyleModel>& entry)>;

// One entry button: grey with dark text; the marked entry green with white text; the finger
// down darker green.
class QMHomeMoreCategoryCollectionViewCell : public UICollectionViewCell {
public:
    explicit QMHomeMoreCategoryCollectionViewCell(CGRect frame = {});
    std::shared_ptr<UILabel> titleLabel;
    bool marked = false;
    void setMarked(bool value);
    void setHighlighted(bool h) override;
    void layoutSubviews() override;

private:
    void applyLook(bool highlighted);
};

class QMHomeCourseCategorySectionHeaderView : public UICollectionReusableView {
public:
    explicit QMHomeCourseCategorySectionHeaderView(CGRect frame = {});
    std::shared_ptr<UILabel> titleLabel;
    void layoutSubviews() override;
};

class QMHomeCourseCategorySectionFooterView : public UICollectionReusableView {
public:
    explicit QMHomeCourseCategorySectionFooterView(CGRect frame = {});
    std::shared_ptr<UIView> seperatorLineView;
    void layoutSubviews() override;
};

class QMHomeCourseCategoryView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static std::shared_ptr<QMHomeCourseCategoryView> create(CGRect frame = {});
    explicit QMHomeCourseCategoryView(CGRect frame);

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIView> bottomContentView, bottomSeperatorLineView;
    std::shared_ptr<UIButton> resetButton, doneButton;
    std::function<void(const std::shared_ptr<UIButton>& sender, bool changed,
                       const std::vector<std::shared_ptr<QMSectionCategoryModel>>& groups)>
        touchDoneButtonBlock;
    QMCategoryItemBlock touchCategoryItemBlock;
    bool isChanged = false;
    std::vector<std::shared_ptr<QMSectionCategoryModel>> sectionItems;   // shared with the caller
    std::vector<NSIndexPath> selectedIndexPaths;                         // element i: the mark of group i

    // Takes the groups and marks in each the entry of its value, else its first entry.
    void updateDataInfo(const std::vector<std::shared_ptr<QMSectionCategoryModel>>& groups);
    void reloadData();
    void onResetButtonAction();
    void onDoneButtonAction();
    // The entry at (item, section) tapped.
    void selectEntry(const NSIndexPath& ip);

    void layoutSubviews() override;
    NSInteger numberOfSectionsInCollectionView(UICollectionView& cv) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void build();
};

class QMHomeMoreFilterViewController;

class QMHomeMoreFilterViewControllerDelegate {
public:
    virtual ~QMHomeMoreFilterViewControllerDelegate() = default;
    virtual void filterViewControllerDidChange(QMHomeMoreFilterViewController& sheet, bool changed,
                                               const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categoryItems) {
        (void)sheet, (void)changed, (void)categoryItems;
    }
};

class QMHomeMoreFilterViewController : public QMCommonViewController {
public:
    std::vector<std::shared_ptr<QMSectionCategoryModel>> items;
    std::weak_ptr<QMHomeMoreFilterViewControllerDelegate> delegate;
    QMCategoryItemBlock touchCategoryItemBlock;
    std::shared_ptr<UIView> backgroundView;

    void setDelegate(const std::shared_ptr<QMHomeMoreFilterViewControllerDelegate>& d) { delegate = d; }
    // The panel, made on first use.
    std::shared_ptr<QMHomeCourseCategoryView> categoryView();
    void dismissViewController();
    void didChangeCategory(bool changed);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<QMHomeCourseCategoryView> categoryView_;
    bool closing_ = false;
};
