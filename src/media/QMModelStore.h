#pragma once
// The app's one object store: "Model.sqlite" in the Library folder's Application Support,
// holding the table VideoData of the HLS cache (model version 1). The app opens it at launch
// and closes it when it terminates; a store written for another model version, whose tables
// do not match the model, or that is no database is deleted and made anew.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FMDatabaseQueue;

// One record of the HLS cache: a playlist (videoUrl, videoPath) or a segment (videoUrl,
// tsUrl, tsName, tsPath).
struct VideoData {
    std::string videoUrl;
    std::string videoPath;
    std::string tsUrl;
    std::string tsName;
    std::string tsPath;
    std::string videoIdenty;
};

class QMModelStore {
public:
    static std::string storePath();
    // Opens the store (making or re-making it); false when it cannot be opened at all.
    static bool setUpCoreDataStack();
    static void cleanUp();
    static bool isOpen();

    // Saves one record (opening the store when the app has not yet). False on failure.
    static bool saveVideoData(const VideoData& record);
    // Saves the records in one transaction, one row each, in order: all of them or none.
    static bool saveVideoData(const std::vector<VideoData>& records);
    // The records of a playlist URL and segment name, in the order they were saved.
    static std::vector<VideoData> fetchVideoData(const std::string& videoUrl, const std::string& tsName);
    static std::vector<VideoData> allVideoData();
};
