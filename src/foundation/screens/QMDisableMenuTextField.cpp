#include "src/foundation/screens/QMDisableMenuTextField.h"

void QMDisableMenuTextField::setDefaultEnables() {
    enableSelect = enableSelectAll = enableCut = enableCopy = enablePaste = true;
}

bool QMDisableMenuTextField::canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const {
    if (action == "select:") return enableSelect;
    if (action == "selectAll:") return enableSelectAll;
    if (action == "cut:") return enableCut;
    if (action == "copy:") return enableCopy;
    if (action == "paste:") return enablePaste;
    return UITextField::canPerformAction(action, sender);
}
