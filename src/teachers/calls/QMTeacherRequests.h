#pragma once
// The one way the teachers' services send a whole-reply POST of a named API: the reply mapped
// to the given model class, or handed over raw without one.
#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

#include <functional>
#include <memory>

namespace QMTeacherRequests {

inline std::string url(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

inline Json dictionary(const Json& parameters) { return parameters.is_object() ? parameters : Json::object(); }

inline void postWhole(const char* api, const Json& parameters, const QMModelTable* table, QMNetReplySuccess success,
                      QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(url(api), dictionary(parameters), table, std::move(success), std::move(failure));
}

// The whole reply as a model of class M (none when it does not map).
template <class M>
void postModel(const char* api, const Json& parameters, std::function<void(std::shared_ptr<M>)> success, QMNetFailure failure) {
    postWhole(api, parameters, &M::table(),
              [success = std::move(success)](const QMResponseData& reply) {
                  if (success) success(reply.modelAs<M>());
              },
              std::move(failure));
}

}  // namespace QMTeacherRequests
