#pragma once
// The advert models: an item of the advert list, the single advert of a position and the
// local show record of an advert.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

// One item of the advert list ("advert_lists") or one banner of a home "slider" module.
class QMAdvertisementModel : public QMBaseModel {
public:
    std::optional<long> identifier;      // "id"
    std::string title;                   // "title"
    std::string subtitle;                // "sub_title"
    std::string imageUrlString;          // "pic"
    std::string midImageUrlString;       // "mid_pic"
    std::string bigImageUrlString;       // "big_pic"
    std::string logoUrlString;           // "logo_pic"
    std::string videoUrlString;          // "video_url"
    std::string tintUrlString;           // "url": target address, or a type word for "app" items
    std::string mainType;                // "type": "album", "course", "advert", "custom", "app", "third_advert", "video"
    std::string subType;                 // "son_type": the outside network of a "third_advert"
    std::string content;                 // "content"
    std::optional<long> isShare;         // "is_share"
    std::string shareImageUrlString;     // "share_pic"
    std::string html;                    // "html"
    std::string schemeUrl;               // "scheme_url"
    std::optional<long> showType;        // "show_type": 0 everybody, 1 members, 2 non-members
    long long refreshTime = 0;           // "refresh_time"
    std::optional<long> position;        // "place"

    // Filled on the device when an outside network delivered the advert: the network's advert
    // data and the network object that reports shows and clicks. Never archived.
    std::shared_ptr<Object> thirdPartyAdsObject;
    std::shared_ptr<Object> thirdPartyModel;
    bool haveReported = false;           // the show has been reported

    QM_MODEL(QMAdvertisementModel)
};

// An own advert of a position ("basic_advert"): the home full-screen advert, the top popups
// and the advert row of the following feed.
class QMAdvertModel : public QMBaseModel {
public:
    // The model of a JSON dictionary; a dictionary that does not fit is logged and gives nothing.
    static std::shared_ptr<QMAdvertModel> initWithJSONDictionary(const Json& dictionary);
    // Whether the page opened from the advert offers sharing: "is_share" read as a boolean.
    bool offersSharing() const;

    std::string advertId;                // "id"
    std::string title;                   // "title"
    std::string pic;                     // "pic"
    std::string url;                     // "url"
    std::string type;                    // "type"
    std::string content;                 // "content"
    std::string tag;                     // "tag"
    std::string isShare;                 // "is_share"
    std::string sharepicUrl;             // "share_pic"
    std::string name;                    // "sub_title"
    std::string videoUrlString;          // "video_url"
    std::optional<long long> createTime; // "create_time"
    std::string logoUrlString;           // "logo_pic"
    std::optional<long> viewCount;       // "views"
    std::string scheme;                  // "scheme"

    QM_MODEL(QMAdvertModel)
};

// The show record of one advert, kept in user defaults by QMAdvertService. The home full-screen
// advert's record id is its advert id followed by "advert" ("35advert").
class QMAdvertLocalModel : public QMBaseModel {
public:
    static std::shared_ptr<QMAdvertLocalModel> initWithJSONDictionary(const Json& dictionary);

    std::string advertId;                // "advertId"
    long long lastShowTime = 0;          // "lastShowTime": whole seconds since 1970
    bool needShow = true;                // "needShow": false once the user closed the popup

    QM_MODEL(QMAdvertLocalModel)
};
