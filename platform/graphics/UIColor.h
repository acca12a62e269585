#pragma once
// Colours: red, green, blue and alpha from 0 to 1, in one of three colour spaces
// (grey, RGB, or a repeating pattern image). UIColor is a small value; "no colour" is
// std::optional<UIColor> (or an empty optional member) wherever the platform allows nil.
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

class UIImage;

class UIColor {
public:
    enum class Space { Monochrome, RGB, Pattern };

    // Clear (0, 0, 0, 0) in the grey space.
    UIColor() = default;

    static UIColor colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static UIColor colorWithWhite(CGFloat white, CGFloat alpha);
    static UIColor colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha);
    // A colour that paints the image repeated from the origin of the drawing space.
    static UIColor colorWithPatternImage(std::shared_ptr<UIImage> image);

    static UIColor clearColor();
    static UIColor blackColor();
    static UIColor whiteColor();
    static UIColor grayColor();       // white 0.5
    static UIColor lightGrayColor();  // white 2/3
    static UIColor darkGrayColor();   // white 1/3
    static UIColor redColor();
    static UIColor greenColor();
    static UIColor blueColor();
    static UIColor cyanColor();
    static UIColor yellowColor();
    static UIColor magentaColor();
    static UIColor orangeColor();     // 1, 0.5, 0
    static UIColor purpleColor();     // 0.5, 0, 0.5
    static UIColor brownColor();      // 0.6, 0.4, 0.2
    static UIColor groupTableViewBackgroundColor();  // 239/255, 239/255, 244/255

    // Same colour with another alpha (a pattern keeps its image).
    UIColor colorWithAlphaComponent(CGFloat alpha) const;

    // Components of a grey or RGB colour; false (outputs untouched) for a pattern.
    bool getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
    // Only for grey colours, as the platform does; false for RGB and pattern colours.
    bool getWhite(CGFloat* white, CGFloat* alpha) const;
    bool getHue(CGFloat* hue, CGFloat* saturation, CGFloat* brightness, CGFloat* alpha) const;

    Space space() const { return space_; }
    bool isPattern() const { return space_ == Space::Pattern; }
    const std::shared_ptr<UIImage>& patternImage() const { return pattern_; }
    CGFloat red() const { return r_; }
    CGFloat green() const { return g_; }
    CGFloat blue() const { return b_; }
    CGFloat alpha() const { return a_; }
    // Number of components as the platform counts them: grey 2, RGB 4, pattern 0.
    int numberOfComponents() const;

    // Equal space, components and (for patterns) the same image object.
    bool operator==(const UIColor& other) const;

    // "UIDeviceRGBColorSpace 1 0 0 1" style text for logs.
    std::string description() const;

private:
    Space space_ = Space::Monochrome;
    CGFloat r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    std::shared_ptr<UIImage> pattern_;
};

struct UIColorHash {
    size_t operator()(const UIColor& c) const;
};
