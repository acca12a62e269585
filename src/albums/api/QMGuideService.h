#pragma once
// The lists of my purchases: the albums whose teacher explanation the user bought
// ("album_my_strate") and the paid albums he bought ("album_myAlbumBuy"). GET without the cache
// flag with a page's "start" and "rows"; data: a list of QMBoughtAlbumModel.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

// One bought album, or one album whose teacher explanation was bought.
class QMBoughtAlbumModel : public QMBaseModel {
public:
    std::string courseId;             // "id": the album
    std::string courseTitle;          // "album_title"
    std::string coursePic;            // "pic"
    std::string createTime;           // "create_time": seconds since 1970 as text
    std::optional<long> isStrate;     // "is_strate": 1 when the album has a teacher explanation
    QM_MODEL(QMBoughtAlbumModel)
};

class QMGuideService {
public:
    static void queryGuideDataWithBoughtAlbum(bool boughtAlbum, const QMPageParams& page,
                                              QMSuccess<QMList<QMBoughtAlbumModel>> success, QMFailure fail);
    // The albums whose teacher explanation the user bought ("album_my_strate"), with the
    // caller's dictionary as it stands.
    static void queryGuideDataWithParameters(const Json& parameters, QMSuccess<QMList<QMBoughtAlbumModel>> success,
                                             QMFailure fail);
};
