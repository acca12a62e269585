#pragma once
// The demo server's web pages ("/web/..."): the HTML of a page the app opens, or "" for an
// address that names no page (the server then answers with its plain page).
#include <string>

class DemoStore;

std::string demoPageHTML(DemoStore& store, const std::string& baseURL, const std::string& path);
