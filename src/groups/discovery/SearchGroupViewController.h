#pragma once
// The older group search: the server's hot search words as round buttons under the search bar;
// a word or a typed keyword runs one search of up to 50 groups ("group_search"), whose rows
// open the group profile. An empty field brings the hot words back. No history is kept.
#include "platform/ui/UIViewId.h"
#include "src/groups/discovery/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class MoreButton;
class UILabel;

struct SearchGroupIds {
    static constexpr UIViewId<UIView> hotGroups{"groupSearch.hotGroups"};
};

class SearchGroupViewController : public CommonViewController {
public:
    static constexpr long long kRows = 50;

    std::shared_ptr<UIView> hotView;
    std::vector<std::string> hotArray;
    long long start = 0;
    // The field's text when editing began.
    std::string lastSecrch;

    void viewDidLoad() override;
    void createTableView();
    void getHotInfo();
    // Builds the hot words panel.
    void getView(const std::vector<std::string>& words);
    std::shared_ptr<UILabel> getLabelWithFrame(CGRect frame);
    // A word's size in the words' font, at most the view's width by 16.
    CGSize getRectwithtext(const std::string& word);
    std::shared_ptr<MoreButton> getButtonWithFrame(CGRect frame, const std::string& word);
    void click(const std::shared_ptr<Object>& sender);
    void getSearch(const std::string& keyword);
    void searchButtonTaped() override;
    // Whether the group is among the groups stored for the user (no screen asks).
    bool pipeiwithDict(const Json& group) const;

    bool textFieldShouldReturn(UITextField& field) override;
    void textFieldDidBeginEditing(UITextField& field) override;
    void textFieldDidEndEditing(UITextField& field) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;

    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // An empty field shows the hot words instead of the results.
    void showHotWordsWhenEmpty();
};
