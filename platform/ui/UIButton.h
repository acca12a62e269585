#pragma once
// Buttons: per-state titles, attributed titles, colours, images and background images,
// insets and content alignment.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIControl.h"

#include <map>
#include <optional>

class UIImage;
class UILabel;
class UIImageView;

enum class UIButtonType { Custom = 0, System = 1, DetailDisclosure, InfoLight, InfoDark, ContactAdd, RoundedRect = System };

class UIButton : public UIControl {
public:
    UIButton();
    explicit UIButton(CGRect frame);
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);
    UIButtonType buttonType() const { return type_; }

    void setTitle(const std::optional<std::string>& title, UIControlState state = UIControlStateNormal);
    std::optional<std::string> titleForState(UIControlState state) const;
    void setTitleColor(const std::optional<UIColor>& color, UIControlState state = UIControlStateNormal);
    std::optional<UIColor> titleColorForState(UIControlState state) const;
    void setTitleShadowColor(const std::optional<UIColor>& color, UIControlState state = UIControlStateNormal);
    void setImage(std::shared_ptr<UIImage> image, UIControlState state = UIControlStateNormal);
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state = UIControlStateNormal);
    std::shared_ptr<UIImage> backgroundImageForState(UIControlState state) const;
    void setAttributedTitle(const std::optional<NSAttributedString>& title, UIControlState state = UIControlStateNormal);
    std::optional<NSAttributedString> attributedTitleForState(UIControlState state) const;

    // Values for the current state (falling back to the normal state's).
    std::string currentTitle() const;
    UIColor currentTitleColor() const;
    std::shared_ptr<UIImage> currentImage() const;
    std::shared_ptr<UIImage> currentBackgroundImage() const;
    std::optional<NSAttributedString> currentAttributedTitle() const;

    std::shared_ptr<UILabel> titleLabel();
    std::shared_ptr<UIImageView> imageView();

    UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(UIEdgeInsets i) { contentInsets_ = i; setNeedsLayout(); }
    UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(UIEdgeInsets i) { titleInsets_ = i; setNeedsLayout(); }
    UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(UIEdgeInsets i) { imageInsets_ = i; setNeedsLayout(); }
    bool adjustsImageWhenHighlighted = true;
    bool adjustsImageWhenDisabled = true;
    bool showsTouchWhenHighlighted = false;
    bool reversesTitleShadowWhenHighlighted = false;

    CGRect backgroundRectForBounds(CGRect bounds) const { return bounds; }
    CGRect contentRectForBounds(CGRect bounds) const;
    virtual CGRect titleRectForContentRect(CGRect contentRect) const;
    virtual CGRect imageRectForContentRect(CGRect contentRect) const;

    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override { return sizeThatFits({0, 0}); }
    void drawContent(CGContext& context) override;

protected:
    void stateDidChange() override;

private:
    template <class V> static const V* lookup(const std::map<UIControlState, V>& m, UIControlState s);
    void updateSubviews();
    CGSize titleSize() const;
    CGSize imageSize() const;
    UIButtonType type_ = UIButtonType::Custom;
    std::map<UIControlState, std::string> titles_;
    std::map<UIControlState, UIColor> titleColors_;
    std::map<UIControlState, UIColor> titleShadowColors_;
    std::map<UIControlState, std::shared_ptr<UIImage>> images_;
    std::map<UIControlState, std::shared_ptr<UIImage>> backgroundImages_;
    std::map<UIControlState, NSAttributedString> attributedTitles_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UIEdgeInsets contentInsets_{}, titleInsets_{}, imageInsets_{};
};
