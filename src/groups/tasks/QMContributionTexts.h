#pragma once
// What the contribution rows and screens share: their labels and round avatars, avatar taps,
// the time texts in China time, the reading of a reply's status with its failure HUDs, the
// ranking table with its refresh controls, and the title with its rule button.
#include "platform/core/JsonFwd.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIFont.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCommonViewController;
class QMContributionModel;
class QMContributionPageModel;
class UIImageView;
class UILabel;
class UITableView;
class UIView;

namespace QMContributionTexts {

std::shared_ptr<UILabel> label(const UIFontPtr& font, const UIColor& color);
// A 40-point avatar with a 20-point corner radius, clipped, "common_default_photo" until set.
std::shared_ptr<UIImageView> avatarView();
// Makes the view take taps and run `action` on each.
void onTap(const std::shared_ptr<UIView>& view, std::function<void()> action);
// A moment (seconds since 1970) in "Asia/Shanghai" with a 24-hour pattern.
std::string shanghaiTime(long long seconds, const char* pattern);
// Whether the reply's "status" is 1; otherwise the screen shows "no_status_code_error" (no
// status) or the reply's "msg" in its text HUD.
bool accepted(QMCommonViewController& screen, const Json& reply);
bool accepted(QMCommonViewController& screen, const std::optional<long long>& status, const std::optional<std::string>& msg);
// The status of a whole reply mapped to a page: the page's, or, where the reply did not read as
// a page, the reply's own where it carries a message (none where it is no object at all).
template <class Page> std::optional<long long> pageStatus(const QMReply<Page>& reply) {
    if (reply.model) return reply.model->status;
    if (reply.msg) return reply.status;
    return std::nullopt;
}
// A failed request: the screen's text HUD with "network_error".
void showRequestFailure(QMCommonViewController& screen);

// A plain table filling `frame` (separators "d6d6d6", background color_8) with a pull-down
// control running `refresh` and a load-more control running `more`.
std::shared_ptr<UITableView> rankingTable(CGRect frame, std::function<void()> refresh, std::function<void()> more);
// Both refresh controls stop.
void endRefreshing(const std::shared_ptr<UITableView>& table);
// A first page arrived: the load-more control may load again.
void resetNoMoreData(const std::shared_ptr<UITableView>& table);
// After a page is shown: the load-more control stays while pages come full, else it says
// there is no more and hides.
void showLoadMore(const std::shared_ptr<UITableView>& table, bool fullPage);
// A page of ranks arrived (`refresh`: the first page): the controls stop, a refused reply is
// said and leaves `list` as it was (false); otherwise the page's rows are appended to `list`
// (emptied first for a first page) and their number is returned in `added`.
bool takePage(QMCommonViewController& screen, const std::shared_ptr<UITableView>& table,
              std::vector<std::shared_ptr<QMContributionModel>>& list, const QMReply<QMContributionPageModel>& reply,
              bool refresh, std::size_t& added);
// The footer strip under a section: 10 under the first, 0.01 under the others.
std::shared_ptr<UIView> sectionFooter(CGFloat width, long section);
// A title view centred in the bar: the title right-aligned in `titleLabel` and the info button
// beside it running `info`.
std::shared_ptr<UIView> titleViewWithInfo(std::shared_ptr<UILabel>& titleLabel, std::function<void()> info);
// A rule text (by text key) in an alert without title, closed by the "commit" button.
void showRule(const std::string& key);

}  // namespace QMContributionTexts
