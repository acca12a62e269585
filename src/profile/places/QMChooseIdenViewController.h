#pragma once
// The identity chooser: four picture buttons, two by two. Identity mode (chooseType 0): student,
// parent, teacher, office worker; stage mode (any other chooseType): primary school, middle
// school, university, other. It never saves: a choice that differs from the stored value posts
// "kNewUserInfoupdateUserStationInfo" or "kNewUserInfoupdateUserSchoolInfo" for the profile
// editing screen. Opened from the profile (fromUserInfo) one choice returns; otherwise a
// marked choice leads on to the stage chooser or the school picker.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIButton;

struct QMIdentityChooserIds {
    static constexpr UIViewId<UICollectionView> choices{"identityChooser.collectionView"};
};

class QMUserIdentifierModel : public QMBaseModel {
public:
    std::string title;
    std::string imageName;
    long userIdentifier = 0;           // identity items: 1 to 4
    long educationQualification = 0;   // stage items: 1 to 3, 0 for "其他"
    QM_MODEL(QMUserIdentifierModel)
};

class QMChooseIdenCollectionCell : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "chooseCell";
    QMChooseIdenCollectionCell();

    std::shared_ptr<UIButton> identifyImageButton;
    std::shared_ptr<UIButton> identifyLabelButton;
    std::shared_ptr<UIButton> selectedImageButton;   // the mark
    std::shared_ptr<QMUserIdentifierModel> model;
    long type = 0;
    // (the item is not the office worker, type)
    std::function<void(bool notOfficeWorker, long type)> block;

    void updateCellInfo(const std::shared_ptr<QMUserIdentifierModel>& model);
    void clicked();
    bool isMarked() const;
    void setMarked(bool marked);
    void layoutSubviews() override;
};

class QMChooseIdenViewController : public QMCommonViewController,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegate {
public:
    long chooseType = 0;       // 0 identity mode, otherwise stage mode
    bool fromUserInfo = false;
    std::vector<std::shared_ptr<QMUserIdentifierModel>> userIDArray;
    std::shared_ptr<UICollectionView> collectionView;
    std::weak_ptr<QMChooseIdenCollectionCell> cell;   // the marked item remembered

    static std::vector<std::shared_ptr<QMUserIdentifierModel>> itemsForMode(long chooseType);

    void viewDidLoad() override;
    void clickedSelectedCell(const std::shared_ptr<QMChooseIdenCollectionCell>& tapped, bool notOfficeWorker);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void itemTapped(const std::shared_ptr<QMChooseIdenCollectionCell>& tapped);
    bool markedAtDisplay(NSInteger position) const;
};
