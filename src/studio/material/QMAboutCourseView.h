#pragma once
// "猜你喜欢": up to 20 related materials in a horizontal strip; a tap reports the material's
// id. The page fills `aboutCourseDataArray` and calls reloadAboutCourseView.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMHomeCourseModel;
class QMStyleSheet;
class UIImageView;
class UILabel;

class QMAboutCourseCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMAboutCourseCollectionViewCell> create();
    std::shared_ptr<UIImageView> courseTitleImageView;
    std::shared_ptr<UILabel> courseNameLabel;
    void layoutSubviews() override;
};

struct QMAboutCourseIds {
    static constexpr UIViewId<UICollectionView> courses{"aboutCourse.collectionView"};
};

class QMAboutCourseView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<QMAboutCourseView> create();

    std::vector<std::shared_ptr<QMHomeCourseModel>> aboutCourseDataArray;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UILabel> emptyLabel;
    std::shared_ptr<QMStyleSheet> css;
    std::function<void(const std::string& courseId)> selectCousrseBlock;

    void reloadAboutCourseView();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void layoutSubviews() override;
};
