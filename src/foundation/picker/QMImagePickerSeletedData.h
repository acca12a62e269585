#pragma once
// The selection of one picker visit across albums, shared by the picker's screens. An album
// is identified by its position in the album list.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/device/ALAssetsLibrary.h"

#include <memory>
#include <optional>
#include <vector>

class QMAsset;

class QMImagePickerSeletedData : public Object {
public:
    static std::shared_ptr<QMImagePickerSeletedData> sharedPickerSelectedData();

    // Per album, in album-list order: the positions of its selected items in the grid's
    // list. Absent between visits.
    std::optional<std::vector<std::vector<long>>> selectedImageArray;
    // Per album: the items of its selection, as sent.
    std::optional<std::vector<std::vector<std::shared_ptr<QMAsset>>>> sendAssetArray;
    // Selected items in all albums together.
    int totalCount = 0;

    // A fresh, empty entry per album in both lists.
    void addChildArrayWithGroup(const std::vector<std::shared_ptr<ALAssetsGroup>>& groups);
    // Ends the visit's selection: both lists absent, the count 0.
    void deallocData();
};

// The library filter for the picker's filter type: 1 photos, 2 videos, else everything.
ALAssetsFilter QMAssetsFilterFromFilterType(unsigned long type);
