#include "src/profile/QMProfileScreens.h"

#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/profile/settings/ModalViewController.h"
#include "src/profile/settings/QMBlackListViewController.h"

namespace {

class ProfileRoutes final : public QMProfileRoutes {
public:
    std::shared_ptr<UIViewController> blacklist() override { return std::make_shared<QMBlackListViewController>(); }
    std::shared_ptr<UIViewController> videoRequestForm(std::function<void()> uploaded) override {
        auto form = std::make_shared<ModalViewController>();
        form->setTitle(ModalViewController::kVideoRequestTitle);
        form->showSuccess = std::move(uploaded);
        return form;
    }
    std::shared_ptr<UIViewController> cityPicker(std::function<void(const std::shared_ptr<QMLocationModel>& city)> chosen) override {
        auto picker = std::make_shared<QMSwitchLocationViewController>();
        // The picker answers its own target: `chosen` holds the opener's screen as it likes.
        picker->target = picker;
        picker->action = [chosen = std::move(chosen)](Object&, const std::shared_ptr<QMLocationModel>& city)
        {
            if (chosen) chosen(city);
        };
        return picker;
    }
    std::shared_ptr<UIViewController> profileEditor() override { return std::make_shared<NewUserInfoEditViewController>(); }
    std::shared_ptr<UIViewController> collectionPicker(const std::string& groupId, bool contest) override {
        auto collection = std::make_shared<QMMyCollectViewController>();
        collection->CollectionEnterType = QMMyCollectViewController::kPicking;
        collection->groupID = groupId;
        collection->addToDubCompetition = contest;
        return collection;
    }
};

}  // namespace

void registerProfileRoutes() { QMRouter::registerRoutes<QMProfileRoutes>(std::make_shared<ProfileRoutes>()); }
