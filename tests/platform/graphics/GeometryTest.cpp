#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

namespace {
void expectPointNear(CGPoint a, CGPoint b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}
}  // namespace

TEST(Geometry, RectsWithNegativeSizesAreStandardized) {
    CGRect r = CGRectMake(10, 10, -4, -6);
    EXPECT_EQ(CGRectStandardize(r), CGRectMake(6, 4, 4, 6));
    EXPECT_EQ(CGRectGetMinX(r), 6);
    EXPECT_EQ(CGRectGetMaxY(r), 10);
    EXPECT_TRUE(CGRectContainsPoint(r, {7, 5}));
}

TEST(Geometry, IntersectionOfDisjointRectsIsNull) {
    CGRect a = CGRectMake(0, 0, 10, 10), b = CGRectMake(20, 20, 5, 5);
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(a, b)));
    EXPECT_FALSE(CGRectIntersectsRect(a, b));
    EXPECT_EQ(CGRectUnion(a, b), CGRectMake(0, 0, 25, 25));
    EXPECT_EQ(CGRectUnion(CGRectNull, b), b);
    // Touching edges meet in an empty rect, which does not count as intersecting.
    EXPECT_FALSE(CGRectIntersectsRect(a, CGRectMake(10, 0, 5, 5)));
    EXPECT_EQ(CGRectIntersection(a, CGRectMake(5, 5, 10, 10)), CGRectMake(5, 5, 5, 5));
}

TEST(Geometry, InsetOffsetIntegralAndEdgeInsets) {
    EXPECT_EQ(CGRectInset(CGRectMake(0, 0, 10, 10), 2, 3), CGRectMake(2, 3, 6, 4));
    EXPECT_TRUE(CGRectIsNull(CGRectInset(CGRectMake(0, 0, 10, 10), 6, 0)));
    EXPECT_EQ(CGRectIntegral(CGRectMake(0.5, 0.2, 10.1, 9.9)), CGRectMake(0, 0, 11, 11));
    EXPECT_EQ(UIEdgeInsetsInsetRect(CGRectMake(0, 0, 100, 50), UIEdgeInsetsMake(5, 10, 15, 20)),
              CGRectMake(10, 5, 70, 30));
    EXPECT_TRUE(CGRectContainsRect(CGRectMake(0, 0, 10, 10), CGRectMake(2, 2, 3, 3)));
    EXPECT_FALSE(CGRectContainsRect(CGRectMake(0, 0, 10, 10), CGRectMake(8, 8, 3, 3)));
}

TEST(Geometry, AffineTransformsComposeInThePlatformOrder) {
    // Translate then rotate: CGAffineTransformRotate applies the rotation first.
    CGAffineTransform t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(10, 0), M_PI / 2);
    expectPointNear(CGPointApplyAffineTransform({1, 0}, t), {10, 1});
    CGAffineTransform s = CGAffineTransformConcat(CGAffineTransformMakeScale(2, 3), CGAffineTransformMakeTranslation(1, 1));
    expectPointNear(CGPointApplyAffineTransform({1, 1}, s), {3, 4});
    CGAffineTransform inv = CGAffineTransformInvert(s);
    expectPointNear(CGPointApplyAffineTransform({3, 4}, inv), {1, 1});
    EXPECT_EQ(CGRectApplyAffineTransform(CGRectMake(0, 0, 10, 20), CGAffineTransformMakeScale(-1, 1)),
              CGRectMake(-10, 0, 10, 20));
    // A singular transform is returned unchanged rather than producing infinities.
    CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
    EXPECT_EQ(CGAffineTransformInvert(singular), singular);
}

TEST(Geometry, PerspectiveTransformShrinksTheFarSideOfAFlip) {
    CATransform3D t = CATransform3DIdentity;
    t.m34 = -1.0 / 500;
    t = CATransform3DRotate(t, M_PI / 4, 0, 1, 0);
    // Points on the side turned away from the viewer come closer to the axis than those
    // turned towards it.
    CGPoint right = CATransform3DProjectPoint(t, {100, 0});
    CGPoint left = CATransform3DProjectPoint(t, {-100, 0});
    EXPECT_LT(std::fabs(right.x), std::fabs(left.x));
    EXPECT_NEAR(std::fabs(right.x) + std::fabs(left.x), 2 * 100 * std::cos(M_PI / 4), 10);

    CATransform3D m = CATransform3DConcat(CATransform3DMakeScale(2, 3, 1), CATransform3DMakeTranslation(5, 6, 7));
    CATransform3D back = CATransform3DConcat(m, CATransform3DInvert(m));
    for (double v : {back.m11 - 1, back.m22 - 1, back.m33 - 1, back.m44 - 1, back.m41, back.m42, back.m43})
        EXPECT_NEAR(v, 0, 1e-12);
    EXPECT_TRUE(CATransform3DIsAffine(CATransform3DMakeAffineTransform(CGAffineTransformMakeRotation(1))));
    EXPECT_FALSE(CATransform3DIsAffine(t));
    EXPECT_EQ(CATransform3DInvert(CATransform3DMakeScale(0, 1, 1)), CATransform3DIdentity);
}
