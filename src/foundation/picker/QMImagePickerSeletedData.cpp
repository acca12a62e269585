#include "src/foundation/picker/QMImagePickerSeletedData.h"

#include "src/foundation/picker/QMAsset.h"

#include <mutex>

std::shared_ptr<QMImagePickerSeletedData> QMImagePickerSeletedData::sharedPickerSelectedData() {
    static std::once_flag once;
    static std::shared_ptr<QMImagePickerSeletedData> shared;
    std::call_once(once, [] { shared = std::make_shared<QMImagePickerSeletedData>(); });
    return shared;
}

void QMImagePickerSeletedData::addChildArrayWithGroup(const std::vector<std::shared_ptr<ALAssetsGroup>>& groups) {
    sendAssetArray.emplace();
    if (!selectedImageArray) selectedImageArray.emplace();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        selectedImageArray->emplace_back();
        sendAssetArray->emplace_back();
    }
}

void QMImagePickerSeletedData::deallocData() {
    totalCount = 0;
    selectedImageArray.reset();
    sendAssetArray.reset();
}

ALAssetsFilter QMAssetsFilterFromFilterType(unsigned long type) {
    switch (type) {
        case 1: return ALAssetsFilter::allPhotos;
        case 2: return ALAssetsFilter::allVideos;
        default: return ALAssetsFilter::allAssets;
    }
}
