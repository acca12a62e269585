#pragma once
// A grid tile for one course, album or work in two-column grids (search results, the brand
// zone's course list): a cover with a band for the title and the view count, an album badge,
// and in task mode a check box that picks the item into its host's selection, while the host
// says it has room. Laid out in code with fixed frames; the cell never changes the selection
// itself.
#include "platform/core/Json.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMMoreCourseSelectButton;
class UIImageView;
class UILabel;
class UITextView;

struct QMCVCellIds {
    // The check box of the picking mode, and the mark of a tile picked for a task.
    static constexpr UIViewId<QMMoreCourseSelectButton> checkBox{"cvCell.selectdeButton"};
    static constexpr UIViewId<UIImageView> taskMark{"cvCell.selectedImageView"};
    static constexpr UIViewId<UIImageView> cover{"cvCell.cover"};
    static constexpr UIViewId<UILabel> title{"cvCell.title"};
    static constexpr UIViewId<UILabel> views{"cvCell.views"};
    static constexpr UIViewId<UIImageView> albumMark{"cvCell.albumMark"};
};

class CVCell : public UICollectionViewCell {
public:
    static std::shared_ptr<CVCell> create(CGRect frame);

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UIView> barView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> hotLabel;
    std::shared_ptr<UIImageView> iconViews;
    std::shared_ptr<UITextView> authorLabel;
    std::shared_ptr<UITextView> descriptionLabel;
    std::shared_ptr<UIImageView> albumMarkIV;
    std::shared_ptr<UIImageView> selectedImageView;
    std::shared_ptr<QMMoreCourseSelectButton> selectdeButton;
    Json attachData;
    std::optional<std::string> cellType;
    bool task = false;
    bool isSelected = false;
    std::function<void()> selectedTheMovie;
    std::function<void()> deselectedTheMovie;
    std::function<void()> doNotselectedTheMovie;
    // Whether the selection takes one more item (a picking basket below its limit): an
    // unticked box ticks only then, else doNotselectedTheMovie runs. Unset, every tap ticks.
    std::function<bool()> canSelectTheMovie;

    void layoutSubviews() override;
    void clearContents();
    void reloadData();
    void showSelectedButton(bool show);
    void clickButton();
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

private:
    void buildViews();
};
