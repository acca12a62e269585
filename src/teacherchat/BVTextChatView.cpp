#include "src/teacherchat/BVTextChatView.h"

#include "platform/ui/UITableView.h"
#include "src/foundation/categories/UIColor+Hex.h"

using UIColor_Hex::colorWithHexString;

BVTextChatView::BVTextChatView(CGRect frame) : UIView(frame) { addAllViews(); }

void BVTextChatView::addAllViews() {
    setBackgroundColor(colorWithHexString("efefef"));
    const CGSize size = bounds().size;
    chatTableView = std::make_shared<UITableView>(CGRect{0, 0, size.width, size.height - 64 - 44}, UITableViewStyle::Plain);
    markView(*chatTableView, BVTextChatViewIds::table);
    chatTableView->showsVerticalScrollIndicator = false;
    chatTableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    chatTableView->setBackgroundColor(colorWithHexString("efefef"));
    addSubview(chatTableView);
}
