#include "src/callguides/QMDetailGuideView.h"

#include "platform/ui/NSLayoutConstraint.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/controls/QMUILabel.h"
#include "src/foundation/style/QMLocalization.h"

#include <vector>

namespace {

using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;

std::shared_ptr<QMUILabel> guideLine(const std::string& text, NSTextAlignment alignment) {
    return std::make_shared<QMUILabel>(CGRect{}, text, UIColor::whiteColor(), 17, alignment);
}

std::shared_ptr<UIView> leaderLine(CGFloat width, CGFloat height) {
    auto v = std::make_shared<UIView>(CGRect{0, 0, width, height});
    v->setBackgroundColor(UIColor::whiteColor());
    return v;
}

Constraints sized(const std::shared_ptr<UIView>& v, CGFloat width, CGFloat height) {
    Constraints out;
    if (width >= 0) out.push_back(widthAnchor(v).constraintEqualToConstant(width));
    if (height >= 0) out.push_back(heightAnchor(v).constraintEqualToConstant(height));
    return out;
}

void add(Constraints& to, const Constraints& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

QMDetailGuideView::Lines QMDetailGuideView::splitLines(const std::string& text) {
    Lines lines;
    const auto first = text.find('\n');
    if (first == std::string::npos) {
        lines.first = text;
        return lines;
    }
    lines.twoLines = true;
    lines.first = text.substr(0, first);
    const auto second = text.find('\n', first + 1);
    lines.second = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return lines;
}

void QMDetailGuideView::createDetailTitle(const std::string& title, unsigned a) {
    auto block = this->self<UIView>();
    const Lines lines = splitLines(title);
    auto label1 = guideLine(lines.first, NSTextAlignment::Right);
    addSubview(label1);
    auto button = QMUIButton::guideButton(CGRect{}, QMLocalization::stringForKey("commonSeeTip"), TargetAction{});
    addSubview(button);
    Constraints c;
    if (lines.twoLines) {
        auto label2 = guideLine(lines.second, NSTextAlignment::Right);
        addSubview(label2);
        add(c, {leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block)),
                rightAnchor(label1).constraintEqualToAnchor(rightAnchor(block), -10),
                bottomAnchor(label1).constraintEqualToAnchor(topAnchor(block))});
        add(c, sized(label1, -1, 20));
        add(c, {leftAnchor(label2).constraintEqualToAnchor(leftAnchor(block)),
                rightAnchor(label2).constraintEqualToAnchor(rightAnchor(label1)),
                topAnchor(label2).constraintEqualToAnchor(bottomAnchor(label1), 5)});
        add(c, sized(label2, -1, 20));
        add(c, {rightAnchor(button).constraintEqualToAnchor(rightAnchor(block), -15),
                topAnchor(button).constraintEqualToAnchor(bottomAnchor(label2), 25)});
        add(c, sized(button, 100, 44));
        NSLayoutConstraint::activateConstraints(c);
        return;
    }
    switch (a) {
    case 0:
        add(c, {rightAnchor(button).constraintEqualToAnchor(rightAnchor(block), -15),
                bottomAnchor(button).constraintEqualToAnchor(bottomAnchor(block)),
                rightAnchor(label1).constraintEqualToAnchor(rightAnchor(button), 10),
                leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block))});
        break;
    case 1:
        label1->setTextAlignment(NSTextAlignment::Left);
        add(c, {centerXAnchor(button).constraintEqualToAnchor(centerXAnchor(block), -70),
                bottomAnchor(button).constraintEqualToAnchor(bottomAnchor(block)),
                leftAnchor(label1).constraintEqualToAnchor(leftAnchor(button))});
        break;
    case 2:
        label1->setTextAlignment(NSTextAlignment::Center);
        add(c, {centerXAnchor(button).constraintEqualToAnchor(centerXAnchor(block)),
                bottomAnchor(button).constraintEqualToAnchor(bottomAnchor(block)),
                leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block)),
                rightAnchor(label1).constraintEqualToAnchor(rightAnchor(block))});
        break;
    case 3:
        add(c, {rightAnchor(button).constraintEqualToAnchor(centerXAnchor(block), 100),
                bottomAnchor(button).constraintEqualToAnchor(bottomAnchor(block)),
                rightAnchor(label1).constraintEqualToAnchor(rightAnchor(button)),
                leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block))});
        break;
    default:
        return;   // other types are made but not placed
    }
    add(c, {bottomAnchor(label1).constraintEqualToAnchor(topAnchor(button), -25)});
    add(c, sized(label1, -1, 20));
    add(c, sized(button, 100, 44));
    NSLayoutConstraint::activateConstraints(c);
}

void QMDetailGuideView::createTeacherGuideTitle(const std::string& title, unsigned a) {
    auto block = this->self<UIView>();
    const Lines lines = splitLines(title);
    auto label1 = guideLine(lines.first, NSTextAlignment::Right);
    addSubview(label1);
    Constraints c;
    if (lines.twoLines) {
        auto label2 = guideLine(lines.second, NSTextAlignment::Right);
        addSubview(label2);
        auto horizontal = leaderLine(a == 8 ? 250 : 100, 1), vertical = leaderLine(1, 50);
        addSubview(horizontal);
        addSubview(vertical);
        add(c, sized(horizontal, a == 8 ? 250 : 100, 1));
        add(c, sized(vertical, 1, 50));
        add(c, sized(label1, -1, 20));
        add(c, sized(label2, -1, 20));
        if (a == 8) {
            label1->setTextAlignment(NSTextAlignment::Left);
            label2->setTextAlignment(NSTextAlignment::Left);
            add(c, {leftAnchor(vertical).constraintEqualToAnchor(leftAnchor(block), 30),
                    bottomAnchor(vertical).constraintEqualToAnchor(bottomAnchor(block)),
                    leftAnchor(horizontal).constraintEqualToAnchor(leftAnchor(block), 6),
                    bottomAnchor(horizontal).constraintEqualToAnchor(topAnchor(vertical)),
                    leftAnchor(label2).constraintEqualToAnchor(leftAnchor(horizontal)),
                    rightAnchor(label2).constraintEqualToAnchor(rightAnchor(label1)),
                    bottomAnchor(label2).constraintEqualToAnchor(topAnchor(horizontal), -20),
                    leftAnchor(label1).constraintEqualToAnchor(leftAnchor(label2)),
                    bottomAnchor(label1).constraintEqualToAnchor(topAnchor(label2), -5)});
        } else {
            label1->setTextAlignment(NSTextAlignment::Center);
            label2->setTextAlignment(NSTextAlignment::Center);
            add(c, {leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block)),
                    rightAnchor(label1).constraintEqualToAnchor(rightAnchor(block), -10),
                    bottomAnchor(label1).constraintEqualToAnchor(topAnchor(block)),
                    leftAnchor(label2).constraintEqualToAnchor(leftAnchor(block)),
                    rightAnchor(label2).constraintEqualToAnchor(rightAnchor(label1)),
                    topAnchor(label2).constraintEqualToAnchor(bottomAnchor(label1), 5),
                    centerXAnchor(horizontal).constraintEqualToAnchor(centerXAnchor(block)),
                    topAnchor(horizontal).constraintEqualToAnchor(topAnchor(block), 35),
                    centerXAnchor(vertical).constraintEqualToAnchor(centerXAnchor(block)),
                    topAnchor(vertical).constraintEqualToAnchor(bottomAnchor(horizontal))});
        }
        NSLayoutConstraint::activateConstraints(c);
        return;
    }
    // One line: the label's vertical place follows the leader lines, as for the doodle tools.
    auto underLines = [&](const std::shared_ptr<UIView>& horizontal) {
        label1->setTextAlignment(NSTextAlignment::Center);
        add(c, {centerXAnchor(label1).constraintEqualToAnchor(centerXAnchor(horizontal)),
                bottomAnchor(label1).constraintEqualToAnchor(topAnchor(horizontal), -20)});
    };
    auto tools = [&](CGFloat offset, CGFloat width, CGFloat lineOffset) {
        auto vertical = leaderLine(1, 40), horizontal = leaderLine(width, 1);
        addSubview(vertical);
        addSubview(horizontal);
        add(c, sized(vertical, 1, 40));
        add(c, sized(horizontal, width, 1));
        add(c, {centerXAnchor(vertical).constraintEqualToAnchor(centerXAnchor(block), offset),
                bottomAnchor(vertical).constraintEqualToAnchor(bottomAnchor(block), -54),
                centerXAnchor(horizontal).constraintEqualToAnchor(centerXAnchor(block), lineOffset),
                bottomAnchor(horizontal).constraintEqualToAnchor(topAnchor(vertical))});
        underLines(horizontal);
    };
    switch (a) {
    case 1: {
        label1->setTextAlignment(NSTextAlignment::Left);
        auto vertical = leaderLine(1, 40);
        addSubview(vertical);
        add(c, sized(vertical, 1, 40));
        add(c, {leftAnchor(vertical).constraintEqualToAnchor(leftAnchor(block), 33),
                topAnchor(vertical).constraintEqualToAnchor(topAnchor(block)),
                leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block), 15),
                rightAnchor(label1).constraintEqualToAnchor(rightAnchor(block), -10),
                topAnchor(label1).constraintEqualToAnchor(bottomAnchor(vertical), 10)});
        break;
    }
    case 3: {
        auto horizontal = leaderLine(25, 1);
        addSubview(horizontal);
        add(c, sized(horizontal, 25, 1));
        add(c, {rightAnchor(horizontal).constraintEqualToAnchor(rightAnchor(block), -65),
                centerYAnchor(horizontal).constraintEqualToAnchor(centerYAnchor(block)),
                rightAnchor(label1).constraintEqualToAnchor(leftAnchor(horizontal), -2),
                leftAnchor(label1).constraintEqualToAnchor(leftAnchor(block)),
                centerYAnchor(label1).constraintEqualToAnchor(centerYAnchor(horizontal))});
        break;
    }
    case 4: tools(-70, 180, -65); break;
    case 5: tools(0, 50, 0); break;
    case 6: tools(70, 130, 65); break;
    case 7: {
        auto vertical = leaderLine(1, 40);
        addSubview(vertical);
        add(c, sized(vertical, 1, 40));
        add(c, {rightAnchor(vertical).constraintEqualToAnchor(rightAnchor(block), -80),
                topAnchor(vertical).constraintEqualToAnchor(topAnchor(block)),
                rightAnchor(label1).constraintEqualToAnchor(rightAnchor(vertical), 10),
                topAnchor(label1).constraintEqualToAnchor(bottomAnchor(vertical), 20)});
        break;
    }
    default:
        return;   // 0, 2 and 8 and above: made but not placed
    }
    add(c, sized(label1, -1, 20));
    NSLayoutConstraint::activateConstraints(c);
}
