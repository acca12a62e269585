#include "platform/net/CurlSupport.h"

#include <mutex>

namespace CurlSupport {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* newEasyHandle() {
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A transfer ended while its host name is still being looked up (cancelled, timed out)
    // leaves the lookup's thread to finish on its own. Otherwise removing the handle waits for
    // the lookup, up to the resolver's time-out (5 s a try): on the HTTP client's one worker
    // thread every other request of the process would stand still that long.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    return curl;
}

}  // namespace CurlSupport
