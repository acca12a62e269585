// The image cache decodes off the main thread and cells may be measured on a background
// queue: decoding, drawing and measuring must give the same results on any thread at once.
#include "ImageTestSupport.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace imagetest;

TEST(GraphicsThreads, DecodeDrawAndMeasureConcurrently) {
    auto src = bitmap(24, 16, [](int x, int y) {
        return CGImage::RGBA{static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 15), 90, 255};
    });
    Bytes jpeg = *UIImageJPEGRepresentation(UIImage::imageWithCGImage(src), 0.9);
    Bytes png = *UIImagePNGRepresentation(UIImage::imageWithCGImage(src));
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(15);
    NSAttributedString text("并发测量 concurrent measuring of chat rows 😀", a);
    const CGRect expected = text.boundingRectWithSize(CGSizeMake(150, CGFLOAT_MAX),
                                                      NSStringDrawingUsesLineFragmentOrigin);
    const std::uint32_t expectedPixel = UIImage::imageWithData(jpeg)->CGImage()->argbAt(5, 5);

    constexpr int kThreads = 4;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                auto fromJpeg = UIImage::imageWithData(jpeg);
                auto fromPng = UIImage::imageWithData(png);
                if (!fromJpeg || fromJpeg->CGImage()->argbAt(5, 5) != expectedPixel) ++failures[static_cast<size_t>(t)];
                if (!fromPng || fromPng->CGImage()->argbAt(3, 3) != src->argbAt(3, 3)) ++failures[static_cast<size_t>(t)];
                CGRect r = text.boundingRectWithSize(CGSizeMake(150, CGFLOAT_MAX), NSStringDrawingUsesLineFragmentOrigin);
                if (r != expected) ++failures[static_cast<size_t>(t)];
                // Image contexts are per thread.
                auto thumb = ImageOps::scaledToSize(fromPng, CGSizeMake(12, 8));
                if (!thumb || thumb->size() != CGSizeMake(12, 8)) ++failures[static_cast<size_t>(t)];
                UIGraphicsBeginImageContext(CGSizeMake(40, 20));
                text.drawInRect(CGRectMake(0, 0, 40, 20));
                if (!UIGraphicsGetImageFromCurrentImageContext()) ++failures[static_cast<size_t>(t)];
                UIGraphicsEndImageContext();
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<size_t>(t)], 0) << "thread " << t;
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
}
