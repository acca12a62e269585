#include "platform/sdk/im/RCMessage.h"

#include "platform/core/Json.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"

namespace {

// Thumbnails travel inside the message, so they stay small.
constexpr double kThumbnailSide = 240;

std::shared_ptr<UIImage> thumbnailOf(const std::shared_ptr<UIImage>& image) {
    if (!image) return nullptr;
    CGSize s = image->size();
    if (s.width <= 0 || s.height <= 0) return nullptr;
    double k = std::min(1.0, kThumbnailSide / std::max(s.width, s.height));
    return ImageOps::scaledToSize(image, CGSize{std::max(1.0, std::floor(s.width * k)), std::max(1.0, std::floor(s.height * k))});
}

}  // namespace

Json RCMessageContent::encode() const {
    Json j = Json::object();
    if (!extra.empty()) j["extra"] = extra;
    return j;
}

std::shared_ptr<RCMessageContent> RCMessageContent::decode(const std::string& objectName, const Json& json,
                                                           const Bytes& media) {
    if (!json.is_object()) return nullptr;
    auto text = [&](const char* key) {
        return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
    };
    std::shared_ptr<RCMessageContent> out;
    if (objectName == "RC:TxtMsg") {
        out = RCTextMessage::messageWithContent(text("content"));
    } else if (objectName == "RC:ImgMsg") {
        auto m = std::make_shared<RCImageMessage>();
        m->imageUrl = text("imageUri");
        if (!media.empty()) m->thumbnailImage = UIImage::imageWithData(media);
        out = m;
    } else if (objectName == "RC:VcMsg") {
        auto m = std::make_shared<RCVoiceMessage>();
        m->wavAudioData = media;
        m->duration = json.contains("duration") && json["duration"].is_number() ? json["duration"].get<long>() : 0;
        out = m;
    } else if (objectName == "RC:CmdNtf") {
        out = RCCommandNotificationMessage::notificationWithName(text("name"), text("data"));
    } else {
        return nullptr;
    }
    out->extra = text("extra");
    return out;
}

std::shared_ptr<RCTextMessage> RCTextMessage::messageWithContent(const std::string& content) {
    auto m = std::make_shared<RCTextMessage>();
    m->content = content;
    return m;
}

Json RCTextMessage::encode() const {
    Json j = RCMessageContent::encode();
    j["content"] = content;
    return j;
}

std::shared_ptr<RCImageMessage> RCImageMessage::messageWithImage(const std::shared_ptr<UIImage>& image) {
    auto m = std::make_shared<RCImageMessage>();
    m->originalImage = image;
    if (image) {
        if (auto jpeg = UIImageJPEGRepresentation(image, 0.85)) m->originalData = std::move(*jpeg);
        m->thumbnailImage = thumbnailOf(image);
    }
    return m;
}

std::shared_ptr<RCImageMessage> RCImageMessage::messageWithImageURI(const std::string& imageURI) {
    auto m = messageWithImage(UIImage::imageWithContentsOfFile(imageURI));
    m->localPath = imageURI;
    return m;
}

Json RCImageMessage::encode() const {
    Json j = RCMessageContent::encode();
    j["imageUri"] = imageUrl;
    return j;
}

Bytes RCImageMessage::media() const {
    if (!thumbnailImage) return {};
    return UIImageJPEGRepresentation(thumbnailImage, 0.6).value_or(Bytes{});
}

std::shared_ptr<RCVoiceMessage> RCVoiceMessage::messageWithAudio(const Bytes& audioData, long duration) {
    auto m = std::make_shared<RCVoiceMessage>();
    m->wavAudioData = audioData;
    m->duration = duration;
    return m;
}

Json RCVoiceMessage::encode() const {
    Json j = RCMessageContent::encode();
    j["duration"] = duration;
    return j;
}

std::shared_ptr<RCCommandNotificationMessage> RCCommandNotificationMessage::notificationWithName(
    const std::string& name, const std::string& data) {
    auto m = std::make_shared<RCCommandNotificationMessage>();
    m->name = name;
    m->data = data;
    return m;
}

Json RCCommandNotificationMessage::encode() const {
    Json j = RCMessageContent::encode();
    j["name"] = name;
    j["data"] = data;
    return j;
}
