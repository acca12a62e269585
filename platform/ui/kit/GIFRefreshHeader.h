#pragma once
// A pull-down refresh header that shows pictures instead of a title and spinner: while the
// content is pulled, one frame of a "progress" animation chosen by how far the pull has gone
// (the first frame at rest, the last at the trigger distance); while refreshing, the frames of
// a "loading" animation played over and over at a frame rate. Both sets of frames usually come
// from a GIF. The trigger distance is the header's height: a pull past it, let go, refreshes.
#include "platform/core/Types.h"
#include "platform/ui/kit/RefreshControl.h"

#include <memory>
#include <vector>

class UIImage;
class UIImageView;

class GIFRefreshHeader : public RefreshHeader {
public:
    static constexpr CGFloat kDefaultTriggerDistance = 60;
    static constexpr double kDefaultFrameRate = 30;

    static std::shared_ptr<GIFRefreshHeader> headerWithRefreshingBlock(Block block);
    GIFRefreshHeader();

    // Every frame of a GIF, at the given scale (2 for a "@2x" file); empty when the data is
    // not a readable GIF.
    static std::vector<std::shared_ptr<UIImage>> framesOfGIF(const Bytes& gif, CGFloat scale);
    void setProgressImages(std::vector<std::shared_ptr<UIImage>> frames);
    void setLoadingImages(std::vector<std::shared_ptr<UIImage>> frames);
    const std::vector<std::shared_ptr<UIImage>>& progressImages() const { return progress_; }
    const std::vector<std::shared_ptr<UIImage>>& loadingImages() const { return loading_; }

    CGFloat triggerDistance() const { return height_; }
    void setTriggerDistance(CGFloat distance);
    double frameRate() const { return frameRate_; }
    void setFrameRate(double framesPerSecond);

    // How far the pull has gone, 0 at rest to 1 at the trigger distance.
    CGFloat pullProgress() const;
    std::shared_ptr<UIImageView> imageView() const { return imageView_; }

    void scrollViewStateDidChange() override;
    void layoutSubviews() override;

protected:
    void panStateDidChange() override;
    void stateDidChange(RefreshHeaderState state) override;

private:
    void showProgressFrame();
    std::shared_ptr<UIImageView> imageView_;
    std::vector<std::shared_ptr<UIImage>> progress_, loading_;
    double frameRate_ = kDefaultFrameRate;
};
