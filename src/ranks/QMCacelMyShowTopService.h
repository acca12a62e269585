#pragma once
// Takes one of the viewer's own works off the top of the viewer's works list.
#include "src/net/QMBaseService.h"

class QMCacelMyShowTopService : public QMBaseService {
public:
    // POST "show_cancel_top" with "show_id" (a number) when the work id is not 0, with no
    // parameter of its own otherwise. The token and user id are not sent: the request manager
    // adds the logged-in user's own. The whole reply goes to success.
    void queryCancelMyShowTopWithToken(const std::string& token, long long uid, long long showId, QMNetReplySuccess success,
                                       QMNetFailure failure);
};
