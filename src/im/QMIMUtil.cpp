#include "src/im/QMIMUtil.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <cmath>

unsigned long QMIMUtil::getRCConversationType(unsigned long type) { return type >= 1 && type <= 9 ? type : 1; }
unsigned long QMIMUtil::getQMIMConversationType(unsigned long type) { return getRCConversationType(type); }

unsigned long QMIMUtil::getRCSentStatus(unsigned long status) {
    switch (status) {
        case 10: case 20: case 30: case 40: case 50: return status;
        default: return 10;
    }
}
unsigned long QMIMUtil::getQMIMSentStatus(unsigned long status) { return getRCSentStatus(status); }

unsigned long QMIMUtil::getRCReceivedStatus(unsigned long status) {
    return status == 0 || status == 1 || status == 2 || status == 4 ? status : 0;
}
unsigned long QMIMUtil::getQMIMReceivedStatus(unsigned long status) { return getRCReceivedStatus(status); }

unsigned long QMIMUtil::getQMIMMessageDirection(unsigned long direction) { return direction == 2 ? 2 : 1; }

int QMIMUtil::getQMIMConnectionStatus(int status) {
    if (status >= 0 && status <= 12) return status;
    if (status == 31004 || status == 31011) return status;
    return -1;
}

long QMIMUtil::getQMIMErrorCode(long code) {
    static constexpr long kPassed[] = {405,   5004,  20604, 21406, 22406, 22408, 23406, 23408,
                                       23409, 23410, 23411, 33001, 33002, 33003, 33007};
    return std::find(std::begin(kPassed), std::end(kPassed), code) != std::end(kPassed) ? code : -1;
}

std::shared_ptr<UIImage> QMIMUtil::compressedImage(const std::shared_ptr<UIImage>& image, double maxWidth) {
    if (!image) return nullptr;
    const double limit = maxWidth == 0 ? 750.0 : maxWidth;
    CGSize size = image->size();
    double width = size.width, height = size.height;
    if (width > height && width > limit) {
        height = height * limit / width;
        width = limit;
    } else if (height > limit) {
        width = width * limit / height;
        height = limit;
    }
    const CGSize target{std::trunc(width), std::trunc(height)};
    UIGraphicsBeginImageContextWithOptions(target, false, 1);
    image->drawInRect(CGRect{{0, 0}, target}, CGBlendMode::Normal, 1.0);
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}
