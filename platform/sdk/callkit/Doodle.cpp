#include "platform/sdk/callkit/Doodle.h"
#include "platform/core/JsonText.h"

#include "platform/core/Base64.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct DoodleImageData {
    int pageId = 0;
    std::string name, uri;
    int type = 0;
    int resolution[2] = {0, 0};
    double position[2] = {0, 0};
};

struct DoodleActionData {
    std::uint32_t seqNo = 0, baseSeqNo = 0;
    std::uint8_t pageId = 0;   // for a page-count action (type 5) the page count
    std::uint32_t type = 0;
    double brushWidth = 0;     // fraction of the board width
    std::uint32_t color = 0;   // ARGB
    std::uint64_t lastPointTime = 0;   // milliseconds
    std::vector<std::uint16_t> intervals;
    std::vector<std::pair<double, double>> points;
    std::string content;
};

struct DoodleSessionData {
    int pageCount = 0;
    std::vector<DoodleImage> images;
    std::vector<std::pair<bool, DoodleAction>> actions;
};

namespace {

// Names and contents come from the peer and need not be UTF-8: bytes that are not are
// written as U+FFFD rather than failing the call.
std::string attributeText(const Json& j) { return jsonText(j); }

double clamp1(double v) { return std::isfinite(v) ? std::clamp(v, -1.0, 1.0) : 0.0; }

std::int16_t toFixed(double v) { return static_cast<std::int16_t>(std::trunc(clamp1(v) * 32767.0)); }

// Big-endian writer and reader of the action record.
struct Writer {
    Bytes out;
    void u(std::uint64_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

struct Reader {
    const Bytes& in;
    std::size_t at = 0;
    bool ok = true;
    std::uint64_t u(int bytes) {
        if (at + bytes > in.size()) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | in[at++];
        return v;
    }
};

}  // namespace

DoodleSession DoodleCreateSession() { return std::make_shared<DoodleSessionData>(); }
void DoodleDeleteSession(DoodleSession& session) { session.reset(); }

int DoodleSessionSetPageCount(const DoodleSession& session, int count) {
    if (!session || count < 0 || count >= 256) return 1;
    session->pageCount = count;
    return 0;
}

int DoodleSessionGetPageCount(const DoodleSession& session) { return session ? session->pageCount : 0; }

DoodleImage DoodleCreateImage() { return std::make_shared<DoodleImageData>(); }

int DoodleSetImageAttr(const DoodleImage& image, const std::string& json) {
    Json j = Json::parse(json, nullptr, false);
    if (!image || !j.is_object()) return 1;
    if (j.contains(MtcDoodlePageIdKey) && j[MtcDoodlePageIdKey].is_number_integer()) image->pageId = j[MtcDoodlePageIdKey];
    if (j.contains(MtcDoodleImageNameKey) && j[MtcDoodleImageNameKey].is_string()) image->name = j[MtcDoodleImageNameKey];
    if (j.contains(MtcDoodleImageUriKey) && j[MtcDoodleImageUriKey].is_string()) image->uri = j[MtcDoodleImageUriKey];
    if (j.contains(MtcDoodleImageTypeKey) && j[MtcDoodleImageTypeKey].is_number_integer()) image->type = j[MtcDoodleImageTypeKey];
    auto pair = [&](const char* key, auto& out) {
        if (j.contains(key) && j[key].is_array() && j[key].size() == 2 && j[key][0].is_number() && j[key][1].is_number()) {
            out[0] = j[key][0].get<std::remove_reference_t<decltype(out[0])>>();
            out[1] = j[key][1].get<std::remove_reference_t<decltype(out[0])>>();
        }
    };
    pair(MtcDoodleResolutionKey, image->resolution);
    pair(MtcDoodlePositionKey, image->position);
    return 0;
}

std::string DoodleGetImageAttr(const DoodleImage& image) {
    if (!image) return {};
    Json j = {{MtcDoodlePageIdKey, image->pageId}, {MtcDoodleImageNameKey, image->name},
              {MtcDoodleImageUriKey, image->uri}, {MtcDoodleImageTypeKey, image->type},
              {MtcDoodleResolutionKey, {image->resolution[0], image->resolution[1]}},
              {MtcDoodlePositionKey, {image->position[0], image->position[1]}}};
    return attributeText(j);
}

int DoodleSessionAddImage(const DoodleSession& session, const DoodleImage& image) {
    if (!session || !image) return 1;
    auto& list = session->images;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const DoodleImage& i) { return i->pageId == image->pageId; }),
               list.end());
    list.push_back(image);
    return 0;
}

int DoodleSessionGetImageCount(const DoodleSession& session) {
    return session ? static_cast<int>(session->images.size()) : 0;
}

DoodleImage DoodleSessionGetImage(const DoodleSession& session, int index) {
    if (!session || index < 0 || index >= static_cast<int>(session->images.size())) return nullptr;
    return session->images[index];
}

DoodleAction DoodleCreateAction() { return std::make_shared<DoodleActionData>(); }

int DoodleSetActionAttr(const DoodleAction& action, const std::string& json) {
    Json j = Json::parse(json, nullptr, false);
    if (!action || !j.is_object()) return 1;
    auto integer = [&](const char* key, auto& out) {
        if (j.contains(key) && j[key].is_number_integer()) out = static_cast<std::remove_reference_t<decltype(out)>>(j[key].get<long long>());
    };
    integer(MtcDoodleActionTypeKey, action->type);
    integer(MtcDoodleSeqNoKey, action->seqNo);
    integer(MtcDoodlePageIdKey, action->pageId);
    integer(MtcDoodlePageCountKey, action->pageId);
    if (j.contains(MtcDoodleBrushKey) && j[MtcDoodleBrushKey].is_object()) {
        const Json& b = j[MtcDoodleBrushKey];
        if (b.contains(MtcDoodleWidthKey) && b[MtcDoodleWidthKey].is_number()) action->brushWidth = b[MtcDoodleWidthKey];
        // The colour arrives as a signed or unsigned 32-bit ARGB number.
        if (b.contains(MtcDoodleColorKey) && b[MtcDoodleColorKey].is_number_integer())
            action->color = static_cast<std::uint32_t>(b[MtcDoodleColorKey].get<long long>());
    }
    if (j.contains(MtcDoodleContentKey) && j[MtcDoodleContentKey].is_string()) action->content = j[MtcDoodleContentKey];
    return 0;
}

std::string DoodleGetActionAttr(const DoodleAction& action) {
    if (!action) return {};
    Json j = {{MtcDoodleActionTypeKey, action->type}, {MtcDoodleSeqNoKey, action->seqNo},
              {MtcDoodleBrushKey, {{MtcDoodleWidthKey, action->brushWidth}, {MtcDoodleColorKey, action->color}}},
              {MtcDoodleContentKey, action->content}};
    j[action->type == 5 ? MtcDoodlePageCountKey : MtcDoodlePageIdKey] = action->pageId;
    return attributeText(j);
}

int DoodleAddActionPosition(const DoodleAction& action, double x, double y) {
    if (!action) return 1;
    const auto now = static_cast<std::uint64_t>(std::llround(Clock::now() * 1000.0));
    std::uint16_t interval = 0;
    if (!action->points.empty()) {
        long long d = static_cast<long long>(now) - static_cast<long long>(action->lastPointTime);
        interval = d < 0 || d > 32767 ? 32767 : static_cast<std::uint16_t>(d);
    }
    action->intervals.push_back(interval);
    action->points.emplace_back(clamp1(x), clamp1(y));
    action->lastPointTime = now;
    return 0;
}

int DoodleGetActionPositionCount(const DoodleAction& action) {
    return action ? static_cast<int>(action->points.size()) : 0;
}

double DoodleGetActionPositionX(const DoodleAction& action, int index) {
    if (!action || index < 0 || index >= static_cast<int>(action->points.size())) return 0;
    return action->points[index].first;
}

double DoodleGetActionPositionY(const DoodleAction& action, int index) {
    if (!action || index < 0 || index >= static_cast<int>(action->points.size())) return 0;
    return action->points[index].second;
}

int DoodleSessionAddAction(const DoodleSession& session, bool local, const DoodleAction& action) {
    if (!session || !action) return 1;
    session->actions.emplace_back(local, std::make_shared<DoodleActionData>(*action));
    return 0;
}

int DoodleSessionGetActionCount(const DoodleSession& session) {
    return session ? static_cast<int>(session->actions.size()) : 0;
}

DoodleAction DoodleSessionGetAction(const DoodleSession& session, int index, bool* local) {
    if (!session || index < 0 || index >= static_cast<int>(session->actions.size())) return nullptr;
    if (local) *local = session->actions[index].first;
    return session->actions[index].second;
}

std::string DoodlePrintAction(const DoodleAction& action) {
    if (!action) return {};
    Writer w;
    w.u(1, 2);
    w.u(action->seqNo, 4);
    w.u(action->baseSeqNo, 4);
    w.u(action->pageId, 1);
    w.u(action->type, 4);
    w.u(0, 2);
    w.u(static_cast<std::uint16_t>(std::trunc(std::clamp(action->brushWidth, 0.0, 1.0) * 32767.0)), 2);
    w.u(action->color, 4);
    w.u(0, 2);
    w.u(action->lastPointTime, 8);
    const auto n = std::min<std::size_t>(action->points.size(), 0xFFFF);
    w.u(n, 2);
    w.u(n, 4);
    for (std::size_t i = 0; i < n; ++i) w.u(action->intervals[i], 2);
    w.u(n, 4);
    for (std::size_t i = 0; i < n; ++i) {
        w.u(static_cast<std::uint16_t>(toFixed(action->points[i].first)), 2);
        w.u(static_cast<std::uint16_t>(toFixed(action->points[i].second)), 2);
    }
    w.u(action->content.size(), 4);
    w.out.insert(w.out.end(), action->content.begin(), action->content.end());
    return Base64::encode(w.out);
}

DoodleAction DoodleParseAction(const std::string& text) {
    if (text.empty()) return nullptr;
    auto bytes = Base64::decode(text);
    if (!bytes) return nullptr;
    Reader r{*bytes};
    const auto version = r.u(2);
    if (!r.ok || version > 1) return nullptr;
    auto a = std::make_shared<DoodleActionData>();
    a->seqNo = static_cast<std::uint32_t>(r.u(4));
    a->baseSeqNo = static_cast<std::uint32_t>(r.u(4));
    a->pageId = static_cast<std::uint8_t>(r.u(1));
    a->type = static_cast<std::uint32_t>(r.u(4));
    if (r.u(2) != 0) return nullptr;   // brush version
    a->brushWidth = static_cast<double>(r.u(2)) / 32767.0;
    a->color = static_cast<std::uint32_t>(r.u(4));
    if (r.u(2) != 0) return nullptr;   // path version
    a->lastPointTime = r.u(8);
    const auto points = r.u(2);
    const auto intervals = r.u(4);
    if (!r.ok || intervals > bytes->size()) return nullptr;
    for (std::uint64_t i = 0; i < intervals && r.ok; ++i) a->intervals.push_back(static_cast<std::uint16_t>(r.u(2)));
    const auto positions = r.u(4);
    if (!r.ok || positions > bytes->size()) return nullptr;
    for (std::uint64_t i = 0; i < positions && r.ok; ++i) {
        auto x = static_cast<std::int16_t>(r.u(2));
        auto y = static_cast<std::int16_t>(r.u(2));
        a->points.emplace_back(x / 32767.0, y / 32767.0);
    }
    if (version >= 1) {
        const auto length = r.u(4);
        if (!r.ok || r.at + length > bytes->size()) return nullptr;
        a->content.assign(bytes->begin() + static_cast<long>(r.at), bytes->begin() + static_cast<long>(r.at + length));
        r.at += length;
    }
    if (!r.ok || points != positions) return nullptr;
    a->intervals.resize(a->points.size(), 0);
    return a;
}
