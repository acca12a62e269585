#pragma once
// The single advert of a position ("basic_advert") and the home full-screen advert's
// pre-load: at most once per 600 s per calling screen class (20 s in test mode), unless
// forced, the advert is asked for, its JSON kept in QMiOSCache under
// "kQMAdvertHomeFullScreenDicName", its picture written to Caches/"kQMAdvertHomeScreenImgName.jpg"
// and a show record kept, so the home page can show it later. It shows nothing itself.
//
// Least form: the home page's pre-load, the clicked flag and the stored address; the popup
// adverts, the show-record reads and the reports are completed by the advertising feature
// that owns this class.
#include "platform/core/JsonFwd.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMNetWorkManager.h"

#include <functional>
#include <memory>
#include <string>

class QMAdvertModel;
class UIImage;
class UIViewController;
class WebImageOperation;

inline constexpr long kQMAdvertPositionHomeFullScreen = 10001;

class QMAdvertService : public QMBaseService {
public:
    // (1, picture, show record) when an advert picture is ready; (0, nothing, null) otherwise.
    using ResultBlock = std::function<void(long status, const std::shared_ptr<UIImage>& image, const Json& record)>;
    ResultBlock resultBlock;
    std::shared_ptr<QMAdvertModel> advertModel;   // the last home advert received

    // GET "basic_advert" with {"type": position name, "size": size as text}; the reply is one
    // QMAdvertModel.
    static void queryAdvertWithType(long type, long advertSize, QMNetSuccess success, QMNetFailure failure);
    static std::string positionName(long type);

    void dowloadHomeScreenAdvert(const std::shared_ptr<UIViewController>& screen, bool force);
    // The size asked for a screen width: up to 320 points 1, up to 413 points 2, else 3.
    static long advertSizeForWidth(double width);
    static std::string homeScreenImagePath();

    // Show records ({"advertId", "lastShowTime", "needShow"}) under "kQMAdvertLocalModelsName".
    static Json getAdvertLocalModel(const std::string& advertId);
    static void saveAdvertLocalModel(const Json& record);

    static void saveAdvertHomeFullScreenUrl(const std::string& url);
    static std::string getAdvertHomeFullScreenUrl();
    static void setClickAdvertHomeFullScreenStatus(bool clicked);
    static bool didClickAdvertHomeFullScreen();

private:
    void homeAdvertArrived(const std::shared_ptr<QMAdvertModel>& advert);
    void finish(long status, const std::shared_ptr<UIImage>& image, const Json& record);
    std::shared_ptr<WebImageOperation> pictureLoad_;   // the picture being fetched
};
