#pragma once
// The destinations of the ads screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerAdsRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMAdvertModel;
class UIView;

// What the host of an advert banner or list-row popup hears from it. The view passed is the
// advert's own.
class QMTopAdvertViewDelegate {
public:
    virtual ~QMTopAdvertViewDelegate() = default;
    // An advert is ready: make room for the banner.
    virtual void topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) { (void)view; }
    // The close button was tapped.
    virtual void topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) { (void)view; }
    // A tap: the advert's URL (none for an in-app advert already opened), title and model.
    virtual void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                        const std::shared_ptr<QMAdvertModel>& model) {
        (void)url, (void)title, (void)model;
    }
};

// An advert view made for a host: hidden until its advert's picture is in place.
struct QMAdvertBanner {
    std::shared_ptr<UIView> view;
    // Fetches the advert of a position ("basic_advert" code) and shows it once its picture is in place.
    std::function<void(long type)> loadAdvertWithType;
    // Acts as a tap on the advert's picture (the host's list row was tapped).
    std::function<void()> didClickImageView;
};

class QMAdsRoutes {
public:
    virtual ~QMAdsRoutes() = default;

    // The advert banner at the top of a screen (QMTopAdvertView).
    virtual QMAdvertBanner topAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
        (void)delegate;
        return {};
    }
    // The advert row of the foreign-teacher list (QMForeignTeacherAdvertView).
    virtual QMAdvertBanner foreignTeacherAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
        (void)delegate;
        return {};
    }
    // The advert row of the hot-group list (QMInsertAdvertView).
    virtual QMAdvertBanner hotGroupsAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
        (void)delegate;
        return {};
    }
};
