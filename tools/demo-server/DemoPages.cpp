// The web pages the app opens (help, about, agreements, rules, activities, contests, adverts,
// shares, reports): short pages in Chinese, as the maker's site has them, with the sample
// content's own titles and pictures where a page is about one thing.
#include "tools/demo-server/DemoPages.h"

#include "platform/core/Text.h"
#include "tools/demo-server/DemoJson.h"
#include "tools/demo-server/DemoStore.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace {

std::string esc(const std::string& text) { return Text::escapeMarkup(text); }

std::string page(const std::string& title, const std::string& body, const std::string& background = "#ffffff") {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           esc(title) + "</title><style>body{font-family:sans-serif;margin:12px}a{color:#2bc329}</style></head><body style=\"background-color:" +
           background + "\">" + body + "</body></html>";
}

std::string list(const std::vector<std::string>& items, bool ordered = false) {
    std::string out = ordered ? "<ol>" : "<ul>";
    for (const auto& item : items) out += "<li>" + item + "</li>";
    return out + (ordered ? "</ol>" : "</ul>");
}

// The pages named in the basic pages reply, by name.
const std::map<std::string, std::pair<std::string, std::string>>& namedPages() {
    static const std::map<std::string, std::pair<std::string, std::string>> pages = {
        {"help_url",
         {"帮助中心",
          "<h1>帮助中心</h1><p>欢迎使用 Larkwell。这里整理了大家最常问到的问题，找不到答案时，可以在“设置”里给我们留言。</p>"
          "<h2>如何开始配音？</h2>" +
              list({"在首页挑一个喜欢的片段，点进素材页；", "点“配音”，跟着字幕逐句录音，每句可以反复重录；",
                    "全部录完后点“完成”，预览满意就可以发布。"},
                   true) +
              "<h2>录音时听不到原声怎么办？</h2><p>请检查手机是否静音，或者戴上耳机再试。录音时原声会自动降低音量，"
              "不会混进你的声音里。</p>"
              "<h2>分数是怎么算的？</h2><p>每句录音都会和原声比较<b>准确度</b>、<b>流利度</b>和<b>完整度</b>，"
              "总分是各句的平均分。多听几遍原声、注意连读和重音，分数会明显提高。</p>"
              "<h2>金币和会员有什么用？</h2>" +
              list({"金币可以用来购买付费课程和专辑；", "会员可以免费观看会员专区的全部内容；", "外教通话按分钟从余额中扣费。"}) +
              "<h2>还有问题？</h2><p>可以加入官方小组“Larkwell 新手村”，和老用户一起交流。</p>"}},
        {"about_url",
         {"关于我们",
          "<h1>关于 Larkwell</h1><p>Larkwell 是一个用电影片段练习英语口语的社区。我们相信，模仿是学好口语最自然的方式："
          "跟着原声一句一句地说，发音、语调和节奏都会慢慢像起来。</p>"
          "<h2>在这里你可以</h2>" +
              list({"给电影、动画和美剧片段配音，得到逐句的发音评分；", "在排行榜和比赛里和全国的配音爱好者切磋；",
                    "加入兴趣小组，一起完成小组任务；", "和外教实时视频通话，练习真实的对话。"}) +
              "<h2>联系我们</h2><p>商务合作：bd@larkwell.example<br>用户反馈：在“设置 - 意见反馈”里留言<br>"
              "客服时间：每天 9:00 - 21:00</p><p>© 2026 Larkwell 团队</p>"}},
        {"install_url",
         {"使用协议与版权声明",
          "<h1>使用协议与版权声明</h1><p>欢迎使用 Larkwell。请在使用前仔细阅读本协议，使用即表示你同意以下条款。</p>"
          "<h2>一、账号</h2><p>你应当用本人的手机号注册，并妥善保管密码。因你保管不善造成的损失由你自行承担。</p>"
          "<h2>二、用户内容</h2><p>你发布的配音作品、评论和图片的著作权归你所有；你同意 Larkwell 在本平台内展示和推广这些内容。"
          "请勿发布违法、侵权或骚扰他人的内容。</p>"
          "<h2>三、素材版权</h2><p>平台上的视频片段仅供英语学习使用，版权归原权利人所有。未经许可，请勿下载后用于商业用途。</p>"
          "<h2>四、付费服务</h2><p>金币、会员和外教课程一经购买，除法律规定的情形外不予退还。</p>"
          "<h2>五、隐私</h2><p>我们只收集提供服务所必需的信息，不会向第三方出售你的个人信息。</p>"
          "<p>本协议的解释权归 Larkwell 所有。</p>"}},
        {"joinus_url",
         {"加入我们",
          "<h1>加入我们</h1><p>我们是一支热爱电影、热爱英语的小团队，正在寻找志同道合的伙伴。</p>"
          "<h2>开放职位</h2>" +
              list({"<b>iOS 开发工程师</b>：熟悉音视频处理者优先；", "<b>英语内容编辑</b>：挑选片段、校对字幕；",
                    "<b>社区运营</b>：策划比赛和活动，陪伴用户成长。"}) +
              "<p>简历请发送至 jobs@larkwell.example，邮件标题注明应聘职位。</p>"}},
        {"bestshow_url",
         {"精彩配音",
          "<h1>精彩配音是怎么选出来的？</h1><p>编辑每天从新发布的作品里挑选发音地道、情感饱满的配音，放进“精彩配音”。</p>" +
              list({"总分在 85 分以上；", "没有明显的杂音和断句；", "声音情绪和画面相符。"}) +
              "<p>被选中的作品会在首页展示三天，作者还能得到 50 金币奖励。</p>"}},
        {"talent_help_url",
         {"达人认证说明",
          "<h1>达人认证说明</h1><p>配音达人是社区里发音优秀、乐于分享的用户。认证后你的头像旁会显示达人标志，作品也会得到更多推荐。</p>"
          "<h2>申请条件</h2>" +
              list({"已发布 20 个以上的配音作品；", "最近 30 天内有 5 个作品得分在 80 分以上；", "没有违规记录。"}) +
              "<h2>需要准备</h2>" +
              list({"一段 30 秒以内的自我介绍配音；", "本人的真实姓名和联系方式（仅用于审核）。"}) +
              "<p>提交后我们会在 3 个工作日内完成审核，结果会通过系统消息通知你。</p>"}},
        {"group_use_url",
         {"小组使用说明",
          "<h1>小组使用说明</h1><p>小组是一群人一起练习的地方。每个小组都有组长和管理员，负责发布任务和审核申请。</p>"
          "<h2>小组能做什么</h2>" +
              list({"组长发布配音任务，组员完成后计入小组贡献；", "在小组聊天里交流发音技巧；", "小组作品会出现在小组主页的“作品”里。"}) +
              "<h2>怎样创建小组</h2><p>等级达到 5 级即可创建小组。创建时选择小组类型（学校、兴趣或城市），填写简介并上传头像。</p>"}},
        {"match_apply",
         {"比赛报名须知",
          "<h1>比赛报名须知</h1>" +
              list({"每位用户每场比赛只能报名一次；", "报名后请在比赛结束前用指定片段发布作品；", "比赛作品的分数以发布时的评分为准。"}, true) +
              "<p>报名即表示同意<a href=\"/web/match_agreement\">参赛协议</a>。</p>"}},
        {"match_agreement",
         {"参赛协议",
          "<h1>参赛协议</h1><p>参赛者保证参赛作品由本人录制，不使用他人录音或变声软件。</p>"
          "<p>主办方有权在宣传中使用获奖作品，并会注明作者。</p><p>如发现作弊行为，主办方有权取消参赛资格和奖励。</p>"}},
        {"match_introduce",
         {"比赛介绍",
          "<h1>配音比赛介绍</h1><p>比赛分为官方比赛和用户自建比赛。官方比赛有丰厚奖品，自建比赛可以邀请好友用邀请码参加。</p>"
          "<h2>怎样参加</h2>" +
              list({"在“比赛”页选择一场进行中的比赛；", "点“报名”，阅读并同意参赛协议；", "用比赛指定的片段配音并发布。"}, true)}},
        {"ranking_url",
         {"排行榜规则说明",
          "<h1>排行榜规则说明</h1><p>排行榜每天凌晨更新，按作品得到的<b>人气值</b>排序。</p>"
          "<h2>人气值怎么算</h2>" +
              list({"被点赞一次 +1；", "被评论一次 +2；", "被分享一次 +3；", "作品入选精彩配音 +50。"}) +
              "<p>日榜统计当天，周榜统计最近七天，总榜统计全部时间。刷赞等作弊行为会被清零。</p>"}},
        {"sign_url",
         {"打卡规则",
          "<h1>每日打卡规则</h1><p>每天完成一次配音并点击“打卡”，就算打卡成功。</p>" +
              list({"连续打卡 3 天、7 天、15 天和 30 天，可以打开对应的宝箱；", "宝箱里有金币、会员体验卡等奖励；",
                    "中断后连续天数从 1 重新计算，已开的宝箱不受影响。"}) +
              "<p>打卡日期以北京时间为准。</p>"}},
        {"ugc",
         {"字幕组招募",
          "<h1>字幕组招募</h1><p>喜欢看英文电影、英语基础不错？欢迎加入 Larkwell 字幕组，帮大家把好片段做成配音素材。</p>" +
              list({"负责听写英文字幕并翻译成中文；", "每周至少完成两个片段；", "优秀成员可获得会员和周边奖励。"}) +
              "<p>有意向请在小组“Larkwell 字幕组”里申请加入。</p>"}},
    };
    return pages;
}

std::string picture(const std::string& baseURL, const std::string& key) {
    return key.empty() ? std::string() : "<img src=\"" + esc(baseURL + "/files/" + key) + "\">";
}

std::string dates(long long begin, long long end) {
    return "<p>时间：" + esc(demo_reply::dateText(begin)) + " 至 " + esc(demo_reply::dateText(end)) + "</p>";
}

// "activity/3" -> {"activity", 3}; an id that is no number is 0.
std::pair<std::string, long long> kindAndId(const std::string& rest) {
    std::size_t slash = rest.rfind('/');
    if (slash == std::string::npos) return {rest, 0};
    const std::string id = rest.substr(slash + 1);
    char* end = nullptr;
    long long value = std::strtoll(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0') return {rest, 0};
    return {rest.substr(0, slash), value};
}

}  // namespace

std::string demoPageHTML(DemoStore& store, const std::string& baseURL, const std::string& path) {
    const std::string prefix = "/web/";
    if (path.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string rest = path.substr(prefix.size());
    if (auto it = namedPages().find(rest); it != namedPages().end()) return page(it->second.first, it->second.second);
    const auto [kindOf, idOf] = kindAndId(rest);
    const std::string kind = kindOf;
    const long long id = idOf;
    // An activity or a contest: its title, picture, description and time, then its two sections.
    auto event = [&](const char* table, const char* rule, const char* ruleTitle, const char* prizeTitle,
                     const std::string& closing, const std::string& background) -> std::string {
        auto row = store.row(std::string("SELECT * FROM ") + table + " WHERE id = ?", {id});
        if (!row) return {};
        return page(apiText(*row, "title"),
                    "<h1>" + esc(apiText(*row, "title")) + "</h1>" + picture(baseURL, apiText(*row, "pic_key")) + "<p>" +
                        esc(apiText(*row, "description")) + "</p>" + dates(apiInt(*row, "begin_time"), apiInt(*row, "end_time")) +
                        "<h2>" + ruleTitle + "</h2><p>" + esc(apiText(*row, rule)) + "</p><h2>" + prizeTitle + "</h2><p>" +
                        esc(apiText(*row, "prize")) + "</p>" + closing,
                    background);
    };
    if (kind == "activity") return event("activities", "condition", "参加条件", "奖励", "<p>活动最终解释权归 Larkwell 所有。</p>", "#fff8e1");
    if (kind == "contest")
        return event("contests", "rule", "比赛规则", "奖品",
                     "<p><a href=\"/web/match_introduce\">比赛介绍</a> · <a href=\"/web/match_agreement\">参赛协议</a></p>", "#ffffff");
    if (kind == "advert") {
        auto row = store.row("SELECT * FROM adverts WHERE id = ?", {id});
        if (!row) return {};
        return page(apiText(*row, "title"),
                    "<h1>" + esc(apiText(*row, "title")) + "</h1>" + picture(baseURL, apiText(*row, "pic_key")) +
                        "<p>每天配一段，坚持一个月，你会听到自己的变化。今天就从一个一分钟的片段开始吧！</p>" +
                        list({"精选电影、动画和美剧片段，每天更新；", "逐句打分，告诉你哪里读得不够准；", "和全国的配音爱好者一起上榜。"}));
    }
    if (kind == "course" || kind.rfind("strategy", 0) == 0) {
        // "strategy/<album>/<course>" is about a course; "strategy/<album>" about a whole album.
        auto row = kind == "strategy" ? std::nullopt : store.row("SELECT * FROM courses WHERE id = ?", {id});
        const std::string title = row ? apiText(*row, "title") : std::string("配音攻略");
        std::string body = "<h1>" + esc(title) + (kind == "course" ? "" : " · 配音攻略") + "</h1>";
        if (row) body += picture(baseURL, apiText(*row, "pic_key")) + "<p>" + esc(apiText(*row, "description")) + "</p>";
        body += "<h2>配音小贴士</h2>" + list({"先完整看两遍原片，记住人物的情绪；", "注意句子里的连读和弱读；", "跟读时放慢一点没关系，先求准确再求速度。"});
        return page(title, body);
    }
    if (kind == "lesson") {
        auto row = store.row("SELECT * FROM lessons WHERE id = ?", {id});
        if (!row) return {};
        return page(apiText(*row, "title"), "<h1>" + esc(apiText(*row, "title")) + "</h1><p><b>" + esc(apiText(*row, "headline")) +
                                                "</b></p><p>" + esc(apiText(*row, "description")) + "</p>" +
                                                picture(baseURL, apiText(*row, "cover_key")));
    }
    if (kind == "show" || kind == "talent" || kind == "sign" || kind == "call") {
        std::string who = "Larkwell 用户";
        long long uid = id;
        if (kind == "show")
            if (auto s = store.row("SELECT uid FROM shows WHERE id = ?", {id})) uid = apiInt(*s, "uid");
        if (kind == "call")
            if (auto s = store.row("SELECT uid FROM teacher_calls WHERE id = ?", {id})) uid = apiInt(*s, "uid");
        if (auto u = store.row("SELECT nickname FROM users WHERE id = ?", {uid})) who = apiText(*u, "nickname");
        std::string heading = kind == "show"     ? who + " 的配音作品"
                              : kind == "talent" ? who + " 是 Larkwell 配音达人"
                              : kind == "sign"   ? who + " 今天在 Larkwell 打卡了"
                                                 : who + " 刚和外教完成了一次英语通话";
        std::string body = "<h1>" + esc(heading) + "</h1>";
        if (kind == "show")
            if (auto s = store.row("SELECT c.title, c.pic_key FROM shows s JOIN courses c ON c.id = s.course_id WHERE s.id = ?", {id}))
                body += picture(baseURL, apiText(*s, "pic_key")) + "<p>片段：" + esc(apiText(*s, "title")) + "</p>";
        body += "<p>下载 Larkwell，和 TA 一起用电影学英语口语。</p>";
        return page(heading, body);
    }
    if (kind == "report/show" || kind == "report/user" || kind == "report/group" || kind == "report/teacher") {
        return page("举报",
                    "<h1>举报</h1><p>请选择举报原因，我们会在 24 小时内处理：</p>" +
                        list({"色情低俗", "广告骚扰", "政治敏感", "侵犯版权", "其他违规"}) +
                        "<p>恶意举报将被限制使用举报功能。</p>");
    }
    if (kind == "feedback/show" || kind == "feedback/course") {
        return page("问题反馈", "<h1>问题反馈</h1><p>发现字幕错误、声音不同步或者画面问题？告诉我们：</p>" +
                                    list({"字幕有错别字或翻译不准", "原声和画面不同步", "视频无法播放", "其他问题"}) +
                                    "<p>感谢你帮我们把素材做得更好。</p>");
    }
    if (kind == "deposit") {
        return page("押金说明", "<h1>押金说明</h1><p>预约外教课程时需要支付押金，课程按时完成后押金会在 24 小时内原路退回。</p>"
                                "<p>如未按时出席且未提前 2 小时取消，押金将不予退还。</p>");
    }
    return {};
}
