#include "src/groups/tasks/QMTeamTaskEmptyView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {
std::shared_ptr<UILabel> emptyLine(const std::string& text) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto line = std::make_shared<UILabel>();
    line->setText(text);
    line->setFont(css->fontOfH2);
    line->setTextColor(css->color_5);
    line->setTextAlignment(NSTextAlignment::Center);
    return line;
}

std::shared_ptr<UIButton> historyButton() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle("查看历史任务");
    button->setTitleColor(css->color_5);
    button->titleLabel()->setFont(css->fontOfH3);
    return button;
}
}  // namespace

QMTeamTaskEmptyView::QMTeamTaskEmptyView() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->colorOfBackground);
    remindLabel1 = emptyLine("小组还没有任务哦");
    remindLabel2 = emptyLine("一个人可以走很快，一群人才能走更远");
    remindButton = UIButton::buttonWithType(UIButtonType::Custom);
    remindButton->setTitle("提醒组长发任务");
    remindButton->setTitleColor(UIColor::whiteColor());
    remindButton->titleLabel()->setFont(css->fontOfH2);
    remindButton->setBackgroundColor(css->color_1);
    remindButton->setClipsToBounds(true);
    historyTask = historyButton();
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{remindLabel1, remindLabel2, remindButton, historyTask}) addSubview(v);
}

void QMTeamTaskEmptyView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    const CGFloat top = std::max<CGFloat>(60, bounds().size.height / 2 - 120);
    remindLabel1->setFrame(CGRectMake(15, top, W - 30, 22));
    remindLabel2->setFrame(CGRectMake(15, top + 28, W - 30, 22));
    remindButton->setFrame(CGRectMake((W - 160) / 2, top + 76, 160, 40));
    remindButton->layer().cornerRadius = remindButton->frame().size.height / 2;
    historyTask->setFrame(CGRectMake((W - 120) / 2, top + 132, 120, 30));
}

QMTeamTaskEmptyAdminView::QMTeamTaskEmptyAdminView() {
    setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    hint_ = emptyLine("小组还没有任务，点下方发布一个吧");
    historyTask = historyButton();
    addSubview(hint_);
    addSubview(historyTask);
}

void QMTeamTaskEmptyAdminView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    const CGFloat top = std::max<CGFloat>(60, bounds().size.height / 2 - 100);
    hint_->setFrame(CGRectMake(15, top, W - 30, 22));
    historyTask->setFrame(CGRectMake((W - 120) / 2, top + 40, 120, 30));
}
