#include "src/foundation/utils/QMCommonTool.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/utils/BVUtil.h"

#include <algorithm>
#include <cmath>
#include <sys/statvfs.h>

namespace {
std::optional<long long>& commonToolFreeSpaceForTests() {
    static std::optional<long long> bytes;
    return bytes;
}
}  // namespace

void QMCommonTool::setFreeSpaceForTests(std::optional<long long> bytes) { commonToolFreeSpaceForTests() = bytes; }

long long QMCommonTool::freeSpace() {
    if (commonToolFreeSpaceForTests()) return *commonToolFreeSpaceForTests();
    struct statvfs info {};
    if (statvfs(Sandbox::home().c_str(), &info) != 0) return -1;
    return static_cast<long long>(info.f_frsize) * static_cast<long long>(info.f_bfree);
}

float QMCommonTool::getTotalDiskSpaceInBytes() {
    struct statvfs info {};
    if (statvfs(Sandbox::documentsPath().c_str(), &info) != 0) return 0;
    return static_cast<float>(static_cast<double>(info.f_frsize) * static_cast<double>(info.f_blocks));
}

std::optional<std::string> QMCommonTool::getNoPrefixUserID(const std::optional<std::string>& userID) {
    if (!userID || Utf16::length(*userID) <= 2) return std::nullopt;
    if (userID->front() == 't' || userID->front() == 'u') return userID->substr(1);
    return userID;
}

std::optional<std::string> QMCommonTool::addPrefixForUserID(const std::optional<std::string>& userID,
                                                            const std::optional<std::string>& prefix) {
    if (!userID || !prefix || Utf16::length(*userID) <= 2) return std::nullopt;
    if (userID->rfind(*prefix, 0) == 0) return userID;
    return *prefix + *userID;
}

CGRect QMCommonTool::getRectwithString(const std::string& text, CGFloat fontSize, CGFloat width) {
    return BVUtil::getRectwithString(text, fontSize, width);
}

std::string QMCommonTool::dateToDetailDisplayStringForTimeInterval(long long rawTime) {
    const auto time = static_cast<std::int32_t>(static_cast<std::uint32_t>(rawTime));
    const auto now = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<long long>(std::floor(Clock::now()))));
    if (time < 1) return "";
    const std::int32_t age = now - time;
    if (age < 0) return "";
    if (age <= 60) return "刚刚";
    if (age <= 3600) return format("%d分钟前", age / 60);
    const Calendar calendar = Calendar::current();
    const Date date = time;
    if (calendar.isDateInSameDay(date, now)) return format("%d小时前", age / 3600);
    if (calendar.isDateInSameDay(date, static_cast<Date>(now) - 86400)) {
        return format("昨天 %@", NSDateFormatter::format(date, "HH:mm"));
    }
    if (calendar.components(date).year == calendar.components(now).year) {
        return NSDateFormatter::format(date, "MM-dd HH:mm");
    }
    return NSDateFormatter::format(date, "yy-MM-dd HH:mm");
}

double QMCommonTool::LantitudeLongitudeDist(double otherLon, double otherLat, double selfLon, double selfLat) {
    constexpr double pi = 3.1415926, R = 6378137.0;
    auto place = [&](double lon, double lat, double& x, double& y, double& z) {
        const double lambda = lon * pi / 180, theta = 1.5707963 - lat * pi / 180;
        x = R * std::cos(lambda) * std::sin(theta);
        y = R * std::sin(lambda) * std::sin(theta);
        z = R * std::cos(theta);
    };
    double x1, y1, z1, x2, y2, z2;
    place(otherLon, otherLat, x1, y1, z1);
    place(selfLon, selfLat, x2, y2, z2);
    const double d2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2);
    const double twoR2 = 81361263181538.0;
    const double cosine = std::clamp((twoR2 - d2) / twoR2, -1.0, 1.0);
    return std::acos(cosine) * R;
}
