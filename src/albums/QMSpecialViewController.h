#pragma once
// The album screen, opened for an album id. An album opened from a Voxcast page passes that
// on to the material pages it opens.
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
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

    // Opened from the user's current textbook.
    bool isFromMyAlbum = false;
    // The album's videos are picked into the selection basket (for a group task of groupID).
    bool allowMultiAlbumSelectItem = false;
    std::string groupID;
    // The screen offers to add the album to my textbooks; the block runs with true once added.
    bool isAddToMyAlbum = false;
    std::function<void(bool)> didAddToMyAlbumBlock;
    // Picking videos for a contest.
    bool addToDubCompetition = false;

private:
    std::string album_id_;
    bool isVoxcast_ = false;
};
