#pragma once
// The one way a remote picture goes into an image view: the download and cache facility with
// the placeholder each kind of picture shows while it loads ("mainPageDefaultImg" for covers
// and content pictures, "default_avatar" for user pictures, a circle-cropped avatar for
// round head pictures). The placeholder size some callers pass is accepted and not used.
#include "platform/graphics/Geometry.h"
#include "platform/ui/kit/WebImage.h"

#include <memory>
#include <string>

class UIImageView;
class UIImage;

namespace UIImageView_QMDefaultPlaceholder {

// Content pictures: a URL that failed before is requested again every time.
void qm_setImageWithDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                              CGSize placeholderSize, WebImageProgress progress,
                                              WebImageCompletion completed);
void qm_setImageWithDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                              CGSize placeholderSize, WebImageCompletion completed);
void qm_setImageWithDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                              CGSize placeholderSize);

// Any placeholder, default options (a URL that failed stays failed for the process).
void qm_setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                        const std::shared_ptr<UIImage>& placeholder, WebImageCompletion completed);

// Avatars, default options.
void qm_setImageWithAvatarDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                                    CGSize placeholderSize, WebImageCompletion completed);
void qm_setImageWithAvatarDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                                    CGSize placeholderSize);
void qm_setImageWithAvatarDefaultPlaceholderWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                                                    WebImageCompletion completed);

// A round head picture: the circle-cropped avatar placeholder, then the picture cropped to
// a circle when it arrives.
void qm_setHeaderImageWithCircle(const std::shared_ptr<UIImageView>& view, const std::string& url);

}  // namespace UIImageView_QMDefaultPlaceholder
