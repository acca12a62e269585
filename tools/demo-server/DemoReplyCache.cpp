#include "tools/demo-server/DemoReplyCache.h"

#include "src/home/api/QMHomeEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"

#include <set>

bool DemoReplyCache::keeps(const std::string& api) {
    // Lists whose handlers read the store and change nothing, and read no state of the server's
    // other services (the IM and call services keep theirs in memory).
    static const std::set<std::string> lists = {
        QMHomeEndpoints::homeIndex.route.apiName,      QMHomeEndpoints::hotShows.route.apiName,
        QMHomeEndpoints::hotList.route.apiName,        QMHomeEndpoints::courseList.route.apiName,
        QMHomeEndpoints::albumList.route.apiName,      QMRankEndpoints::followFeeds.route.apiName,
        QMRankEndpoints::countryFeeds.route.apiName,   QMRankEndpoints::nearFeeds.route.apiName,
        QMRankEndpoints::showRank.route.apiName,       QMRankEndpoints::bestShows.route.apiName,
        QMRankEndpoints::followShows.route.apiName,    QMRankEndpoints::nearShows.route.apiName,
        QMRankEndpoints::countryShows.route.apiName,   QMRankEndpoints::groupShows.route.apiName,
        QMWorksEndpoints::commentList.route.apiName,   QMWorksEndpoints::commentListV313.route.apiName,
    };
    return lists.count(api) > 0;
}

std::string DemoReplyCache::keyOf(const std::string& api, const std::vector<std::pair<std::string, std::string>>& params) {
    // Each piece with its length before it: no parameter's text can pass for another's.
    std::string key = api;
    for (const auto& [name, value] : params) {
        if (name == "sign" || name == "timestamp") continue;
        key += '\n' + std::to_string(name.size()) + ':' + name + std::to_string(value.size()) + ':' + value;
    }
    return key;
}

void DemoReplyCache::catchUp(const Stamp& stamp) {
    if (stamp == stamp_) return;
    replies_.clear();
    stamp_ = stamp;
}

std::shared_ptr<const std::string> DemoReplyCache::find(const std::string& key, const Stamp& stamp) {
    std::lock_guard hold(mutex_);
    if (!(stamp == stamp_)) return nullptr;
    auto found = replies_.find(key);
    return found == replies_.end() ? nullptr : found->second;
}

void DemoReplyCache::keep(const std::string& key, const Stamp& stamp, std::string body) {
    if (body.size() > kLargestReply) return;
    std::lock_guard hold(mutex_);
    // A reply of a state the store has left behind is not kept; one of another state drops the
    // kept ones (a clock set back makes the replies of its second afresh too).
    if (stamp.changes < stamp_.changes) return;
    catchUp(stamp);
    if (replies_.size() >= kMostReplies && !replies_.count(key)) return;
    replies_[key] = std::make_shared<const std::string>(std::move(body));
}
