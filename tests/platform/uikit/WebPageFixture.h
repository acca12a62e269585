#pragma once
// A web view on the kit's screen and a local server answering its pages: the page in `html`
// at any address ("/next" is a second page), and "/pic.png", a red picture of 600 x 200.
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/ui/kit/UIWebView.h"
#include "tests/platform/uikit/KitTestFixture.h"

#include <mutex>
#include <string>

class WebPageDrawTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        if (HasFatalFailure()) return;
        server.setHandler([this](const LoopbackRequest& req, LoopbackResponse& res) {
            std::lock_guard<std::mutex> lock(mutex);
            if (req.path == "/pic.png") {
                res.contentType = "image/png";
                res.body = picture;
                return;
            }
            res.contentType = "text/html; charset=utf-8";
            res.body = req.path == "/next" ? "<p>第二页</p>" : html;
        });
        ASSERT_TRUE(server.start());
        // A 600 x 200 picture: red, wider than the page.
        auto bitmap = CGImage::create(600, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 600; ++x) bitmap->setPixelAt(x, y, {220, 40, 40, 255});
        auto png = UIImagePNGRepresentation(UIImage::imageWithCGImage(bitmap));
        ASSERT_TRUE(png);
        picture.assign(png->begin(), png->end());
        web = std::make_shared<UIWebView>(rootView()->bounds());
        rootView()->addSubview(web);
    }
    void TearDown() override {
        web.reset();
        server.stop();
        KitTest::TearDown();
    }
    std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }
    bool load(const std::string& path) {
        web->loadRequest(NSURLRequest::requestWithURL(url(path)));
        return runUntil([&] { return !web->isLoading() && web->pageURL() == url(path); });
    }

    LoopbackHTTPServer server;
    std::mutex mutex;
    std::string html, picture;
    std::shared_ptr<UIWebView> web;
};
