#pragma once
// How other folders put the adverts' views on their screens. The views register these at launch
// (registerAdsOpeners, called by the application delegate); an opener nobody registered gives no view.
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

struct QMAdsOpeners {
    // The advert banner at the top of a screen (QMTopAdvertView).
    std::function<QMAdvertBanner(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate)> topAdvert;
    // The advert row of the foreign-teacher list (QMForeignTeacherAdvertView).
    std::function<QMAdvertBanner(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate)> foreignTeacherAdvert;
    // The advert row of the hot-group list (QMInsertAdvertView).
    std::function<QMAdvertBanner(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate)> hotGroupsAdvert;
    static QMAdsOpeners& shared() {
        static QMAdsOpeners openers;
        return openers;
    }
};
