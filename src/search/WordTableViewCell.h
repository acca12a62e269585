#pragma once
// A row of the older word list: the word, its phonetic and a show-meaning button; expanded,
// the meaning and a down arrow. "Detail" and "click" of the row's dictionary ("0" or "1")
// choose the arrow and the background.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

class WordTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<WordTableViewCell> create(const std::string& reuseIdentifier = "wordCell");
    WordTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    ~WordTableViewCell() override;

    std::shared_ptr<UIView> backView;
    std::shared_ptr<UIButton> pronucationBtn, showMeanButton, detailBtn;
    std::shared_ptr<UILabel> word, usphonetic, meaning;
    std::shared_ptr<UIImageView> activeImgs;
    CGFloat meanHeight = 40;
    std::unique_ptr<Json> dict;
    long index = 0;
    NSIndexPath indexPath;
    long cellheight = 70;
    bool isHidden = false;
    std::function<void()> b0Function;

    void reloadData();
    // The larger of 121 and the meaning's height plus 64.
    void expand();
    void contract();
    void buttonWasPressed(const std::shared_ptr<UIButton>& sender);
    void layoutSubviews() override;

private:
    void awakeFromNib();
};
