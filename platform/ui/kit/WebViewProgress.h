#pragma once
// Load progress of a web view for a thin bar under the navigation bar. WebViewProgress sits
// as the web view's delegate, passes every delegate call on to the real delegate
// (webViewProxyDelegate) and reports the progress (0 to 1) to its progress delegate and
// block. WebViewProgressView is the bar: it grows to the progress and fades out once the
// load is complete.
#include "platform/ui/UIView.h"
#include "platform/ui/kit/UIWebView.h"

#include <functional>
#include <memory>

class WebViewProgress;

class WebViewProgressDelegate {
public:
    virtual ~WebViewProgressDelegate() = default;
    virtual void webViewProgress(WebViewProgress& progress, float value) = 0;
};

class WebViewProgress : public Object, public UIWebViewDelegate {
public:
    static constexpr float kInitialProgress = 0.1f;
    static constexpr float kFinalProgress = 1.0f;

    std::weak_ptr<UIWebViewDelegate> webViewProxyDelegate;
    std::weak_ptr<WebViewProgressDelegate> progressDelegate;
    std::function<void(float)> progressBlock;
    float progress() const { return progress_; }
    // Back to 0 without telling anyone (a new screen reuses the proxy).
    void reset() { progress_ = 0; }

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType navigationType) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const NSError& error) override;
    void webViewDidChangeProgress(UIWebView& webView, double progress) override;

private:
    void setProgress(float value);
    float progress_ = 0;
};

class WebViewProgressView : public UIView {
public:
    static constexpr double kBarAnimationDuration = 0.27;
    static constexpr double kFadeAnimationDuration = 0.27;
    static constexpr double kFadeOutDelay = 0.1;

    explicit WebViewProgressView(CGRect frame);
    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    std::shared_ptr<UIView> progressBarView() const { return bar_; }
    UIColor barColor() const;
    void setBarColor(const UIColor& color);
    void layoutSubviews() override;

private:
    float progress_ = 0;
    std::shared_ptr<UIView> bar_;
};
