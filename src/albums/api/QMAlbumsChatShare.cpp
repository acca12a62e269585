#include "src/albums/api/QMAlbumsChatShare.h"

#include "src/model/QMIMMessageModel.h"

std::shared_ptr<QMMessageBaseModel> QMAlbumsChatShare::messageTo(const std::string& targetId, const std::string& name,
                                                                 const std::string& avatar, const Item& item) {
    auto message = QMMessageBaseModel::cardTo(targetId, name, avatar, item.type);
    auto& im = *message->imMessage;
    im.dataId = item.dataId;
    im.dataUrl = item.dataUrl;
    im.dataName = item.dataName;
    im.content = item.content;
    return message;
}
