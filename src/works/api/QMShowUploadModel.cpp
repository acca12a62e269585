#include "src/works/api/QMShowUploadModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMShowUploadModel, QMBaseRootModel) {
    QM_NUMBER(t, showId, "show_id");
    QM_FIELD(t, videoUrl, "video_url");
    QM_FIELD(t, showShareUrl, "share_url");
    QM_NUMBER(t, shows);
}
