#pragma once
// The chat message with which an album or its teacher explanation is shared: addressed to one
// chat (a group's id, or a user's id as text, which is also the conversation target), from the
// logged-in user, carrying the shared item's id, picture, invitation and title.
#include <memory>
#include <string>

class QMMessageBaseModel;

namespace QMAlbumsChatShare {

struct Item {
    long type = 0;          // 8 teacher explanation, 9 album
    std::string dataId;     // the album id
    std::string dataUrl;    // the picture
    std::string dataName;   // the invitation
    std::string content;    // the title line
};

std::shared_ptr<QMMessageBaseModel> messageTo(const std::string& targetId, const std::string& name, const std::string& avatar,
                                              const Item& item);

}  // namespace QMAlbumsChatShare
