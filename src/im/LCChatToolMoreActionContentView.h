#pragma once
// The more panel of the chat input bar: one white page of eight slots in two rows of four,
// of which the first three offer the camera ("拍照", action 3), the photo library ("照片",
// action 2) and my works ("我的作品", action 5). A tap hands the action to the delegate.
#include "platform/ui/kit/PagingSwipeView.h"

#include <memory>

class LCChatToolMoreActionContentView;

class LCChatToolMoreActionContentViewDelegate {
public:
    virtual ~LCChatToolMoreActionContentViewDelegate() = default;
    virtual void moreActionContentViewDidSelectAction(LCChatToolMoreActionContentView& view, unsigned long action) {
        (void)view; (void)action;
    }
};

class LCChatToolMoreActionContentView : public UIView, public PagingSwipeViewDataSource, public PagingSwipeViewDelegate {
public:
    static std::shared_ptr<LCChatToolMoreActionContentView> create(CGRect frame);
    explicit LCChatToolMoreActionContentView(CGRect frame);
    ~LCChatToolMoreActionContentView() override;

    std::weak_ptr<LCChatToolMoreActionContentViewDelegate> delegate;
    std::shared_ptr<PagingSwipeView> swipeView;

    NSInteger numberOfItemsInSwipeView(PagingSwipeView& view) override;
    std::shared_ptr<UIView> swipeViewViewForItemAtIndex(PagingSwipeView& view, NSInteger index,
                                                        const std::shared_ptr<UIView>& reusingView) override;
    std::optional<CGSize> swipeViewItemSize(PagingSwipeView& view) override;

private:
    void build();
    std::shared_ptr<UIView> makePage();
    void actionTapped(unsigned long action);
};
