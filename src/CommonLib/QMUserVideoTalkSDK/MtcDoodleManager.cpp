#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"

#include <filesystem>
#include <map>

namespace {

struct DoodleRegistry {
    std::optional<std::map<std::string, std::shared_ptr<MtcDoodleSession>>> table;   // made by the first Init
    bool started = false;
    std::vector<NSNotificationToken> observers;
};

DoodleRegistry& doodleRegistry() {
    static DoodleRegistry r;
    return r;
}

std::string doodleKey(std::uint32_t callId) { return std::to_string(static_cast<std::int32_t>(callId)); }

std::shared_ptr<MtcDoodleSession> doodleFind(std::uint32_t callId) {
    auto& r = doodleRegistry();
    if (!r.table) return nullptr;
    auto it = r.table->find(doodleKey(callId));
    return it == r.table->end() ? nullptr : it->second;
}

void doodleSend(std::uint32_t callId, const std::string& name, const std::string& value) { ExSendStrmData(callId, 1, name, value); }

std::string doodleFileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A page picture's attributes. The file name of a picture the peer sent is the peer's text:
// bytes that are not UTF-8 are written replaced.
std::string pageImageAttributes(int page, const std::string& name, const std::string& uri) {
    return compactJSON(Json{{MtcDoodlePageIdKey, page}, {MtcDoodleImageNameKey, name}, {MtcDoodleImageUriKey, uri}});
}

DoodleImage doodlePageImage(int page, const std::string& name, const std::string& uri) {
    auto image = DoodleCreateImage();
    DoodleSetImageAttr(image, pageImageAttributes(page, name, uri));
    return image;
}

// Whether a page index from the peer names one of the call's pages (any page below 256 while
// the whiteboard has not been opened yet, its count unknown).
bool isDoodlePage(const MtcDoodleSession& s, long page) {
    if (page < 0 || page > 255) return false;
    const int count = DoodleSessionGetPageCount(s.session);
    return count == 0 || page < count;
}

std::optional<long> doodleDecimal(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stol(text);
}

void doodleNotify(const std::shared_ptr<MtcDoodleSession>& s) {
    if (!s || !s->window) return;
    if (auto d = s->deletgate.lock()) d->recvDoodleOperate();
}

void streamDataReceived(const Json& info) {
    const auto callId = static_cast<std::uint32_t>(longLongValue(jsonAt(info, MtcCallIdKey)));
    const std::string name = stringValue(jsonAt(info, MtcCallDataNameKey));
    const std::string value = stringValue(jsonAt(info, MtcCallDataValueKey));
    if (name == kDoodleStartName) {
        QMVideoTalkLog("对方进入涂鸦操作");
        return;
    }
    if (name == kDoodleStopName) {
        QMVideoTalkLog("对方停止涂鸦操作");
        return;
    }
    const bool isAction = name == kDoodleActionName, isClean = name == kDoodleCleanName;
    if (!isAction && !isClean && name != kDoodleSelectName) return;
    auto s = doodleFind(callId);
    if (isAction || isClean) {
        QMVideoTalkLog(isAction ? "收到涂鸦动作" : "收到清空涂鸦操作");
        if (!s) return;
        if (auto action = DoodleParseAction(value)) {
            const Json attributes = Json::parse(DoodleGetActionAttr(action), nullptr, false);
            const Json& page = jsonAt(attributes, MtcDoodlePageIdKey);
            if (page.is_number_integer() && isDoodlePage(*s, page.get<long>())) {
                DoodleSessionAddAction(s->session, false, action);
                if (s->window) {
                    if (isAction) s->window->procAction(action);
                    else s->window->cleanAction(action);
                }
            }
        }
    } else {
        QMVideoTalkLog("收到跳页操作");
        if (!s) return;
        if (auto page = doodleDecimal(value); page && s->window) s->window->selectPage(*page);
    }
    doodleNotify(s);
}

void streamFileReceived(const Json& info) {
    const auto callId = static_cast<std::uint32_t>(longLongValue(jsonAt(info, MtcCallIdKey)));
    auto s = doodleFind(callId);
    if (!s) return;
    const Json userData = Json::parse(stringValue(jsonAt(info, MtcUserDataKey)), nullptr, false);
    const Json& page = jsonAt(userData, MtcDoodlePageIdKey);
    // A picture that names no page, or one outside the pages, is ignored.
    if (!page.is_number_integer() || !isDoodlePage(*s, page.get<long>())) return;
    auto image = doodlePageImage(page.get<int>(), stringValue(jsonAt(info, MtcCallFileNameKey)), stringValue(jsonAt(info, MtcCallFilePathKey)));
    DoodleSessionAddImage(s->session, image);
    if (s->window) s->window->procImage(image);
}

void doodleHide(const std::shared_ptr<MtcDoodleSession>& s) {
    auto& r = doodleRegistry();
    if (s && s->window) {
        s->window->dismiss();
        if (r.started) doodleSend(s->getCallId(), kDoodleStopName, "");
    }
    r.started = false;
}

}  // namespace

// ---- the session: what this side does on the board, sent to the peer ----

void MtcDoodleSession::stop() { MtcDoodleManager::StopDoodle(getCallId()); }

void MtcDoodleSession::doAction(const DoodleAction& action) {
    const std::string text = DoodlePrintAction(action);
    DoodleSessionAddAction(session, true, action);
    doodleSend(getCallId(), kDoodleActionName, text);
}

void MtcDoodleSession::clean(const DoodleAction& action) {
    const std::string text = DoodlePrintAction(action);
    DoodleSessionAddAction(session, true, action);
    doodleSend(getCallId(), kDoodleCleanName, text);
}

void MtcDoodleSession::selectPage(int page) { doodleSend(getCallId(), kDoodleSelectName, std::to_string(page)); }

void MtcDoodleSession::sendImage(const DoodleImage& image, const std::string& path, int page) {
    const std::string name = doodleFileName(path);
    DoodleSetImageAttr(image, pageImageAttributes(page, name, path));
    DoodleSessionAddImage(session, image);
    CallSendStreamFile(getCallId(), name, path, jsonText(Json{{MtcDoodlePageIdKey, page}}));
}

DoodleImage MtcDoodleSession::getImage(int index) { return DoodleSessionGetImage(session, index); }

// ---- the registry ----

void MtcDoodleManager::Init(std::uint32_t callId, const std::weak_ptr<MtcDoodleDelegate>& delegate) {
    auto& r = doodleRegistry();
    if (!r.table) {
        r.table.emplace();
        r.started = false;
        auto& center = NSNotificationCenter::defaultCenter();
        r.observers.push_back(center.addObserver(MtcCallStreamDataReceivedNotification,
                                                 [](const NSNotification& n) { streamDataReceived(n.userInfo()); }));
        r.observers.push_back(center.addObserver(MtcCallStreamFileReceivedNotification,
                                                 [](const NSNotification& n) { streamFileReceived(n.userInfo()); }));
    }
    if (doodleFind(callId)) return;
    auto s = std::make_shared<MtcDoodleSession>();
    s->callId = static_cast<std::int32_t>(callId);
    s->session = DoodleCreateSession();
    s->deletgate = delegate;
    (*r.table)[doodleKey(callId)] = s;
}

void MtcDoodleManager::StartDoodle(std::uint32_t callId, int pageCount, const std::vector<std::string>& paths, bool isNeedShow) {
    auto& r = doodleRegistry();
    std::shared_ptr<MtcDoodleSession> s;
    if (callId == 0xFFFFFFFFu) {
        if (r.table && !r.table->empty()) s = r.table->begin()->second;
    } else {
        s = doodleFind(callId);
    }
    if (!s) {
        r.started = true;
        return;
    }
    const int count = pageCount < 1 ? 1 : pageCount;
    if (!r.started) doodleSend(s->getCallId(), kDoodleStartName, std::to_string(count));
    DoodleSessionSetPageCount(s->session, count);
    // The cards stay local: the peer has the same lesson. A picture already put on a page (by
    // either side, before this start) stays the page's picture.
    std::vector<bool> pictured(count, false);
    for (int i = 0; i < DoodleSessionGetImageCount(s->session); ++i) {
        const Json attributes = Json::parse(DoodleGetImageAttr(DoodleSessionGetImage(s->session, i)), nullptr, false);
        const long page = integerValue(jsonAt(attributes, MtcDoodlePageIdKey));
        if (page >= 0 && page < count) pictured[page] = true;
    }
    for (int i = 0; i < std::min<int>(count, static_cast<int>(paths.size())); ++i)
        if (!pictured[i]) DoodleSessionAddImage(s->session, doodlePageImage(i, doodleFileName(paths[i]), paths[i]));
    if (!s->window) {
        s->window = DoodleWindow::create(UIScreen::mainScreen()->bounds(), count, paths);
        s->window->delegate = std::static_pointer_cast<DoodleWindowDelegate>(s);
        if (s->remainingTime) s->window->setRemainingTimeString(*s->remainingTime);
        for (int i = 0; i < DoodleSessionGetImageCount(s->session); ++i) s->window->procImage(DoodleSessionGetImage(s->session, i));
        for (int i = 0; i < DoodleSessionGetActionCount(s->session); ++i) {
            auto action = DoodleSessionGetAction(s->session, i);
            const Json attributes = Json::parse(DoodleGetActionAttr(action), nullptr, false);
            if (intValue(jsonAt(attributes, MtcDoodleActionTypeKey)) == 2) s->window->cleanAction(action);
            else s->window->procAction(action);
        }
    }
    if (isNeedShow) s->window->show();
    else s->window->dismiss();
    r.started = true;
}

void MtcDoodleManager::StopDoodle(std::uint32_t callId) { doodleHide(doodleFind(callId)); }

void MtcDoodleManager::Destroy(std::uint32_t callId) {
    auto s = doodleFind(callId);
    if (!s) return;
    doodleHide(s);
    if (s->window) {
        s->window->delegate.reset();
        s->window->setHidden(true);
    }
    DoodleDeleteSession(s->session);
    doodleRegistry().table->erase(doodleKey(callId));
}

bool MtcDoodleManager::IsHiddenOfDoodleView() { return !doodleRegistry().started; }

void MtcDoodleManager::updateRemainingTimeString(const std::string& text, std::uint32_t callId) {
    auto s = doodleFind(callId);
    if (!s) return;
    s->remainingTime = text;
    if (s->window) s->window->setRemainingTimeString(text);
}

std::shared_ptr<MtcDoodleSession> MtcDoodleManager::sessionOf(std::uint32_t callId) { return doodleFind(callId); }

std::optional<std::string> MtcDoodleManager::remainingTimeString(std::uint32_t callId) {
    auto s = doodleFind(callId);
    if (!s) return std::nullopt;
    return s->window ? std::optional<std::string>(s->window->remainingTimeString()) : s->remainingTime;
}

void MtcDoodleManager::resetForTests() {
    auto& r = doodleRegistry();
    if (r.table)
        for (auto& [key, s] : *r.table)
            if (s->window) s->window->setHidden(true);
    r = DoodleRegistry{};
}
