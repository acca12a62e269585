#include "src/foundation/log/QMLogUploadService.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/net/HTTPClient.h"
#include "src/foundation/log/QMLogModel.h"
#include "src/foundation/utils/QMFoundationSettings.h"

std::string QMLogUploadService::bodyForLogs(const std::vector<std::shared_ptr<QMLogModel>>& logs) {
    Json array = Json::array();
    for (const auto& log : logs)
        if (log) array.push_back(log->recordJSON());
    return jsonText(array, 2);
}

void QMLogUploadService::uploadLogs(const std::vector<std::shared_ptr<QMLogModel>>& logs, Success success,
                                    Failure failure) {
    std::string base = QMFoundationSettings::logServerURL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    HTTPRequest request;
    request.method = "POST";
    request.url = base + kLogPath;
    request.headers.set("Content-Type", "application/json");
    request.headers.set("Accept", "text/html");
    request.timeout = 5;
    request.setBodyText(bodyForLogs(logs));
    HTTPClient::shared().dataTask(std::move(request), [success, failure](const HTTPResponse& response,
                                                                         const std::optional<NSError>& error) {
        NSError failed;
        if (error) {
            failed = *error;
        } else if (!response.isSuccessStatus()) {
            failed = NSError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                             "log server answered status " + std::to_string(response.statusCode));
        } else if (!response.data.empty() && response.mimeType != "text/html") {
            failed = NSError(NSURLErrorDomain, NSURLErrorCannotDecodeContentData,
                             "log server answered content type " + response.mimeType);
        } else {
            if (success) success(1, "", Json());
            return;
        }
        if (failure) failure(Json(), failed);
    });
}
