#pragma once
// Section title views shared by the people and rank screens.
//
// QMPersonHomePageSectionHeaderView: a title with a short green mark at the left edge.
// QMPersonInfoSectionFooterView: a full-width "查看全部" button between two hairlines above a
// grey gap that separates the section from the next.
//
// Neither sets its own height: the table's section height decides it and the parts stretch
// with it. Both are reused, so a caller sets title, flags, gap and callback each time it takes
// one from the reuse queue.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class QMDirectionButton;
class UIButton;
class UILabel;

class QMPersonHomePageSectionHeaderView : public UITableViewHeaderFooterView {
public:
    explicit QMPersonHomePageSectionHeaderView(std::string reuseIdentifier = "QMPersonHomePageSectionHeaderView");

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIView> leftView;
    bool leftViewHidden() const { return leftViewHidden_; }
    void setLeftViewHidden(bool hidden);

    void layoutSubviews() override;

private:
    void setupView();
    std::shared_ptr<UIView> background_;
    bool leftViewHidden_ = false;
};

class QMPersonInfoSectionFooterView : public UITableViewHeaderFooterView {
public:
    static std::shared_ptr<QMPersonInfoSectionFooterView> create(const std::string& reuseIdentifier = "QMPersonInfoSectionFooterView");
    explicit QMPersonInfoSectionFooterView(std::string reuseIdentifier = "QMPersonInfoSectionFooterView");

    std::shared_ptr<QMDirectionButton> touchButton;
    std::function<void(const std::shared_ptr<UIButton>&)> toucButtonBlock;
    std::shared_ptr<UIView> topLineView, bottomLineView, bottomGrayView;

    void setToucButtonBlock(std::function<void(const std::shared_ptr<UIButton>&)> block) { toucButtonBlock = std::move(block); }
    void onTouchButton(const std::shared_ptr<UIButton>& button);

    bool topLineViewHidden() const { return topLineViewHidden_; }
    void setTopLineViewHidden(bool hidden);
    bool bottomLineViewHidden() const { return bottomLineViewHidden_; }
    void setBottomLineViewHidden(bool hidden);
    double bottomGrayViewHeight() const { return bottomGrayViewHeight_; }
    // Lays the grey gap out again with this height; the button and hairlines follow it.
    void setBottomGrayViewHeight(double height);

    void layoutSubviews() override;

private:
    void setupView();
    std::shared_ptr<UIView> background_;
    bool topLineViewHidden_ = false;
    bool bottomLineViewHidden_ = false;
    double bottomGrayViewHeight_ = 15;
};
