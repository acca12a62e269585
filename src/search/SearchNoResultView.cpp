#include "src/search/SearchNoResultView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<SearchNoResultView> SearchNoResultView::create() { return std::make_shared<SearchNoResultView>(); }

SearchNoResultView::SearchNoResultView() : UITableViewCell(UITableViewCellStyle::Default, "SearchNoResultView") {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    selectionStyle = UITableViewCellSelectionStyle::None;
    showsSeparator = false;   // the row's own line is `line`, hidden here
    messageLabel = std::make_shared<UILabel>();
    messageLabel->setText("抱歉，没有找到相关的视频");
    messageLabel->setFont(css->fontOfH2);
    messageLabel->setTextColor(UIColor_Hex::colorWithHexString("828282"));
    messageLabel->setTextAlignment(NSTextAlignment::Center);
    replyButton = std::make_shared<UIButton>();
    replyButton->setTitle(std::string("告诉我们您想要的视频"));
    replyButton->setTitleColor(css->colorOfGreenButtonNormal);
    replyButton->titleLabel()->setFont(css->fontOfH3);
    replyButton->layer().cornerRadius = 4;
    replyButton->layer().borderWidth = 0.5;
    replyButton->layer().borderColor = css->colorOfGreenButtonNormal;
    hotView = std::make_shared<UILabel>();
    hotView->setText("热门搜索");
    hotView->setHidden(true);
    line = std::make_shared<UIView>();
    line->setBackgroundColor(UIColor_Hex::colorWithHexString("e6e6e6"));
    line->setHidden(true);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{messageLabel, replyButton, hotView, line}) contentView()->addSubview(v);
}

void SearchNoResultView::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    messageLabel->setFrame({15, 30, b.size.width - 30, 20});
    replyButton->setFrame({(b.size.width - 180) / 2, 66, 180, 34});
    hotView->setFrame({15, b.size.height - 30, b.size.width - 30, 20});
    line->setFrame({0, b.size.height - 0.5, b.size.width, 0.5});
}
