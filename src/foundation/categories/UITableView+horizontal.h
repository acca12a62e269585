#pragma once
// A table turned on its side so its rows run from left to right, and cells turned back
// upright inside it.
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

class UITableView;
class UITableViewCell;

namespace UITableView_horizontal {
std::string direction(const std::shared_ptr<UITableView>& table);
void setDirection(const std::shared_ptr<UITableView>& table, const std::string& direction);
// A table covering `frame`; for "horizontal" it is made with width and height swapped
// around the same centre and rotated by -pi/2.
std::shared_ptr<UITableView> initWithFrame(CGRect frame, const std::string& direction);
}  // namespace UITableView_horizontal

namespace UITableViewCell_horizontal {
std::string haveRotated(const std::shared_ptr<UITableViewCell>& cell);
void setHaveRotated(const std::shared_ptr<UITableViewCell>& cell, const std::string& mark);
// Turns the cell by +pi/2 once; later calls do nothing.
void rotateCoordinat(const std::shared_ptr<UITableViewCell>& cell);
}  // namespace UITableViewCell_horizontal
