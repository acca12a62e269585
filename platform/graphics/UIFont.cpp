#include "platform/graphics/UIFont.h"

#include "platform/graphics/GraphicsLog.h"
#include "platform/graphics/PangoSupport.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

const char* const kSansFamily = "Noto Sans CJK SC";
const char* const kSerifFamily = "Noto Serif CJK SC";
const char* const kMonoFamily = "Noto Sans Mono CJK SC";

struct FamilyInfo {
    const char* platformFamily;   // the family name the platform reports
    const char* installed;
};

// Font families the app names, and the installed family that draws each.
const std::map<std::string, FamilyInfo>& knownFamilies() {
    static const std::map<std::string, FamilyInfo> families = {
        {".SFUIText", {".SF UI Text", kSansFamily}},
        {".SFUIDisplay", {".SF UI Display", kSansFamily}},
        {"Helvetica", {"Helvetica", kSansFamily}},
        {"HelveticaNeue", {"Helvetica Neue", kSansFamily}},
        {"Arial", {"Arial", kSansFamily}},
        {"ArialMT", {"Arial", kSansFamily}},
        {"Avenir", {"Avenir", kSansFamily}},
        {"AvenirNext", {"Avenir Next", kSansFamily}},
        {"Futura", {"Futura", kSansFamily}},
        {"GillSans", {"Gill Sans", kSansFamily}},
        {"Verdana", {"Verdana", kSansFamily}},
        {"TrebuchetMS", {"Trebuchet MS", kSansFamily}},
        {"DINAlternate", {"DIN Alternate", kSansFamily}},
        {"DINCondensed", {"DIN Condensed", kSansFamily}},
        {"Impact", {"Impact", kSansFamily}},
        {"PingFangSC", {"PingFang SC", kSansFamily}},
        {"PingFangTC", {"PingFang TC", kSansFamily}},
        {"STHeitiSC", {"Heiti SC", kSansFamily}},
        {"STHeitiTC", {"Heiti TC", kSansFamily}},
        {"HiraginoSansGB", {"Hiragino Sans GB", kSansFamily}},
        {"Georgia", {"Georgia", kSerifFamily}},
        {"TimesNewRomanPSMT", {"Times New Roman", kSerifFamily}},
        {"TimesNewRoman", {"Times New Roman", kSerifFamily}},
        {"Times", {"Times", kSerifFamily}},
        {"STSongti-SC", {"Songti SC", kSerifFamily}},
        {"Courier", {"Courier", kMonoFamily}},
        {"CourierNewPSMT", {"Courier New", kMonoFamily}},
        {"Menlo", {"Menlo", kMonoFamily}},
    };
    return families;
}

struct StyleInfo {
    UIFontWeight weight;
    bool italic;
};

// Style suffixes after the "-" of a PostScript name.
bool parseStyle(const std::string& style, StyleInfo& out) {
    static const std::map<std::string, StyleInfo> styles = {
        {"", {UIFontWeightRegular, false}},          {"Regular", {UIFontWeightRegular, false}},
        {"Roman", {UIFontWeightRegular, false}},     {"MT", {UIFontWeightRegular, false}},
        {"PSMT", {UIFontWeightRegular, false}},      {"Book", {UIFontWeightRegular, false}},
        {"UltraLight", {UIFontWeightUltraLight, false}}, {"Thin", {UIFontWeightThin, false}},
        {"Light", {UIFontWeightLight, false}},       {"Medium", {UIFontWeightMedium, false}},
        {"Semibold", {UIFontWeightSemibold, false}}, {"DemiBold", {UIFontWeightSemibold, false}},
        {"Bold", {UIFontWeightBold, false}},         {"BoldMT", {UIFontWeightBold, false}},
        {"BoldPSMT", {UIFontWeightBold, false}},     {"Heavy", {UIFontWeightHeavy, false}},
        {"Black", {UIFontWeightBlack, false}},       {"CondensedBold", {UIFontWeightBold, false}},
        {"CondensedBlack", {UIFontWeightBlack, false}},
        {"Italic", {UIFontWeightRegular, true}},     {"Oblique", {UIFontWeightRegular, true}},
        {"ItalicMT", {UIFontWeightRegular, true}},   {"LightItalic", {UIFontWeightLight, true}},
        {"BoldItalic", {UIFontWeightBold, true}},    {"BoldOblique", {UIFontWeightBold, true}},
        {"MediumItalic", {UIFontWeightMedium, true}}, {"ThinItalic", {UIFontWeightThin, true}},
        {"UltraLightItalic", {UIFontWeightUltraLight, true}},
    };
    auto it = styles.find(style);
    if (it == styles.end()) return false;
    out = it->second;
    return true;
}

using MetricsKey = std::tuple<std::string, int, bool, double>;
std::mutex metricsMutex;
std::map<MetricsKey, std::shared_ptr<const UIFont::Metrics>> metricsCache;
std::atomic<bool> metricsCacheEnabled{true};

CGFloat inkHeight(PangoContext* ctx, const PangoFontDescription* desc, const char* text) {
    PangoLayout* layout = pango_layout_new(ctx);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    int baseline = pango_layout_get_baseline(layout);
    g_object_unref(layout);
    // Height above the baseline of the glyph's ink.
    return static_cast<CGFloat>(baseline - ink.y) / PANGO_SCALE;
}

std::shared_ptr<const UIFont::Metrics> computeMetrics(const UIFont& font) {
    auto m = std::make_shared<UIFont::Metrics>();
    PangoContext* ctx = PangoSupport::context();
    auto desc = PangoSupport::describe(font);
    PangoLanguage* lang = pango_language_from_string("zh-cn");
    PangoFontMetrics* pm = pango_context_get_metrics(ctx, desc.get(), lang);
    CGFloat ascent = static_cast<CGFloat>(pango_font_metrics_get_ascent(pm)) / PANGO_SCALE;
    CGFloat descent = static_cast<CGFloat>(pango_font_metrics_get_descent(pm)) / PANGO_SCALE;
    CGFloat height = static_cast<CGFloat>(pango_font_metrics_get_height(pm)) / PANGO_SCALE;
    pango_font_metrics_unref(pm);
    m->ascender = ascent;
    m->descender = -descent;
    m->leading = std::max(0.0, height - ascent - descent);
    m->capHeight = inkHeight(ctx, desc.get(), "H");
    m->xHeight = inkHeight(ctx, desc.get(), "x");
    return m;
}

}  // namespace

namespace PangoSupport {

const cairo_font_options_t* fontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        return o;
    }();
    return options;
}

PangoContext* context() {
    struct Holder {
        PangoContext* ctx = nullptr;
        ~Holder() {
            if (ctx) g_object_unref(ctx);
        }
    };
    thread_local Holder holder;
    if (!holder.ctx) {
        PangoFontMap* map = pango_cairo_font_map_get_default();   // per thread
        holder.ctx = pango_font_map_create_context(map);
        pango_cairo_context_set_font_options(holder.ctx, fontOptions());
        pango_cairo_context_set_resolution(holder.ctx, 72);
        pango_context_set_language(holder.ctx, pango_language_from_string("zh-cn"));
        pango_context_set_round_glyph_positions(holder.ctx, FALSE);
    }
    return holder.ctx;
}

Description describe(const UIFont& font) {
    Description d(pango_font_description_new());
    pango_font_description_set_family(d.get(), font.installedFamily().c_str());
    pango_font_description_set_weight(d.get(), static_cast<PangoWeight>(font.pangoWeight()));
    pango_font_description_set_style(d.get(), font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Sizes outside what a screen can show are drawn at the nearest sane size.
    pango_font_description_set_absolute_size(d.get(), std::clamp(font.pointSize(), 0.5, 4096.0) * PANGO_SCALE);
    return d;
}

}  // namespace PangoSupport

UIFont::UIFont(std::string fontName, std::string familyName, std::string installedFamily, CGFloat size,
               UIFontWeight weight, bool italic)
    : fontName_(std::move(fontName)),
      familyName_(std::move(familyName)),
      installedFamily_(std::move(installedFamily)),
      pointSize_(size > 0 && std::isfinite(size) ? size : 0),
      weight_(weight),
      italic_(italic) {}

UIFontPtr UIFont::systemFontOfSize(CGFloat size) { return systemFontOfSize(size, UIFontWeightRegular); }

UIFontPtr UIFont::systemFontOfSize(CGFloat size, UIFontWeight weight) {
    std::string name = weight >= UIFontWeightSemibold ? ".SFUIText-Semibold" : ".SFUIText";
    if (weight >= UIFontWeightBold) name = ".SFUIText-Bold";
    else if (weight >= UIFontWeightMedium && weight < UIFontWeightSemibold) name = ".SFUIText-Medium";
    else if (weight < UIFontWeightRegular) name = ".SFUIText-Light";
    return std::make_shared<const UIFont>(name, ".SF UI Text", kSansFamily, size, weight, false);
}

UIFontPtr UIFont::boldSystemFontOfSize(CGFloat size) { return systemFontOfSize(size, UIFontWeightBold); }

UIFontPtr UIFont::italicSystemFontOfSize(CGFloat size) {
    return std::make_shared<const UIFont>(".SFUIText-Italic", ".SF UI Text", kSansFamily, size, UIFontWeightRegular,
                                          true);
}

UIFontPtr UIFont::fontWithName(const std::string& fontName, CGFloat size) {
    std::string family = fontName, style;
    auto dash = fontName.find('-');
    if (dash != std::string::npos) {
        family = fontName.substr(0, dash);
        style = fontName.substr(dash + 1);
    }
    const auto& families = knownFamilies();
    auto it = families.find(family);
    StyleInfo si{UIFontWeightRegular, false};
    bool styleKnown = parseStyle(style, si);
    if (it == families.end() && dash != std::string::npos) {
        // Names such as "STSongti-SC-Regular": try the longest known family prefix.
        for (auto pos = fontName.rfind('-'); pos != std::string::npos && pos > 0; pos = fontName.rfind('-', pos - 1)) {
            auto f = families.find(fontName.substr(0, pos));
            if (f != families.end()) {
                it = f;
                styleKnown = parseStyle(fontName.substr(pos + 1), si);
                break;
            }
            if (pos == 0) break;
        }
    }
    if (it == families.end()) {
        GraphicsLog::warning("unknown font name \"" + fontName + "\": drawn with the system face");
        return std::make_shared<const UIFont>(fontName, fontName, kSansFamily, size, UIFontWeightRegular, false);
    }
    if (!styleKnown) si = {UIFontWeightRegular, false};
    return std::make_shared<const UIFont>(fontName, it->second.platformFamily, it->second.installed, size, si.weight,
                                          si.italic);
}

UIFontPtr UIFont::fontWithSize(CGFloat size) const {
    return std::make_shared<const UIFont>(fontName_, familyName_, installedFamily_, size, weight_, italic_);
}

int UIFont::pangoWeight() const {
    if (weight_ <= UIFontWeightUltraLight) return 200;
    if (weight_ <= UIFontWeightThin) return 250;
    if (weight_ <= UIFontWeightLight) return 300;
    if (weight_ < UIFontWeightMedium) return 400;
    if (weight_ < UIFontWeightSemibold) return 500;
    if (weight_ < UIFontWeightBold) return 600;
    if (weight_ < UIFontWeightHeavy) return 700;
    if (weight_ < UIFontWeightBlack) return 800;
    return 900;
}

std::string UIFont::pangoDescription() const {
    auto d = PangoSupport::describe(*this);
    char* s = pango_font_description_to_string(d.get());
    std::string out = s;
    g_free(s);
    return out;
}

const UIFont::Metrics& UIFont::metrics() const {
    std::call_once(metricsOnce_, [this] {
        if (!metricsCacheEnabled.load()) {
            metrics_ = computeMetrics(*this);
            return;
        }
        MetricsKey key{installedFamily_, pangoWeight(), italic_, pointSize_};
        {
            std::lock_guard<std::mutex> lock(metricsMutex);
            auto it = metricsCache.find(key);
            if (it != metricsCache.end()) {
                metrics_ = it->second;
                return;
            }
        }
        auto m = computeMetrics(*this);
        std::lock_guard<std::mutex> lock(metricsMutex);
        metrics_ = metricsCache.emplace(key, m).first->second;
    });
    return *metrics_;
}

CGFloat UIFont::ascender() const { return metrics().ascender; }
CGFloat UIFont::descender() const { return metrics().descender; }
CGFloat UIFont::leading() const { return metrics().leading; }
CGFloat UIFont::lineHeight() const { return metrics().ascender - metrics().descender + metrics().leading; }
CGFloat UIFont::capHeight() const { return metrics().capHeight; }
CGFloat UIFont::xHeight() const { return metrics().xHeight; }

bool UIFont::operator==(const UIFont& o) const {
    return fontName_ == o.fontName_ && pointSize_ == o.pointSize_ && weight_ == o.weight_ && italic_ == o.italic_;
}

std::vector<std::string> UIFont::familyNames() {
    std::vector<std::string> out;
    for (auto& [name, info] : knownFamilies()) out.push_back(info.platformFamily);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void UIFont::clearMetricsCache() {
    std::lock_guard<std::mutex> lock(metricsMutex);
    metricsCache.clear();
}

void UIFont::setMetricsCacheEnabled(bool enabled) { metricsCacheEnabled.store(enabled); }
