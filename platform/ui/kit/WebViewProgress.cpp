#include "platform/ui/kit/WebViewProgress.h"

#include <algorithm>
#include <cmath>

bool WebViewProgress::webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                                        UIWebViewNavigationType navigationType) {
    if (auto d = webViewProxyDelegate.lock()) return d->webViewShouldStartLoadWithRequest(webView, request, navigationType);
    return true;
}

void WebViewProgress::webViewDidStartLoad(UIWebView& webView) {
    if (auto d = webViewProxyDelegate.lock()) d->webViewDidStartLoad(webView);
    // A new load starts the bar again from its first step.
    progress_ = 0;
    setProgress(kInitialProgress);
}

void WebViewProgress::webViewDidFinishLoad(UIWebView& webView) {
    setProgress(kFinalProgress);
    if (auto d = webViewProxyDelegate.lock()) d->webViewDidFinishLoad(webView);
}

void WebViewProgress::webViewDidFailLoadWithError(UIWebView& webView, const NSError& error) {
    // A failed load completes the bar too: it must not hang half way.
    setProgress(kFinalProgress);
    if (auto d = webViewProxyDelegate.lock()) d->webViewDidFailLoadWithError(webView, error);
}

void WebViewProgress::webViewDidChangeProgress(UIWebView& webView, double value) {
    if (auto d = webViewProxyDelegate.lock()) d->webViewDidChangeProgress(webView, value);
    if (value > 0 && value < 1) setProgress(static_cast<float>(value));
}

void WebViewProgress::setProgress(float value) {
    // Progress only moves forward within a load; the start of a load resets it.
    if (!std::isfinite(value) || value <= progress_) return;
    progress_ = std::min(value, 1.0f);
    auto self = shared_from_this();
    if (auto d = progressDelegate.lock()) d->webViewProgress(*this, progress_);
    if (progressBlock) {
        auto block = progressBlock;
        block(progress_);
    }
}

WebViewProgressView::WebViewProgressView(CGRect frame) : UIView(frame) {
    userInteractionEnabled = false;
    autoresizingMask = UIViewAutoresizingFlexibleWidth;
    bar_ = std::make_shared<UIView>(CGRect{{0, 0}, {0, frame.size.height}});
    bar_->autoresizingMask = UIViewAutoresizingFlexibleHeight;
    bar_->setBackgroundColor(UIColor::colorWithRed(22 / 255.0, 126 / 255.0, 251 / 255.0, 1));
    addSubview(bar_);
}

UIColor WebViewProgressView::barColor() const { return bar_->backgroundColor().value_or(UIColor::clearColor()); }
void WebViewProgressView::setBarColor(const UIColor& color) { bar_->setBackgroundColor(color); }

void WebViewProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    bar_->setFrame({{0, 0}, {bounds().size.width * progress_, bounds().size.height}});
}

void WebViewProgressView::setProgress(float progress, bool animated) {
    if (!std::isfinite(progress)) return;
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    bool grows = progress_ > 0;
    if (progress_ < 1) {
        // Loading again: stop a fade that is still running.
        bar_->removeAllViewAnimations();
        bar_->setAlpha(1);
    }
    auto place = [this] { bar_->setFrame({{0, 0}, {bounds().size.width * progress_, bounds().size.height}}); };
    if (animated && grows) UIView::animateWithDuration(kBarAnimationDuration, place);
    else place();
    if (progress_ >= 1) {
        // Complete: fade out, then leave an empty bar for the next load.
        std::weak_ptr<WebViewProgressView> weak = sharedAs<WebViewProgressView>();
        UIView::animateWithDuration(kFadeAnimationDuration, kFadeOutDelay, UIViewAnimationOptionCurveEaseInOut,
                                    [this] { bar_->setAlpha(0); },
                                    [weak](bool finished) {
                                        auto self = weak.lock();
                                        if (!self || !finished || self->progress_ < 1) return;
                                        self->progress_ = 0;
                                        self->bar_->setFrame({{0, 0}, {0, self->bounds().size.height}});
                                    });
    }
}
