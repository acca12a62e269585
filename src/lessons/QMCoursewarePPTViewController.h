#pragma once
// "课件": a bought lesson's slides as a grid of square thumbnails, four to a row, from the
// lesson's card archive (downloaded once into Documents, unpacked into the card folder). A tap
// opens the photo viewer at that slide. A failed download or unpacking hides the busy HUD and
// says so with the lesson call's hints.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class UIImage;
class UIImageView;

struct QMLessonSlidesIds {
    static constexpr UIViewId<UICollectionView> grid{"lessonSlides.collectionView"};
};

class QMCoursewarePPTCell : public UICollectionViewCell {
public:
    explicit QMCoursewarePPTCell(CGRect frame = {});
    void setPhoto(const std::shared_ptr<UIImage>& image);
    void layoutSubviews() override;

    std::shared_ptr<UIImage> photo;
    std::shared_ptr<UIImageView> iconView;
};

class QMCoursewarePPTViewController : public QMCommonViewController,
                                      public UICollectionViewDataSource,
                                      public UICollectionViewDelegateFlowLayout {
public:
    std::string downloadPath;   // the archive's address
    std::vector<std::shared_ptr<UIImage>> dataList;
    std::vector<std::string> photosPath;
    std::weak_ptr<UICollectionView> collectionView;

    void setDownloadPath(const std::string& address) { downloadPath = address; }
    void viewDidLoad() override;
    void setupNavigationbar();
    void setupCollectionView();
    void setupData();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void showArchive(const std::string& path);
};
