#pragma once
// What a module holds to log its steps to the remote event log: code 1000 for a step that
// succeeded, 1001 for one that failed, 1002 for a call that was terminated.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <string>

class QMLogTool : public Object {
public:
    std::string module;

    // logInfo: an object of texts, or null. An event whose log info holds anything but text
    // keys and text values is dropped.
    void uploadLogWithCode(long code, const std::string& action, const std::string& title, const std::string& flowID,
                           long seriesNum, const Json& logInfo);
    static bool checkLogInfo(const Json& logInfo);
};
