#pragma once
// The refresh request of the search-match index, with the time mark of the last refresh. The reply is mapped onto QMSearchMatchModel and handed over
// whatever its status; a failure passes the request's error (nothing when the token gate
// refused the request).
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMSearchMatchModel;

class QMSearchMatchService : public QMBaseService {
public:
    void fetchDataWithLastTime(const std::string& lastTime,
                               std::function<void(std::shared_ptr<QMSearchMatchModel> model)> successBlock,
                               std::function<void(const std::optional<NSError>& error)> failureBlock);
};
