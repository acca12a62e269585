#pragma once
// One paid lesson as its detail page shows it (with the display texts derived from it), and
// one learner's comment on a lesson.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class UIImage;

class QMCoursewareDetailModel : public QMBaseModel {
public:
    long long courseID = 0;      // "id" (64-bit: ids are never cut)
    std::string title;           // empty: the detail did not load
    std::string headline;
    std::string desc;            // "description"
    std::string cover;
    std::string price;           // yuan, as the server writes it
    std::string oldPrice;        // "old_price"
    long pricetype = 0;
    long buyStatus = 0;          // "buy_status": 1 on sale
    long isBuy = 0;              // "is_buy": 1 bought
    long state = 0;              // 1 running, 2 and 3 ended
    long totalTime = 0;          // "total_time": minutes as sold
    std::string lessonTime;      // "lesson_time": minutes left
    std::string endTime;         // "end_time": months (not bought) or seconds since 1970 (bought)
    std::vector<std::string> file;          // slide image addresses (see setFile)
    std::vector<std::string> simpleFiles;   // the first three slides
    std::string filePath;        // "file_path": the slide-card archive
    long curNum = 0;             // "cur_num": buyers
    long long tchID = 0;         // "tch_id"
    std::string uc_id;
    std::string nickname;
    std::string avatar;          // see setAvatar
    std::string totalOnline;     // "total_online": seconds taught
    std::string shareUrl;        // "share_url"
    long status = 0;
    long long createTime = 0;
    long long updateTime = 0;
    bool showTeacher = false;    // set by the introduction view before it reads the texts

    // Stores the list without a trailing "" and fills simpleFiles.
    void setFile(const std::vector<std::string>& files);
    // Stores the address and loads the teacher's picture into avatarImage.
    void setAvatar(const std::string& address);
    // The loaded picture, or the application's icon while there is none.
    std::shared_ptr<UIImage> avatarImage() const;
    void setAvatarImage(std::shared_ptr<UIImage> image) { avatarImage_ = std::move(image); }

    bool isBought() const { return isBuy == 1; }
    std::string displayLessonTime() const;
    std::string displayPrice() const;
    std::string displayOldPrice() const;
    std::string displayExpiration() const;

    // The date moved by `months` (negative: back) in the Gregorian calendar.
    static double getPriousorLaterDateFromDate(double date, long months);

    QM_MODEL(QMCoursewareDetailModel)

private:
    std::shared_ptr<UIImage> avatarImage_;
};

class QMCoursewareDetailCommentModel : public QMBaseModel {
public:
    std::string avatar;
    std::string uid;
    std::string nickname;
    std::string createTime;          // "yyyy-MM-dd HH:mm:ss"
    std::string content;
    std::string convertCreateTime;   // "MM-dd HH:mm", set by setCreateTime
    double cellHeight = 0;           // written by the comment cell

    void setCreateTime(const std::string& text);

    QM_MODEL(QMCoursewareDetailCommentModel)
};

// One buyer of a lesson.
class QMCoursewareDetailJoinMemberModel : public QMBaseModel {
public:
    std::string avatar;
    std::string nickname;
    long long memberID = 0;   // "id"
    long long uid = 0;
    long long createTime = 0; // "create_time"

    QM_MODEL(QMCoursewareDetailJoinMemberModel)
};
