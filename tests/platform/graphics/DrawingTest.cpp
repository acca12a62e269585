#include "ImageTestSupport.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using RGBA = CGImage::RGBA;

// Draws into a fresh image context of `w` x `h` points at scale 1 and returns the bitmap.
template <class F>
CGImageRef drawn(int w, int h, F&& draw, CGFloat scale = 1) {
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(w, h), false, scale);
    draw(*UIGraphicsGetCurrentContext());
    auto img = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return img ? img->CGImage() : nullptr;
}

using imagetest::kBlue;
using imagetest::kClear;
using imagetest::kRed;

}  // namespace

TEST(Drawing, EvenOddFillLeavesTheHoleClear) {
    // A dim layer with a rectangular hole: the hole and the bounds as two sub-paths.
    auto bmp = drawn(20, 20, [](CGContext& ctx) {
        ctx.beginPath();
        ctx.addRect(CGRectMake(5, 5, 10, 10));
        ctx.addRect(CGRectMake(0, 0, 20, 20));
        ctx.setFillColor(UIColor::colorWithRed(1, 0, 0, 1));
        ctx.eoFillPath();
    });
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->pixelAt(1, 1), kRed);
    EXPECT_EQ(bmp->pixelAt(10, 10), kClear);
    EXPECT_EQ(bmp->pixelAt(18, 12), kRed);
    // The same path with the winding rule covers the hole too.
    auto wound = drawn(20, 20, [](CGContext& ctx) {
        ctx.addRect(CGRectMake(5, 5, 10, 10));
        ctx.addRect(CGRectMake(0, 0, 20, 20));
        ctx.setFillColor(UIColor::redColor());
        ctx.fillPath();
    });
    EXPECT_EQ(wound->pixelAt(10, 10), kRed);
}

TEST(Drawing, BlendModesClearAndCopyReplacePixels) {
    auto bmp = drawn(10, 10, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(0, 0, 10, 10));
        ctx.setBlendMode(CGBlendMode::Clear);
        ctx.fillRect(CGRectMake(0, 0, 5, 10));
        // Copy puts a translucent colour in as it is, without blending with the red below.
        ctx.setBlendMode(CGBlendMode::Copy);
        ctx.setFillColor(UIColor::colorWithRed(0, 0, 1, 0.5));
        ctx.fillRect(CGRectMake(5, 5, 5, 5));
    });
    EXPECT_EQ(bmp->pixelAt(2, 2), kClear);
    EXPECT_EQ(bmp->pixelAt(7, 2), kRed);
    RGBA copied = bmp->pixelAt(7, 7);
    EXPECT_EQ(copied.r, 0);
    EXPECT_EQ(copied.b, 255);
    EXPECT_NEAR(copied.a, 128, 1);
    // An eraser stroke in the clear mode leaves a transparent line across a painted board.
    auto erased = drawn(20, 20, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(0, 0, 20, 20));
        ctx.setLineCap(CGLineCap::Round);
        ctx.setLineWidth(4);
        ctx.setBlendMode(CGBlendMode::Clear);
        ctx.moveToPoint(2, 10);
        ctx.addQuadCurveToPoint(10, 10, 18, 10);
        ctx.strokePath();
    });
    EXPECT_EQ(erased->pixelAt(10, 10), kClear);
    EXPECT_EQ(erased->pixelAt(10, 3), kRed);
}

TEST(Drawing, ClearRectAndNormalBlendWithAlpha) {
    auto bmp = drawn(4, 4, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::whiteColor());
        ctx.fillRect(CGRectMake(0, 0, 4, 4));
        ctx.setAlpha(0.5);
        ctx.setFillColor(UIColor::blackColor());
        ctx.fillRect(CGRectMake(0, 0, 2, 4));
        ctx.clearRect(CGRectMake(3, 0, 1, 4));
    });
    RGBA half = bmp->pixelAt(0, 0);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.a, 255);
    EXPECT_EQ(bmp->pixelAt(2, 0), (RGBA{255, 255, 255, 255}));
    EXPECT_EQ(bmp->pixelAt(3, 0), kClear);
}

TEST(Drawing, ContextScaleMapsPointsToPixels) {
    auto bmp = drawn(
        10, 10,
        [](CGContext& ctx) {
            EXPECT_EQ(ctx.size(), CGSizeMake(10, 10));
            ctx.setFillColor(UIColor::blueColor());
            ctx.fillRect(CGRectMake(5, 0, 5, 5));
        },
        3);
    ASSERT_EQ(bmp->width(), 30);
    EXPECT_EQ(bmp->pixelAt(16, 1), kBlue);
    EXPECT_EQ(bmp->pixelAt(14, 1), kClear);
    EXPECT_EQ(bmp->pixelAt(16, 16), kClear);
}

TEST(Drawing, StateSaveRestoreAndTransforms) {
    auto bmp = drawn(20, 20, [](CGContext& ctx) {
        ctx.saveGState();
        ctx.translateCTM(10, 10);
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(0, 0, 5, 5));
        ctx.restoreGState();
        // Colour and transform are back to what they were.
        ctx.fillRect(CGRectMake(0, 0, 2, 2));
        EXPECT_EQ(ctx.getCTM(), CGAffineTransformIdentity);
        ctx.restoreGState();   // unbalanced: logged, ignored
    });
    EXPECT_EQ(bmp->pixelAt(12, 12), kRed);
    EXPECT_EQ(bmp->pixelAt(1, 1), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(bmp->pixelAt(5, 5), kClear);
}

TEST(Drawing, ArcsFollowThePlatformDirection) {
    // A half circle from 0 to pi: with growing angles (clockwise on screen, y down) it is the
    // lower half.
    auto lower = drawn(20, 20, [](CGContext& ctx) {
        ctx.moveToPoint(10, 10);
        ctx.addArc(10, 10, 8, 0, M_PI, 0);
        ctx.closePath();
        ctx.setFillColor(UIColor::redColor());
        ctx.fillPath();
    });
    EXPECT_EQ(lower->pixelAt(10, 15), kRed);
    EXPECT_EQ(lower->pixelAt(10, 4), kClear);
    auto path = UIBezierPath::bezierPathWithArcCenter({10, 10}, 8, 0, M_PI, true);
    path->closePath();
    EXPECT_TRUE(path->containsPoint({10, 15}));
    EXPECT_FALSE(path->containsPoint({10, 4}));
}

TEST(Drawing, BezierPathsRoundedRectsAndClips) {
    auto rounded = UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 40, 40), 10);
    EXPECT_FALSE(rounded->containsPoint({1, 1}));
    EXPECT_TRUE(rounded->containsPoint({20, 1}));
    EXPECT_EQ(rounded->bounds(), CGRectMake(0, 0, 40, 40));
    auto topOnly = UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 40, 40),
                                                           UIRectCornerTopLeft | UIRectCornerTopRight, {10, 10});
    EXPECT_FALSE(topOnly->containsPoint({1, 1}));
    EXPECT_TRUE(topOnly->containsPoint({1, 39}));
    auto bmp = drawn(40, 40, [&](CGContext& ctx) {
        UIBezierPath::bezierPathWithOvalInRect(CGRectMake(0, 0, 40, 40))->addClip();
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(0, 0, 40, 40));
    });
    EXPECT_EQ(bmp->pixelAt(20, 20), kRed);
    EXPECT_EQ(bmp->pixelAt(1, 1), kClear);
    // Stroking with a width and round caps.
    auto line = drawn(20, 20, [](CGContext&) {
        auto p = UIBezierPath::bezierPath();
        p->moveToPoint({5, 10});
        p->addLineToPoint({15, 10});
        p->lineWidth = 4;
        p->lineCapStyle = CGLineCap::Round;
        UIColorDrawing::setStroke(UIColor::blueColor());
        p->stroke();
    });
    EXPECT_EQ(line->pixelAt(10, 9), kBlue);
    EXPECT_EQ(line->pixelAt(3, 10).a > 0, true);   // the round cap reaches past the end
    EXPECT_EQ(line->pixelAt(10, 14), kClear);
}

TEST(Drawing, QuadCurvesAndArcToPoint) {
    CGPath p;
    p.moveToPoint({0, 0});
    p.addQuadCurveToPoint({10, 20}, {20, 0});
    p.closeSubpath();
    EXPECT_TRUE(p.containsPoint({10, 5}));
    EXPECT_FALSE(p.containsPoint({10, 15}));   // the curve peaks at y = 10
    CGPath corner;
    corner.moveToPoint({0, 0});
    corner.addArcToPoint({20, 0}, {20, 20}, 5);
    corner.addLineToPoint({20, 20});
    auto cp = corner.currentPoint();
    ASSERT_TRUE(cp);
    EXPECT_EQ(*cp, CGPointMake(20, 20));
    CGRect box = corner.boundingBox();
    EXPECT_NEAR(CGRectGetMaxX(box), 20, 1e-9);
}

TEST(Drawing, GradientsFillBetweenTheirStops) {
    auto bmp = drawn(10, 100, [](CGContext& ctx) {
        CGGradient g{{UIColor::redColor(), UIColor::blueColor()}, {0, 1}};
        ctx.drawLinearGradient(g, {0, 0}, {0, 100}, kCGGradientDrawsAfterEndLocation);
    });
    RGBA top = bmp->pixelAt(5, 0), mid = bmp->pixelAt(5, 50), bottom = bmp->pixelAt(5, 99);
    EXPECT_GT(top.r, 250);
    EXPECT_GT(bottom.b, 250);
    EXPECT_NEAR(mid.r, 127, 3);
    EXPECT_NEAR(mid.b, 127, 3);
    auto radial = drawn(20, 20, [](CGContext& ctx) {
        CGGradient g{{UIColor::whiteColor(), UIColor::blackColor()}, {}};
        ctx.drawRadialGradient(g, {10, 10}, 0, {10, 10}, 10, 0);
    });
    EXPECT_GT(radial->pixelAt(10, 10).r, 230);   // the pixel centre lies 0.7 points out
    EXPECT_EQ(radial->pixelAt(0, 0).a, 0);   // outside the end circle, not extended
}

TEST(Drawing, ShadowsFallUnderTheShape) {
    auto bmp = drawn(40, 40, [](CGContext& ctx) {
        ctx.setShadow(CGSizeMake(10, 10), 0, UIColor::blackColor());
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(5, 5, 10, 10));
    });
    EXPECT_EQ(bmp->pixelAt(8, 8), kRed);
    EXPECT_EQ(bmp->pixelAt(22, 22), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(bmp->pixelAt(30, 30), kClear);
}

TEST(Drawing, BlurredShadowsMatchTheWholeCanvasBlurWherePaintedNearAnEdgeOrInside) {
    // The same square alone, and with a far dot in the same path, which makes the painted area
    // span the canvas: the square's soft shadow must come out the same either way.
    auto square = [](CGRect rect, bool farDot) {
        return drawn(120, 100, [&](CGContext& ctx) {
            ctx.setShadow(CGSizeMake(4, 3), 6, UIColor::blackColor());
            ctx.setFillColor(UIColor::redColor());
            ctx.beginPath();
            ctx.addRect(rect);
            if (farDot) ctx.addRect(CGRectMake(118, 98, 1, 1));
            ctx.fillPath();
        }, 2);
    };
    for (CGRect rect : {CGRectMake(30, 30, 12, 12), CGRectMake(-4, -6, 12, 12)}) {
        auto alone = square(rect, false);
        auto spanning = square(rect, true);
        ASSERT_TRUE(alone && spanning);
        for (int y = 0; y < 2 * 70; ++y)
            for (int x = 0; x < 2 * 70; ++x) ASSERT_EQ(alone->pixelAt(x, y), spanning->pixelAt(x, y)) << x << "," << y;
        // Soft: part-covered just outside the shadowed square, nothing far from it.
        RGBA edge = alone->pixelAt(int(2 * (rect.origin.x + 12 + 4) + 2), int(2 * (rect.origin.y + 6 + 3)));
        EXPECT_GT(edge.a, 0);
        EXPECT_LT(edge.a, 255);
        EXPECT_EQ(alone->pixelAt(2 * 100, 2 * 90), kClear);
    }
}

TEST(Drawing, ImageContextsNestAndRefuseBadSizes) {
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(0, 10), false, 1);
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(3, 3), false, 0);   // 0: screen scale
    auto outer = UIGraphicsGetCurrentContext();
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->scale(), UIGraphicsMainScreenScale());
    UIGraphicsBeginImageContext(CGSizeMake(2, 2));
    EXPECT_NE(UIGraphicsGetCurrentContext(), outer);
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);
    auto img = UIGraphicsGetImageFromCurrentImageContext();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), CGSizeMake(3, 3));
    EXPECT_EQ(img->scale(), UIGraphicsMainScreenScale());
    UIGraphicsEndImageContext();
    UIGraphicsEndImageContext();   // the refused one
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    UIGraphicsEndImageContext();   // unbalanced: logged, ignored
}

TEST(Drawing, TextIsDrawnInsideItsRect) {
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(20);
    a.foregroundColor = UIColor::redColor();
    auto bmp = drawn(100, 40, [&](CGContext&) {
        NSAttributedString("配音 Hi", a).drawInRect(CGRectMake(10, 5, 80, 30));
    });
    int inked = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            if (bmp->pixelAt(x, y).a == 0) continue;
            ++inked;
            if (x < 10 || x >= 90 || y < 5 || y >= 35) ++outside;
            EXPECT_GT(bmp->pixelAt(x, y).r, 200);
        }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(outside, 0);
}

TEST(Drawing, MaskAndPatternColours) {
    // A mask whose left half is opaque lets painting through only there.
    auto mask = UIImage::imageWithCGImage(drawn(4, 4, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::blackColor());
        ctx.fillRect(CGRectMake(0, 0, 2, 4));
    }));
    auto masked = drawn(8, 8, [&](CGContext& ctx) {
        ctx.clipToMask(CGRectMake(0, 0, 8, 8), *mask);
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(0, 0, 8, 8));
    });
    EXPECT_EQ(masked->pixelAt(1, 4), kRed);
    EXPECT_EQ(masked->pixelAt(6, 4), kClear);
    // A pattern colour repeats its image.
    auto tile = UIImage::imageWithCGImage(drawn(2, 1, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::blueColor());
        ctx.fillRect(CGRectMake(0, 0, 1, 1));
    }));
    auto patterned = drawn(6, 1, [&](CGContext& ctx) {
        ctx.setFillColor(UIColor::colorWithPatternImage(tile));
        ctx.fillRect(CGRectMake(0, 0, 6, 1));
    });
    EXPECT_EQ(patterned->pixelAt(0, 0), kBlue);
    EXPECT_EQ(patterned->pixelAt(1, 0), kClear);
    EXPECT_EQ(patterned->pixelAt(4, 0), kBlue);
    EXPECT_EQ(patterned->pixelAt(5, 0), kClear);
}

TEST(Drawing, AttachmentsAreDrawnInline) {
    auto blue = UIImage::imageWithCGImage(drawn(10, 10, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::blueColor());
        ctx.fillRect(CGRectMake(0, 0, 10, 10));
    }));
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(12);
    NSMutableAttributedString text("ab", a);
    text.appendAttributedString(NSAttributedString::attributedStringWithAttachment(
        std::make_shared<NSTextAttachment>(blue, CGRectMake(0, -2, 10, 10))));
    CGFloat textWidth = NSAttributedString("ab", a).size().width;
    auto bmp = drawn(60, 30, [&](CGContext&) { text.drawAtPoint({0, 0}); });
    // The picture follows the text, its bottom 2 points below the baseline.
    CGFloat baseline = UIFont::systemFontOfSize(12)->ascender();
    int x = static_cast<int>(std::ceil(textWidth)) + 4;
    EXPECT_EQ(bmp->pixelAt(x, static_cast<int>(baseline)), kBlue);
    EXPECT_EQ(bmp->pixelAt(x, static_cast<int>(baseline - 7)), kBlue);
    EXPECT_EQ(bmp->pixelAt(x, static_cast<int>(baseline + 4)).a, 0);
}

TEST(Drawing, BadNumbersAreIgnoredAndLaterDrawingStillWorks) {
    auto img = UIImage::imageWithCGImage(drawn(2, 2, [](CGContext& ctx) {
        ctx.setFillColor(UIColor::blueColor());
        ctx.fillRect(CGRectMake(0, 0, 2, 2));
    }));
    auto bmp = drawn(10, 10, [&](CGContext& ctx) {
        ctx.scaleCTM(NAN, 1);
        ctx.translateCTM(INFINITY, 0);
        ctx.rotateCTM(NAN);
        ctx.concatCTM(CGAffineTransformMakeScale(0, 0));
        img->drawInRect(CGRectMake(NAN, 0, 5, 5));
        img->drawInRect(CGRectMake(0, 0, INFINITY, 5));
        ctx.drawTiledImage(CGRectMake(0, 0, 10, 10), *img->CGImage(), CGSizeMake(NAN, 1));
        ctx.setFillColor(UIColor::redColor());
        ctx.fillRect(CGRectMake(5, 5, 5, 5));
        EXPECT_EQ(ctx.getCTM(), CGAffineTransformIdentity);
    });
    EXPECT_EQ(bmp->pixelAt(7, 7), kRed);
}

// A bitmap drawn at another size keeps its resampled pixels for the next frame: they match
// what drawing it afresh gives (within a unit of rounding), and a change to the bitmap's pixels,
// written or drawn, shows at the next draw.
TEST(Drawing, ResizedImagesRedrawnShowTheSamePixelsAndLaterChanges) {
    auto source = imagetest::bitmap(40, 40, [](int x, int y) {
        return CGImage::RGBA{std::uint8_t(x * 6), std::uint8_t(y * 6), std::uint8_t((x + y) * 3), 255};
    });
    struct Case {
        const char* name;
        CGRect rect;
        CGFloat alpha;
    };
    const Case cases[] = {
        {"shrunk", CGRectMake(3, 4, 17, 13), 1},
        {"shrunk at a fraction of a pixel", CGRectMake(3.3, 4.6, 17.2, 13), 1},
        {"grown", CGRectMake(1, 2, 47, 45), 1},
        {"shrunk, half see-through", CGRectMake(3, 4, 17, 13), 0.5},
    };
    auto draw = [&](const Case& c) {
        return drawn(50, 50, [&](CGContext& ctx) {
            ctx.setFillColor(UIColor::colorWithWhite(1, 1));
            ctx.fillRect(CGRectMake(0, 0, 50, 50));
            ctx.setAlpha(c.alpha);
            ctx.drawImage(c.rect, *source);
        });
    };
    auto maxDifference = [](const CGImage& a, const CGImage& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                for (int shift : {0, 8, 16, 24})
                    most = std::max(most, std::abs(int((a.argbAt(x, y) >> shift) & 0xFF) - int((b.argbAt(x, y) >> shift) & 0xFF)));
        return most;
    };
    // Each size in turn takes the place of the one kept before.
    std::vector<std::pair<CGImageRef, CGImageRef>> twice;
    for (const auto& c : cases) twice.push_back({draw(c), draw(c)});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        CGImageRef afresh;
        {
            // While a context draws into the bitmap nothing of it is kept: drawn afresh.
            CGContext busy(source, 1);
            afresh = draw(c);
        }
        const auto& [first, second] = twice[i];
        ASSERT_TRUE(afresh && first && second) << c.name;
        EXPECT_LE(maxDifference(*first, *afresh), 1) << c.name;
        EXPECT_EQ(maxDifference(*first, *second), 0) << c.name;
    }
    const Case& shrunk = cases[0];
    draw(shrunk);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) source->setPixelAt(x, y, kRed);
    EXPECT_EQ(draw(shrunk)->pixelAt(10, 10), kRed);
    {
        CGContext ctx(source, 1);
        ctx.setFillColor(UIColor::colorWithRed(0, 0, 1, 1));
        ctx.fillRect(CGRectMake(0, 0, 40, 40));
    }
    EXPECT_EQ(draw(shrunk)->pixelAt(10, 10), kBlue);
}
