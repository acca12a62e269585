#include "src/groups/tasks/QMContributionTexts.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMContributionModel.h"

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

bool takePage(QMCommonViewController& screen, const std::shared_ptr<UITableView>& table,
              std::vector<std::shared_ptr<QMContributionModel>>& list, const QMReply<QMContributionPageModel>& reply,
              bool refresh, std::size_t& added) {
    added = 0;
    endRefreshing(table);
    if (!accepted(screen, pageStatus(reply), reply.msg)) return false;
    if (refresh) {
        list.clear();
        resetNoMoreData(table);
    }
    if (reply.model) {
        list.insert(list.end(), reply.model->data.begin(), reply.model->data.end());
        added = reply.model->data.size();
    }
    return true;
}

bool accepted(QMCommonViewController& screen, const Json& reply) {
    const Json& status = jsonAt(reply, "status");
    const Json& msg = jsonAt(reply, "msg");
    return accepted(screen, status.is_null() ? std::nullopt : std::optional<long long>(integerValue(status)),
                    msg.is_null() ? std::nullopt : std::optional<std::string>(stringValue(msg)));
}

bool accepted(QMCommonViewController& screen, const std::optional<long long>& status, const std::optional<std::string>& msg) {
    if (!status) {
        screen.showHUDErrorMessage(QMLocalization::stringForKey("no_status_code_error"));
        return false;
    }
    if (*status != 1) {
        screen.showHUDErrorMessage(msg.value_or(""));
        return false;
    }
    return true;
}

void showRequestFailure(QMCommonViewController& screen) {
    screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
}

std::shared_ptr<UITableView> rankingTable(CGRect frame, std::function<void()> refresh, std::function<void()> more) {
    auto table = std::make_shared<UITableView>(frame, UITableViewStyle::Plain);
    table->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    table->separatorColor = UIColor_Hex::colorWithHexString("d6d6d6");
    table->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    UIScrollView_Refresh::setHeader(table, RefreshHeader::headerWithRefreshingBlock(std::move(refresh)));
    UIScrollView_Refresh::setFooter(table, RefreshFooter::footerWithRefreshingBlock(std::move(more)));
    return table;
}

void endRefreshing(const std::shared_ptr<UITableView>& table) {
    if (auto header = UIScrollView_Refresh::header(table)) header->endRefreshing();
    if (auto footer = UIScrollView_Refresh::footer(table)) {
        if (footer->isRefreshing()) footer->endRefreshing();
    }
}

void resetNoMoreData(const std::shared_ptr<UITableView>& table) {
    if (auto footer = UIScrollView_Refresh::footer(table)) footer->resetNoMoreData();
}

void showLoadMore(const std::shared_ptr<UITableView>& table, bool fullPage) {
    auto footer = UIScrollView_Refresh::footer(table);
    if (!footer) return;
    if (!fullPage) footer->endRefreshingWithNoMoreData();
    footer->setHidden(!fullPage);
}

std::shared_ptr<UIView> sectionFooter(CGFloat width, long section) {
    auto strip = std::make_shared<UIView>(CGRectMake(0, 0, width, section == 0 ? 10 : 0.01));
    strip->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    return strip;
}

std::shared_ptr<UIView> titleViewWithInfo(std::shared_ptr<UILabel>& titleLabel, std::function<void()> info) {
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    auto titleView = std::make_shared<UIView>(CGRectMake(W / 2 - 100, 0, 200, 40));
    titleLabel = std::make_shared<UILabel>(CGRectMake(20, 0, 100, 40));
    titleLabel->setTextAlignment(NSTextAlignment::Right);
    titleLabel->setFont(UIFont::systemFontOfSize(17));
    titleLabel->setTextColor(UIColor::blackColor());
    titleView->addSubview(titleLabel);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(titleLabel->frame().origin.x + 105, titleLabel->frame().origin.y + 11, 18, 18));
    button->setImage(UIImage::imageNamed("common_ico_info"));
    button->addAction(std::move(info), UIControlEventTouchUpInside);
    titleView->addSubview(button);
    return titleView;
}

void showRule(const std::string& key) {
    auto alert = std::make_shared<UIAlertView>("", QMLocalization::stringForKey(key), nullptr, QMLocalization::stringForKey("commit"));
    alert->show();
}

}  // namespace QMContributionTexts
