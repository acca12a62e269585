#pragma once
// Takes one of the viewer's own works off the top of the viewer's works list.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMCacelMyShowTopService : public QMBaseService {
public:

    // "show_id" (a number) when the work id is not 0, with no parameter of its own otherwise.
    // The token and user id are not sent: the request manager adds the logged-in user's own.
    // The whole reply goes to success.
    void queryCancelMyShowTopWithToken(const std::string& token, long long uid, long long showId,
                                       QMSuccess<QMRawData> success, QMFailure failure);
};
