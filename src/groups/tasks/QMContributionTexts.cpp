#include "src/groups/tasks/QMContributionTexts.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMLocalization.h"

namespace QMContributionTexts {

std::shared_ptr<UILabel> label(const UIFontPtr& font, const UIColor& color) {
    auto text = std::make_shared<UILabel>();
    text->setFont(font);
    text->setTextColor(color);
    return text;
}

std::shared_ptr<UIImageView> avatarView() {
    auto avatar = std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40));
    avatar->layer().cornerRadius = 20;
    avatar->setClipsToBounds(true);
    avatar->contentMode = UIViewContentMode::ScaleAspectFill;
    avatar->setImage(UIImage::imageNamed("common_default_photo"));
    return avatar;
}

void onTap(const std::shared_ptr<UIView>& view, std::function<void()> action) {
    view->userInteractionEnabled = true;
    view->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        [action = std::move(action)](const std::shared_ptr<UIGestureRecognizer>&) { action(); }));
}

std::string shanghaiTime(long long seconds, const char* pattern) {
    static const TimeZone zone = *TimeZone::named("Asia/Shanghai");
    return NSDateFormatter::format(Date(seconds), pattern, zone);
}

bool accepted(QMCommonViewController& screen, const Json& reply) {
    const Json& status = jsonAt(reply, "status");
    if (status.is_null()) {
        screen.showHUDErrorMessage(QMLocalization::stringForKey("no_status_code_error"));
        return false;
    }
    if (integerValue(status) != 1) {
        screen.showHUDErrorMessage(stringValue(jsonAt(reply, "msg")));
        return false;
    }
    return true;
}

void showRequestFailure(QMCommonViewController& screen) {
    screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
}

}  // namespace QMContributionTexts
