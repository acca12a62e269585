#pragma once
// The bottom share panel that screens fill with their own items: a dimmed overlay over the host
// view and a white sheet with a title, a grid of items (icon over title, four to a row) and a
// cancel button. Choosing an item, the cancel button or a tap on the overlay slides the sheet
// down; once the panel has left its host the callback hears the chosen position (-1: none).
// The panel knows nothing about channels: its owner maps the position.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMShareView;
class UIButton;
class UIImage;
class UILabel;

// The panel and its cancel button are identified as "sharePanel" and "sharePanel.cancelButton".
struct QMShareViewIds {
    static constexpr UIViewId<QMShareView> panel{"sharePanel"};
    static constexpr UIViewId<UIButton> cancelButton{"sharePanel.cancelButton"};
    // The white sheet at the bottom that holds the title, the items and the cancel button.
    static constexpr UIViewId<UIView> sheet{"sharePanel.contentView"};
    static constexpr UIViewId<UILabel> title{"sharePanel.titleLabel"};
    static constexpr UIViewId<UICollectionView> items{"sharePanel.collectionView"};
};

class QMShareView : public UIView,
                    public UICollectionViewDataSource,
                    public UICollectionViewDelegate,
                    public UIGestureRecognizerDelegate {
public:
    static std::shared_ptr<QMShareView> create(const std::string& title, const std::vector<std::string>& itemTitles,
                                               const std::vector<std::shared_ptr<UIImage>>& images);

    void setShareViewDidClickItemBlock(std::function<void(QMShareView& panel, long index)> block) {
        shareViewDidClickItemBlock = std::move(block);
    }
    std::function<void(QMShareView& panel, long index)> shareViewDidClickItemBlock;
    // 3 or fewer columns widen the items to fill a row; more only keep the count.
    void setItemColumn(long count);
    // Adds the panel to `view` (the key window when none) unless it is in a view already, and
    // slides the sheet in over 0.2 s while the overlay darkens.
    void showInview(const std::shared_ptr<UIView>& view);
    // Slides the sheet out; the callback then hears `index`.
    void dismissShareView(long index);
    // A tap on the overlay around the sheet closes the panel without a choice.
    void onTapBackgroundView();

    std::shared_ptr<UIView> contentView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIView> lineView;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> layout;
    std::shared_ptr<UIView> cancelSeparatorView;
    std::shared_ptr<UIButton> cancelButton;
    std::vector<std::string> itemTitles;
    std::vector<std::shared_ptr<UIImage>> itemImages;
    long itemCount = 0;
    long itemColumn = 4;

    // The grid's height for `count` items: rows of 85 points (four items a row) less the last
    // row's spacing, at most 360.
    static double gridHeightForItemCount(long count);

    void setFrame(CGRect frame) override;
    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

protected:
    void build(const std::string& title, const std::vector<std::string>& titles, const std::vector<std::shared_ptr<UIImage>>& images,
               double sheetHeight);
    // Height of the line between the grid and the cancel rule (the remark of the panel that has one).
    virtual double remarkHeight() const { return 0; }
    virtual void layoutRemark(double top, double width) { (void)top; (void)width; }
    void layoutSheet();

private:
    bool closing_ = false;
};

// The share panel with a remark under the grid telling that the share also goes to the dubbing feed.
class QMShareViewWithRemake : public QMShareView {
public:
    static std::shared_ptr<QMShareViewWithRemake> create(const std::string& title, const std::vector<std::string>& itemTitles,
                                                         const std::vector<std::shared_ptr<UIImage>>& images);
    std::shared_ptr<UIView> remarkView;

protected:
    double remarkHeight() const override { return 30; }
    void layoutRemark(double top, double width) override;
};
