#pragma once
// Small shared tools: disk space, user-id prefixes, text measuring, a list time text and a
// great-circle distance.
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIView;
class UINavigationController;

class QMCommonTool {
public:
    // Free bytes of the file system holding the app's home (reserved blocks included); -1 on failure.
    static long long freeSpace();
    // Tests: a fixed answer of freeSpace (nothing: the file system's).
    static void setFreeSpaceForTests(std::optional<long long> bytes);
    static float getTotalDiskSpaceInBytes();
    // Without a leading "t" or "u" (one character); nothing for ids of at most two units.
    static std::optional<std::string> getNoPrefixUserID(const std::optional<std::string>& userID);
    // With the prefix in front unless it is there already; nothing for short ids or no prefix.
    static std::optional<std::string> addPrefixForUserID(const std::optional<std::string>& userID,
                                                         const std::optional<std::string>& prefix);
    // The text's bounding rect in the system font of that size, at the width, at most 1000 high.
    static CGRect getRectwithString(const std::string& text, CGFloat fontSize, CGFloat width);
    // "刚刚", "%d分钟前", "%d小时前" (today), "昨天 HH:mm", or a date; "" before 1 or in the future.
    static std::string dateToDetailDisplayStringForTimeInterval(long long time);
    // Distance in metres between two points given in degrees.
    static double LantitudeLongitudeDist(double otherLon, double otherLat, double selfLon, double selfLat);

    // The advertising identifier as UUID text, whatever the tracking setting; "" when the
    // device offers none.
    static std::string IDFAString();
    // Asks the user to bind a phone number: an alert with the message, a cancel button that
    // only closes it and an OK button that pushes the phone-binding screen, which calls
    // `success` once a number is bound.
    static void bindCellPhoneWithSuccessBlock(std::function<void()> success,
                                              const std::shared_ptr<UINavigationController>& navigationController,
                                              const std::string& title, const std::string& cancleText,
                                              const std::string& okText);
    // The author overlay laid over a video of `movieSize`: round avatar, mark and name.
    static std::shared_ptr<UIView> addWaretMark(const std::string& userName, const std::optional<std::string>& avatar,
                                                CGSize movieSize);
};
