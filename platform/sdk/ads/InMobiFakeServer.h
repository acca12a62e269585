#pragma once
// The InMobi video-advert network's side, served on 127.0.0.1 for tests and the demo: its
// VAST endpoint ("/showad/v3/vast") answers each placement with the advert the test chose
// (by default one advert), no fill (204) or a failure status, and its tracker URLs (on the
// same server) record every hit in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

class InMobiFakeServer {
public:
    struct MediaFile {
        int width = 480, height = 360, bitrate = 500;
        std::string type = "video/mp4";
        std::string url;   // empty: a URL on this server
    };
    struct Ad {
        std::string id = "inmobi-ad-1";
        std::string title = "英语配音秀";
        std::string duration = "00:00:15";
        std::vector<MediaFile> mediaFiles = {MediaFile{}};
        std::string clickThrough = "https://landing.example.com/page";
        bool endCard = true;
        int endWidth = 480, endHeight = 360;
        std::string endImage = "https://ads.example.com/end.jpg";
    };
    struct Request {
        std::map<std::string, std::string> query;
        std::map<std::string, std::string> headers;   // lower-case names
    };

    InMobiFakeServer();
    ~InMobiFakeServer();
    InMobiFakeServer(const InMobiFakeServer&) = delete;
    InMobiFakeServer& operator=(const InMobiFakeServer&) = delete;

    std::string url() const;   // "http://127.0.0.1:<port>", the endpoint's host setting

    void setAd(const std::string& placement, const Ad& ad);
    void setNoFill(const std::string& placement);
    void setFailure(const std::string& placement, int httpStatus);

    std::vector<Request> requests() const;
    // The tracker events hit so far, in order: "impression-1", "creativeView", "start",
    // "firstQuartile", ..., "click-1", "endCreativeView".
    std::vector<std::string> trackerHits() const;
    // The VAST document the endpoint gives for `ad` (tests also parse it directly).
    std::string vastFor(const Ad& ad) const;

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};
