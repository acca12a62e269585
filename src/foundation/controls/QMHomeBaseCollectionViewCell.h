#pragma once
// The base of every tile of the two module pages: a cover picture with a title, a subtitle and
// a count over the picture, the count abbreviated in 万 and 亿, and a dark veil over the
// picture while the finger is down. Variants build on it (best-show, course, album, banner,
// channel, textbook cover, pelmo zone).
//
// Cells are made with make<T>() (or T::create()), which builds the layout and then styles it
// (awakeFromNib), as the page registers them by their class name.
#include "platform/ui/UICollectionView.h"

#include <functional>
#include <memory>
#include <string>

class CALayer;
class UIImageView;
class UILabel;

class QMHomeBaseCollectionViewCell : public UICollectionViewCell {
public:
    template <class T> static std::shared_ptr<T> make() {
        auto cell = std::make_shared<T>();
        cell->awakeFromNib();
        return cell;
    }
    static std::shared_ptr<QMHomeBaseCollectionViewCell> create() { return make<QMHomeBaseCollectionViewCell>(); }
    // Registers T for `reuseIdentifier` in a collection view.
    template <class T> static void registerIn(UICollectionView& collectionView, const std::string& reuseIdentifier) {
        collectionView.registerClass(reuseIdentifier, [](const std::string&) { return make<T>(); });
    }

    std::shared_ptr<UIImageView> iconImageView;   // cover picture
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> subtitleLabel;
    std::shared_ptr<UILabel> numLabel;             // count over the picture
    std::shared_ptr<Object> model;                 // the item shown
    // For variants that hold several items (the banner): the cell and the chosen item.
    std::function<void(const std::shared_ptr<QMHomeBaseCollectionViewCell>&, const std::shared_ptr<Object>&)>
        cellSelectedBlock;
    std::shared_ptr<CALayer> coverHighlightLayer;   // the veil, made by the first highlight

    // Fills the cell. The base does nothing; each variant calls it first, then fills itself,
    // and ignores an item of another class.
    virtual void updateCellInfo(const std::shared_ptr<Object>& item);
    // Counts of plays and likes: plain up to 10000, "%.2f万" (single precision) up to
    // 99999999, then "%.2f亿".
    static std::string displayStringForNumber(long number);

    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;

    // Builds the layout (what the cell's interface file holds), then styles it.
    virtual void awakeFromNib();

protected:
    // The cell's views and where they sit; variants add theirs after the base's.
    virtual void loadLayout();
    // Frames that depend on the cell's size.
    virtual void layoutCellViews();
    CGFloat coverHeight() const;
};
