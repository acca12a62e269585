#pragma once
// The object pages call as "qMJSExportObject": jsCallback(text) with the text of a JSON
// object, and test(). Runs on the page's script thread. Messages that are empty, not JSON or
// not a JSON object are dropped. "refresh" = 1 posts "needRefresh"; RequestUserData posts
// "QMJSExportCallBackMethodNotification" with the message's "actionName" as its object (a
// QMJSExportActionName) and its "params" as user information (every web screen answers into
// its own page before the call returns), BindPhone opens the phone binding, Back posts "webviewDoback" on the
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

// The "action" numbers pages send; the pages on the maker's server are written against them.
// Numbers without a meaning pass through as they are and do nothing.
enum class QMPageBridgeAction : int {
    RequestUserData = 1,     // answer the page's "nativeCallJs" with the user's data
    BindPhone = 2,           // push the phone binding on the selected tab's stack
    OpenAlbum = 3,           // "albumId": the album screen, in the Voxcast flow
    OpenDubbingWork = 4,     // "dubbingId": the work detail screen
    Share = 5,               // "pic", "title", "desc", "url", "app_share": share the page
    Login = 6,               // the login screen over the web screen
    Back = 7,                // the web screens' back
    OpenCourseMaterial = 9,  // "courseId": the course's material page
    CloseWithCallBack = 12,  // pop the web screen, then run its call-back block
    CloseWithCallBackAlso = 13,  // the same as CloseWithCallBack
};

// The object of "QMJSExportCallBackMethodNotification": the message's "actionName" as the page
// sent it (any JSON value, null when absent).
class QMJSExportActionName : public Object {
public:
    explicit QMJSExportActionName(const Json& value);
    const Json& value() const { return *value_; }

private:
    std::shared_ptr<const Json> value_;
};

class QMJSExportCallBackDelegate {
public:
    virtual ~QMJSExportCallBackDelegate() = default;
    virtual void jsCallback(QMPageBridgeAction action, const Json& params) = 0;
};

// What the page scripts may call on the exported object.
class QMJSExportDelegate {
public:
    virtual ~QMJSExportDelegate() = default;
    virtual void jsCallback(const std::string& text) = 0;
    virtual void test() = 0;
};

class QMJSExportObject : public JSExportObject, public QMJSExportDelegate {
public:
    static std::shared_ptr<QMJSExportObject> create();

    void jsCallback(const std::string& text) override;
    void test() override;

    std::weak_ptr<QMJSExportCallBackDelegate> callBackDelegate;
};
