#pragma once
// A flow layout that lets the user reorder items: a short press lifts the item as a shadowed
// snapshot that follows the finger, the others make room, and it settles where it is
// dropped. The first press also turns on an edit mode reported to the delegate.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIGestureRecognizer.h"

#include <memory>
#include <optional>

class ALiCollectionViewLayout;

class ALiCollectionViewLayoutDelegate {
public:
    virtual ~ALiCollectionViewLayoutDelegate() = default;
    virtual void moveDataItem(const NSIndexPath& from, const NSIndexPath& to) = 0;
    // Nothing: every item may move.
    virtual std::optional<bool> ALiCollectionViewLayoutCanMoveItemAtIndexPath(ALiCollectionViewLayout& layout, const NSIndexPath& ip) {
        (void)layout; (void)ip; return std::nullopt;
    }
    virtual void ALiCollectionViewLayoutDidChangeEditing(ALiCollectionViewLayout& layout, bool editing) { (void)layout; (void)editing; }
};

class ALiCollectionViewLayout : public UICollectionViewFlowLayout, public UIGestureRecognizerDelegate {
public:
    bool isEditing = false;
    std::weak_ptr<ALiCollectionViewLayoutDelegate> delegate;
    std::shared_ptr<UILongPressGestureRecognizer> longPress;
    std::optional<NSIndexPath> currentIndexPath;
    std::shared_ptr<UIView> mappingImageCell;
    std::shared_ptr<UICollectionViewCell> targetCell;

    // A collection view using the layout gets its press recogniser when the layout is first
    // prepared for it.
    void prepareLayout() override;
    void setUpGestureRecognizers();
    void handleLongPress(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer);
    static void shakeView(const std::shared_ptr<UIView>& view);
    static void stop(const std::shared_ptr<UIView>& view);
    static void resume(const std::shared_ptr<UIView>& view);

private:
    bool mayMove(const NSIndexPath& ip);
    void began(UICollectionView& cv, CGPoint p);
    void changed(UICollectionView& cv, CGPoint p);
    void settle(UICollectionView& cv);
    std::weak_ptr<UICollectionView> installedOn_;
};
