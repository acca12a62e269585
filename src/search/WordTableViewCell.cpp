#include "src/search/WordTableViewCell.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<WordTableViewCell> WordTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<WordTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

WordTableViewCell::WordTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), dict(std::make_unique<Json>(Json::object())) {}

WordTableViewCell::~WordTableViewCell() = default;

void WordTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    setClipsToBounds(true);
    backView = std::make_shared<UIView>();
    backView->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(backView);
    pronucationBtn = std::make_shared<UIButton>();
    std::weak_ptr<UIButton> weakPronounce = pronucationBtn;
    pronucationBtn->addAction(guarded(this, [weakPronounce](auto& cell) { cell.buttonWasPressed(weakPronounce.lock()); }),
                              UIControlEventTouchUpInside);
    content->addSubview(pronucationBtn);
    std::vector<std::shared_ptr<UIImage>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(UIImage::imageNamed("loud" + std::to_string(i)));
    activeImgs = std::make_shared<UIImageView>(CGRect{0, 0, 20, 20});
    activeImgs->setImage(frames.back());
    activeImgs->animationImages = frames;
    activeImgs->animationDuration = 1;
    activeImgs->animationRepeatCount = 1;
    pronucationBtn->addSubview(activeImgs);
    word = std::make_shared<UILabel>();
    word->setTextColor(UIColor_Hex::colorWithHexString("333333"));
    content->addSubview(word);
    usphonetic = std::make_shared<UILabel>();
    usphonetic->setTextColor(UIColor_Hex::colorWithHexString("758191"));
    usphonetic->setFont(UIFont::systemFontOfSize(14));
    usphonetic->adjustsFontSizeToFitWidth = true;
    content->addSubview(usphonetic);
    meaning = std::make_shared<UILabel>();
    meaning->setTextColor(css->color_4);
    meaning->setFont(css->fontOfH3);
    meaning->setNumberOfLines(0);
    meaning->adjustsFontSizeToFitWidth = true;
    content->addSubview(meaning);
    showMeanButton = std::make_shared<UIButton>();
    showMeanButton->setTitle(std::string("查看释义"));
    showMeanButton->setTitleColor(css->color_1);
    showMeanButton->titleLabel()->setFont(css->fontOfH3);
    showMeanButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    content->addSubview(showMeanButton);
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    detailBtn = std::make_shared<UIButton>(CGRect{screenWidth - 20, 19, 10, 12});
    detailBtn->setBackgroundImage(UIImage::imageNamed("进入箭头右"));
    content->addSubview(detailBtn);
}

void WordTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    backView->setFrame({0, 0, w, h});
    pronucationBtn->setFrame({15, 10, 24, 24});
    // The word, its phonetic line and the show-meaning button stand within the 70-point row.
    word->setFrame({45, 6, w - 80, 24});
    usphonetic->setFrame({45, 30, w - 80, 18});
    showMeanButton->setFrame({45, 48, 80, 20});
    meaning->setFrame({45, 56, std::min<CGFloat>(w - 60, 300), std::max<CGFloat>(h - 56 - (isHidden ? 5 : 0) - 3, 0)});
}

void WordTableViewCell::reloadData() {
    detailBtn->setBackgroundImage(UIImage::imageNamed(stringValue(jsonAt(*dict, "Detail")) == "1" ? "进入箭头下" : "进入箭头右"));
    backView->setBackgroundColor(stringValue(jsonAt(*dict, "click")) == "1" ? UIColor_Hex::colorWithHexString("f8f8f8")
                                                                           : UIColor::whiteColor());
    word->setText(stringValue(jsonAt(*dict, "word")));
    meaning->setText(stringValue(jsonAt(*dict, "meaning")));
    meaning->setTextAlignment(NSTextAlignment::Left);
    const std::string phonetic = stringValue(jsonAt(*dict, "usphonetic"));
    usphonetic->setText("[" + phonetic + "]");
    usphonetic->setHidden(phonetic.empty());
    if (phonetic.empty()) {
        meaning->setText("暂时没有相关释义");
        meaning->setTextAlignment(NSTextAlignment::Center);
    }
    showMeanButton->setHidden(isHidden);
    meaning->setHidden(!isHidden);   // a contracted row shows the button, not a clipped meaning
    meanHeight = isHidden ? 5 : 40;
    setNeedsLayout();
}

void WordTableViewCell::expand() {
    UILabel measure;
    measure.setFont(UIFont::systemFontOfSize(13));
    measure.setNumberOfLines(0);
    measure.setText(meaning->text());
    const CGFloat textHeight = std::ceil(measure.sizeThatFits({300, 10000}).height);
    const CGFloat height = std::max<CGFloat>(121, textHeight + 64);
    auto f = frame();
    f.size.height = height;
    setFrame(f);
    detailBtn->setBackgroundImage(UIImage::imageNamed("进入箭头下"));
    cellheight = static_cast<long>(height);
    isHidden = true;
    showMeanButton->setHidden(true);
    meaning->setHidden(false);
    setNeedsLayout();
}

void WordTableViewCell::contract() {
    meanHeight = 40;
    auto f = frame();
    f.size.height = 73;
    setFrame(f);
    detailBtn->setBackgroundImage(UIImage::imageNamed("进入箭头右"));
    cellheight = 70;
    isHidden = false;
    showMeanButton->setHidden(false);
    meaning->setHidden(true);
    setNeedsLayout();
}

void WordTableViewCell::buttonWasPressed(const std::shared_ptr<UIButton>& sender) {
    if (sender == pronucationBtn && b0Function) b0Function();
}
