#pragma once
// The clock-in map: one page of the streak as a winding road of day views, rows of six (the
// sixth on the turn), left to right on even rows and right to left on odd ones, with small and
// big chests on the days the page names. QMClockInPathView draws the road under the days;
// QMClockInMapCollectionViewCell holds a map under a title.
//
// No screen shows the map yet; it behaves as described when given a page ("sign_page" read as
// QMClockInPageModel).
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>
#include <vector>

class QMClockInDayView;
class UILabel;

class QMClockInPathView : public UIView {
public:
    QMClockInPathView();
    explicit QMClockInPathView(CGRect frame);

    CGPoint firstPoint{};
    double pointSpace = 0;
    double lineSpace = 0;
    double itemWidth = 0;
    long pointsPerLine = 0;
    long points = 0;

    void setDefaultParams();
    // Marks the road for drawing again.
    void drawLine() { setNeedsDisplay(); }

    // The road as drawn: straight rows (one stroked path) and half-circle turns.
    struct Segment {
        CGPoint from, to;
    };
    struct Turn {
        CGPoint center;
        double radius;
        double startAngle, endAngle;   // growing angles (clockwise on screen)
    };
    std::vector<Segment> rowLines() const;
    std::vector<Turn> rightTurns() const;
    std::vector<Turn> leftTurns() const;

    bool hasCustomDrawing() const override { return true; }
    void drawRect(CGContext& context, CGRect rect) override;
};

class QMClockInMapView : public UIView {
public:
    QMClockInMapView();
    explicit QMClockInMapView(CGRect frame);

    long daysPerpage = 0;
    long continuousClockInDays = 0;
    long todayClockInStatus = 0;
    std::string bigChestLocation;
    std::string smallChestLocation;
    std::shared_ptr<QMClockInPathView> pathView;
    std::vector<std::shared_ptr<QMClockInDayView>> clockInDayViewArray;

    // Builds the page's day views (removing an earlier build's) and redraws the road.
    void showContent();
    // Rows of the page times 75.
    double getContentHeight() const;
    // The day view type (QMClockInDayViewType) of the day at a 0-based index of the page.
    unsigned long getTypeWithIndex(long index) const;
    // The page shown: 0 for no streak, else the streak's page (a page filled today stays).
    long pageIndex() const;

    void layoutSubviews() override;

private:
    void createViewsOnContainer();
};

class QMClockInMapCollectionViewCell : public UICollectionViewCell {
public:
    QMClockInMapCollectionViewCell();

    void setWithDaysPerpage(long daysPerpage, long continuousClockInDays, long todayClockInStatus,
                            const std::string& bigChestLocation, const std::string& smallChestLocation);
    void setTitle(const std::string& title, const UIColor& bg);

    std::shared_ptr<UIView> mainView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMClockInMapView> mapView;

    void layoutSubviews() override;
};
