#include "src/activities/clockin/QMClockInMapView.h"

#include "platform/core/Format.h"
#include "platform/graphics/CGContext.h"
#include "platform/ui/UILabel.h"
#include "src/activities/clockin/QMClockInDayView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "platform/ui/UIWindow.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// W: the screen's width; w: the spacing step, 4 % of it rounded up (single precision).
double screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
double spacingStep() { return std::ceil(static_cast<float>(screenWidth() * 0.04f)); }
// The rows' left margin: five 30-point days with steps of 30 + w, centred.
double rowMargin() { return (screenWidth() - 150 - 4 * spacingStep()) / 2; }

bool listNames(const std::string& list, long day) {
    std::stringstream parts(list);
    std::string part;
    const std::string wanted = std::to_string(day);
    while (std::getline(parts, part, ',')) {
        if (part == wanted) return true;
    }
    return false;
}

}  // namespace

// --- road ---

QMClockInPathView::QMClockInPathView() : QMClockInPathView(CGRectZero) {}

QMClockInPathView::QMClockInPathView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    userInteractionEnabled = false;
    setDefaultParams();
}

void QMClockInPathView::setDefaultParams() {
    const double w = spacingStep();
    pointSpace = w + 30;
    lineSpace = 75;
    pointsPerLine = 6;
    points = 30;
    itemWidth = 30;
    firstPoint = {(screenWidth() - (pointsPerLine - 1) * 30 - w * (pointsPerLine - 2)) / 2 + 15, lineSpace / 2 - 1};
}

std::vector<QMClockInPathView::Segment> QMClockInPathView::rowLines() const {
    std::vector<Segment> lines;
    if (pointsPerLine < 1 || points < 1) return lines;
    const long rows = (points + pointsPerLine - 1) / pointsPerLine;
    for (long r = 0; r < rows; ++r) {
        const double y = firstPoint.y + r * lineSpace;
        const double x = r == 0 ? firstPoint.x : firstPoint.x - itemWidth / 2;
        double length;
        if (r < rows - 1) {
            length = (pointsPerLine - 2) * pointSpace + (r == 0 ? itemWidth / 2 : itemWidth);
        } else {
            long k = points % pointsPerLine;
            if (k == 0) k = pointsPerLine;
            if (k == 1) continue;
            length = (k - 1) * pointSpace + itemWidth / 2;
        }
        lines.push_back({{x, y}, {x + length, y}});
    }
    return lines;
}

std::vector<QMClockInPathView::Turn> QMClockInPathView::rightTurns() const {
    std::vector<Turn> turns;
    if (pointsPerLine < 1) return turns;
    const long count = (points + pointsPerLine - 1) / (2 * pointsPerLine);
    for (long j = 0; j < count; ++j) {
        turns.push_back({{firstPoint.x + (pointsPerLine - 2) * pointSpace + itemWidth / 2,
                          firstPoint.y + 2 * j * lineSpace + lineSpace / 2},
                         lineSpace / 2, -std::numbers::pi / 2, std::numbers::pi / 2});
    }
    return turns;
}

std::vector<QMClockInPathView::Turn> QMClockInPathView::leftTurns() const {
    std::vector<Turn> turns;
    if (pointsPerLine < 1 || points < 1) return turns;
    const long count = (points - 1) / (2 * pointsPerLine);
    for (long j = 0; j < count; ++j) {
        turns.push_back({{firstPoint.x - itemWidth / 2, firstPoint.y + (2 * j + 1) * lineSpace + lineSpace / 2},
                         lineSpace / 2, std::numbers::pi / 2, 3 * std::numbers::pi / 2});
    }
    return turns;
}

void QMClockInPathView::drawRect(CGContext& context, CGRect) {
    context.setStrokeColor(UIColor_Hex::colorWithHex(0xFFAE00));
    context.setLineWidth(9);
    const auto lines = rowLines();
    if (!lines.empty()) {
        context.beginPath();
        for (const auto& line : lines) {
            context.moveToPoint(line.from.x, line.from.y);
            context.addLineToPoint(line.to.x, line.to.y);
        }
        context.strokePath();
    }
    auto strokeTurns = [&](const std::vector<Turn>& turns) {
        for (const auto& turn : turns) {
            context.beginPath();
            context.addArc(turn.center.x, turn.center.y, turn.radius, turn.startAngle, turn.endAngle, 0);
            context.strokePath();
        }
    };
    strokeTurns(rightTurns());
    strokeTurns(leftTurns());
}

// --- page of days ---

QMClockInMapView::QMClockInMapView() : QMClockInMapView(CGRectZero) {}

QMClockInMapView::QMClockInMapView(CGRect frame) : UIView(frame) {
    pathView = std::make_shared<QMClockInPathView>(frame);
    addSubview(pathView);
}

void QMClockInMapView::layoutSubviews() {
    UIView::layoutSubviews();
    pathView->setFrame(bounds());
}

long QMClockInMapView::pageIndex() const {
    const long l = daysPerpage, m = continuousClockInDays;
    if (m == 0 || l < 1) return 0;
    long page = m / l;
    if (m % l == 0 && todayClockInStatus != 0) page -= 1;
    return page;
}

void QMClockInMapView::showContent() {
    createViewsOnContainer();
    pathView->points = daysPerpage;
    pathView->drawLine();
}

double QMClockInMapView::getContentHeight() const {
    if (daysPerpage <= 0) return 0;
    return static_cast<double>((daysPerpage + 5) / 6) * 75;
}

void QMClockInMapView::createViewsOnContainer() {
    // A rebuild takes the earlier build's days off the map before laying out the new ones.
    for (const auto& day : clockInDayViewArray) day->removeFromSuperview();
    clockInDayViewArray.clear();
    const long l = daysPerpage;
    // The page index divides by the page size: nothing is built for a page of no days.
    if (l < 1) return;
    const long firstDay = pageIndex() * l + 1;
    const double W = screenWidth(), w = spacingStep(), M = rowMargin();
    CGRect previous{};
    for (long i = 0; i < l; ++i) {
        const long row = i / 6;
        const bool leftToRight = row % 2 == 0;
        CGPoint origin;
        if (i % 12 == 0) {
            origin = {M, row * 75 + 12.5};
        } else if (i % 12 == 6) {
            origin = {W - 30 - M, row * 75 + 12.5};
        } else if (i == l - 1 && l % 6 == 0) {
            origin = {leftToRight ? previous.origin.x + 30 + w : previous.origin.x - 30 - w, previous.origin.y};
        } else if (i % 6 == 5) {
            origin = {leftToRight ? previous.origin.x + 52.5 : previous.origin.x - 52.5, previous.origin.y + 37.5};
        } else {
            origin = {leftToRight ? previous.origin.x + 30 + w : previous.origin.x - 30 - w, previous.origin.y};
        }
        auto day = std::make_shared<QMClockInDayView>(CGRect{origin.x, origin.y, 30, 50});
        previous = day->frame();
        if (i == 0) {
            day->label->setText(format("第%ld天", firstDay));
            auto frame = day->label->frame();
            day->label->setFrame(CGRect{-15, frame.origin.y, 60, frame.size.height});
        } else {
            day->label->setText(format("%ld", firstDay + i));
        }
        day->setIndex(i);
        const auto type = getTypeWithIndex(i);
        day->setType(type);
        if (type == QMClockInDayViewTypeSmallBox || type == QMClockInDayViewTypeBigBox) {
            day->setBoxTapBlock([](long) {});
        } else if (type == QMClockInDayViewTypeTodaySmallBox || type == QMClockInDayViewTypeTodayBigBox) {
            day->setBoxClockInBlock([] {});
        }
        addSubview(day);
        clockInDayViewArray.push_back(day);
    }
}

unsigned long QMClockInMapView::getTypeWithIndex(long a) const {
    const long l = daysPerpage, m = continuousClockInDays;
    long c = l == 0 ? m : m % l;
    if (m > 0 && l > 0 && m % l == 0) c = todayClockInStatus == 1 ? l : 0;
    const bool big = listNames(bigChestLocation, a + 1);
    const bool small = !big && listNames(smallChestLocation, a + 1);
    auto pick = [&](unsigned long plain, unsigned long smallChest, unsigned long bigChest) {
        return big ? bigChest : small ? smallChest : plain;
    };
    if (a == c && todayClockInStatus == 0) return pick(1, 6, 10);
    if (a + 1 == c && todayClockInStatus == 1) return pick(2, 7, 11);
    if (a < c) return pick(0, 5, 9);
    return pick(3, 4, 8);
}

// --- cell ---

QMClockInMapCollectionViewCell::QMClockInMapCollectionViewCell() : UICollectionViewCell(CGRect{0, 0, 375, 420}) {
    const auto css = QMStyleSheet::currentStyleSheet();
    mainView = std::make_shared<UIView>(bounds());
    mainView->setBackgroundColor(UIColor::greenColor());
    contentView()->addSubview(mainView);
    titleLabel = std::make_shared<UILabel>(CGRect{15, 10, bounds().size.width - 30, 20});
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    mainView->addSubview(titleLabel);
    mapView = std::make_shared<QMClockInMapView>(CGRect{0, 40, bounds().size.width, bounds().size.height - 40});
    mainView->addSubview(mapView);
}

void QMClockInMapCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    mainView->setFrame(CGRect{0, 0, size.width, size.height});
    titleLabel->setFrame(CGRect{15, 10, size.width - 30, 20});
    mapView->setFrame(CGRect{0, 40, size.width, std::max(0.0, size.height - 40)});
}

void QMClockInMapCollectionViewCell::setWithDaysPerpage(long daysPerpage, long continuousClockInDays,
                                                        long todayClockInStatus, const std::string& bigChestLocation,
                                                        const std::string& smallChestLocation) {
    mapView->daysPerpage = daysPerpage;
    mapView->continuousClockInDays = continuousClockInDays;
    mapView->todayClockInStatus = todayClockInStatus;
    mapView->bigChestLocation = bigChestLocation;
    mapView->smallChestLocation = smallChestLocation;
    mapView->showContent();
}

void QMClockInMapCollectionViewCell::setTitle(const std::string& title, const UIColor& bg) {
    titleLabel->setText(title);
    mainView->setBackgroundColor(bg);
}
