#include "src/groups/discovery/QMGroupEditTagViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMTeamTaskService.h"

void QMGroupEditTagViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    teamService_ = std::make_shared<QMTeamTaskService>();
    teamService_->getGroupTagsWithParams(
        Json{{"category_id", categoryID}},
        guarded(this, [](QMGroupEditTagViewController& screen, long status, const QMNetMessage& msg,
                         const QMResponseData& data) {
            if (status != 1) {
                screen.showHUDHintWithText(msg.value_or(QMLocalization::stringForKey("network_error")));
                return;
            }
            const Json& categories = data.jsonValue();
            if (!categories.is_array()) return;
            for (const auto& category : categories) {
                if (stringValue(jsonAt(category, "id")) == screen.categoryID) {
                    screen.showTags(jsonAt(category, "tag"));
                    return;
                }
            }
            if (!categories.empty()) screen.showTags(jsonAt(categories[0], "tag"));
        }),
        guarded(this, [](QMGroupEditTagViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

void QMGroupEditTagViewController::showTags(const Json& tags) {
    if (!tags.is_array()) return;
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat width = view()->bounds().size.width;
    const CGFloat cellWidth = (width - 30 - 3 * 10) / 4;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::string identifier = stringValue(jsonAt(tags[i], "id"));
        const std::string name = stringValue(jsonAt(tags[i], "name"));
        auto button = std::make_shared<UIButton>(
            CGRectMake(15 + CGFloat(i % 4) * (cellWidth + 10), 25 + CGFloat(i / 4) * 35, cellWidth, 27));
        button->setTitle(name);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        const bool current = identifier == originTagID;
        button->setTitleColor(current ? UIColor::whiteColor() : css->color_3);
        button->setBackgroundColor(current ? UIColor_Hex::colorWithHexString("89ca30") : UIColor::whiteColor());
        button->layer().cornerRadius = 13.5;
        button->addAction(guarded(this, [identifier, name](QMGroupEditTagViewController& screen) {
                              screen.pickTag(identifier, name);
                          }),
                          UIControlEventTouchUpInside);
        view()->addSubview(button);
        buttons_.push_back(button);
    }
}

void QMGroupEditTagViewController::pickTag(const std::string& tagId, const std::string& tagName) {
    if (tagId == originTagID) return;
    if (editTagSuccessBlock) editTagSuccessBlock(tagId, tagName);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
