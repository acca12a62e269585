#pragma once
// The works folder's screens as the screens that open them make them: an opener includes this
// header alone, none of the screens' views, and pushes what it is given.
#include <memory>

class UIViewController;

namespace QMWorkScreens {

// The screen of the work `workId`: its player, comments and sharing. `fromPage` names the list
// it was opened from, as the screen asks the work's detail (1 or 2 a best work's, 3 a group's,
// 4 a top one, 0 any other); `backToHome`: going back leaves for the first tab with every
// tab's stack at its root (a work just published).
std::shared_ptr<UIViewController> makeWorkDetail(long workId, long fromPage = 0, bool backToHome = false);

}  // namespace QMWorkScreens
