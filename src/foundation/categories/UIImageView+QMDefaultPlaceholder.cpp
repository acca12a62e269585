#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/categories/UIImage+Color.h"

namespace UIImageView_QMDefaultPlaceholder {

namespace {
const char* const kContentPlaceholder = "mainPageDefaultImg";
const char* const kAvatarPlaceholder = "default_avatar";
}  // namespace

void qm_setImageWithDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                              CGSize placeholderSize, WebImageProgress progress,
                                              WebImageCompletion completed) {
    (void)placeholderSize;
    UIImageView_WebCache::setImageWithURL(view, url, UIImage::imageNamed(kContentPlaceholder), WebImageRetryFailed,
                                          std::move(progress), std::move(completed));
}

void qm_setImageWithDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                              CGSize placeholderSize, WebImageCompletion completed) {
    qm_setImageWithDefaultPlaceholderWithURL(view, url, placeholderSize, WebImageProgress{}, std::move(completed));
}

void qm_setImageWithDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                              CGSize placeholderSize) {
    qm_setImageWithDefaultPlaceholderWithURL(view, url, placeholderSize, WebImageCompletion{});
}

void qm_setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                        const std::shared_ptr<UIImage>& placeholder, WebImageCompletion completed) {
    UIImageView_WebCache::setImageWithURL(view, url, placeholder, 0, {}, std::move(completed));
}

void qm_setImageWithAvatarDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                                    CGSize placeholderSize, WebImageCompletion completed) {
    (void)placeholderSize;
    qm_setImageWithURL(view, url, UIImage::imageNamed(kAvatarPlaceholder), std::move(completed));
}

void qm_setImageWithAvatarDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                                    CGSize placeholderSize) {
    qm_setImageWithAvatarDefaultPlaceholderWithURL(view, url, placeholderSize, WebImageCompletion{});
}

void qm_setImageWithAvatarDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                                    WebImageCompletion completed) {
    UIImageView_WebCache::setImageWithURL(view, url, UIImage::imageNamed(kAvatarPlaceholder), 0, {},
                                          std::move(completed));
}

void qm_setHeaderImageWithCircle(const std::shared_ptr<UIImageView>& view, const std::string& url) {
    auto avatar = UIImage::imageNamed(kAvatarPlaceholder);
    auto round = UIImage_plus::circleImage(avatar);
    auto placeholder = round ? round : avatar;
    // The completion keeps the view until it has run, so the round copy always lands.
    UIImageView_WebCache::setImageWithURL(view, url, placeholder, 0, {},
                                          [view](const std::shared_ptr<UIImage>& image, const std::optional<NSError>&,
                                                 ImageCacheType, const std::string&) {
                                              if (image) view->setImage(UIImage_plus::circleImage(image));
                                          });
}

}  // namespace UIImageView_QMDefaultPlaceholder
