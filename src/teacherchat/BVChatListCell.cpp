#include "src/teacherchat/BVChatListCell.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/api/BVChatModelConvertHandler.h"

#include <limits>

using UIColor_Hex::colorWithHexString;
using UIImageView_QMDefaultPlaceholder::qm_setImageWithURL;

namespace {

constexpr double kSingleLine = 100000;

double widthOf(const std::string& text, double fontSize) {
    return BVChatListCell::getRectwithString(text, fontSize, kSingleLine).size.width;
}

// The length in bytes of the UTF-8 character starting at `at`.
std::size_t charLength(const std::string& s, std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - at);
}

}  // namespace

BVChatListCell::BVChatListCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    avatarImage = std::make_shared<UIImageView>(CGRect{10, 10, 60, 60});
    markView(*avatarImage, BVChatListCellIds::avatar);
    avatarImage->layer().cornerRadius = 30;
    avatarImage->setClipsToBounds(true);
    avatarImage->contentMode = UIViewContentMode::ScaleAspectFill;
    nicknameLabel = std::make_shared<UILabel>(CGRect{80, 14, 170, 22});
    nicknameLabel->setFont(UIFont::systemFontOfSize(17));
    nicknameLabel->setTextColor(colorWithHexString("333333"));
    subContentLabel = std::make_shared<UILabel>(CGRect{80, 44, 0, 20});
    subContentLabel->setFont(UIFont::systemFontOfSize(14));
    subContentLabel->setTextColor(colorWithHexString("888888"));
    // The latest message's preview ends in an ellipsis when longer than the row, as the row's
    // layout file has it.
    subContentLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    timeLabel = std::make_shared<UILabel>(CGRect{0, 14, 0, 18});
    timeLabel->setFont(UIFont::systemFontOfSize(12));
    timeLabel->setTextColor(colorWithHexString("888888"));
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    bubbleLabel = std::make_shared<UILabel>(CGRect{52, 8, 20, 20});
    markView(*bubbleLabel, BVChatListCellIds::unread);
    bubbleLabel->setFont(UIFont::systemFontOfSize(12));
    bubbleLabel->setTextColor(UIColor::whiteColor());
    bubbleLabel->setTextAlignment(NSTextAlignment::Center);
    bubbleLabel->setBackgroundColor(colorWithHexString("f94427"));
    bubbleLabel->layer().cornerRadius = 10;
    bubbleLabel->setClipsToBounds(true);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{avatarImage, nicknameLabel, subContentLabel, timeLabel, bubbleLabel})
        contentView()->addSubview(v);
    for (const auto& l : {nicknameLabel, subContentLabel, timeLabel, bubbleLabel}) l->setText("");
    setBackgroundColor(UIColor::whiteColor());
}

void BVChatListCell::setHighlighted(bool highlighted, bool animated) {
    UITableViewCell::setHighlighted(highlighted, animated);
    setBackgroundColor(highlighted ? colorWithHexString("efeff4") : UIColor::whiteColor());
    if (highlighted) bubbleLabel->setBackgroundColor(colorWithHexString("f94427"));
}

CGRect BVChatListCell::getRectwithString(const std::string& text, double fontSize, double width) {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(fontSize);
    return NSStringDrawing::boundingRectWithSize(text, CGSize{width, 1000}, NSStringDrawingUsesLineFragmentOrigin, attributes);
}

std::string BVChatListCell::getSubStrWithString(const std::string& text, double fontSize) {
    const double screenWidth = UIScreen::mainScreen()->bounds().size.width;
    const double limit = screenWidth <= 320 ? 120 : 145;
    if (text.empty() || widthOf(text, fontSize) <= limit) return text;
    const auto blank = text.rfind(' ');
    const std::string lastWord = blank == std::string::npos ? text : text.substr(blank + 1);
    const std::string suffix = "... " + lastWord;
    const double room = limit - 15 - widthOf(suffix, fontSize);
    // Without a blank (or with a last word that fills the row by itself) keeping the last word
    // would make the name longer than it was: it is cut at the end instead.
    const bool keepLastWord = blank != std::string::npos && room > 0;
    std::string prefix;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = charLength(text, at);
        if (keepLastWord) {
            prefix += text.substr(at, n);
            if (widthOf(prefix, fontSize) > room) return prefix + suffix;
        } else {
            if (widthOf(prefix + text.substr(at, n) + "...", fontSize) > limit) return prefix + "...";
            prefix += text.substr(at, n);
        }
        at += n;
    }
    return text;
}

void BVChatListCell::configureViewWithData(const std::shared_ptr<BVChatListModel>& m, unsigned long type) {
    model = m;
    if (!m) return;
    const std::string url = m->targetAvatarUrl.value_or("");
    const auto dot = url.rfind('.');
    if (url.empty() && m->targetAvatarImageName) avatarImage->setImage(UIImage::imageNamed("icon_logo"));
    else if (dot != std::string::npos && url.substr(dot + 1) == "jpg")
        qm_setImageWithURL(avatarImage, url, UIImage::imageNamed("default_avatar"), nullptr);
    else avatarImage->setImage(UIImage::imageNamed("icon_logo"));

    const double width = bounds().size.width > 0 ? bounds().size.width : UIScreen::mainScreen()->bounds().size.width;
    nicknameLabel->setText(getSubStrWithString(m->targetNickname.value_or(""), 17));
    nicknameLabel->setFrame(CGRect{80, 14, width - 80 - 100, 22});

    const long count = std::atol(m->messageCount.value_or("0").c_str());
    bubbleLabel->setHidden(count <= 0);
    if (count > 99) {
        bubbleLabel->setFrame(CGRect{58, 10, 12, 12});
        bubbleLabel->layer().cornerRadius = 6;
        bubbleLabel->setText("");
    } else if (count > 0) {
        bubbleLabel->setFrame(CGRect{52, 8, 20, 20});
        bubbleLabel->layer().cornerRadius = 10;
        bubbleLabel->setText(std::to_string(count));
    }
    timeLabel->setText(BVChatModelConvertHandler::getMonthTime(double(m->time), type == 0));
    timeLabel->setFrame(CGRect{width - 110, 14, 100, 18});
    subContentLabel->setText(m->subContent.value_or(""));
    subContentLabel->setFrame(CGRect{80, 44, width - 90, 20});
}
