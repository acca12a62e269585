#include "src/albums/QMAlbumsChatShare.h"

#include "src/im/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"

std::shared_ptr<QMMessageBaseModel> QMAlbumsChatShare::messageTo(const std::string& targetId, const std::string& name,
                                                                 const std::string& avatar, const Item& item) {
    auto message = std::make_shared<QMMessageBaseModel>();
    auto& im = *message->imMessage;
    im.type = item.type;
    im.targetId = targetId;
    im.receiveUserId = targetId;
    im.receiveUserName = name;
    im.receiveAvadar = avatar;
    im.senderUserId = QMLoginUser::userID().value_or("");
    im.senderUserName = QMLoginUser::nickname().value_or("");
    im.senderAvadar = QMLoginUser::avatar().value_or("");
    im.dataId = item.dataId;
    im.dataUrl = item.dataUrl;
    im.dataName = item.dataName;
    im.content = item.content;
    return message;
}
