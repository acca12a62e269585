#pragma once
// The filter dimensions of a course list laid out inline: an optional search bar (never taking
// input; a tap runs its block), then per dimension a caption and rows of four option buttons,
// the chosen option green, and an up arrow (hidden) that posts "notice_arrowUp". Building
// reports the dimensions' keys and values to the delegate. No screen places this view yet.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISearchBar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MoreButton;
class QMSectionCategoryModel;
class UIButton;

class moreDelegate {
public:
    virtual ~moreDelegate() = default;
    // The data array as given, and the request pieces: key, value, key, value ...
    virtual void getCheckedWithpamaters(const Json& dataArray, const std::vector<std::string>& pieces) = 0;
};

class QMMoreCourseHeaderView : public UIScrollView, public UISearchBarDelegate {
public:
    // initWithFrame:withMoreModel:isMainSearch: — builds nothing yet.
    static std::shared_ptr<QMMoreCourseHeaderView> create(CGRect frame, std::vector<std::shared_ptr<QMSectionCategoryModel>> categories,
                                                          bool isMainSearch);
    explicit QMMoreCourseHeaderView(CGRect frame);

    std::vector<std::shared_ptr<QMSectionCategoryModel>> categoryArray;
    std::shared_ptr<Json> dataArray;   // handed to the delegate as it is
    std::shared_ptr<UIButton> arrowBtn;
    std::shared_ptr<UISearchBar> searchBar;
    std::weak_ptr<moreDelegate> moredelegate;
    bool ismainViewSearch = false;
    std::function<void(const std::vector<std::shared_ptr<MoreButton>>& firstButtons)> categoryButtonBlock;
    std::function<void(const std::shared_ptr<MoreButton>& button)> clickCategoryButtonBlock;
    std::function<void()> searchBarClickedBlock;

    // Builds the search bar, the option rows and the arrow, then reports; call it once.
    void reloadDataView();
    double getHeaderViewHeight() const { return headerHeight_; }
    bool searchBarShouldBeginEditing(UISearchBar& bar) override;
    void arrowUpBtnTap();
    void searchButtonClicked() {}
    void onCategoryButton(const std::shared_ptr<MoreButton>& button);

private:
    std::vector<std::string> pieces_;
    double top_ = 0;
    double headerHeight_ = 0;
};
