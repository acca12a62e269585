#include "src/foundation/categories/UITableView+horizontal.h"

#include "platform/ui/UITableView.h"
#include "src/foundation/categories/QMAttachedValue.h"

#include <cmath>

namespace {
// The table's direction and a cell's rotation mark share one key; they live on different
// objects, so they never clash.
const char* const kKey = "MyObjectMyCustomPorpertyKey";

std::string textValue(const std::shared_ptr<const Object>& object) {
    auto value = QMAttachedValue::get(object, kKey);
    if (auto* text = std::any_cast<std::string>(&value)) return *text;
    return {};
}
}  // namespace

namespace UITableView_horizontal {

std::string direction(const std::shared_ptr<UITableView>& table) { return textValue(table); }

void setDirection(const std::shared_ptr<UITableView>& table, const std::string& direction) {
    QMAttachedValue::set(table, kKey, direction);
}

std::shared_ptr<UITableView> initWithFrame(CGRect frame, const std::string& dir) {
    if (dir != "horizontal") {
        auto table = std::make_shared<UITableView>(frame);
        setDirection(table, dir);
        return table;
    }
    const CGFloat x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    auto table = std::make_shared<UITableView>(CGRectMake(x + (w - h) / 2, y + (h - w) / 2, h, w));
    setDirection(table, dir);
    table->setTransform(CGAffineTransformMakeRotation(-M_PI / 2));
    return table;
}

}  // namespace UITableView_horizontal

namespace UITableViewCell_horizontal {

std::string haveRotated(const std::shared_ptr<UITableViewCell>& cell) { return textValue(cell); }

void setHaveRotated(const std::shared_ptr<UITableViewCell>& cell, const std::string& mark) {
    QMAttachedValue::set(cell, kKey, mark);
}

void rotateCoordinat(const std::shared_ptr<UITableViewCell>& cell) {
    if (haveRotated(cell) == "haveRotated") return;
    cell->setTransform(CGAffineTransformMakeRotation(M_PI / 2));
    setHaveRotated(cell, "haveRotated");
}

}  // namespace UITableViewCell_horizontal
