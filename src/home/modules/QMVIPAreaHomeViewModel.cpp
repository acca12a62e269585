#include "src/home/modules/QMVIPAreaHomeViewModel.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIColor.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/api/QMHomeService.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/modules/QMHomeSectionViews.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMRanksRoutes.h"

std::shared_ptr<QMVIPAreaHomeViewModel> QMVIPAreaHomeViewModel::create(const std::shared_ptr<UICollectionView>& collectionView,
                                                                       const std::vector<std::shared_ptr<QMHomeSectionModel>>& info,
                                                                       const std::shared_ptr<UIViewController>& delegate) {
    auto model = std::make_shared<QMVIPAreaHomeViewModel>();
    model->setUp(collectionView, info, delegate);
    return model;
}

void QMVIPAreaHomeViewModel::configureHeader(const std::shared_ptr<Object>& view, const std::shared_ptr<QMHomeSectionModel>& section,
                                             const NSIndexPath& ip) {
    auto header = std::dynamic_pointer_cast<QMHomeCollectionViewSectionHeaderView>(view);
    if (!header || !section) return;
    header->setBackgroundColor(UIColor::whiteColor());
    header->titleLabel->setTextColor(QMStyleSheet::currentStyleSheet()->colorOfDarkerText);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(header->iconImageView, section->icon,
                                                                              header->iconImageView->bounds().size);
    header->titleLabel->setText(section->title);
    header->headerModule = section->module;
    header->indexPath = ip;
    header->rankImageView->setHidden(true);
    header->arrowImageView->setHidden(true);
    header->moreButton->setHidden(true);
    header->headerActionBlock = nullptr;
}

void QMVIPAreaHomeViewModel::onMoreButtonForSectionModel(const std::shared_ptr<QMHomeSectionModel>& section) {
    if (!section) return;
    const std::string& m = section->module;
    if (m == "best_show") {
        pushViewController(QMRouter::to<QMRanksRoutes>()->bestShow(section->title), true);
    } else if (m == "show") {
        pushViewController(QMRouter::to<QMRanksRoutes>()->latestFeed(section->title), true);
    } else if (m == "album" || m == "course" || m == "month_hot_course") {
        const long kind = m == "album" ? QMMoreCourseTypeAlbum : m == "course" ? QMMoreCourseTypeCourse : QMMoreCourseTypeHotCourse;
        auto list = std::make_shared<QMHomeMoreCourseListViewController>(kind);
        list->mobTypeString = "home_VIP_more";
        list->setTitle(section->title);
        list->categoryId = section->identifier;
        list->currentLevel = currentLevel;
        pushViewController(list, true);
    }
    MobClick::event("home_VIP_more", {{"sectionID", section->identifier}});
}

void QMVIPAreaHomeViewModel::onRefreshButtonAction(const std::string& module, const std::string& identifier, const NSIndexPath& ip) {
    MobClick::event("home_VIP_change", {{"sectionID", identifier}});
    QMHomeService::queryVIPModuleRefreshModule(
        module, identifier,
        guarded(this, [ip](auto& model, const QMReply<QMHomeSectionModel>& reply) {
            auto fresh = reply.model;
            if (!reply.ok() || !fresh) return;
            dispatch_async(dispatch_get_main_queue(), guarded(&model, [ip, fresh](auto& again) {
                if (ip.section < 0 || ip.section >= again.numberOfSections()) return;
                auto& sections = again.sectionModels;
                sections.erase(sections.begin() + ip.section);
                if (ip.section <= static_cast<NSInteger>(sections.size())) sections.insert(sections.begin() + ip.section, fresh);
                else sections.push_back(fresh);
                if (auto cv = again.collectionView.lock()) cv->reloadData();
            }));
        }),
        nullptr);
}
