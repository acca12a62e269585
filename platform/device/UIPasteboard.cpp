#include "platform/device/UIPasteboard.h"

#include "platform/graphics/UIImage.h"

std::shared_ptr<UIPasteboard> UIPasteboard::generalPasteboard() {
    static auto board = std::make_shared<UIPasteboard>();
    return board;
}

std::optional<std::string> UIPasteboard::string() const { return text_; }

void UIPasteboard::setString(const std::string& text) {
    // Setting replaces whatever the pasteboard held, as the platform does.
    text_ = text;
    image_.reset();
    ++changeCount_;
}

std::shared_ptr<UIImage> UIPasteboard::image() const { return image_; }

void UIPasteboard::setImage(const std::shared_ptr<UIImage>& image) {
    image_ = image;
    text_.reset();
    ++changeCount_;
}

std::vector<std::string> UIPasteboard::pasteboardTypes() const {
    std::vector<std::string> types;
    if (text_) types.push_back(kUTTypeUTF8PlainText);
    if (image_) {
        types.push_back(kUTTypePNG);
        types.push_back(kUTTypeJPEG);
    }
    return types;
}

bool UIPasteboard::containsPasteboardTypes(const std::vector<std::string>& types) const {
    auto mine = pasteboardTypes();
    for (const auto& t : types)
        for (const auto& m : mine)
            if (t == m) return true;
    return false;
}

std::shared_ptr<Object> UIPasteboard::valueForPasteboardType(const std::string& type) const {
    if (image_ && (type == kUTTypePNG || type == kUTTypeJPEG)) return image_;
    return nullptr;
}

void UIPasteboard::clear() {
    text_.reset();
    image_.reset();
    ++changeCount_;
}
