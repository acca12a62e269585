#include "src/foundation/picker/QMImagePickerStrings.h"

#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/routes/QMCommonLibRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/utils/QMStringsTable.h"

#include <map>
#include <mutex>

namespace {

const std::map<std::string, std::string>& table() {
    static std::once_flag once;
    static std::map<std::string, std::string> strings;
    std::call_once(once, [] {
        auto path = NSBundle::mainBundle()->pathForResource("QMImagePicker", "strings");
        if (!path) return;
        if (auto bytes = FileIO::readFile(*path)) strings = QMParseStringsTable(std::string(bytes->begin(), bytes->end()));
    });
    return strings;
}

}  // namespace

std::string QMImagePickerLocalizedString(const std::string& key) {
    const auto& strings = table();
    auto it = strings.find(key);
    return it == strings.end() ? key : it->second;
}

std::string QMImagePickerVideoTalkText(const std::string& key) {
    return QMRouter::to<QMCommonLibRoutes>()->text(key);
}
