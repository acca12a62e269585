#pragma once
// Draws a view tree the way the screen shows it: backgrounds, corner radius, borders,
// shadows, clipping, layer contents and sublayers, images by content mode (nine-slice for
// resizable images), text of labels, buttons and text inputs, custom drawRect content,
// transforms, alpha and hidden views. Used for screenshots of screens and for snapshots
// of views into images.
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

class UIView;
class UIImage;
class CGContext;
class CALayer;

namespace ViewRenderer {
// Lays the tree out, then draws `view` so its bounds fill an image of its size; scale 0 is
// the screen's scale.
std::shared_ptr<UIImage> renderImage(const std::shared_ptr<UIView>& view, CGFloat scale = 0);
// The same, written as a PNG file. False (and a logged reason) when drawing or writing fails.
bool renderPNG(const std::shared_ptr<UIView>& view, const std::string& path, CGFloat scale = 0);
// Every visible window, lowest level first, as the screen shows them.
std::shared_ptr<UIImage> renderScreen(CGFloat scale = 0);
bool renderScreenPNG(const std::string& path, CGFloat scale = 0);
// Every visible window drawn into `context` over white (the screen's ground), its user space
// the screen's points: what a window host shows, drawn into the host's own surface.
void drawScreen(CGContext& context);
// Writes an image as PNG through a temporary file.
bool writePNG(const std::shared_ptr<UIImage>& image, const std::string& path);
// Draws a video composition's layer tree (its animation layer) as it stands at `seconds` of
// media time, into an image of the root layer's size: layer geometry is upward from the lower
// left as in a video, opacity animations are taken at that media time (from their beginTime,
// holding their end value with a forwards fill), transforms turn about the layer's centre,
// text layers draw upright, and image contents, being bitmaps in the upward space, come out
// upside down unless their layer turns them. Transparent where nothing is drawn.
std::shared_ptr<UIImage> renderLayerAtMediaTime(const std::shared_ptr<CALayer>& root, double seconds, CGFloat scale = 1);
// Draws `view` and its subviews into `context`, whose user space is the view's bounds space.
void drawViewContents(UIView& view, CGContext& context);
}  // namespace ViewRenderer
