#pragma once
// The single advert of a position ("basic_advert"), the show records of adverts, the popup
// advert fetch, the home full-screen advert's download and the advert reports. One instance per
// owning view or screen; it shows nothing itself.
//
// Show records ({"advertId", "lastShowTime", "needShow"}) live in user defaults under
// "kQMAdvertLocalModelsName". Throttles keep whole seconds since 1970 and are written before the
// request is sent, so a failed request still uses up its interval. The Info key "APITestMode"
// (read at creation) shortens the throttles to 20 s and the popup's day to 60 s.
//
// Popup adverts (loadTopAdvertWithResultBlock): an advert is shown when it has no record yet or
// its record is a day old; the popup saves the record when the user closes it.
// Home full-screen advert (dowloadHomeScreenAdvert): at most once per 600 s per calling screen
// class unless forced, the advert's JSON is kept in QMiOSCache under
// "kQMAdvertHomeFullScreenDicName", its picture written to Caches/"kQMAdvertHomeScreenImgName.jpg"
// and a record "<id>advert" saved, so the home page can show it later.
#include "platform/core/JsonFwd.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QMAdvertLocalModel;
class QMAdvertModel;
class UIImage;
class UIViewController;
class WebImageOperation;

inline constexpr long kQMAdvertPositionHomeFullScreen = 10001;
inline constexpr long kQMAdvertPositionTop = 10002;

class QMAdvertService : public QMBaseService {
public:
    // (1, picture, show record) when an advert picture is ready; (0, nothing, nothing) otherwise.
    using ResultBlock = std::function<void(long status, const std::shared_ptr<UIImage>& image,
                                           const std::shared_ptr<QMAdvertLocalModel>& record)>;

    QMAdvertService();

    bool isTest = false;                          // "APITestMode" at creation
    ResultBlock resultBlock;
    std::shared_ptr<QMAdvertModel> advertModel;   // the advert of the last successful reply
    std::string fullScreenAdvertImagePath;        // Caches/"kQMAdvertHomeScreenImgName.jpg"

    // GET "basic_advert" with {"type": position name, "size": size as text}, without the
    // response cache; the reply is one QMAdvertModel.
    static void queryAdvertWithType(long type, long advertSize, QMSuccess<QMAdvertModel> success, QMFailure failure);
    // The position name of a position code: 1005 "fortch_list", 1006 "group_list", 1007 "tools",
    // 10002 "top", 10003 "show_end", 10004 "message", anything else "home".
    static std::string positionName(long type);

    // The popup advert of a position code, at most once a day per advert.
    void loadTopAdvertWithResultBlock(ResultBlock block, long type);
    // The home full-screen advert's download for the calling screen.
    void dowloadHomeScreenAdvert(const std::shared_ptr<UIViewController>& screen, bool force);
    // The size asked for a screen width: up to 320 points 1, up to 413 points 2, else 3.
    static long advertSizeForWidth(double width);
    static std::string homeScreenImagePath();

    // The show records by record id, loaded from user defaults on first use.
    std::map<std::string, std::shared_ptr<QMAdvertLocalModel>>& advertLocalModels();
    std::shared_ptr<QMAdvertLocalModel> getAdvertLocalModel(const std::string& advertId);
    // Stores the record under its id and rewrites the stored list. Records other services saved
    // since this one loaded its records are kept.
    void saveAdvertLocalModel(const std::shared_ptr<QMAdvertLocalModel>& record);

    static void saveAdvertHomeFullScreenUrl(const std::string& url);
    static std::string getAdvertHomeFullScreenUrl();
    static void saveAdvertHomeFullScreenDic(const Json& dictionary);
    static Json getAdvertHomeFullScreenDic();
    static void setClickAdvertHomeFullScreenStatus(bool clicked);
    static bool didClickAdvertHomeFullScreen();

    // POST "advert_cancel" with {"devicetoken", "id"}.
    static void notInterestAdsWithDeviceToken(const std::string& deviceToken, const std::string& adsID,
                                              QMSuccess<QMRawData> success, QMFailure failure);
    // GET "advert_views" with {"id"}.
    static void reportAdsViewWithAdsID(const std::string& adsID, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "report_ios_idfa" with {"idfa": the advertising id}.
    static void uploadIdfaWithSuccessBlock(QMSuccess<QMRawData> success, QMFailure failure);

private:
    void topAdvertArrived(const std::shared_ptr<QMAdvertModel>& advert);
    void homeAdvertArrived(const std::shared_ptr<QMAdvertModel>& advert);
    void finish(long status, const std::shared_ptr<UIImage>& image, const std::shared_ptr<QMAdvertLocalModel>& record);
    std::shared_ptr<WebImageOperation> pictureLoad_;   // the picture being fetched
    std::optional<std::map<std::string, std::shared_ptr<QMAdvertLocalModel>>> localModels_;
};
