#include "src/people/api/QMPhotoModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMPhotoModel, QMBaseModel) {
    QM_FIELD(t, photo_id);
    QM_FIELD(t, photo);
    QM_FIELD(t, isavatar);
    QM_FIELD(t, iscover);
    QM_FIELD(t, path);
    QM_FIELD(t, thumb_path);
    QM_FIELD(t, big_photo);
    QM_EXCLUDED(t, isSelected);
}
