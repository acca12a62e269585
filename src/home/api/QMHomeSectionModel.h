#pragma once
// One server module of a module page, and one entrance of a "channel" module. A module names
// its kind ("module") and carries its items under the JSON key of the same name.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMAdvertisementModel;
class QMHomeCourseModel;
class QMHomeShowRecommendModel;

class QMHomeChannelEntranceModel : public QMBaseModel {
public:
    std::string identifier;   // "id": category id of the list or textbook screen it opens
    std::string module;       // "module": "course", "album", "activity", "sign", "my_album", "h5entrance", "vip_index", "show_top"
    std::string title;        // "title"
    std::string icon;         // "pic"
    std::string urlString;    // "url": web address of an "h5entrance"

    QM_MODEL(QMHomeChannelEntranceModel)
};

class QMHomeSectionModel : public QMBaseModel {
public:
    std::string identifier;   // "id"
    std::string title;        // "title"
    std::string icon;         // "icon"
    std::string module;       // "module"
    long long snum = 0;       // "snum"
    std::string cover;        // "cover"
    Json activity;            // "ad": the raw object, as the server sent it
    std::vector<std::shared_ptr<QMAdvertisementModel>> sliders;              // "slider"
    std::vector<std::shared_ptr<QMHomeChannelEntranceModel>> channels;       // "channel"
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> bestShows;        // "best_show"
    std::vector<std::shared_ptr<QMHomeCourseModel>> courses;                 // "course"
    std::vector<std::shared_ptr<QMHomeCourseModel>> albums;                  // "album"
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> shows;            // "show"
    std::vector<std::shared_ptr<QMHomeCourseModel>> myAlbums;                // "my_album"
    std::vector<std::shared_ptr<QMHomeCourseModel>> monthHotCourses;         // "month_hot_course"

    // Keeps the banner adverts meant for the user by their show_type: 0 (or none) for
    // everybody, 1 for members, 2 for non-members; other values are dropped.
    void filtSliders();
    // Keeps the entrances of the kinds the app can open, in their order.
    void filtChannels();

    QM_MODEL(QMHomeSectionModel)
};
