#pragma once
// The object pages call as "qMJSExportObject": jsCallback(text) with the text of a JSON
// object, and test(). Runs on the page's script thread. Messages that are empty, not JSON or
// not a JSON object are dropped. "refresh" = 1 posts "needRefresh"; action 1 posts
// "QMJSExportCallBackMethodNotification" (every web screen answers into its own page before
// the call returns), action 2 opens the phone binding, action 7 posts "webviewDoback" on the
// main queue; every other action goes to the call-back delegate (the web screen).
//
// The web view gives this object only to pages of the maker's hosts (see QMFoundationSettings),
// so pages of other hosts cannot reach any of this.
#include "platform/core/JsonFwd.h"
#include "platform/ui/kit/JSContext.h"

#include <memory>
#include <string>

inline constexpr const char* kQMJSExportObjectName = "qMJSExportObject";
inline constexpr const char* kQMJSExportCallBackMethodNotification = "QMJSExportCallBackMethodNotification";

class QMJSExportCallBackDelegate {
public:
    virtual ~QMJSExportCallBackDelegate() = default;
    virtual void jsCallback(int action, const Json& params) = 0;
};

class QMJSExportObject : public JSExportObject {
public:
    static std::shared_ptr<QMJSExportObject> create();

    void jsCallback(const std::string& text);
    void test();

    std::weak_ptr<QMJSExportCallBackDelegate> callBackDelegate;
};
