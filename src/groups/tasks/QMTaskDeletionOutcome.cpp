#include "src/groups/tasks/QMTaskDeletionOutcome.h"

#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/api/QMDeleteGroupTaskServer.h"

bool showDeleteTaskOutcome(QMCommonViewController& screen, const QMDeleteTaskOutcome& outcome) {
    switch (outcome.kind) {
    case QMDeleteTaskOutcome::Kind::Deleted: return true;
    case QMDeleteTaskOutcome::Kind::Refused: screen.showHUDErrorMessage(outcome.message); return false;
    case QMDeleteTaskOutcome::Kind::Failed: screen.showHUDError(); return false;
    }
    return false;
}
