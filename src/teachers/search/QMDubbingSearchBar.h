#pragma once
// The 44-point search bar of the search-bar screen: a rounded field with a magnifier, a clear
// button and "取消". It reports each edit with the text the field will hold, the keyboard's
// search key, the clear button and the cancel button to its delegate.
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMDubbingSearchBar;
class QMStyleSheet;
class UIButton;
class UIImageView;

struct QMDubbingSearchBarIds {
    static constexpr UIViewId<UITextField> field{"dubbingSearchBar.searchTextField"};
    static constexpr UIViewId<UIButton> clearButton{"dubbingSearchBar.searchClearButton"};
};

class QMDubbingSearchBarDelegate {
public:
    virtual ~QMDubbingSearchBarDelegate() = default;
    virtual void dubbingSearchBarTextDidChange(QMDubbingSearchBar& bar, const std::string& text) = 0;
    virtual void dubbingSearchBarCancelButtonClicked(QMDubbingSearchBar& bar) = 0;
    virtual void dubbingSearchBarSearchButtonClicked(QMDubbingSearchBar& bar) = 0;
    virtual void dubbingSearchBarClearButtonClicked(QMDubbingSearchBar& bar) = 0;
};

class QMDubbingSearchBar : public UIView, public UITextFieldDelegate {
public:
    static constexpr CGFloat kHeight = 44;
    // Keeps the frame's y and width; x becomes 0 and the height 44.
    static std::shared_ptr<QMDubbingSearchBar> create(CGRect frame);
    explicit QMDubbingSearchBar(CGRect frame);

    std::weak_ptr<QMDubbingSearchBarDelegate> delegate;
    std::shared_ptr<UITextField> searchTextField;
    std::shared_ptr<UIView> searchTextFieldBackgroudView;
    std::shared_ptr<UIImageView> searchIconImageView;
    std::shared_ptr<UIButton> searchClearButton;
    std::shared_ptr<UIButton> searchCancleButton;
    std::shared_ptr<QMStyleSheet> styleSheet;

    std::string searchBarText() const;
    void setSearchPlaceholder(const std::string& placeholder);
    void didClickClearButton();
    void didClickCancleButton();
    void layoutSubviews() override;

    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    void setUp();
};
