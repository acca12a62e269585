#include "src/works/QMDubbingCommentViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

#include "platform/core/Json.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Plist.h"

void QMDubbingCommentViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    storeEmoticonTableIfMissing();
}

void QMDubbingCommentViewController::storeEmoticonTableIfMissing() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (!defaults->objectForKey("FaceMap").is_null()) return;
    const auto path = NSBundle::mainBundle()->pathForResource("_expression_cn", "plist");
    if (!path) return;
    const auto table = Plist::readFile(*path);
    if (!table || !table->is_object()) return;
    defaults->setObject(*table, "FaceMap");
}

void QMDubbingCommentViewController::initControllerWithParameters(const Json& parameters) {
    dubbingID_ = integerValue(jsonAt(parameters, "dubbingArtId"));
}

void QMDubbingCommentViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    const Json& tyid = jsonAt(parameters, "tyid");
    if (!isNull(tyid)) dubbingID_ = integerValue(Json(stringValue(tyid)));
}
