// draw-images: draws the app's icons and pictures from a table (tools/art/images.txt) into
// resources/images/<folder>/<name>@2x.png and @3x.png (JPEG for names ending in .jpg, an
// animated GIF for names ending in .gif, its frames' steps separated by '|'). The folder "."
// is the bundle's top folder, where resources looked up by path (the GIFs) live.
// Icons are glyphs of the Material Design icon font; text is set in Noto Sans CJK; shapes are
// drawn with Cairo. The output is committed, so building the app never runs this program.
//
//   draw-images TABLE RESOURCES_DIR [NAME...]      (names: redraw only these)
//   draw-images --sheet OUT.png PNG...              (a contact sheet for looking at pictures)
//
// A table line: folder name width height, then drawing steps separated by ';'. Sizes are
// points; colours #rrggbb or #rrggbbaa. A name ending in "@1x" is written once, at one pixel per
// point, without the mark. Steps:
//   fill C | circle C [INSET] | ring C WIDTH [INSET] | rrect C RADIUS [INSET]
//   rrectline C RADIUS WIDTH [dashed] | vgrad C1 C2 | hline C WIDTH [dashed]
//   glyph ICON C SIZE [DX DY] | glyphflip ICON C SIZE
//   text C SIZE [bold] TEXT...      (centred, wrapped to the width; "\n" breaks a line)
//   textat C SIZE X Y W [bold] TEXT... (left-aligned block at X,Y of width W)
//   textbox C SIZE X Y W H [bold] TEXT... (centred in the box X,Y,W,H)
//   waves N left|right C            (a voice message's speaker with N of 3 waves)
//   bubble C RADIUS TAIL [WHERE]    (a rounded box with a tail: bottom, bottom-left, bottom-right,
//                                    top-left, top-right)
//   penguin BODY BELLY [SCARF]      (the QQ penguin, as large as the picture's shorter side allows)
//   brand NAME INK GROUND           (a share target's mark in INK, its cut-outs in GROUND: wechat
//                                    moments weibo qq qzone; over a "circle GROUND")
//   face EYES MOUTH [EXTRA...]      (a chat emoticon's face; eyes dot happy closed sad wink wide
//                                    roll side cross spiral heart shades half; mouth smile frown
//                                    flat wavy smirk o small grin laugh tongue teeth zip kiss
//                                    yawn puke; extras angry green gloom worried blush tear
//                                    tears sweat vein zzz question shh star finger bump hand)
//   spinner C N I [R]               (N dots on a ring of radius R; dot I is the head, those
//                                    behind it fade)
//   balls I N C1 C2 C3              (three balls bouncing in turn; frame I of N)
// A GIF may instead give "frames N DELAY" as its first step: its other steps are drawn N times,
// with %i replaced by the frame's number (0 to N-1), each frame shown DELAY hundredths of a second.
#include <cstdio>   // before jpeglib.h, which needs FILE

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kIconFont = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
const char* kIconNames = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

std::map<std::string, unsigned> loadCodepoints() {
    std::map<std::string, unsigned> points;
    std::ifstream in(kIconNames);
    std::string line;
    while (std::getline(in, line)) {
        auto q1 = line.find('"');
        auto q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        auto colon = q2 == std::string::npos ? q2 : line.find(':', q2);
        if (colon == std::string::npos) continue;
        std::string hex;
        for (char c : line.substr(colon + 1))
            if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
            else if (!hex.empty()) break;
        if (!hex.empty()) points[line.substr(q1 + 1, q2 - q1 - 1)] = std::stoul(hex, nullptr, 16);
    }
    return points;
}

std::string utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) s += char(cp);
    else if (cp < 0x800) { s += char(0xC0 | (cp >> 6)); s += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) { s += char(0xE0 | (cp >> 12)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
    else { s += char(0xF0 | (cp >> 18)); s += char(0x80 | ((cp >> 12) & 0x3F)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
    return s;
}

struct Color { double r = 0, g = 0, b = 0, a = 1; };

Color color(const std::string& text) {
    Color c;
    if (text.size() < 7 || text[0] != '#') throw std::runtime_error("bad colour " + text);
    auto byte = [&](size_t at) { return std::stoul(text.substr(at, 2), nullptr, 16) / 255.0; };
    c.r = byte(1), c.g = byte(3), c.b = byte(5);
    if (text.size() >= 9) c.a = byte(7);
    return c;
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') { out += '\n'; ++i; }
        else out += text[i];
    }
    return out;
}

PangoLayout* textLayout(cairo_t* cr, const std::string& family, double size, bool bold, const std::string& text) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// The QQ penguin: a round-headed body with a belly, two eyes, a beak, flippers and feet, and a
// scarf when a colour is given. Drawn in the middle of the picture, as tall as its shorter side.
void drawPenguin(cairo_t* cr, double width, double height, const Color& body, const Color& belly, std::optional<Color> scarf) {
    const double h = std::min(width, height) * 0.78, cx = width / 2, top = (height - h) / 2;
    auto ellipse = [&](double x, double y, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    };
    setColor(cr, body);
    ellipse(cx - h * 0.3, top + h * 0.62, h * 0.1, h * 0.2);    // flippers
    ellipse(cx + h * 0.3, top + h * 0.62, h * 0.1, h * 0.2);
    ellipse(cx, top + h * 0.6, h * 0.3, h * 0.38);              // body
    ellipse(cx, top + h * 0.28, h * 0.26, h * 0.27);            // head
    setColor(cr, belly);
    ellipse(cx, top + h * 0.68, h * 0.21, h * 0.26);            // belly
    ellipse(cx - h * 0.09, top + h * 0.24, h * 0.065, h * 0.09);  // eyes
    ellipse(cx + h * 0.09, top + h * 0.24, h * 0.065, h * 0.09);
    setColor(cr, body);
    ellipse(cx - h * 0.075, top + h * 0.26, h * 0.03, h * 0.045);  // pupils
    ellipse(cx + h * 0.105, top + h * 0.26, h * 0.03, h * 0.045);
    const Color beak = scarf ? Color{1, 0.78, 0.1, 1} : belly;
    setColor(cr, beak);
    ellipse(cx, top + h * 0.39, h * 0.09, h * 0.04);
    ellipse(cx - h * 0.13, top + h * 0.97, h * 0.12, h * 0.045);  // feet
    ellipse(cx + h * 0.13, top + h * 0.97, h * 0.12, h * 0.045);
    if (scarf) {
        setColor(cr, *scarf);
        roundedRect(cr, cx - h * 0.26, top + h * 0.45, h * 0.52, h * 0.08, h * 0.04);
        cairo_fill(cr);
        roundedRect(cr, cx + h * 0.08, top + h * 0.47, h * 0.09, h * 0.2, h * 0.04);
        cairo_fill(cr);
    }
}

// A chat emoticon's face, drawn to fill the picture: a yellow face with the eyes and mouth its
// name asks for, and extras (tears, sweat, blush, ...). Words: see the step's line above.
void drawFace(cairo_t* cr, double width, double height, const std::string& eyes, const std::string& mouth,
              const std::vector<std::string>& extras) {
    const double s = std::min(width, height);
    const double cx = width / 2, cy = height / 2, r = s * 0.46;
    auto has = [&](const char* e) { return std::find(extras.begin(), extras.end(), e) != extras.end(); };
    const Color ink{0.36, 0.22, 0.1, 1}, red{0.9, 0.2, 0.2, 1}, white{1, 1, 1, 1}, blue{0.35, 0.65, 0.95, 1};
    const bool angry = has("angry"), sick = has("green"), gloom = has("gloom");
    Color skin = angry ? Color{1, 0.55, 0.35, 1} : sick ? Color{0.7, 0.85, 0.45, 1} : Color{1, 0.82, 0.25, 1};
    auto ellipse = [&](double x, double y, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    };
    auto line = [&](double x1, double y1, double x2, double y2, double w) {
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_stroke(cr);
    };
    auto arc = [&](double x, double y, double radius, double from, double to, double w) {
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, from, to);
        cairo_stroke(cr);
    };
    // The face with a darker rim.
    setColor(cr, skin);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    setColor(cr, Color{0.8, 0.5, 0.1, 1});
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    if (gloom) {   // a dark shade over the forehead
        setColor(cr, Color{0.3, 0.3, 0.5, 0.45});
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
        cairo_fill(cr);
    }
    const double ey = cy - r * 0.18, ex = r * 0.38, w = s * 0.055;
    setColor(cr, ink);
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * ex;
        if (eyes == "dot") ellipse(x, ey, s * 0.05, s * 0.07);
        else if (eyes == "happy") arc(x, ey + s * 0.04, s * 0.07, M_PI * 1.1, M_PI * 1.9, w);
        else if (eyes == "closed") line(x - s * 0.07, ey, x + s * 0.07, ey, w);
        else if (eyes == "sad") arc(x, ey - s * 0.04, s * 0.07, M_PI * 0.15, M_PI * 0.85, w);
        else if (eyes == "wink") {
            if (side < 0) ellipse(x, ey, s * 0.05, s * 0.07);
            else arc(x, ey + s * 0.04, s * 0.07, M_PI * 1.1, M_PI * 1.9, w);
        } else if (eyes == "wide" || eyes == "roll" || eyes == "side") {
            setColor(cr, white);
            ellipse(x, ey, s * 0.1, s * 0.12);
            setColor(cr, ink);
            const double dx = eyes == "side" ? s * 0.045 : 0, dy = eyes == "roll" ? -s * 0.06 : 0;
            ellipse(x + dx, ey + dy, s * 0.045, s * 0.05);
        } else if (eyes == "cross") {
            line(x - s * 0.06, ey - s * 0.06, x + s * 0.06, ey + s * 0.06, w);
            line(x - s * 0.06, ey + s * 0.06, x + s * 0.06, ey - s * 0.06, w);
        } else if (eyes == "spiral") {
            arc(x, ey, s * 0.07, 0, 2 * M_PI, w * 0.7);
            ellipse(x, ey, s * 0.025, s * 0.025);
        } else if (eyes == "heart") {
            setColor(cr, red);
            ellipse(x - s * 0.035, ey - s * 0.02, s * 0.045, s * 0.045);
            ellipse(x + s * 0.035, ey - s * 0.02, s * 0.045, s * 0.045);
            cairo_move_to(cr, x - s * 0.08, ey);
            cairo_line_to(cr, x, ey + s * 0.09);
            cairo_line_to(cr, x + s * 0.08, ey);
            cairo_fill(cr);
            setColor(cr, ink);
        } else if (eyes == "shades") {
            roundedRect(cr, x - s * 0.13, ey - s * 0.07, s * 0.26, s * 0.14, s * 0.05);
            cairo_fill(cr);
        } else if (eyes == "half") {
            ellipse(x, ey + s * 0.02, s * 0.05, s * 0.035);
            line(x - s * 0.08, ey - s * 0.01, x + s * 0.08, ey - s * 0.01, w);
        }
        // Brows.
        if (angry) line(x - side * s * 0.1, ey - s * 0.15, x + side * s * 0.04, ey - s * 0.09, w);
        if (has("worried")) line(x - side * s * 0.1, ey - s * 0.09, x + side * s * 0.04, ey - s * 0.15, w);
    }
    if (eyes == "shades") line(cx - s * 0.06, ey - s * 0.02, cx + s * 0.06, ey - s * 0.02, w * 0.8);
    const double my = cy + r * 0.4;
    setColor(cr, ink);
    if (mouth == "smile") arc(cx, my - s * 0.12, s * 0.17, M_PI * 0.2, M_PI * 0.8, w);
    else if (mouth == "frown") arc(cx, my + s * 0.1, s * 0.15, M_PI * 1.2, M_PI * 1.8, w);
    else if (mouth == "flat") line(cx - s * 0.12, my - s * 0.02, cx + s * 0.12, my - s * 0.02, w);
    else if (mouth == "wavy") {
        cairo_set_line_width(cr, w);
        cairo_move_to(cr, cx - s * 0.14, my);
        cairo_curve_to(cr, cx - s * 0.07, my - s * 0.07, cx - s * 0.02, my + s * 0.07, cx + s * 0.04, my);
        cairo_curve_to(cr, cx + s * 0.08, my - s * 0.05, cx + s * 0.12, my + s * 0.03, cx + s * 0.15, my);
        cairo_stroke(cr);
    } else if (mouth == "smirk") {
        cairo_set_line_width(cr, w);
        cairo_move_to(cr, cx - s * 0.12, my);
        cairo_curve_to(cr, cx, my + s * 0.03, cx + s * 0.1, my, cx + s * 0.15, my - s * 0.08);
        cairo_stroke(cr);
    } else if (mouth == "o") ellipse(cx, my, s * 0.07, s * 0.09);
    else if (mouth == "small") ellipse(cx, my, s * 0.04, s * 0.04);
    else if (mouth == "grin" || mouth == "laugh" || mouth == "tongue") {
        // An open mouth, the lower lip round; a laugh is wider and shows the teeth.
        const double mw = mouth == "laugh" ? s * 0.24 : s * 0.19, mh = mouth == "laugh" ? s * 0.2 : s * 0.15;
        cairo_move_to(cr, cx - mw, my - mh * 0.35);
        cairo_line_to(cr, cx + mw, my - mh * 0.35);
        cairo_curve_to(cr, cx + mw, my + mh, cx - mw, my + mh, cx - mw, my - mh * 0.35);
        cairo_close_path(cr);
        setColor(cr, Color{0.55, 0.1, 0.15, 1});
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        setColor(cr, white);
        cairo_rectangle(cr, cx - mw, my - mh * 0.35, mw * 2, mh * 0.3);
        cairo_fill(cr);
        if (mouth == "tongue") {
            setColor(cr, Color{0.95, 0.45, 0.5, 1});
            ellipse(cx + s * 0.04, my + mh * 0.45, s * 0.08, s * 0.07);
        }
        cairo_restore(cr);
    } else if (mouth == "teeth") {
        roundedRect(cr, cx - s * 0.18, my - s * 0.07, s * 0.36, s * 0.13, s * 0.04);
        setColor(cr, white);
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, w * 0.5);
        cairo_stroke(cr);
        line(cx - s * 0.18, my - s * 0.005, cx + s * 0.18, my - s * 0.005, w * 0.4);
        for (int i = -1; i <= 1; ++i) line(cx + i * s * 0.08, my - s * 0.07, cx + i * s * 0.08, my + s * 0.06, w * 0.4);
    } else if (mouth == "zip") {
        line(cx - s * 0.15, my, cx + s * 0.15, my, w);
        for (int i = -2; i <= 2; ++i) line(cx + i * s * 0.06, my - s * 0.04, cx + i * s * 0.06, my + s * 0.04, w * 0.5);
    } else if (mouth == "kiss") {
        setColor(cr, red);
        ellipse(cx - s * 0.03, my - s * 0.01, s * 0.04, s * 0.04);
        ellipse(cx + s * 0.03, my - s * 0.01, s * 0.04, s * 0.04);
        cairo_move_to(cr, cx - s * 0.07, my);
        cairo_line_to(cr, cx, my + s * 0.07);
        cairo_line_to(cr, cx + s * 0.07, my);
        cairo_fill(cr);
    } else if (mouth == "yawn") ellipse(cx, my, s * 0.1, s * 0.13);
    else if (mouth == "puke") {
        ellipse(cx, my - s * 0.02, s * 0.08, s * 0.06);
        setColor(cr, Color{0.45, 0.75, 0.25, 1});
        cairo_move_to(cr, cx - s * 0.07, my);
        cairo_line_to(cr, cx + s * 0.07, my);
        cairo_line_to(cr, cx + s * 0.12, cy + r);
        cairo_line_to(cr, cx - s * 0.12, cy + r);
        cairo_fill(cr);
    }
    if (has("blush")) {
        setColor(cr, Color{1, 0.45, 0.45, 0.6});
        ellipse(cx - r * 0.62, cy + r * 0.15, s * 0.08, s * 0.05);
        ellipse(cx + r * 0.62, cy + r * 0.15, s * 0.08, s * 0.05);
    }
    if (has("tears") || has("tear")) {
        setColor(cr, blue);
        for (int side = -1; side <= (has("tears") ? 1 : -1); side += 2) {
            const double x = cx + side * ex;
            cairo_move_to(cr, x, ey + s * 0.06);
            cairo_curve_to(cr, x - s * 0.07, ey + s * 0.2, x + s * 0.07, ey + s * 0.2, x, ey + s * 0.06);
            cairo_fill(cr);
            if (has("tears")) {
                cairo_rectangle(cr, x - s * 0.025, ey + s * 0.08, s * 0.05, r * 0.8);
                cairo_fill(cr);
            }
        }
    }
    if (has("sweat")) {
        setColor(cr, blue);
        const double x = cx + r * 0.62, y = cy - r * 0.55;
        cairo_move_to(cr, x, y - s * 0.1);
        cairo_curve_to(cr, x - s * 0.08, y + s * 0.04, x + s * 0.08, y + s * 0.04, x, y - s * 0.1);
        cairo_fill(cr);
    }
    if (has("vein")) {
        setColor(cr, red);
        const double x = cx + r * 0.55, y = cy - r * 0.6;
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + i * M_PI / 2;
            line(x + std::cos(a) * s * 0.03, y + std::sin(a) * s * 0.03, x + std::cos(a) * s * 0.08, y + std::sin(a) * s * 0.08, w * 0.8);
        }
    }
    if (has("zzz") || has("question") || has("shh") || has("star")) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC Bold");
        pango_font_description_set_absolute_size(font, s * 0.32 * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, has("zzz") ? "z" : has("question") ? "?" : has("shh") ? "!" : "*", -1);
        setColor(cr, has("question") ? Color{0.2, 0.4, 0.9, 1} : has("zzz") ? Color{0.3, 0.4, 0.8, 1} : red);
        cairo_move_to(cr, cx + r * 0.45, cy - r * 1.08);
        pango_cairo_show_layout(cr, layout);
        pango_font_description_free(font);
        g_object_unref(layout);
    }
    if (has("finger")) {   // a finger over the mouth
        setColor(cr, Color{1, 0.75, 0.5, 1});
        roundedRect(cr, cx - s * 0.04, my - s * 0.2, s * 0.08, s * 0.3, s * 0.04);
        cairo_fill(cr);
    }
    if (has("bump")) {   // a bandage on the head
        setColor(cr, Color{0.95, 0.9, 0.8, 1});
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.45, cy - r * 0.7);
        cairo_rotate(cr, -0.6);
        roundedRect(cr, -s * 0.14, -s * 0.05, s * 0.28, s * 0.1, s * 0.03);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (has("hand")) {   // a waving hand beside the face
        setColor(cr, Color{1, 0.75, 0.5, 1});
        ellipse(cx + r * 0.85, cy + r * 0.55, s * 0.13, s * 0.12);
    }
}

// A share target's mark, drawn in `ink` over a disc of `ground` that fills the picture, so that
// every target of a share panel reads in one style: wechat (two chat bubbles with eyes), moments
// (a camera's aperture), weibo (an eye with two waves), qq (the penguin, its details cut out of
// the ink), qzone (a star with a swoosh). The figures are laid out on a unit square, centred.
void drawBrand(cairo_t* cr, double width, double height, const std::string& name, const Color& ink, const Color& ground) {
    const double s = std::min(width, height);
    cairo_translate(cr, (width - s) / 2, (height - s) / 2);
    cairo_scale(cr, s, s);
    auto ellipse = [&](double x, double y, double rx, double ry, double angle = 0) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    auto fillEllipse = [&](const Color& c, double x, double y, double rx, double ry, double angle = 0) {
        cairo_new_path(cr);
        ellipse(x, y, rx, ry, angle);
        setColor(cr, c);
        cairo_fill(cr);
    };
    auto triangle = [&](const Color& c, double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_new_path(cr);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (name == "wechat") {
        // The larger bubble up left, the smaller one down right with a rim of the ground.
        fillEllipse(ink, 0.42, 0.43, 0.24, 0.2);
        triangle(ink, 0.3, 0.56, 0.25, 0.67, 0.4, 0.6);
        fillEllipse(ground, 0.345, 0.37, 0.03, 0.03);
        fillEllipse(ground, 0.495, 0.37, 0.03, 0.03);
        fillEllipse(ground, 0.625, 0.6, 0.215, 0.18);
        fillEllipse(ink, 0.625, 0.6, 0.185, 0.15);
        triangle(ink, 0.7, 0.7, 0.76, 0.79, 0.64, 0.74);
        fillEllipse(ground, 0.57, 0.565, 0.024, 0.024);
        fillEllipse(ground, 0.69, 0.565, 0.024, 0.024);
    } else if (name == "moments") {
        // An aperture: a disc whose six blades are lines of the ground around a hexagon.
        const double r = 0.3, hole = 0.095;
        fillEllipse(ink, 0.5, 0.5, r, r);
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(0.5, 0.5, r, r);
        cairo_clip(cr);
        setColor(cr, ground);
        cairo_set_line_width(cr, 0.03);
        for (int k = 0; k < 6; ++k) {
            const double a = M_PI / 3 * k - M_PI / 2, b = a + M_PI / 3;
            const double x1 = 0.5 + hole * std::cos(a), y1 = 0.5 + hole * std::sin(a);
            const double x2 = 0.5 + hole * std::cos(b), y2 = 0.5 + hole * std::sin(b);
            // Each side of the hexagon carried on to the rim.
            const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
            cairo_move_to(cr, x1, y1);
            cairo_line_to(cr, x1 + dx / len * 0.4, y1 + dy / len * 0.4);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) {
            const double a = M_PI / 3 * k - M_PI / 2;
            if (k == 0) cairo_move_to(cr, 0.5 + hole * std::cos(a), 0.5 + hole * std::sin(a));
            else cairo_line_to(cr, 0.5 + hole * std::cos(a), 0.5 + hole * std::sin(a));
        }
        cairo_close_path(cr);
        setColor(cr, ground);
        cairo_fill(cr);
    } else if (name == "weibo") {
        // A tilted eye: the white of it, its iris of the ground and a pupil; two waves above.
        fillEllipse(ink, 0.44, 0.6, 0.27, 0.185, -0.18);
        fillEllipse(ground, 0.42, 0.62, 0.14, 0.095, -0.18);
        fillEllipse(ink, 0.395, 0.63, 0.05, 0.045);
        setColor(cr, ink);
        cairo_set_line_width(cr, 0.045);
        for (double radius : {0.1, 0.19}) {
            cairo_new_path(cr);
            cairo_arc(cr, 0.6, 0.42, radius, -M_PI / 2 + 0.15, -0.15);
            cairo_stroke(cr);
        }
    } else if (name == "qq") {
        // The penguin in the ink alone: eyes, beak line and scarf cut out in the ground.
        const double h = 0.64, cx = 0.5, top = 0.17;
        fillEllipse(ink, cx - h * 0.3, top + h * 0.62, h * 0.1, h * 0.2, 0.35);
        fillEllipse(ink, cx + h * 0.3, top + h * 0.62, h * 0.1, h * 0.2, -0.35);
        fillEllipse(ink, cx, top + h * 0.62, h * 0.3, h * 0.36);
        fillEllipse(ink, cx, top + h * 0.28, h * 0.26, h * 0.27);
        fillEllipse(ink, cx - h * 0.14, top + h * 0.97, h * 0.13, h * 0.05);
        fillEllipse(ink, cx + h * 0.14, top + h * 0.97, h * 0.13, h * 0.05);
        fillEllipse(ground, cx - h * 0.09, top + h * 0.24, h * 0.055, h * 0.08);
        fillEllipse(ground, cx + h * 0.09, top + h * 0.24, h * 0.055, h * 0.08);
        fillEllipse(ink, cx - h * 0.075, top + h * 0.26, h * 0.022, h * 0.035);
        fillEllipse(ink, cx + h * 0.105, top + h * 0.26, h * 0.022, h * 0.035);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - h * 0.26, top + h * 0.47);
        cairo_curve_to(cr, cx - h * 0.1, top + h * 0.55, cx + h * 0.1, top + h * 0.55, cx + h * 0.26, top + h * 0.47);
        setColor(cr, ground);
        cairo_set_line_width(cr, h * 0.05);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + h * 0.1, top + h * 0.53);
        cairo_line_to(cr, cx + h * 0.14, top + h * 0.68);
        cairo_stroke(cr);
    } else if (name == "qzone") {
        // A five-pointed star and a swoosh of the ground across its lower half.
        cairo_new_path(cr);
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5, radius = k % 2 ? 0.135 : 0.31;
            const double x = 0.5 + radius * std::cos(a), y = 0.53 + radius * std::sin(a);
            if (k == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        setColor(cr, ink);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.2, 0.66);
        cairo_curve_to(cr, 0.38, 0.58, 0.6, 0.56, 0.8, 0.5);
        setColor(cr, ground);
        cairo_set_line_width(cr, 0.045);
        cairo_stroke(cr);
    } else {
        throw std::runtime_error("no share mark named " + name);
    }
}

struct Drawing {
    std::string folder, name;
    double width = 0, height = 0;
    std::string steps;
};

void draw(cairo_t* cr, const Drawing& d, const std::map<std::string, unsigned>& icons) {
    std::istringstream all(d.steps);
    std::string step;
    while (std::getline(all, step, ';')) {
        std::istringstream in(step);
        std::string op;
        in >> op;
        if (op.empty()) continue;
        cairo_save(cr);
        if (op == "fill") {
            std::string c; in >> c;
            setColor(cr, color(c));
            cairo_paint(cr);
        } else if (op == "circle" || op == "ring") {
            std::string c; double width = 0, inset = 0;
            in >> c;
            if (op == "ring") in >> width;
            in >> inset;
            const double r = std::min(d.width, d.height) / 2 - inset - width / 2;
            cairo_arc(cr, d.width / 2, d.height / 2, r, 0, 2 * M_PI);
            setColor(cr, color(c));
            if (op == "ring") { cairo_set_line_width(cr, width); cairo_stroke(cr); }
            else cairo_fill(cr);
        } else if (op == "rrect") {
            std::string c; double radius = 0, inset = 0;
            in >> c >> radius >> inset;
            roundedRect(cr, inset, inset, d.width - 2 * inset, d.height - 2 * inset, radius);
            setColor(cr, color(c));
            cairo_fill(cr);
        } else if (op == "rrectline") {
            std::string c, dashed; double radius = 0, width = 1;
            in >> c >> radius >> width >> dashed;
            roundedRect(cr, width / 2, width / 2, d.width - width, d.height - width, radius);
            if (dashed == "dashed") { double dash[] = {3, 2}; cairo_set_dash(cr, dash, 2, 0); }
            setColor(cr, color(c));
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        } else if (op == "vgrad") {
            std::string c1, c2; in >> c1 >> c2;
            auto a = color(c1), b = color(c2);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, d.height);
            cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
            cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        } else if (op == "hline") {
            std::string c, dashed; double width = 1;
            in >> c >> width >> dashed;
            if (dashed == "dashed") { double dash[] = {4, 3}; cairo_set_dash(cr, dash, 2, 0); }
            cairo_move_to(cr, 0, d.height / 2);
            cairo_line_to(cr, d.width, d.height / 2);
            setColor(cr, color(c));
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        } else if (op == "glyph" || op == "glyphflip") {
            std::string icon, c; double size = 0, dx = 0, dy = 0;
            in >> icon >> c >> size >> dx >> dy;
            auto it = icons.find(icon);
            if (it == icons.end()) throw std::runtime_error("no icon named " + icon);
            PangoLayout* layout = textLayout(cr, "Material Icons", size, false, utf8(it->second));
            PangoRectangle ink, logical;
            pango_layout_get_pixel_extents(layout, &ink, &logical);
            if (op == "glyphflip") { cairo_translate(cr, d.width, 0); cairo_scale(cr, -1, 1); }
            // The font's em box is the icon's box: centre the logical box's width and the size.
            cairo_move_to(cr, (d.width - logical.width) / 2 + dx, (d.height - logical.height) / 2 + dy);
            setColor(cr, color(c));
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        } else if (op == "text" || op == "textat" || op == "textbox") {
            std::string c; double size = 0, x = 0, y = 0, w = d.width, h = d.height;
            in >> c >> size;
            if (op == "textat") in >> x >> y >> w;
            if (op == "textbox") in >> x >> y >> w >> h;
            std::string text = rest(in);
            bool bold = text.rfind("bold ", 0) == 0;
            if (bold) text.erase(0, 5);
            PangoLayout* layout = textLayout(cr, "Noto Sans CJK SC", size, bold, text);
            pango_layout_set_width(layout, int(w * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(layout, op == "textat" ? PANGO_ALIGN_LEFT : PANGO_ALIGN_CENTER);
            PangoRectangle logical;
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            if (op != "textat") y += (h - logical.height) / 2;
            cairo_move_to(cr, x, y);
            setColor(cr, color(c));
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        } else if (op == "waves") {
            int n = 0; std::string side, c;
            in >> n >> side >> c;
            if (side == "right") { cairo_translate(cr, d.width, 0); cairo_scale(cr, -1, 1); }
            setColor(cr, color(c));
            const double cy = d.height / 2, x0 = d.width * 0.15;
            cairo_move_to(cr, x0, cy);
            cairo_arc(cr, x0, cy, d.height * 0.2, -M_PI / 4, M_PI / 4);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_line_width(cr, d.height * 0.11);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 1; i < n; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, x0, cy, d.height * (0.2 + 0.25 * i), -M_PI / 4, M_PI / 4);
                cairo_stroke(cr);
            }
        } else if (op == "bubble") {
            // A rounded box with a tail; where: bottom (centre), bottom-left, bottom-right,
            // top-left or top-right (the tail 24 points in from that side).
            std::string c, where = "bottom"; double radius = 0, tail = 0;
            in >> c >> radius >> tail >> where;
            const bool top = where.rfind("top", 0) == 0;
            const double y0 = top ? tail : 0, h = d.height - tail;
            roundedRect(cr, 0, y0, d.width, h, radius);
            setColor(cr, color(c));
            cairo_fill(cr);
            if (tail > 0) {
                double x = d.width / 2;
                if (where.find("left") != std::string::npos) x = 24;
                if (where.find("right") != std::string::npos) x = d.width - 24;
                const double base = top ? tail + 0.5 : h - 0.5, tip = top ? 0 : d.height;
                cairo_move_to(cr, x - tail, base);
                cairo_line_to(cr, x, tip);
                cairo_line_to(cr, x + tail, base);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
        } else if (op == "face") {
            std::string eyes, mouth, extra;
            std::vector<std::string> extras;
            in >> eyes >> mouth;
            while (in >> extra) extras.push_back(extra);
            drawFace(cr, d.width, d.height, eyes, mouth, extras);
        } else if (op == "penguin") {
            std::string body, belly, scarf;
            in >> body >> belly >> scarf;
            drawPenguin(cr, d.width, d.height, color(body), color(belly), scarf.empty() ? std::optional<Color>() : color(scarf));
        } else if (op == "brand") {
            std::string name, ink, ground;
            in >> name >> ink >> ground;
            drawBrand(cr, d.width, d.height, name, color(ink), color(ground));
        } else if (op == "spinner") {
            std::string c; int n = 12, head = 0; double radius = 0;
            in >> c >> n >> head >> radius;
            const Color base = color(c);
            const double cx = d.width / 2, cy = d.height / 2, r = radius > 0 ? radius : std::min(d.width, d.height) / 2;
            for (int k = 0; k < n; ++k) {
                // k steps behind the head: smaller and fainter.
                const int behind = ((head - k) % n + n) % n;
                const double share = 1.0 - double(behind) / n;
                const double angle = 2 * M_PI * k / n - M_PI / 2;
                const double dot = r * (0.07 + 0.07 * share);
                Color shade = base;
                shade.a = base.a * (0.15 + 0.85 * share);
                setColor(cr, shade);
                cairo_new_path(cr);
                cairo_arc(cr, cx + std::cos(angle) * (r - r * 0.16), cy + std::sin(angle) * (r - r * 0.16), dot, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        } else if (op == "balls") {
            int frame = 0, n = 1;
            std::string c[3];
            in >> frame >> n >> c[0] >> c[1] >> c[2];
            const double radius = std::min(d.width / 10, d.height / 6);
            for (int k = 0; k < 3; ++k) {
                // Each ball a third of the loop after the one before it.
                const double phase = std::fmod(double(frame) / n + 1.0 - k / 3.0, 1.0);
                const double lift = std::max(0.0, std::sin(phase * 2 * M_PI));
                const double x = d.width / 2 + (k - 1) * radius * 3;
                const double y = d.height - radius - 1 - lift * (d.height - 2 * radius - 2);
                setColor(cr, color(c[k]));
                cairo_new_path(cr);
                cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        } else {
            throw std::runtime_error("unknown step " + op);
        }
        cairo_restore(cr);
    }
}

bool writeJPEG(cairo_surface_t* surface, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Pictures saved as JPEG are drawn opaque; what is left transparent becomes white.
            const uint32_t p = px[x];
            const unsigned a = p >> 24;
            row[size_t(x) * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 0xFF) + (255 - a));
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xFF) + (255 - a));
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>((p & 0xFF) + (255 - a));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

// A contact sheet of PNG files: each on a light and a dark tile (white icons show on the dark),
// at the size of its pixels halved, with its file name under it.
int contactSheet(const std::string& out, const std::vector<std::string>& files) {
    const int cell = 120, label = 26, columns = 10;
    const int rows = int((files.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        const double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_rectangle(cr, x + 2, y + 2, cell / 2.0 - 2, cell - 4);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
        cairo_rectangle(cr, x + cell / 2.0, y + 2, cell / 2.0 - 2, cell - 4);
        cairo_fill(cr);
        cairo_surface_t* image = cairo_image_surface_create_from_png(files[i].c_str());
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
            const double scale = std::min(0.5, std::min((cell - 8) / w, (cell - 8) / h));
            for (double left : {x, x + cell / 2.0 - w * scale / 2}) {
                cairo_save(cr);
                const double cx = left == x ? x + cell / 4.0 : x + 3 * cell / 4.0;
                cairo_rectangle(cr, left == x ? x : x + cell / 2.0, y, cell / 2.0, cell);
                cairo_clip(cr);
                cairo_translate(cr, cx - w * scale / 2, y + cell / 2.0 - h * scale / 2);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, image, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
        cairo_surface_destroy(image);
        PangoLayout* layout = textLayout(cr, "Noto Sans CJK SC", 9, false, fs::path(files[i]).stem().string());
        pango_layout_set_width(layout, (cell - 4) * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
        cairo_move_to(cr, x + 2, y + cell + 2);
        cairo_set_source_rgb(cr, 0, 0, 0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}

// An animated GIF of the frames, looping, each shown `delay` hundredths of a second. Pixels at
// least half opaque take the nearest colour of a 6x6x6 cube; the rest are transparent.
bool writeGIF(const std::vector<cairo_surface_t*>& frames, const std::string& path, int delay) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return false;
    EGifSetGifVersion(gif, true);
    GifColorType colors[256] = {};
    for (int i = 0; i < 216; ++i) colors[i + 1] = {GifByteType(i / 36 * 51), GifByteType(i / 6 % 6 * 51), GifByteType(i % 6 * 51)};
    ColorMapObject* map = GifMakeMapObject(256, colors);
    const int w = cairo_image_surface_get_width(frames[0]), h = cairo_image_surface_get_height(frames[0]);
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifByteType> row(static_cast<size_t>(w));
    for (cairo_surface_t* frame : frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.DelayTime = delay;
        control.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        const unsigned char* data = cairo_image_surface_get_data(frame);
        const int stride = cairo_image_surface_get_stride(frame);
        for (int y = 0; ok && y < h; ++y) {
            const uint32_t* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = px[x];
                const unsigned a = p >> 24;
                if (a < 128) { row[size_t(x)] = 0; continue; }
                auto level = [&](unsigned premultiplied) { return (std::min(255u, premultiplied * 255 / a) + 25) / 51; };
                row[size_t(x)] = GifByteType(1 + level((p >> 16) & 0xFF) * 36 + level((p >> 8) & 0xFF) * 6 + level(p & 0xFF));
            }
            ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
        }
    }
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--sheet") return contactSheet(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TABLE RESOURCES_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    // The icon font is used from its package's folder, whether or not fontconfig lists it.
    FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kIconFont));
    const auto icons = loadCodepoints();
    if (icons.empty()) {
        std::fprintf(stderr, "no icon names in %s (install fonts-material-design-icons-iconfont)\n", kIconNames);
        return 1;
    }
    std::set<std::string> only(argv + 3, argv + argc);
    std::ifstream table(argv[1]);
    if (!table) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int drawn = 0, lineNumber = 0;
    while (std::getline(table, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        Drawing d;
        in >> d.folder >> d.name >> d.width >> d.height;
        std::getline(in, d.steps);
        if (!only.empty() && !only.count(d.name)) continue;
        std::string base = d.name, ext = ".png";
        for (const char* known : {".png", ".jpg", ".gif"})
            if (base.size() > 4 && base.compare(base.size() - 4, 4, known) == 0) {
                ext = known;
                base.resize(base.size() - 4);
            }
        // "." and "./SUB" are the bundle's top folder and folders under it; others are under images/.
        const fs::path folder = d.folder == "."               ? fs::path(argv[2])
                                : d.folder.rfind("./", 0) == 0 ? fs::path(argv[2]) / d.folder.substr(2)
                                                               : fs::path(argv[2]) / "images" / d.folder;
        // A name ending in "@1x" is one picture at one pixel per point, written without the mark.
        std::vector<int> scales = {2, 3};
        if (base.size() > 3 && base.compare(base.size() - 3, 3, "@1x") == 0) {
            base.resize(base.size() - 3);
            scales = {1};
        }
        fs::create_directories(folder);
        // A GIF's frames are separated by "|" in its steps, or made by "frames N DELAY".
        std::vector<std::string> frameSteps;
        int delay = 30;
        const size_t firstAt = std::min(d.steps.find_first_not_of(" ;"), d.steps.size());
        const size_t firstEnd = d.steps.find(';', firstAt);
        std::istringstream first(d.steps.substr(firstAt, firstEnd == std::string::npos ? std::string::npos : firstEnd - firstAt));
        std::string word;
        if (first >> word && word == "frames") {
            int count = 0;
            if (!(first >> count >> delay) || count < 1 || delay < 1) {
                std::fprintf(stderr, "%s:%d: frames needs a count and a delay\n", argv[1], lineNumber);
                return 1;
            }
            const std::string steps = firstEnd == std::string::npos ? std::string() : d.steps.substr(firstEnd + 1);
            for (int i = 0; i < count; ++i) {
                std::string frame = steps;
                for (size_t at; (at = frame.find("%i")) != std::string::npos;) frame.replace(at, 2, std::to_string(i));
                frameSteps.push_back(frame);
            }
        } else {
            for (size_t start = 0;;) {
                const size_t bar = d.steps.find('|', start);
                frameSteps.push_back(d.steps.substr(start, bar == std::string::npos ? bar : bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
        }
        for (int scale : scales) {
            const int w = int(std::lround(d.width * scale)), h = int(std::lround(d.height * scale));
            std::vector<cairo_surface_t*> surfaces;
            for (const auto& steps : frameSteps) {
                cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
                cairo_t* cr = cairo_create(surface);
                cairo_scale(cr, scale, scale);
                Drawing frame = d;
                frame.steps = steps;
                try {
                    draw(cr, frame, icons);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s:%d: %s\n", argv[1], lineNumber, e.what());
                    return 1;
                }
                cairo_destroy(cr);
                cairo_surface_flush(surface);
                surfaces.push_back(surface);
            }
            const std::string suffix = scale == 1 ? std::string() : "@" + std::to_string(scale) + "x";
            const std::string path = (folder / (base + suffix + ext)).string();
            const bool ok = ext == ".gif"   ? writeGIF(surfaces, path, delay)
                            : ext == ".jpg" ? writeJPEG(surfaces[0], path)
                                            : cairo_surface_write_to_png(surfaces[0], path.c_str()) == CAIRO_STATUS_SUCCESS;
            for (auto* surface : surfaces) cairo_surface_destroy(surface);
            if (!ok) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
        ++drawn;
    }
    std::printf("drew %d picture%s\n", drawn, drawn == 1 ? "" : "s");
    return 0;
}
