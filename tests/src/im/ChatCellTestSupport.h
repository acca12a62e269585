#pragma once
// Chat rows for the cell tests: a message of a kind and direction wrapped in a row of a given
// content size, and a cell of a class bound to it, laid out in the key window at the screen's
// width as the chat's table would show it.
#include "platform/ui/UIWindow.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/QMMessageBaseCell.h"

#include <memory>
#include <string>

namespace ChatCells {

inline std::shared_ptr<QMIMMessageModel> message(long long type, unsigned long direction) {
    auto m = std::make_shared<QMIMMessageModel>();
    m->type = type;
    m->messageDirection = direction;
    m->senderUserId = direction == 1 ? "42" : "7";
    m->senderUserName = direction == 1 ? "我" : "小明";
    m->sentStatus = direction == 1 ? 30 : 40;
    m->conversationType = 3;
    m->targetId = "501";
    return m;
}

inline std::shared_ptr<QMMessageBaseModel> row(const std::shared_ptr<QMIMMessageModel>& m, double width, double height) {
    auto r = QMMessageBaseModel::initWithIMMessage(m);
    r->width = width;
    r->height = height;
    return r;
}

// A cell of class T in the window, `height` tall, bound to the row and laid out.
template <class T = QMMessageBaseCell>
std::shared_ptr<T> bound(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<QMMessageBaseModel>& r,
                         bool nicknameHidden = false, CGFloat height = 0) {
    auto cell = std::static_pointer_cast<T>(QMMessageBaseCell::make<T>("cell"));
    cell->nicknameHidden = nicknameHidden;
    const CGFloat W = window->bounds().size.width;
    cell->setFrame({0, 80, W, height > 0 ? height : r->height + 60});
    window->addSubview(cell);
    cell->updateCellInfo(r);
    cell->layoutIfNeeded();
    return cell;
}

}  // namespace ChatCells
