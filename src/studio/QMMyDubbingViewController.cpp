#include "src/studio/QMMyDubbingViewController.h"

#include "src/studio/QMDubbingModel.h"

void QMMyDubbingViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    if (dubbingModel) setTitle(dubbingModel->couserTitle);
}
