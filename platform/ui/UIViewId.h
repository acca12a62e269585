#pragma once
// A view's identifier, declared beside the screen that builds the view and typed with the
// view's class:
//
//     struct QMDubbingCommentIds {
//         static constexpr UIViewId<UITableView> commentTable{"dubbingComment.commentTable"};
//     };
//
// The screen marks the view it builds (`markView(*tableView_, QMDubbingCommentIds::commentTable)`)
// and a test finds it through the driver as that class (`driver().find(QMDubbingCommentIds::
// commentTable)`), without reaching into the screen's members. Views inside cells or other
// nested views are declared the same way and found with `findAll`. The name is the view's
// accessibility identifier.
#include <type_traits>

template <class View> struct UIViewId {
    const char* name;
};

// Marks `view` with the identifier; the view must be of the identifier's class.
template <class View, class Actual>
    requires std::is_base_of_v<View, Actual>
void markView(Actual& view, const UIViewId<View>& id) {
    view.accessibilityIdentifier = id.name;
}
