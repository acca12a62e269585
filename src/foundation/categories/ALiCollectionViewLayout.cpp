#include "src/foundation/categories/ALiCollectionViewLayout.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cmath>

void ALiCollectionViewLayout::prepareLayout() {
    UICollectionViewFlowLayout::prepareLayout();
    auto cv = collectionView();
    if (cv && cv != installedOn_.lock()) setUpGestureRecognizers();
}

void ALiCollectionViewLayout::setUpGestureRecognizers() {
    auto cv = collectionView();
    if (!cv) return;
    installedOn_ = cv;
    longPress = std::make_shared<UILongPressGestureRecognizer>();
    longPress->minimumPressDuration = 0.2;
    longPress->addTarget(this, &ALiCollectionViewLayout::handleLongPress);
    longPress->delegate = self<UIGestureRecognizerDelegate>();
    cv->addGestureRecognizer(longPress);
}

bool ALiCollectionViewLayout::mayMove(const NSIndexPath& ip) {
    auto d = delegate.lock();
    if (!d) return true;
    return d->ALiCollectionViewLayoutCanMoveItemAtIndexPath(*this, ip).value_or(true);
}

void ALiCollectionViewLayout::handleLongPress(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer) {
    auto cv = collectionView();
    if (!cv || !recognizer) return;
    const CGPoint p = recognizer->locationInView(cv);
    switch (recognizer->state()) {
        case UIGestureRecognizerState::Began: began(*cv, p); break;
        case UIGestureRecognizerState::Changed: changed(*cv, p); break;
        case UIGestureRecognizerState::Ended:
        // A cancelled or failed press settles like a lifted finger, so no snapshot stays
        // floating over a hidden cell.
        case UIGestureRecognizerState::Cancelled:
        case UIGestureRecognizerState::Failed: settle(*cv); break;
        default: break;
    }
}

void ALiCollectionViewLayout::began(UICollectionView& cv, CGPoint p) {
    auto ip = cv.indexPathForItemAtPoint(p);
    if (!ip || !mayMove(*ip)) return;
    currentIndexPath = ip;
    auto cell = cv.cellForItemAtIndexPath(*ip);
    if (!cell) return;
    auto snapshot = std::make_shared<UIImageView>(ViewRenderer::renderImage(cell));
    snapshot->setFrame(cell->frame());
    snapshot->layer().shadowOffset = {0, 10};
    snapshot->layer().shadowColor = UIColor_Hex::colorWithHex(0x1B1B1B, 0.3);
    snapshot->layer().shadowOpacity = 0.3f;
    mappingImageCell = snapshot;
    cell->setHidden(true);
    cv.addSubview(snapshot);
    snapshot->setCenter(cell->center());
    if (!isEditing) {
        isEditing = true;
        cell->setHidden(false);
        if (auto d = delegate.lock()) d->ALiCollectionViewLayoutDidChangeEditing(*this, true);
    }
}

void ALiCollectionViewLayout::changed(UICollectionView& cv, CGPoint p) {
    if (mappingImageCell) mappingImageCell->setCenter(p);
    auto ip = cv.indexPathForItemAtPoint(p);
    if (!ip || !mayMove(*ip)) return;
    if (currentIndexPath)
        if (auto cell = cv.cellForItemAtIndexPath(*currentIndexPath)) cell->setHidden(true);
    if (currentIndexPath && *ip == *currentIndexPath) return;
    if (!currentIndexPath) return;
    if (auto d = delegate.lock()) d->moveDataItem(*currentIndexPath, *ip);
    cv.moveItemAtIndexPath(*currentIndexPath, *ip);
    currentIndexPath = ip;
}

void ALiCollectionViewLayout::settle(UICollectionView& cv) {
    if (!currentIndexPath) return;
    auto cell = cv.cellForItemAtIndexPath(*currentIndexPath);
    auto snapshot = mappingImageCell;
    std::weak_ptr<ALiCollectionViewLayout> weak = self<ALiCollectionViewLayout>();
    const CGPoint home = cell ? cell->center() : (snapshot ? snapshot->center() : CGPoint{});
    UIView::animateWithDuration(
        0.25, [snapshot, home] { if (snapshot) snapshot->setCenter(home); },
        [weak, snapshot, cell](bool) {
            if (snapshot) snapshot->removeFromSuperview();
            if (cell) cell->setHidden(false);
            if (auto self = weak.lock()) {
                self->mappingImageCell.reset();
                self->currentIndexPath.reset();
            }
        });
}

void ALiCollectionViewLayout::shakeView(const std::shared_ptr<UIView>& view) {
    auto shake = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    shake->fromValue = -1 / (2 * M_PI);
    shake->toValue = 1 / (2 * M_PI);
    shake->duration = 0.08;
    shake->autoreverses = true;
    shake->repeatCount = HUGE_VALF;
    view->layer().setAnchorPoint({0.5, 0.5});
    view->layer().addAnimation(shake, "rotation");
}

void ALiCollectionViewLayout::stop(const std::shared_ptr<UIView>& view) { view->layer().setSpeed(0); }
void ALiCollectionViewLayout::resume(const std::shared_ptr<UIView>& view) { view->layer().setSpeed(1); }
