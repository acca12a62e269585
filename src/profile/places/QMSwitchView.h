#pragma once
// The head of the city switch screen: the located city (tappable once the location is known
// or has failed), the location status line, the title of the hot cities and, below the top
// 80 points, the grid of hot-city buttons, three to a row.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <vector>

class FLUITapGestureRecognizer;
class QMLocationModel;
class UILabel;

struct QMCityHeadIds {
    static constexpr UIViewId<UILabel> located{"cityHead.locationLabel"};
    static constexpr UIViewId<UILabel> gpsStatus{"cityHead.gpsLabel"};
    // Each hot city of the grid, in the order of the cities given.
    static constexpr UIViewId<UILabel> hotCity{"cityHead.hotCityButton"};
};

class QMSwitchView : public UIView {
public:
    static constexpr CGFloat kGridTop = 80;
    static constexpr CGFloat kButtonHeight = 35;
    static constexpr CGFloat kRowPitch = 45;

    explicit QMSwitchView(CGRect frame);

    std::shared_ptr<UIView> contentView;
    std::shared_ptr<UILabel> locationLabel;
    std::shared_ptr<UILabel> gpsLabel;
    std::shared_ptr<UILabel> hotCityLabel;
    std::shared_ptr<UIView> LineView;
    std::shared_ptr<UIView> bottomLineView;
    // The grid's buttons, in the order of the cities given.
    std::vector<std::shared_ptr<UILabel>> hotCityButtons;

    // Lays out one button per city (its tap carries the city as tapParameter) and makes the
    // view as high as the grid plus 20 points.
    template <class T>
    void addHotCityButton(const std::vector<std::shared_ptr<QMLocationModel>>& cities, const std::shared_ptr<T>& target,
                          void (T::*action)(const std::shared_ptr<FLUITapGestureRecognizer>&)) {
        for (const auto& tap : layOutHotCities(cities)) addTap(tap, target, action);
    }

private:
    std::vector<std::shared_ptr<FLUITapGestureRecognizer>> layOutHotCities(const std::vector<std::shared_ptr<QMLocationModel>>& cities);
    template <class T>
    static void addTap(const std::shared_ptr<FLUITapGestureRecognizer>& tap, const std::shared_ptr<T>& target,
                       void (T::*action)(const std::shared_ptr<FLUITapGestureRecognizer>&));
};

#include "src/foundation/controls/FLUITapGestureRecognizer.h"

template <class T>
void QMSwitchView::addTap(const std::shared_ptr<FLUITapGestureRecognizer>& tap, const std::shared_ptr<T>& target,
                          void (T::*action)(const std::shared_ptr<FLUITapGestureRecognizer>&)) {
    std::weak_ptr<T> weakTarget = target;
    std::weak_ptr<FLUITapGestureRecognizer> weakTap = tap;
    tap->addTarget(std::static_pointer_cast<Object>(target), [weakTarget, weakTap, action](const std::shared_ptr<Object>&) {
        auto owner = weakTarget.lock();
        auto recognizer = weakTap.lock();
        if (owner && recognizer) ((*owner).*action)(recognizer);
    });
}
