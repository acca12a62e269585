#include "src/lessons/api/QMCoursewareDetailModel.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/TimeZone.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/utils/BVUtil.h"

#include <cstdlib>

QM_MODEL_TABLE(QMCoursewareDetailModel, QMBaseModel) {
    QM_NUMBER(t, courseID, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, headline);
    QM_FIELD(t, desc, "description");
    QM_FIELD(t, cover);
    QM_FIELD(t, price);
    QM_FIELD(t, oldPrice, "old_price");
    QM_NUMBER(t, pricetype);
    QM_NUMBER(t, buyStatus, "buy_status");
    QM_NUMBER(t, isBuy, "is_buy");
    QM_NUMBER(t, state);
    QM_NUMBER(t, totalTime, "total_time");
    QM_FIELD(t, lessonTime, "lesson_time");
    QM_FIELD(t, endTime, "end_time");
    QM_SETTER(t, file, "file", &QMCoursewareDetailModel::setFile);
    QM_EXCLUDED(t, simpleFiles);
    QM_FIELD(t, filePath, "file_path");
    QM_NUMBER(t, curNum, "cur_num");
    QM_NUMBER(t, tchID, "tch_id");
    QM_FIELD(t, uc_id);
    QM_FIELD(t, nickname);
    QM_SETTER(t, avatar, "avatar", &QMCoursewareDetailModel::setAvatar);
    QM_FIELD(t, totalOnline, "total_online");
    QM_FIELD(t, shareUrl, "share_url");
    QM_NUMBER(t, status);
    QM_NUMBER(t, createTime, "create_time");
    QM_NUMBER(t, updateTime, "update_time");
    QM_EXCLUDED(t, showTeacher);
}

void QMCoursewareDetailModel::setFile(const std::vector<std::string>& files) {
    file = files;
    if (!file.empty() && file.back().empty()) file.pop_back();
    simpleFiles.assign(file.begin(), file.begin() + static_cast<long>(std::min<std::size_t>(file.size(), 3)));
}

void QMCoursewareDetailModel::setAvatar(const std::string& address) {
    avatar = address;
    if (address.empty()) return;
    std::weak_ptr<QMCoursewareDetailModel> weak;
    try {
        weak = sharedAs<QMCoursewareDetailModel>();
    } catch (const std::bad_weak_ptr&) {
    }
    // The mapping fills a model before anyone holds it; the loaded picture then lands in the
    // image cache and avatarImage() finds it there.
    WebImageManager::sharedManager()->loadImageWithURL(
        address, 0, {}, [weak](const std::shared_ptr<UIImage>& image, const std::optional<NSError>&, ImageCacheType, const std::string&) {
            if (auto self = weak.lock()) self->avatarImage_ = image;
        });
}

std::shared_ptr<UIImage> QMCoursewareDetailModel::avatarImage() const {
    if (avatarImage_) return avatarImage_;
    if (!avatar.empty()) {
        if (auto cached = ImageCache::sharedImageCache()->imageFromMemoryCacheForKey(WebImageManager::cacheKeyForURL(avatar)))
            return cached;
    }
    return UIImage::imageNamed("AppIcon");
}

std::string QMCoursewareDetailModel::displayLessonTime() const {
    if (isBought() || state == 3 || state == 2) return format("%@分钟", lessonTime);
    return format("%@分钟", totalTime);
}

std::string QMCoursewareDetailModel::displayPrice() const { return format("¥%@", price); }

std::string QMCoursewareDetailModel::displayOldPrice() const {
    if (std::atol(oldPrice.c_str()) != 0) return format("¥%@", oldPrice);
    return "";
}

std::string QMCoursewareDetailModel::displayExpiration() const {
    const bool asDate = showTeacher ? (isBought() || state == 2 || state == 3) : isBought();
    if (!asDate) return format("%@个月", endTime);
    Date moment = endTime.empty() ? Clock::now() : static_cast<Date>(std::atoll(endTime.c_str()));
    return NSDateFormatter::format(moment, "yyyy-MM-dd HH:mm", TimeZone::device());
}

double QMCoursewareDetailModel::getPriousorLaterDateFromDate(double date, long months) {
    return Calendar::current().dateByAdding(NSCalendarUnit::Month, months, date);
}

QM_MODEL_TABLE(QMCoursewareDetailCommentModel, QMBaseModel) {
    QM_FIELD(t, avatar);
    QM_FIELD(t, uid);
    QM_FIELD(t, nickname);
    QM_SETTER(t, createTime, "create_time", &QMCoursewareDetailCommentModel::setCreateTime);
    QM_FIELD(t, content);
    QM_EXCLUDED(t, convertCreateTime);
    QM_EXCLUDED(t, cellHeight);
}

void QMCoursewareDetailCommentModel::setCreateTime(const std::string& text) {
    createTime = text;
    Date moment = NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm:ss", TimeZone::device()).value_or(0);
    convertCreateTime = BVUtil::secondChangToMonthTimeString(format("%f", moment));
}

QM_MODEL_TABLE(QMCoursewareDetailJoinMemberModel, QMBaseModel) {
    QM_FIELD(t, avatar);
    QM_FIELD(t, nickname);
    QM_NUMBER(t, memberID, "id");
    QM_NUMBER(t, uid);
    QM_NUMBER(t, createTime, "create_time");
}
