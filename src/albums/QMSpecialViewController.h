#pragma once
// The album screen, opened for an album id. An album opened from a Voxcast page passes that
// on to the material pages it opens.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMSpecialViewController : public QMCommonViewController {
public:
    const std::string& album_id() const { return album_id_; }
    void setAlbum_id(const std::string& albumId) { album_id_ = albumId; }
    // A link's "albumId" or a push's "tyid", as text.
    void initControllerWithParameters(const Json& parameters) override;
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;
    bool isVoxcast() const { return isVoxcast_; }
    void setIsVoxcast(bool voxcast) { isVoxcast_ = voxcast; }

private:
    std::string album_id_;
    bool isVoxcast_ = false;
};
