// The recording screen's side of composing: the compose button of the last row and the take
// table that both composing and the draft record read.
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "src/Utility/audioUtils/AudioCreateFiles.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/NSFileManager+plus.h"
#include "src/foundation/utils/QMUtils.h"

#include <filesystem>

namespace {

// A take is "<index>.caf"; the mix and the scratch and slice files of the folder never are.
bool composeIsTake(const std::string& name) {
    return name != "Mix.caf" && name.find("merge") == std::string::npos && name.find("temp") == std::string::npos;
}

}  // namespace

std::shared_ptr<UIButton> QMMyDubbingViewController::createCompositeButton(CGPoint) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    const double width = QMUtils::GetScreeWidth();
    button->setFrame({(width - 190) / 2, 50, 190, 44});
    button->setTitle("预览配音", UIControlStateNormal);
    UIButton_QMGreenButton::applyGreenBackgroundColor(button);
    button->titleLabel()->setFont(css->fontOfBoldH1);
    button->layer().cornerRadius = 22;
    button->addTarget(self<QMMyDubbingViewController>(), &QMMyDubbingViewController::compositeButtonTaped,
                      UIControlEventTouchUpInside);
    return button;
}

void QMMyDubbingViewController::compositeButtonTaped() {
    if (composeHook) composeHook(*this);
}

void QMMyDubbingViewController::getRecordAudioInfo() {
    const std::string folder = qmDiskCacheManager ? qmDiskCacheManager->documentsDirectory : std::string();
    auto fm = NSFileManager::defaultManager();
    std::vector<std::string> takes;
    if (!folder.empty()) {
        for (const auto& path : NSFileManager_plus::listFilesByType(*fm, ".caf", folder)) {
            if (composeIsTake(std::filesystem::path(path).filename().string())) takes.push_back(path);
        }
    }
    recordAudioInfoArray.clear();
    fileArray.clear();
    timeArray.clear();
    finishArray.clear();

    const std::size_t n = subtileArray ? subtileArray->size() : 0;
    fileArray.assign(n + 1, std::nullopt);
    timeArray.push_back("0");
    // Each sentence's slot by its index text, so that subtitles numbered from 0 or with gaps
    // put every take at its own sentence's time.
    std::map<std::string, std::size_t> slotOfIndex;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = (*subtileArray)[i];
        auto begin = row.find("beginTime");
        if (begin != row.end()) timeArray.push_back(begin->second);
        auto index = row.find("index");
        if (index != row.end()) slotOfIndex.emplace(index->second, i + 1);
    }

    for (const auto& path : takes) {
        const std::string index = std::filesystem::path(path).stem().string();
        Json record{{"index", index}, {"path", path}, {"size", NSFileManager_plus::getFileSizeAtPath(*fm, path)}};
        if (subtileArray) {
            for (const auto& row : *subtileArray) {
                auto it = row.find("index");
                auto begin = row.find("beginTime");
                if (it != row.end() && it->second == index && begin != row.end()) {
                    record["beginTime"] = begin->second;
                    break;
                }
            }
        }
        recordAudioInfoArray.push_back(record);
    }

    if (!cafAudioNameFilePath.empty() &&
        (!fm->fileExistsAtPath(cafAudioNameFilePath) || fm->fileSizeAtPath(cafAudioNameFilePath) == 0)) {
        AudioCreateFiles::createBlankAudioFileAudioDuration(60, cafAudioNameFilePath);
    }
    fileArray[0] = cafAudioNameFilePath.empty() ? Sandbox::cachesPath() + "/backMusic.caf" : cafAudioNameFilePath;

    for (const auto& record : recordAudioInfoArray) {
        if (intValue(jsonAt(record, "size")) < 10241) continue;
        const std::string index = stringValue(jsonAt(record, "index"));
        auto slot = slotOfIndex.find(index);
        if (slot == slotOfIndex.end()) continue;
        fileArray[slot->second] = stringValue(jsonAt(record, "path"));
        finishArray.push_back(index);
    }
    recordedSoundCount = recordAudioInfoArray.size();
}
