#include "src/works/QMWorkScreens.h"

#include "src/works/QMDubbingCommentViewController.h"

namespace QMWorkScreens {

std::shared_ptr<UIViewController> makeWorkDetail(long workId, long fromPage, bool backToHome) {
    auto work = std::make_shared<QMDubbingCommentViewController>(workId);
    work->setFromPage(fromPage);
    work->setIsBackToHome(backToHome);
    return work;
}

}  // namespace QMWorkScreens
