#pragma once
// Requests of my textbooks, the user's shelf of albums kept by the server: a page of the
// shelf, adding an album (the album screen's add button), marking the album being learned and
// removing albums. Each is sent without the cache flag; the success block gets status, message
// and data, the failure block the error (none when the token gate stopped the request).
#include "src/net/QMEndpoint.h"

#include <string>

class QMHomeCourseModel;

class QMMyTeachingMaterialService {
public:
    static constexpr long kRows = 20;
    // GET "myalbum_list" with "start" and "rows" 20; data: a list of QMHomeCourseModel.
    static void getMyAlbumListStrart(long start, QMSuccess<QMList<QMHomeCourseModel>> success, QMFailure failure);
    // POST "myalbum_add" with "album_id".
    static void addMyAlbum(const std::string& albumID, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "myalbum_setlearn" with "album_id".
    static void setMyAlbumIsLearning(const std::string& albumID, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "myalbum_remove" with "album_id" = the ids text as given ("12, 7, ").
    static void removeMyAlbum(const std::string& ids, QMSuccess<QMRawData> success, QMFailure failure);
};
