#pragma once
// The overlay that stands over a screen's content while its data loads (an animated GIF),
// when the data turned out empty and when loading failed (a still picture, a title, a
// subtitle and a bordered "重新加载" button). One view with three looks, all built from the
// same parts stacked in a column centred on the overlay.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UITapGestureRecognizer;
class FWGIFImageView;
class QMStyleSheet;

class QMLoadingView : public UIView {
public:
    using ObjectBlock = std::function<void(const std::shared_ptr<Object>&)>;
    using FinishBlock = std::function<void(bool finished)>;

    // Tags of the parts, for lookups by tag.
    static constexpr NSInteger kGIFTag = 1, kImageTag = 2, kTitleTag = 3, kSubTitleTag = 4;
    // Status values.
    static constexpr long kStatusFailed = 1, kStatusEmpty = 2, kStatusLoading = 3;

    // initWithFrame:containerView: — the overlay adds itself to the container, hidden.
    static std::shared_ptr<QMLoadingView> create(CGRect frame, const std::shared_ptr<UIView>& containerView);
    explicit QMLoadingView(CGRect frame);
    // --- loading state ---
    void show();
    void showAnimated(FinishBlock completion);
    void showAnimatedWithoutFinish(FinishBlock completion);
    void showAnimated(bool animated, FinishBlock completion);
    void showAnimated(bool animated, const std::optional<std::string>& title, FinishBlock completion);
    void showAnimated(bool animated, const std::optional<std::string>& title, const std::optional<std::string>& gifPath,
                      FinishBlock completion);
    void showAnimated(bool animated, const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                      const std::optional<std::string>& gifPath, FinishBlock completion);
    // The subtitle form with the default GIF (showAnimated:title:subTitle:completionHandler:).
    void showAnimatedWithSubTitle(bool animated, const std::optional<std::string>& title,
                                  const std::optional<std::string>& subTitle, FinishBlock completion);

    // --- failed state ---
    // Texts chosen by whether the network is reachable now.
    void failed();
    void failedWithTitle(const std::optional<std::string>& title);
    void failedWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle);
    void failedWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                         std::shared_ptr<UIImage> image);

    // --- empty state ---
    void empty();
    void emptyWithButtonHidden(bool buttonHidden);
    void emptyWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle);
    void emptyWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                        std::shared_ptr<UIImage> image);
    void emptyWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                        std::shared_ptr<UIImage> image, bool buttonHidden);

    // --- hidden state ---
    void hide();
    void hideAnimated(FinishBlock completion);
    void hideAnimated(bool animated, FinishBlock completion);
    // Fades out over 0.2 s, then leaves the container.
    void animatedHide();

    // --- properties ---
    long status = kStatusLoading;
    ObjectBlock tapViewBlock;       // run with nothing by a tap on the overlay
    ObjectBlock clickButtonBlock;   // run with the button
    std::shared_ptr<UIButton> button;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UILabel> titleLabel, subTitleLabel;
    double verticalSpace = 5;
    double buttonTopSpace = 5;
    bool emptyTapEnabled = false;
    bool adjustGIFSizeForWidth = true;

    bool buttonHidden() const { return buttonHidden_; }
    void setButtonHidden(bool hidden);
    CGSize buttonSize() const { return buttonSize_; }
    void setButtonSize(CGSize size);
    void setTapGestureEnabled(bool enabled);
    void setBackgroundColor(std::optional<UIColor> colour);

    std::shared_ptr<UIView> containerView() const { return containerView_.lock(); }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<FWGIFImageView>& gifImageView() const { return gifImageView_; }
    const std::shared_ptr<UITapGestureRecognizer>& tapGesture() const { return tapGesture_; }
    CGSize imageSize() const { return imageSize_; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& subTitle() const { return subTitle_; }
    const std::shared_ptr<UIImage>& image() const { return image_; }

    void layoutSubviews() override;

private:
    void setUp(const std::shared_ptr<UIView>& container);
    void layoutWithPicture(const std::shared_ptr<UIView>& picture);
    void showStillState(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                        const std::shared_ptr<UIImage>& image);
    void putInFront();
    void tapped();

    std::weak_ptr<UIView> containerView_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<FWGIFImageView> gifImageView_;
    std::shared_ptr<UITapGestureRecognizer> tapGesture_;
    std::weak_ptr<UIView> pictureView_;
    CGSize imageSize_{};
    std::optional<std::string> title_, subTitle_;
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<QMStyleSheet> css_;
    bool buttonHidden_ = true;
    CGSize buttonSize_{100, 30};
};
