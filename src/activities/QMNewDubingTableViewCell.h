#pragma once
// A row of a contest's newest works: one or two work tiles side by side (cover, the author's
// round avatar and nickname). A tap on a tile opens that work on the hosting screen's
// navigation stack. The host gives each row the height rowHeight(W) and the works 2 × row and
// 2 × row + 1 of its list.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMCommonViewController;
class QMMatchDubBModel;
class UIGestureRecognizer;

inline constexpr const char* kQMNewDubingTableViewCellIdentifier = "QMNewDubingTableViewCell";

class QMNewDubingTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMNewDubingTableViewCell> create(const std::string& reuseIdentifier = kQMNewDubingTableViewCellIdentifier);
    using UITableViewCell::UITableViewCell;

    // Tile size for a screen width: two tiles and three 15-pt margins fill the width.
    static CGSize tileSize(CGFloat screenWidth);
    // A tile plus 5 above and 5 below.
    static CGFloat rowHeight(CGFloat screenWidth) { return tileSize(screenWidth).height + 10; }

    // The screen whose navigation stack receives the work screen; not owned.
    std::weak_ptr<QMCommonViewController> commonViewController;
    void setCommonViewController(const std::shared_ptr<QMCommonViewController>& screen) { commonViewController = screen; }

    // Replaces the row's tiles: the first work on the left, the second (when given) on the right.
    void createNeWDubbingView(const std::shared_ptr<QMMatchDubBModel>& first, const std::shared_ptr<QMMatchDubBModel>& second);
    // Opens the work the tapped tile carries.
    void gotoDubbingCommit(const std::shared_ptr<UIGestureRecognizer>& recognizer);

private:
    void addTile(CGRect frame, NSInteger tag, const std::shared_ptr<QMMatchDubBModel>& work);
};
