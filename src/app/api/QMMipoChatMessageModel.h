#pragma once
// One message of the conversation with the assistant persona Mipo, as "messages_msg_system"
// lists it and as the chat adds it after a successful send. Kinds: 0 text (with emoticon
// names), 1 picture, 2 voice, 3 image-text card.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMMipoChatMessageModel : public QMBaseModel {
public:
    long long Id = 0;            // "id"; 0 on a message added after sending
    long long from_uid = 0;      // "from_uid"
    long long status = 0;        // "status"
    std::string content;         // "content": text, voice file key, card summary or picture key
    long long messageType = 0;   // "msg_type"
    float timeLen = 0;           // "timelen"
    long long create_time = 0;   // "create_time"; 0 on a message added after sending
    std::string sendavatar;      // "avatar"
    std::string sendnickname;    // "nickname"
    std::string title;           // "title"
    std::string pic;             // "pic"
    std::string url;             // "url"
    std::string type;            // "type"
    std::string uid;             // "uid"
    std::string sy_status;       // "sy_status"

    // Kept on the device.
    bool isOutgoing = false;
    bool needShowTime = false;
    std::string dateString;
    long width = 0;              // the bubble content's size, written by the cells
    long height = 0;
    long audioPlayStatus = 0;    // 1 playing, 2 stopped by a tap, 0 reset
    std::string fileKey;
    std::string avFileKey;
    std::string picFileKey;

    // The text a text message shows: the "content" member when `content` is the JSON text of
    // an object that has one, else `content` itself.
    std::string displayText() const;
    // The picture of a picture message: its content (a file key or an address).
    void fillPictureKey();

    QM_MODEL(QMMipoChatMessageModel)
};
