#pragma once
// The app's resources pointed at a demo server: a bundle folder whose network settings name
// the server (plain HTTP on 127.0.0.1) as the API host of every server mode and as the file
// store's upload host, and whose API dictionary sends every API over "http". Every other host
// of its settings (the vendors' open APIs, the tracker, the log server, the ad exchanges, the
// dictionary's voices, the web pages and the hosts the app recognises) is the demo server too,
// which plays each of them (DemoOutside), so the app reaches nothing beyond 127.0.0.1.
// The bundle carries the certificate of the server's address book key, fetched from the running
// server. Everything else of the app's resources is linked in unchanged. The app (or a test) then uses this folder as
// its main bundle.
#include <string>

namespace demo_app_bundle {

// Writes the bundle into `bundleFolder` (made when absent; files it writes are replaced) from
// the app's resources in `resourcesFolder`, for the server at `baseURL`
// ("http://127.0.0.1:<port>"). False with the reason in `error`.
bool prepare(const std::string& resourcesFolder, const std::string& bundleFolder, const std::string& baseURL,
             std::string* error);

}  // namespace demo_app_bundle
