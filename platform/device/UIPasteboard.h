#pragma once
// The general pasteboard: text and images, with their type names and a change count.
#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;

inline constexpr const char* kUTTypeUTF8PlainText = "public.utf8-plain-text";
inline constexpr const char* kUTTypePNG = "public.png";
inline constexpr const char* kUTTypeJPEG = "public.jpeg";

class UIPasteboard : public Object {
public:
    static std::shared_ptr<UIPasteboard> generalPasteboard();

    std::optional<std::string> string() const;
    void setString(const std::string& text);
    std::shared_ptr<UIImage> image() const;
    void setImage(const std::shared_ptr<UIImage>& image);
    std::vector<std::string> pasteboardTypes() const;
    bool containsPasteboardTypes(const std::vector<std::string>& types) const;
    // What the pasteboard holds for a type: the picture for picture types; none otherwise.
    std::shared_ptr<Object> valueForPasteboardType(const std::string& type) const;
    long changeCount() const { return changeCount_; }
    void clear();

private:
    std::optional<std::string> text_;
    std::shared_ptr<UIImage> image_;
    long changeCount_ = 0;
};
