#pragma once
// The adverts a user marked as not interesting. Under the user-defaults key "notInterestAdsKey"
// a dictionary maps a user key (the logged-in user's id, "notLoginUserID" without a login) to
// that user's advert ids; marking one also tells the server ("advert_cancel").
#include <string>

class QMFeedAdsManager {
public:
    static void addAdsIDtoNotInterest(const std::string& adsID);
    static bool isAdsInNotInterestList(const std::string& adsID);
};
