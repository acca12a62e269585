// A model that only the archive test restores, by class name: it lives in a static library of
// its own, and nothing in the test program refers to it.
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include <string>

class QMTestArchivedOnlyModel : public QMBaseModel {
public:
    std::string title;
    long count = 0;
    QM_MODEL(QMTestArchivedOnlyModel)
};

QM_MODEL_TABLE(QMTestArchivedOnlyModel, QMBaseModel) {
    QM_FIELD(t, title, "name");
    QM_FIELD(t, count);
}
