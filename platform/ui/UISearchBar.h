#pragma once
// The search bar (a text field with the bar's delegate and a cancel button). The toolbar is
// declared with the navigation bar (UINavigationController.h), which this header includes.
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"

class UIImageView;
class UISearchBar;

class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(UISearchBar& bar) { (void)bar; return true; }
    virtual void searchBarTextDidBeginEditing(UISearchBar& bar) { (void)bar; }
    virtual bool searchBarShouldEndEditing(UISearchBar& bar) { (void)bar; return true; }
    virtual void searchBarTextDidEndEditing(UISearchBar& bar) { (void)bar; }
    // searchBar:textDidChange:
    virtual void searchBarTextDidChange(UISearchBar& bar, const std::string& text) { (void)bar; (void)text; }
    // searchBar:shouldChangeTextInRange:replacementText:
    virtual bool searchBarShouldChangeTextInRange(UISearchBar& bar, NSRange range, const std::string& text) {
        (void)bar; (void)range; (void)text; return true;
    }
    virtual void searchBarSearchButtonClicked(UISearchBar& bar) { (void)bar; }
    virtual void searchBarCancelButtonClicked(UISearchBar& bar) { (void)bar; }
};

enum class UISearchBarStyle { Default, Prominent, Minimal };

// The magnifier a search field shows before its text: a grey lens and its handle, 13 points
// square, centred in the view. The search bar's field draws it; a search field built by hand
// shows it as its left view.
class SearchGlassView : public UIView {
public:
    static constexpr CGFloat kSide = 13;
    explicit SearchGlassView(CGRect frame);
    // The magnifier's grey (a minimal bar's field is a pale tint of it).
    static UIColor grey();
    // Draws the magnifier into `glass` (kSide points square).
    static void drawGlass(CGContext& ctx, CGRect glass);
    bool hasCustomDrawing() const override { return true; }
    void drawRect(CGContext& context, CGRect rect) override;
};

class UISearchBar : public UIView {
public:
    UISearchBar();
    explicit UISearchBar(CGRect frame);

    std::string text() const;
    void setText(const std::string& text);
    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    std::weak_ptr<UISearchBarDelegate> delegate;
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    UISearchBarStyle searchBarStyle = UISearchBarStyle::Default;
    std::optional<UIColor> barTintColor;
    std::shared_ptr<UIImage> backgroundImage;
    // Values every search bar made afterwards starts with (the appearance proxy).
    struct Appearance {
        std::shared_ptr<UIImage> backgroundImage;
        std::optional<UIColor> tintColor;   // the cancel button's title and the caret
    };
    static Appearance& appearance();
    // The text field inside (as apps reach for "searchField").
    std::shared_ptr<UITextField> searchField();
    std::shared_ptr<UIButton> cancelButton() const { return cancel_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool canBecomeFirstResponder() const override { return true; }
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override { return {size.width > 0 ? size.width : 320, 44}; }

    // Used by the inner field's delegate.
    void fieldDidChange();
    void cancelTapped();

private:
    std::shared_ptr<UIView> contentView();
    std::shared_ptr<UIView> content_;
    std::shared_ptr<UIImageView> background_;
    std::shared_ptr<UITextField> field_;
    std::shared_ptr<UITextFieldDelegate> fieldDelegate_;
    std::shared_ptr<UIButton> cancel_;
    bool showsCancel_ = false;
};
