#pragma once
// The share engine's own panel: a dimmed overlay and a white sheet with a title, a grid of
// channel items (normal and highlighted icons over titles, laid out by the common grid view)
// and a cancel button. The engine keeps it for the whole process and shows it for every
// panel share; the callback hears the chosen position after the sheet has left (-1: none).
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"
#include "src/foundation/controls/QMCommonGridView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIImage;
class UILabel;

class QMCommonShareView : public UIView, public UIGestureRecognizerDelegate, public QMCommonGridViewDelegate {
public:
    using ActionHandle = std::function<void(long index)>;
    static std::shared_ptr<QMCommonShareView> create(const std::string& title, const std::vector<std::string>& itemTitles,
                                                     const std::vector<std::shared_ptr<UIImage>>& images, ActionHandle handler);

    void setupWithTitle(const std::string& title, const std::vector<std::string>& titles,
                        const std::vector<std::shared_ptr<UIImage>>& images, ActionHandle handler);
    // Replaces the items (both lists cut to the shorter one).
    void setupItemTitles(const std::vector<std::string>& titles, const std::vector<std::shared_ptr<UIImage>>& images);
    // False without a title or an image; a missing highlighted image is the image itself.
    bool addItemTitle(const std::string& title, const std::shared_ptr<UIImage>& image, const std::shared_ptr<UIImage>& highlightImage);
    void setTitle(const std::string& text);
    void setNumOfColumns(unsigned long columns);
    void setItemSize(CGSize size);
    void setTitleHeight(long height);
    // Adds the panel to `view` (the topmost normal-level window when none) unless it is in a
    // view already and slides the sheet in over 0.3 s.
    void showInview(const std::shared_ptr<UIView>& view);
    void dismissShareViewWithIndex(long index);
    void dismiss() { dismissShareViewWithIndex(-1); }

    static UIColor colorWithHex(unsigned hex) { return colorWithHex(hex, 1); }
    static UIColor colorWithHex(unsigned hex, double alpha);
    static std::shared_ptr<UIImage> imageWithColor(const UIColor& color, CGSize size);

    std::string title;
    std::vector<std::string> itemTitles;
    std::vector<std::shared_ptr<UIImage>> itemImages;
    std::vector<std::shared_ptr<UIImage>> highlightItemImages;
    long itemCount = 0;
    ActionHandle actionHandle;
    unsigned long numOfColumns = 4;
    long titleHeight = 12;
    UIFontPtr titleFont;
    CGSize itemSize{80, 80};

    std::shared_ptr<UIView> contentView, topLineView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIView> upSeparatorView;
    std::shared_ptr<QMCommonGridView> gridView;
    std::shared_ptr<UIView> cancelSeparatorView;
    std::shared_ptr<UIButton> cancelButton;

    void setFrame(CGRect frame) override;
    void layoutSubviews() override;
    void layoutSheet();

    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
    long numberOfCellsOfGridView(QMCommonGridView& grid) override;
    std::shared_ptr<QMCommonGridViewCell> gridViewCellForGridIndex(QMCommonGridView& grid,
                                                                   const std::shared_ptr<QMCommonGridViewIndex>& index) override;
    std::optional<double> gridViewWidthForColumnAt(QMCommonGridView& grid, long column) override;
    std::optional<double> gridViewHeightForRowAt(QMCommonGridView& grid, long row) override;
    std::optional<double> gridViewSpaceForRowAt(QMCommonGridView& grid, long row) override;
    std::optional<double> gridViewTitleHeightForCellGridIndex(QMCommonGridView& grid, const std::shared_ptr<QMCommonGridViewIndex>& index) override;
    void gridViewDidSelectCell(QMCommonGridView& grid, const std::shared_ptr<QMCommonGridViewCell>& cell) override;

private:
    void build();
    bool closing_ = false;
};
