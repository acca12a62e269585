#pragma once
// The studio's screens as the screens that open them make them: an opener includes this header
// alone, none of the screens' views, and pushes what it is given.
#include <memory>
#include <string>

class UIViewController;

namespace QMStudioScreens {

// The material page of the course `courseId`: its preview, sections and the start of dubbing.
std::shared_ptr<UIViewController> makeMaterial(const std::string& courseId);

}  // namespace QMStudioScreens
