#include "src/studio/QMMyDubbingUnpublishedViewController.h"

#include "src/net/QMLoginUser.h"
#include "src/studio/QMMyDubbingDatabaseManager.h"
#include "src/studio/QMMyUnpublishedDubbingModel.h"

void QMMyDubbingUnpublishedViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    readRows();
}

void QMMyDubbingUnpublishedViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    readRows();
}

void QMMyDubbingUnpublishedViewController::readRows() {
    unpublishedArray = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(QMLoginUser::userID().value_or(""), true);
    if (unpublishedDubbingCountBlock) unpublishedDubbingCountBlock(long(unpublishedArray.size()));
}
