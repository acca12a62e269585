#pragma once
// The description of one album ("album_detail"): title, cover, introduction, difficulty, the
// paid marks of the album and of its study strategy, and whether it is a textbook album. The
// album screen holds an empty one until the first reply, so every reader copes with empty
// fields. Numbers the server may leave out or send as null read as 0.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMSpecialDetailDataModel : public QMBaseModel {
public:
    std::string identifier;             // "id": the album id
    std::string album_title;            // "album_title"
    std::string sub_title;              // "sub_title"
    long course_num = 0;                // "course_num"
    std::string pic_url;                // "pic": cover address
    std::string special_description;    // "description": may be absent
    std::string dif_level;              // "dif_level": decimal text, lit stars
    long isMyAlbum = 0;                 // "is_myalbum": non-zero when among my textbooks
    long isStrategy = 0;                // "is_strate": has a paid study strategy
    long ifClassic = 0;                 // "if_classic": 1 = textbook album
    long long views = 0;                // "views"
    long long strateViews = 0;          // "strate_view": learners of the strategy
    long strateIsBuy = 0;               // "strate_isbuy"
    long isSupportStrateBuy = 0;        // "if_strate_buy"
    long isShare = 0;                   // "is_share"
    std::string stratePrice;            // "strate_price"
    long isNeedBuy = 0;                 // "is_needbuy": 1 = paid album
    long albumIsBuy = 0;                // "album_isbuy": 1 = bought
    double albumPrice = 0;              // "album_price"
    std::string strateNickname;         // "strate_nickname": the strategy's teacher
    long long strateUserNumb = 0;       // "strate_user_numb"

    bool isTextbook() const { return ifClassic == 1; }
    bool isPaid() const { return isNeedBuy == 1; }
    bool isBought() const { return albumIsBuy == 1; }

    QM_MODEL(QMSpecialDetailDataModel)
};
