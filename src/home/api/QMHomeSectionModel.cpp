#include "src/home/api/QMHomeSectionModel.h"

#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMHomeShowRecommendModel.h"

#include <algorithm>
#include <array>

QM_MODEL_TABLE(QMHomeChannelEntranceModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, module, "module");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, icon, "pic");
    QM_FIELD(t, urlString, "url");
}

QM_MODEL_TABLE(QMHomeSectionModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, icon, "icon");
    QM_FIELD(t, module, "module");
    QM_NUMBER(t, snum, "snum");
    QM_FIELD(t, cover, "cover");
    QM_FIELD(t, activity, "ad");
    QM_MODEL_LIST(t, sliders, "slider");
    QM_MODEL_LIST(t, channels, "channel");
    QM_MODEL_LIST(t, bestShows, "best_show");
    QM_MODEL_LIST(t, courses, "course");
    QM_MODEL_LIST(t, albums, "album");
    QM_MODEL_LIST(t, shows, "show");
    QM_MODEL_LIST(t, myAlbums, "my_album");
    QM_MODEL_LIST(t, monthHotCourses, "month_hot_course");
}

void QMHomeSectionModel::filtSliders() {
    if (sliders.empty()) return;
    const bool member = QMLoginUser::VIPStatus().value_or(false);
    std::erase_if(sliders, [member](const std::shared_ptr<QMAdvertisementModel>& advert) {
        switch (advert ? advert->showType.value_or(0) : -1) {
            case 0: return false;
            case 1: return !member;
            case 2: return member;
            default: return true;
        }
    });
}

void QMHomeSectionModel::filtChannels() {
    static const std::array<const char*, 8> known = {"course", "album", "activity", "sign",
                                                     "my_album", "h5entrance", "vip_index", "show_top"};
    std::erase_if(channels, [](const std::shared_ptr<QMHomeChannelEntranceModel>& entrance) {
        return !entrance || std::find(known.begin(), known.end(), entrance->module) == known.end();
    });
}
