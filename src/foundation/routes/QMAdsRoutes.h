#pragma once
// The destinations of the ads screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerAdsRoutes(); nobody registered, they open nothing.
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
class QMAdvertBanner {
public:
    virtual ~QMAdvertBanner() = default;
    // The advert's view, for the host to place.
    virtual std::shared_ptr<UIView> view() const = 0;
    // Fetches the advert of a position ("basic_advert" code) and shows it once its picture is in place.
    virtual void loadAdvertWithType(long type) = 0;
    // Acts as a tap on the advert's picture (the host's list row was tapped).
    virtual void didClickImageView() = 0;
};

class QMAdsRoutes {
public:
    virtual ~QMAdsRoutes() = default;

    // The advert banner at the top of a screen (QMTopAdvertView).
    virtual std::shared_ptr<QMAdvertBanner> topAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
        (void)delegate;
        return nullptr;
    }
    // The advert row of the foreign-teacher list (QMForeignTeacherAdvertView).
    virtual std::shared_ptr<QMAdvertBanner> foreignTeacherAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
        (void)delegate;
        return nullptr;
    }
    // The advert row of the hot-group list (QMInsertAdvertView).
    virtual std::shared_ptr<QMAdvertBanner> hotGroupsAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
        (void)delegate;
        return nullptr;
    }
};
