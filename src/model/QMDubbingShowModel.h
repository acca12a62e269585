#pragma once
// The small work item inside a feed row of the latest-works feeds. The three display texts
// never come from JSON: the feed fills them right after mapping from the matching counts.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMDubbingShowModel : public QMBaseModel {
public:
    std::string showID;                     // "show_id"
    std::string title;                      // "title"
    std::string imageUrl;                   // "pic", a valid absolute address or empty
    std::optional<long> likeCount;          // "supports"
    std::optional<long> commentsCount;      // "comments"
    std::optional<long> playCount;          // "views"
    std::string likeDisplayString;          // filled by the feed
    std::string commentDisplayString;       // filled by the feed
    std::string playDisplayString;          // filled by the feed
    std::string dav;                        // "dav"

    // The "pic" text as an address: a text that does not parse as a URL gives nothing.
    static std::string imageUrlJSONTransformer(const std::string& text);

    QM_MODEL(QMDubbingShowModel)
};
