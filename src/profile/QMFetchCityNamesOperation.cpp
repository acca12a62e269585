#include "src/profile/QMFetchCityNamesOperation.h"

#include "platform/store/NSUserDefaults.h"

void QMFetchCityNamesOperation::main() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, kUserDefaultsHadSaveCityNames);
    defaults->synchronize();
}
