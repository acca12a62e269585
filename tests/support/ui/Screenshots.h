#pragma once
// Where the tests write the pictures they render, to be looked at after a run:
// $LARKWELL_SCREENSHOT_DIR when set, else build/<config>/screenshots of the build that made
// the test program. Files keep the names the tests give them ("photo-grid.png").
#include <memory>
#include <string>

class UIColor;
class UIImage;

namespace Screenshots {
// The folder (made when missing).
std::string dir();
// A file in it; ".png" is added when the name has no extension.
std::string path(const std::string& name);
// The colour at a point (in points) of an image drawn at any scale, as 0xRRGGBB (alpha left
// out); -1 outside the image.
long rgbAt(const std::shared_ptr<UIImage>& image, double x, double y);
// Its alpha, 0 to 255; -1 outside the image.
int alphaAt(const std::shared_ptr<UIImage>& image, double x, double y);
// The darkest colour within a rectangle (in points) of a light background, as 0xRRGGBB: the
// colour of text drawn there (its glyphs' stems are drawn in it whole). -1 when the rectangle
// lies outside the image.
long darkestIn(const std::shared_ptr<UIImage>& image, double x, double y, double width, double height);
// A colour as 0xRRGGBB (alpha left out), and whether two such differ by at most `steps` in
// each channel.
long rgbOf(const UIColor& colour);
bool nearColour(long a, long b, int steps = 4);
}  // namespace Screenshots
