#include "src/foundation/log/QMLogTool.h"

#include "platform/core/Json.h"
#include "src/foundation/log/QMLogToolManager.h"

void QMLogTool::uploadLogWithCode(long code, const std::string& action, const std::string& title,
                                  const std::string& flowID, long seriesNum, const Json& logInfo) {
    if (!logInfo.is_null() && !checkLogInfo(logInfo)) return;
    QMLogToolManager::sharedManager()->sendLogWithModule(module, action, code, title, flowID, seriesNum, logInfo);
}

bool QMLogTool::checkLogInfo(const Json& logInfo) {
    if (!logInfo.is_object()) return false;
    for (const auto& [key, value] : logInfo.items())
        if (!value.is_string()) return false;   // keys of a JSON object are always text
    return true;
}
