#pragma once
// The share message the facade builds and the share engine turns into each platform client's
// request: a text, a picture or a web page.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>

class UIImage;

class QMCommonBaseMediaObject : public Object {
public:
    static std::shared_ptr<QMCommonBaseMediaObject> object() { return std::make_shared<QMCommonBaseMediaObject>(); }
    std::string objectID;
    std::string title;
    std::string desc;
    std::optional<Bytes> thumbnailData;
};

class QMCommonImageObject : public QMCommonBaseMediaObject {
public:
    static std::shared_ptr<QMCommonImageObject> object() { return std::make_shared<QMCommonImageObject>(); }
    std::optional<Bytes> imageData;
    // The decoded picture; none without bytes (or when they do not decode).
    std::shared_ptr<UIImage> image() const;
};

class QMCommonWebpageObject : public QMCommonBaseMediaObject {
public:
    static std::shared_ptr<QMCommonWebpageObject> object() { return std::make_shared<QMCommonWebpageObject>(); }
    std::string webpageUrl;
};

class QMCommonShareData : public Object {
public:
    static std::shared_ptr<QMCommonShareData> message() { return std::make_shared<QMCommonShareData>(); }
    long dataType = 0;   // 0 text, 1 image, 2 web page
    std::string text;
    bool bText = false;
    std::shared_ptr<QMCommonBaseMediaObject> mediaObject;
};
