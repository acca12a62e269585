#pragma once
// The view model of the second module page ("会员专区"): the home page's cells, sizes, headers,
// footers and taps, with the page's own differences: headers never show a more button, the
// footer's more button opens course lists marked "home_VIP_more" and reports "home_VIP_more",
// its change button replaces the section from "home_vipmoduleRefresh" and reports
// "home_VIP_change", and channel entrances send no analytics events.
#include "src/home/modules/QMHomeViewModel.h"

class QMVIPAreaHomeViewModel : public QMHomeViewModel {
public:
    // initWithCollectionView:info:delegate:
    static std::shared_ptr<QMVIPAreaHomeViewModel> create(const std::shared_ptr<UICollectionView>& collectionView,
                                                          const std::vector<std::shared_ptr<QMHomeSectionModel>>& info,
                                                          const std::shared_ptr<UIViewController>& delegate);

    void onRefreshButtonAction(const std::string& module, const std::string& identifier, const NSIndexPath& ip) override;
    void onMoreButtonForSectionModel(const std::shared_ptr<QMHomeSectionModel>& section) override;

protected:
    void sendChannelEvent(const std::string&) const override {}
    void configureHeader(const std::shared_ptr<Object>& header, const std::shared_ptr<QMHomeSectionModel>& section,
                         const NSIndexPath& ip) override;
};
