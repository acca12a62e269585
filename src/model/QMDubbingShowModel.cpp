#include "src/model/QMDubbingShowModel.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "src/foundation/model/QMModelTableBuilder.h"

std::string QMDubbingShowModel::imageUrlJSONTransformer(const std::string& text) {
    if (text.empty()) return {};
    return NSURL::URLWithString(text) ? text : std::string();
}

QM_MODEL_TABLE(QMDubbingShowModel, QMBaseModel) {
    QM_FIELD(t, showID, "show_id");
    QM_FIELD(t, title, "title");
    QM_TRANSFORMED(
        t, imageUrl, "pic",
        [](const Json& v) -> Json {
            if (!v.is_string()) return nullptr;
            auto url = QMDubbingShowModel::imageUrlJSONTransformer(v.get<std::string>());
            return url.empty() ? Json(nullptr) : Json(url);
        },
        [](const Json& v) -> Json { return v; });
    QM_FIELD(t, likeCount, "supports");
    QM_FIELD(t, commentsCount, "comments");
    QM_FIELD(t, playCount, "views");
    QM_EXCLUDED(t, likeDisplayString);
    QM_EXCLUDED(t, commentDisplayString);
    QM_EXCLUDED(t, playDisplayString);
    QM_FIELD(t, dav);
}
