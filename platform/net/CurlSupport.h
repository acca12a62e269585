#pragma once
// What every libcurl user shares: one process-wide initialisation, and transfers that never
// raise signals (they run on worker threads), always verify TLS, host name included, and never
// wait for a host name lookup that is no longer wanted.
#include <curl/curl.h>

namespace CurlSupport {

// Initialises libcurl once per process. libcurl's global set-up must not run twice at once,
// so every user goes through this one guard; safe to call from any thread.
void globalInit();

// A new easy handle (after globalInit()) with the shared options set, or nullptr when libcurl
// cannot make one. The caller owns it (curl_easy_cleanup).
CURL* newEasyHandle();

}  // namespace CurlSupport
