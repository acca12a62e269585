#pragma once
// Shared Pango plumbing of the text classes: one context per thread (Pango font maps are not
// thread-safe) with hinting off, so sizes do not depend on the drawing scale or the machine.
#include <pango/pangocairo.h>

#include <memory>

class UIFont;

namespace PangoSupport {
// This thread's measuring context (font map of this thread).
PangoContext* context();
// Font options for measuring and drawing: no hinting, no metric rounding.
const cairo_font_options_t* fontOptions();
// A description of the font (absolute size in points).
struct DescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using Description = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;
Description describe(const UIFont& font);
}  // namespace PangoSupport
