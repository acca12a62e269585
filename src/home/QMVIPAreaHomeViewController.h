#pragma once
// The second module page ("会员专区"): a pushed page of server modules ("home_vip") shown with
// the home page's cells. The page filters the reply itself: unknown modules go, the brand zone
// stays only for members of user type 5, the floating activity is not shown, banners lose their
// outside-network items (and go when none is left), and channel rows without entrances go.
// Its view model answers every collection-view question and opens what taps lead to.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/home/modules/QMHomeCollectionSource.h"
#include "src/home/modules/QMHomeViewModel.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeSectionModel;
class QMStyleSheet;
class QMVIPAreaHomeViewModel;
class RefreshHeader;

struct QMVIPAreaHomeIds {
    static constexpr UIViewId<UICollectionView> modules{"vipAreaHome.collectionView"};
};

class QMVIPAreaHomeViewController : public QMCommonViewController,
                                    public QMHomeViewModelHost,
                                    public QMHomeCollectionSource {
public:
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMVIPAreaHomeViewModel> viewModel;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<RefreshHeader> refreshHeader;

    void queryData(bool isRefresh);
    void showLoadingQueryData();
    void refrehData() override { queryData(false); }
    // Filters the reply and hands the kept sections to the view model.
    void parseHomeModuleData(const std::vector<std::shared_ptr<QMHomeSectionModel>>& lists);
    static bool isSupportedModule(const std::string& module);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

protected:
    QMHomeViewModel& homeViewModel() const override;

};
