#pragma once
// The category filter panel of the brand-zone course list: each category group the server sends
// becomes a block with the group's name and its values as rounded buttons, four to a row, the
// group's current value in green. A tap greens the value within its group and posts
// "listButtonClicked" ({"smallDict": value, "bigDict": group}); once built, the panel reports
// the groups' current values to its delegate. A hidden fold button under the blocks posts
// "notice_arrowUp"; vertical swipes run the owner's two handlers.
#include "platform/core/Json.h"
#include "platform/ui/UIScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MainMoreView;
class MoreButton;
class UIButton;
class UILabel;
class UISwipeGestureRecognizer;

inline constexpr const char* kMainMoreListButtonClicked = "listButtonClicked";
inline constexpr const char* kMainMoreArrowUp = "notice_arrowUp";
inline constexpr const char* kMainMoreSearch = "search";

class moreDelegate {
public:
    virtual ~moreDelegate() = default;
    // The groups, and the flat [key, current value, key, current value, ...] list.
    virtual void getChecked(const Json& groups, const std::vector<std::string>& pamaters) = 0;
};

class MainMoreView : public UIScrollView {
public:
    static constexpr NSInteger kValueTagBase = 333;
    static std::shared_ptr<MainMoreView> create(CGRect frame);
    explicit MainMoreView(CGRect frame);

    Json dataArray = Json::array();
    std::weak_ptr<moreDelegate> moredelegate;
    std::shared_ptr<UIButton> arrowBtn;
    bool ismainViewSearch = false;
    std::function<void()> block1, block2;
    CGFloat nextBlockY = 0;
    CGFloat height = 0;
    std::vector<Json> arrs;
    std::vector<std::string> parameters;
    std::shared_ptr<UIButton> searchButton;

    void setDataArray(const Json& groups) { dataArray = groups; }
    void reloadDataView();
    void click(const std::shared_ptr<MoreButton>& button);
    void swipe(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer);
    void arrowUpBtnTap();
    void search();

    static std::shared_ptr<UILabel> getLabelWithFrame(CGRect frame);
    std::shared_ptr<MoreButton> getButtonWithFrame(CGRect frame, NSInteger tag, const Json& dict, const Json& bigDict);
    // The green of a chosen value.
    static UIColor checkedColor();

private:
    void setUp();
    void addSearchButton();
};
