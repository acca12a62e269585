#include "platform/ui/kit/GIFRefreshHeader.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<GIFRefreshHeader> GIFRefreshHeader::headerWithRefreshingBlock(Block block) {
    auto header = std::make_shared<GIFRefreshHeader>();
    header->refreshingBlock = std::move(block);
    return header;
}

GIFRefreshHeader::GIFRefreshHeader() {
    height_ = kDefaultTriggerDistance;
    imageView_ = std::make_shared<UIImageView>();
    imageView_->contentMode = UIViewContentMode::Center;
    addSubview(imageView_);
    setStateLabelHidden(true);
    activityIndicator()->setHidden(true);
}

std::vector<std::shared_ptr<UIImage>> GIFRefreshHeader::framesOfGIF(const Bytes& gif, CGFloat scale) {
    auto animated = UIImage::animatedImageWithGIFData(gif, scale);
    if (!animated) return {};
    if (animated->images().empty()) return {animated};
    return animated->images();
}

void GIFRefreshHeader::setProgressImages(std::vector<std::shared_ptr<UIImage>> frames) {
    progress_ = std::move(frames);
    showProgressFrame();
}

void GIFRefreshHeader::setLoadingImages(std::vector<std::shared_ptr<UIImage>> frames) {
    loading_ = std::move(frames);
    if (isRefreshing()) stateDidChange(RefreshHeaderState::Refreshing);
}

void GIFRefreshHeader::setTriggerDistance(CGFloat distance) {
    height_ = std::max<CGFloat>(distance, 1);
    scrollViewStateDidChange();
}

void GIFRefreshHeader::setFrameRate(double framesPerSecond) {
    frameRate_ = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    if (isRefreshing()) stateDidChange(RefreshHeaderState::Refreshing);
}

CGFloat GIFRefreshHeader::pullProgress() const {
    auto sv = scrollView();
    if (!sv) return 0;
    const CGFloat pulled = -sv->contentInset().top - sv->contentOffset().y;
    return std::clamp<CGFloat>(pulled / height_, 0, 1);
}

void GIFRefreshHeader::showProgressFrame() {
    if (isRefreshing() || progress_.empty()) return;
    const auto last = static_cast<CGFloat>(progress_.size() - 1);
    const auto index = static_cast<std::size_t>(std::lround(pullProgress() * last));
    imageView_->setImage(progress_[std::min(index, progress_.size() - 1)]);
}

void GIFRefreshHeader::scrollViewStateDidChange() {
    RefreshHeader::scrollViewStateDidChange();
    showProgressFrame();
}

void GIFRefreshHeader::panStateDidChange() {
    RefreshHeader::panStateDidChange();
    showProgressFrame();
}

void GIFRefreshHeader::stateDidChange(RefreshHeaderState state) {
    activityIndicator()->setHidden(true);
    if (state == RefreshHeaderState::Refreshing && !loading_.empty()) {
        imageView_->stopAnimating();
        imageView_->animationImages = loading_;
        imageView_->animationDuration = static_cast<double>(loading_.size()) / frameRate_;
        imageView_->animationRepeatCount = 0;
        imageView_->startAnimating();
        return;
    }
    imageView_->stopAnimating();
    showProgressFrame();
}

void GIFRefreshHeader::layoutSubviews() {
    RefreshHeader::layoutSubviews();
    imageView_->setFrame(bounds());
}
