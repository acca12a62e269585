// The web pages the app opens (help, about, agreements, rules, activities, contests, adverts,
// shares, reports, invitations): short pages in Chinese, as the maker's site has them, with the
// sample content's own titles and pictures where a page is about one thing, one style sheet for
// all of them, and tables where a page lists prices, rules or figures.
#include "tools/demo-server/DemoPages.h"

#include "platform/core/Text.h"
#include "tools/demo-server/DemoJson.h"
#include "tools/demo-server/DemoStore.h"

#include <cstdlib>
#include <map>
#include <vector>

using namespace demo_json;

namespace {

std::string esc(const std::string& text) { return Text::escapeMarkup(text); }

// The site's style sheet: the app's green for links, section marks and buttons; tables with
// light rules; cards on the page's background.
const char* const kStyle =
    "body{font-family:sans-serif;margin:16px;color:#333333;font-size:16px;line-height:1.6}"
    "h1{font-size:22px;line-height:1.4;margin:4px 0 12px}"
    "h2{font-size:17px;line-height:1.4;border-left:3px solid #2bc329;padding-left:8px;margin:20px 0 10px}"
    "a{color:#2bc329}p{margin:0 0 10px}li{margin-bottom:4px}"
    "table{width:100%;border-collapse:collapse;margin:4px 0 14px;background-color:#ffffff}"
    "th,td{border:1px solid #e6e6e6;padding:8px;font-size:15px;line-height:1.5;text-align:left;vertical-align:top}"
    "thead th{background-color:#f1faf1;color:#1f8f1f}"
    "th.key{width:72px;background-color:#fafafa;color:#666666;font-weight:normal}"
    ".num{text-align:right}.step{width:36px;text-align:center}.name{width:40px;font-weight:bold}"
    ".note{color:#999999;font-size:13px}"
    ".card{background-color:#ffffff;border:1px solid #eeeeee;border-radius:10px;padding:14px;margin-bottom:14px}"
    ".code{font-size:30px;font-weight:bold;color:#2bc329;text-align:center;margin:6px 0}"
    ".button{display:block;background-color:#2bc329;color:#ffffff;text-align:center;padding:11px;border-radius:24px;"
    "font-size:17px;margin:18px 12px}";

std::string page(const std::string& title, const std::string& body, const std::string& background = "#ffffff") {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           esc(title) + "</title><style>" + kStyle + "</style></head><body style=\"background-color:" + background + "\">" + body +
           "</body></html>";
}

// A table with a header row; cells are markup, and the cells of column i (its head too) take
// the class classes[i].
std::string table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                  const std::vector<std::string>& classes = {}) {
    auto cell = [&](const char* tag, std::size_t i, const std::string& content) {
        const std::string open = i < classes.size() && !classes[i].empty() ? std::string("<") + tag + " class=\"" + classes[i] + "\">"
                                                                           : std::string("<") + tag + ">";
        return open + content + "</" + tag + ">";
    };
    std::string out = "<table><thead><tr>";
    for (std::size_t i = 0; i < header.size(); ++i) out += cell("th", i, header[i]);
    out += "</tr></thead><tbody>";
    for (const auto& row : rows) {
        out += "<tr>";
        for (std::size_t i = 0; i < row.size(); ++i) out += cell("td", i, row[i]);
        out += "</tr>";
    }
    return out + "</tbody></table>";
}

// A table of named facts: the name in its row's head, the value (markup) beside it.
std::string facts(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string out = "<table>";
    for (const auto& [name, value] : rows) out += "<tr><th class=\"key\">" + name + "</th><td>" + value + "</td></tr>";
    return out + "</table>";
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
              "<h2>金币、会员和余额有什么用？</h2>" +
              table({"", "用途", "怎么获得"},
                    {{"金币", "购买付费课程和专辑", "打卡宝箱、活动奖励"},
                     {"会员", "免费观看会员专区的全部内容", "在会员专区开通"},
                     {"余额", "外教通话按分钟扣费", "账户充值 10、30、50、100、200 或 500 元"}},
                    {"name", "", ""}) +
              "<div class=\"card\"><p><b>还有问题？</b></p><p>可以加入官方小组“Larkwell 新手村”，和老用户一起交流。</p></div>"}},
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
              table({"作品得到", "人气值"}, {{"一个赞", "+1"}, {"一条评论", "+2"}, {"一次分享", "+3"}, {"入选精彩配音", "+50"}}, {"", "num"}) +
              "<h2>榜单</h2>" +
              table({"榜单", "统计时间"}, {{"日榜", "当天"}, {"周榜", "最近七天"}, {"总榜", "全部时间"}}) +
              "<p class=\"note\">刷赞等作弊行为会被清零。</p>"}},
        {"sign_url",
         {"打卡规则",
          "<h1>每日打卡规则</h1><p>每天发布一个配音作品，或者点击“打卡”，就算打卡成功。</p>"
          "<h2>连续打卡的奖励</h2>" +
              table({"连续打卡", "奖励"},
                    {{"3 天", "勋章“坚持三天”"},
                     {"7 天", "勋章“一周达人”，打开宝箱得一张补签卡"},
                     {"每满 7 天", "打开宝箱得一张补签卡"},
                     {"30 天", "勋章“月度之星”"}}) +
              list({"补签卡可以补上中断的一天；", "中断后连续天数从 1 重新计算，已得的勋章和补签卡不受影响。"}) +
              "<p class=\"note\">打卡日期以北京时间为准。</p>"}},
        {"download",
         {"下载 Larkwell",
          "<h1 style=\"text-align:center\">Larkwell</h1><p style=\"text-align:center\">看电影，学口语</p>"
          "<div class=\"card\"><p>挑一个喜欢的电影片段，跟着原声一句一句地配音，每句都有发音评分。</p></div>" +
              table({"你可以", "在哪里"},
                    {{"给电影、动画和美剧片段配音", "首页"}, {"和全国的配音爱好者比一比", "排行榜、比赛"}, {"和外教视频通话", "真人外教"}}) +
              "<a class=\"button\" href=\"/web/app-store\">免费下载</a><p class=\"note\" style=\"text-align:center\">适用于 iPhone</p>"}},
        {"app-store",
         {"Larkwell - 看电影学口语",
          "<h1>Larkwell - 看电影学口语</h1><p>用电影片段练习英语口语：逐句配音，逐句评分，和大家一起上榜。</p>" +
              facts({{"开发者", "Larkwell 团队"}, {"类别", "教育"}, {"价格", "免费，提供 App 内购买"}, {"年龄分级", "4+"}, {"语言", "简体中文、英语"}}) +
              "<a class=\"button\" href=\"/web/download\">获取</a>"}},
        {"ugc",
         {"字幕组招募",
          "<h1>字幕组招募</h1><p>喜欢看英文电影、英语基础不错？欢迎加入 Larkwell 字幕组，帮大家把好片段做成配音素材。</p>" +
              list({"负责听写英文字幕并翻译成中文；", "每周至少完成两个片段；", "优秀成员可获得会员和周边奖励。"}) +
              "<p>有意向请在小组“Larkwell 字幕组”里申请加入。</p>"}},
    };
    return pages;
}

// The button of a share page that leads to the app's download page.
std::string downloadButton() { return "<a class=\"button\" href=\"/web/download\">下载 Larkwell</a>"; }

std::string picture(const std::string& baseURL, const std::string& key) {
    return key.empty() ? std::string() : "<img src=\"" + esc(baseURL + "/files/" + key) + "\">";
}

std::string dates(long long begin, long long end) { return esc(demo_reply::dateText(begin)) + " 至<br>" + esc(demo_reply::dateText(end)); }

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
    // An activity or a contest: its title, picture and description, then its facts in a table
    // (its time, the named columns, then `more` as markup).
    using Facts = std::vector<std::pair<std::string, std::string>>;
    auto event = [&](const char* from, const Facts& columns, const Facts& more, const std::string& closing,
                     const std::string& background) -> std::string {
        auto row = store.row(std::string("SELECT * FROM ") + from + " WHERE id = ?", {id});
        if (!row) return {};
        Facts rows{{"时间", dates(apiInt(*row, "begin_time"), apiInt(*row, "end_time"))}};
        for (const auto& [name, column] : columns) rows.emplace_back(name, esc(apiText(*row, column.c_str())));
        rows.insert(rows.end(), more.begin(), more.end());
        return page(apiText(*row, "title"),
                    "<h1>" + esc(apiText(*row, "title")) + "</h1>" + picture(baseURL, apiText(*row, "pic_key")) + "<p>" +
                        esc(apiText(*row, "description")) + "</p>" + facts(rows) + closing,
                    background);
    };
    if (kind == "activity")
        return event("activities", {{"参加条件", "condition"}, {"奖励", "prize"}}, {}, "<p class=\"note\">活动最终解释权归 Larkwell 所有。</p>",
                     "#fff8e1");
    if (kind == "contest") {
        // The contest's clips and how many have joined, beside its rule and prize.
        Facts more;
        std::string clips;
        if (auto row = store.row("SELECT course_ids FROM contests WHERE id = ?", {id})) {
            const std::string ids = apiText(*row, "course_ids");
            std::size_t p = 0;
            while (p < ids.size()) {
                std::size_t comma = ids.find(',', p);
                const long long course = std::atoll(ids.substr(p, comma == std::string::npos ? std::string::npos : comma - p).c_str());
                if (auto c = store.row("SELECT title FROM courses WHERE id = ?", {course}))
                    clips += (clips.empty() ? "" : "<br>") + esc(apiText(*c, "title"));
                if (comma == std::string::npos) break;
                p = comma + 1;
            }
        }
        if (!clips.empty()) more.emplace_back("比赛片段", clips);
        if (auto n = store.row("SELECT count(*) AS n FROM contest_joins WHERE contest_id = ?", {id}))
            more.emplace_back("已报名", std::to_string(apiInt(*n, "n")) + " 人");
        // "报名" opens the contest's own page in the app (its link of the app's scheme), where
        // the sign-up button is; an ended contest takes no one.
        std::string signUp;
        if (auto row = store.row("SELECT end_time FROM contests WHERE id = ?", {id})) {
            signUp = apiInt(*row, "end_time") <= demo_reply::now()
                         ? "<p class=\"note\" style=\"text-align:center\">比赛已结束</p>"
                         : "<a class=\"button\" href=\"larkwell://dubmatch_detail?contestId=" + std::to_string(id) + "\">报名</a>";
        }
        return event("contests", {{"比赛规则", "rule"}, {"奖品", "prize"}}, more,
                     signUp + "<h2>怎样参加</h2>" +
                         table({"步骤", "做什么"},
                               {{"1", "点“报名”，在比赛页点“点击报名”，阅读并同意参赛协议"}, {"2", "用比赛片段配音并发布作品"}, {"3", "比赛结束后三天内公布名次"}},
                               {"step", ""}) +
                         "<p><a href=\"/web/match_introduce\">比赛介绍</a> · <a href=\"/web/match_agreement\">参赛协议</a></p>",
                     "#ffffff");
    }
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
        if (kind == "call")
            if (auto s = store.row("SELECT seconds, begin_time FROM teacher_calls WHERE id = ?", {id})) {
                const long long seconds = apiInt(*s, "seconds");
                body += facts({{"通话时间", esc(demo_reply::dateText(apiInt(*s, "begin_time")))},
                               {"通话时长", std::to_string(seconds / 60) + " 分 " + std::to_string(seconds % 60) + " 秒"}});
            }
        body += "<p>下载 Larkwell，和 TA 一起用电影学英语口语。</p>" + downloadButton();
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
        return page("押金说明", "<h1>押金说明</h1><p>预约外教课程时需要支付押金，课程按时完成后押金原路退回。</p>" +
                                    facts({{"什么时候付", "预约外教课程时，从余额中扣除"},
                                           {"什么时候退", "课程按时完成后 24 小时内原路退回"},
                                           {"不退的情形", "未按时出席，且未提前 2 小时取消"}}) +
                                    "<p class=\"note\">押金退回后会收到系统消息。</p>");
    }
    if (kind == "invite") {
        // The user's own invitation page: the code to give and the friends who gave it.
        const std::string code = "LW" + std::to_string(id);
        std::vector<std::vector<std::string>> friends;
        for (const auto& row : store.query("SELECT u.nickname FROM user_settings s JOIN users u ON u.id = s.uid "
                                          "WHERE s.name = 'referrer' AND s.value = ? ORDER BY u.id",
                                          {code}))
            friends.push_back({esc(apiText(row, "nickname")), "已加入"});
        std::string body = "<h1>邀请好友一起练口语</h1><div class=\"card\"><p style=\"text-align:center\">我的邀请码</p><p class=\"code\">" +
                           esc(code) + "</p><p class=\"note\" style=\"text-align:center\">好友注册后在“填写邀请码”里填上它</p></div>"
                           "<h2>怎样邀请</h2>" +
                           table({"步骤", "做什么"},
                                 {{"1", "把邀请码或这个页面分享给好友"}, {"2", "好友下载 Larkwell 并注册"}, {"3", "好友填写你的邀请码，奖励自动发放"}},
                                 {"step", ""}) +
                           "<h2>已邀请的好友</h2>" +
                           (friends.empty() ? std::string("<p class=\"note\">还没有好友填写你的邀请码。</p>") : table({"好友", "状态"}, friends)) +
                           downloadButton();
        return page("邀请好友", body, "#f5f5f5");
    }
    return {};
}
