#include "src/model/QMAdvertisementModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMAdvertisementModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, subtitle, "sub_title");
    QM_FIELD(t, imageUrlString, "pic");
    QM_FIELD(t, midImageUrlString, "mid_pic");
    QM_FIELD(t, bigImageUrlString, "big_pic");
    QM_FIELD(t, logoUrlString, "logo_pic");
    QM_FIELD(t, videoUrlString, "video_url");
    QM_FIELD(t, tintUrlString, "url");
    QM_FIELD(t, mainType, "type");
    QM_FIELD(t, subType, "son_type");
    QM_FIELD(t, content, "content");
    QM_FIELD(t, isShare, "is_share");
    QM_FIELD(t, shareImageUrlString, "share_pic");
    QM_FIELD(t, html, "html");
    QM_FIELD(t, schemeUrl, "scheme_url");
    QM_FIELD(t, showType, "show_type");
    QM_NUMBER(t, refreshTime, "refresh_time");
    QM_FIELD(t, position, "place");
    QM_EXCLUDED(t, haveReported);
}

QM_MODEL_TABLE(QMAdvertModel, QMBaseModel) {
    QM_FIELD(t, advertId, "id");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, pic, "pic");
    QM_FIELD(t, url, "url");
    QM_FIELD(t, type, "type");
    QM_FIELD(t, content, "content");
    QM_FIELD(t, tag, "tag");
    QM_FIELD(t, isShare, "is_share");
    QM_FIELD(t, sharepicUrl, "share_pic");
    QM_FIELD(t, name, "sub_title");
    QM_FIELD(t, videoUrlString, "video_url");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, logoUrlString, "logo_pic");
    QM_FIELD(t, viewCount, "views");
    QM_FIELD(t, scheme, "scheme");
}

QM_MODEL_TABLE(QMAdvertLocalModel, QMBaseModel) {
    QM_FIELD(t, advertId, "advertId");
    QM_NUMBER(t, lastShowTime, "lastShowTime");
    QM_FIELD(t, needShow, "needShow");
}

// The adapter logs a dictionary that does not fit.
std::shared_ptr<QMAdvertModel> QMAdvertModel::initWithJSONDictionary(const Json& dictionary) {
    return QMModelAdapter::modelOfClass<QMAdvertModel>(dictionary);
}

bool QMAdvertModel::offersSharing() const { return boolValue(isShare); }

std::shared_ptr<QMAdvertLocalModel> QMAdvertLocalModel::initWithJSONDictionary(const Json& dictionary) {
    return QMModelAdapter::modelOfClass<QMAdvertLocalModel>(dictionary);
}
