#include "platform/ui/UIPickerView.h"
#include "platform/ui/UISearchBar.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- wheels

namespace {
constexpr CGFloat kWheelRowHeight = 32;

// A wheel row k places from the middle one: the middle row large and black, the others
// smaller and grey, as the phone draws them through its lens.
std::shared_ptr<UILabel> wheelRowLabel(const std::string& text, NSInteger k) {
    auto l = std::make_shared<UILabel>();
    l->setText(text);
    l->setTextAlignment(NSTextAlignment::Center);
    l->setFont(UIFont::systemFontOfSize(k == 0 ? 21 : 17));
    l->setTextColor(k == 0 ? UIColor::blackColor() : UIColor::colorWithWhite(0.6, 1));
    return l;
}

// The two hairlines above and below the middle row.
void addSelectionLines(UIView& wheel, std::vector<std::shared_ptr<UIView>>& shown, CGFloat rowHeight) {
    const CGRect b = wheel.bounds();
    for (CGFloat y : {b.size.height / 2 - rowHeight / 2, b.size.height / 2 + rowHeight / 2 - 0.5}) {
        auto line = std::make_shared<UIView>(CGRect{{0, y}, {b.size.width, 0.5}});
        line->setBackgroundColor(UIColor::colorWithWhite(0.8, 1));
        wheel.addSubview(line);
        shown.push_back(line);
    }
}
}  // namespace

// ---------------------------------------------------------------- UIPickerView

UIPickerView::UIPickerView() : UIView(CGRect{{0, 0}, {320, 216}}) {}
UIPickerView::UIPickerView(CGRect frame) : UIView(frame) {}

NSInteger UIPickerView::numberOfComponents() const {
    auto ds = dataSource.lock();
    return ds ? std::max<NSInteger>(0, ds->numberOfComponentsInPickerView(const_cast<UIPickerView&>(*this))) : 0;
}

NSInteger UIPickerView::numberOfRowsInComponent(NSInteger c) const {
    auto ds = dataSource.lock();
    if (!ds || c < 0 || c >= numberOfComponents()) return 0;
    return std::max<NSInteger>(0, ds->pickerViewNumberOfRowsInComponent(const_cast<UIPickerView&>(*this), c));
}

void UIPickerView::reloadAllComponents() {
    NSInteger n = numberOfComponents();
    selected_.resize(std::size_t(n), 0);
    for (NSInteger c = 0; c < n; ++c) reloadComponent(c);
}

void UIPickerView::reloadComponent(NSInteger c) {
    if (c < 0) return;
    if (std::size_t(c) >= selected_.size()) selected_.resize(std::size_t(c) + 1, 0);
    NSInteger rows = numberOfRowsInComponent(c);
    // A selection past the new end moves to the last row, as the wheel settles there.
    selected_[std::size_t(c)] = rows == 0 ? 0 : std::min(selected_[std::size_t(c)], rows - 1);
    setNeedsLayout();
}

NSInteger UIPickerView::selectedRowInComponent(NSInteger c) const {
    if (c < 0 || numberOfRowsInComponent(c) == 0) return -1;
    return std::size_t(c) < selected_.size() ? selected_[std::size_t(c)] : 0;
}

void UIPickerView::selectRow(NSInteger row, NSInteger c, bool) {
    NSInteger rows = numberOfRowsInComponent(c);
    if (c < 0 || rows == 0) return;
    if (std::size_t(c) >= selected_.size()) selected_.resize(std::size_t(c) + 1, 0);
    selected_[std::size_t(c)] = std::clamp<NSInteger>(row, 0, rows - 1);
    setNeedsLayout();
}

void UIPickerView::userSelectRow(NSInteger row, NSInteger c) {
    selectRow(row, c, true);
    NSInteger now = selectedRowInComponent(c);
    if (now < 0) return;
    if (auto d = delegate.lock()) d->pickerViewDidSelectRow(*this, now, c);
}

std::string UIPickerView::titleForRow(NSInteger row, NSInteger c) {
    auto d = delegate.lock();
    if (!d) return "?";
    return d->pickerViewTitleForRow(*this, row, c).value_or("?");
}

void UIPickerView::layoutSubviews() {
    UIView::layoutSubviews();
    for (auto& v : shown_) v->removeFromSuperview();
    shown_.clear();
    NSInteger n = numberOfComponents();
    if (n == 0) return;
    auto d = delegate.lock();
    CGRect b = bounds();
    CGFloat x = 0;
    for (NSInteger c = 0; c < n; ++c) {
        CGFloat w = b.size.width / CGFloat(n);
        if (d)
            if (auto cw = d->pickerViewWidthForComponent(*this, c)) w = *cw;
        CGFloat h = 32;
        if (d)
            if (auto rh = d->pickerViewRowHeightForComponent(*this, c)) h = *rh;
        NSInteger sel = selectedRowInComponent(c);
        NSInteger rows = numberOfRowsInComponent(c);
        // The selected row in the middle with its neighbours above and below.
        for (NSInteger k = -2; k <= 2; ++k) {
            NSInteger row = sel + k;
            if (sel < 0 || row < 0 || row >= rows) continue;
            std::shared_ptr<UIView> v = d ? d->pickerViewViewForRow(*this, row, c, nullptr) : nullptr;
            if (!v) v = wheelRowLabel(titleForRow(row, c), k);
            v->setFrame({{x, b.size.height / 2 - h / 2 + CGFloat(k) * h}, {w, h}});
            addSubview(v);
            shown_.push_back(v);
        }
        x += w;
    }
    if (showsSelectionIndicator) addSelectionLines(*this, shown_, kWheelRowHeight);
}

// ---------------------------------------------------------------- UIDatePicker

// A new picker shows the present moment, as the phone's does.
UIDatePicker::UIDatePicker() : UIControl(CGRect{{0, 0}, {320, 216}}), date_(Clock::now()) {}
UIDatePicker::UIDatePicker(CGRect frame) : UIControl(frame), date_(Clock::now()) {}

Date UIDatePicker::clamp(Date d) const {
    if (minimumDate && maximumDate && *minimumDate > *maximumDate) return d;   // an empty range is ignored, as on the platform
    if (minimumDate && d < *minimumDate) d = *minimumDate;
    if (maximumDate && d > *maximumDate) d = *maximumDate;
    return d;
}

void UIDatePicker::setDate(Date d, bool) {
    date_ = clamp(d);
    setNeedsDisplay();
    setNeedsLayout();
}

std::vector<UIDatePicker::Wheel> UIDatePicker::wheels() const {
    const TimeZone zone = timeZone.empty() ? TimeZone::device() : TimeZone::named(timeZone).value_or(TimeZone::device());
    const std::string loc = locale.empty() ? Locale::device() : locale;
    const bool chinese = loc.rfind("zh", 0) == 0;
    const NSDateComponents now = Calendar(zone).components(date_);
    // The rows of a wheel of n values from `first` around `value`, rolling over at its ends.
    auto ring = [](long value, long first, long n, const auto& text) {
        std::vector<std::string> rows;
        for (long k = -2; k <= 2; ++k) rows.push_back(text(first + ((value - first + k) % n + n) % n));
        return rows;
    };
    auto number = [](const char* pattern) { return [pattern](long v) { return format(pattern, v); }; };
    std::vector<Wheel> out;
    const long step = std::max<NSInteger>(1, minuteInterval);
    auto hourAndMinute = [&](long hour, long minute, const char* hourText, const char* minuteText) {
        out.push_back({1, ring(hour, 0, 24, number(hourText))});
        std::vector<std::string> minutes;
        for (long k = -2; k <= 2; ++k) minutes.push_back(format(minuteText, (((minute / step + k) * step) % 60 + 60) % 60));
        out.push_back({1, minutes});
    };
    switch (datePickerMode) {
        case UIDatePickerMode::Date: {
            std::vector<std::string> years;
            for (long k = -2; k <= 2; ++k) years.push_back(format(chinese ? "%ld年" : "%ld", now.year + k));
            const long days = Calendar(zone).numberOfDaysInMonth(now.year, now.month);
            static const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                                  "August", "September", "October", "November", "December"};
            auto months = chinese ? ring(now.month, 1, 12, number("%ld月"))
                                  : ring(now.month, 1, 12, [](long m) { return std::string(kMonths[m - 1]); });
            auto dayRows = ring(now.day, 1, days, number(chinese ? "%ld日" : "%ld"));
            if (chinese) out = {{1.3, years}, {1, months}, {1, dayRows}};
            else out = {{1.6, months}, {1, dayRows}, {1.2, years}};
            break;
        }
        case UIDatePickerMode::Time: hourAndMinute(now.hour, now.minute, "%ld", "%02ld"); break;
        case UIDatePickerMode::DateAndTime: {
            std::vector<std::string> days;
            for (long k = -2; k <= 2; ++k)
                days.push_back(NSDateFormatter::format(date_ + double(k) * 86400, chinese ? "M月d日 E" : "EEE MMM d", zone, loc));
            out.push_back({2.2, days});
            hourAndMinute(now.hour, now.minute, "%ld", "%02ld");
            break;
        }
        case UIDatePickerMode::CountDownTimer: {
            const long total = long(std::max(0.0, countDownDuration)) / 60;
            hourAndMinute(total / 60, total % 60, chinese ? "%ld 小时" : "%ld hours", chinese ? "%ld 分钟" : "%ld min");
            break;
        }
    }
    return out;
}

std::vector<std::string> UIDatePicker::selectedTitles() const {
    std::vector<std::string> out;
    for (const auto& wheel : wheels()) out.push_back(wheel.rows[2]);
    return out;
}

void UIDatePicker::layoutSubviews() {
    UIControl::layoutSubviews();
    for (auto& v : shown_) v->removeFromSuperview();
    shown_.clear();
    const CGRect b = bounds();
    const auto all = wheels();
    CGFloat shares = 0;
    for (const auto& wheel : all) shares += wheel.share;
    CGFloat x = 0;
    for (const auto& wheel : all) {
        const CGFloat w = b.size.width * wheel.share / shares;
        for (NSInteger k = -2; k <= 2; ++k) {
            auto label = wheelRowLabel(wheel.rows[std::size_t(k + 2)], k);
            label->setFrame({{x, b.size.height / 2 - kWheelRowHeight / 2 + CGFloat(k) * kWheelRowHeight}, {w, kWheelRowHeight}});
            addSubview(label);
            shown_.push_back(label);
        }
        x += w;
    }
    addSelectionLines(*this, shown_, kWheelRowHeight);
}

void UIDatePicker::userSetDate(Date d) {
    if (minuteInterval > 1 && datePickerMode != UIDatePickerMode::Date) {
        double step = double(minuteInterval) * 60;
        d = std::floor(d / step) * step;
    }
    date_ = clamp(d);
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(UIControlEventValueChanged);
}

// ---------------------------------------------------------------- UISearchBar

namespace {
class SearchFieldDelegate : public UITextFieldDelegate {
public:
    explicit SearchFieldDelegate(UISearchBar* bar) : bar_(bar) {}
    bool textFieldShouldBeginEditing(UITextField&) override {
        auto d = bar_->delegate.lock();
        return !d || d->searchBarShouldBeginEditing(*bar_);
    }
    void textFieldDidBeginEditing(UITextField&) override {
        if (auto d = bar_->delegate.lock()) d->searchBarTextDidBeginEditing(*bar_);
    }
    bool textFieldShouldEndEditing(UITextField&) override {
        auto d = bar_->delegate.lock();
        return !d || d->searchBarShouldEndEditing(*bar_);
    }
    void textFieldDidEndEditing(UITextField&) override {
        if (auto d = bar_->delegate.lock()) d->searchBarTextDidEndEditing(*bar_);
    }
    bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange r, const std::string& s) override {
        auto d = bar_->delegate.lock();
        return !d || d->searchBarShouldChangeTextInRange(*bar_, r, s);
    }
    bool textFieldShouldReturn(UITextField&) override {
        if (auto d = bar_->delegate.lock()) d->searchBarSearchButtonClicked(*bar_);
        return true;
    }

private:
    UISearchBar* bar_;   // the bar owns this delegate
};
}  // namespace

UISearchBar::Appearance& UISearchBar::appearance() {
    static Appearance proxy;
    return proxy;
}

namespace {
// The phone's search field: 28 points high, in the 14-point system font.
constexpr CGFloat kSearchFieldHeight = 28;
constexpr CGFloat kSearchFieldFontSize = 14;

// The search field draws itself as the phone's does: one rounded box without a border line,
// white on a bar with a background and light grey on a minimal bar, and a magnifier before
// the text. Whatever frame a screen puts around the bar is then the only line round the field.
class SearchTextField : public UITextField {
public:
    static constexpr CGFloat kCornerRadius = 5;
    static constexpr CGFloat kGlassLeft = 7;
    static constexpr CGFloat kTextLeft = 26;   // past the magnifier

    UIColor fill = UIColor::whiteColor();

    CGRect textRectForBounds(CGRect b) const override {
        CGRect r = UITextField::textRectForBounds(b);
        const CGFloat left = std::max(r.origin.x, kTextLeft);
        r.size.width = std::max<CGFloat>(0, r.size.width - (left - r.origin.x));
        r.origin.x = left;
        return r;
    }
    void drawContent(CGContext& ctx) override {
        const CGRect b = bounds();
        ctx.saveGState();
        ctx.beginPath();
        ctx.addPath(UIBezierPath::bezierPathWithRoundedRect(b, std::min(kCornerRadius, b.size.height / 2))->CGPath());
        ctx.setFillColor(fill);
        ctx.fillPath();
        ctx.restoreGState();
        // The magnifier, centred on the height.
        SearchGlassView::drawGlass(ctx, {{kGlassLeft, std::round((b.size.height - SearchGlassView::kSide) / 2)},
                                         {SearchGlassView::kSide, SearchGlassView::kSide}});
        UITextField::drawContent(ctx);
    }
};
}  // namespace

SearchGlassView::SearchGlassView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    userInteractionEnabled = false;
}

UIColor SearchGlassView::grey() { return UIColor::colorWithRed(0.557, 0.557, 0.576, 1); }

void SearchGlassView::drawGlass(CGContext& ctx, CGRect glass) {
    ctx.saveGState();
    ctx.setStrokeColor(grey());
    ctx.setLineWidth(1.5);
    ctx.setLineCap(CGLineCap::Round);
    ctx.strokeEllipseInRect({{glass.origin.x + 0.75, glass.origin.y + 0.75}, {8.5, 8.5}});
    ctx.strokeLineSegments({{glass.origin.x + 8.2, glass.origin.y + 8.2}, {CGRectGetMaxX(glass) - 0.75, CGRectGetMaxY(glass) - 0.75}});
    ctx.restoreGState();
}

void SearchGlassView::drawRect(CGContext& context, CGRect) {
    const CGRect b = bounds();
    drawGlass(context, {{b.origin.x + std::round((b.size.width - kSide) / 2), b.origin.y + std::round((b.size.height - kSide) / 2)},
                        {kSide, kSide}});
}

UISearchBar::UISearchBar() : UIView(CGRect{{0, 0}, {320, 44}}) {
    backgroundImage = appearance().backgroundImage;
    if (appearance().tintColor) setTintColor(appearance().tintColor);
}
UISearchBar::UISearchBar(CGRect frame) : UIView(frame) {
    backgroundImage = appearance().backgroundImage;
    if (appearance().tintColor) setTintColor(appearance().tintColor);
}

// As on the phone the bar holds one view with the bar's background first and the field after
// it, so a screen that takes the background away (the first subview of that view) keeps the
// field alone.
std::shared_ptr<UIView> UISearchBar::contentView() {
    if (!content_) {
        content_ = std::make_shared<UIView>(bounds());
        content_->setBackgroundColor(UIColor::clearColor());
        background_ = std::make_shared<UIImageView>(bounds());
        content_->addSubview(background_);
        addSubview(content_);
        setNeedsLayout();
    }
    return content_;
}

std::shared_ptr<UITextField> UISearchBar::searchField() {
    if (!field_) {
        field_ = std::make_shared<SearchTextField>();
        field_->setBackgroundColor(UIColor::clearColor());
        // The phone's search field writes in the 14-point system font.
        field_->setFont(UIFont::systemFontOfSize(kSearchFieldFontSize));
        field_->returnKeyType = UIReturnKeyType::Search;
        field_->clearButtonMode = UITextFieldViewMode::WhileEditing;
        fieldDelegate_ = std::make_shared<SearchFieldDelegate>(this);
        field_->delegate = fieldDelegate_;
        std::weak_ptr<UISearchBar> weak = sharedAs<UISearchBar>();
        field_->addAction([weak] { if (auto s = weak.lock()) s->fieldDidChange(); }, UIControlEventEditingChanged);
        contentView()->addSubview(field_);
        setNeedsLayout();
    }
    return field_;
}

std::string UISearchBar::text() const { return field_ ? field_->text() : std::string(); }
void UISearchBar::setText(const std::string& t) { searchField()->setText(t); }
std::string UISearchBar::placeholder() const { return field_ ? field_->placeholder : std::string(); }
void UISearchBar::setPlaceholder(const std::string& p) { searchField()->placeholder = p; }

void UISearchBar::fieldDidChange() {
    if (auto d = delegate.lock()) d->searchBarTextDidChange(*this, text());
}

void UISearchBar::setShowsCancelButton(bool shows, bool) {
    showsCancel_ = shows;
    setNeedsLayout();
}

void UISearchBar::cancelTapped() {
    if (auto d = delegate.lock()) d->searchBarCancelButtonClicked(*this);
}

bool UISearchBar::becomeFirstResponder() { return searchField()->becomeFirstResponder(); }
bool UISearchBar::resignFirstResponder() { return !field_ || field_->resignFirstResponder(); }

void UISearchBar::layoutSubviews() {
    UIView::layoutSubviews();
    auto f = searchField();
    CGRect b = bounds();
    content_->setFrame(b);
    // The bar's background: its picture, else its tint, else the phone's grey; a minimal bar
    // has none and a lighter field instead.
    const bool minimal = searchBarStyle == UISearchBarStyle::Minimal;
    if (background_->superview() == content_) {
        background_->setFrame(b);
        background_->setImage(minimal ? nullptr : backgroundImage);
        background_->setBackgroundColor(minimal || backgroundImage ? UIColor::clearColor()
                                                                   : barTintColor.value_or(UIColor::colorWithRed(0.79, 0.79, 0.81, 1)));
    }
    if (auto search = std::dynamic_pointer_cast<SearchTextField>(f)) {
        UIColor fill = minimal ? SearchGlassView::grey().colorWithAlphaComponent(0.12) : UIColor::whiteColor();
        if (!(search->fill == fill)) {
            search->fill = fill;
            search->setNeedsDisplay();
        }
    }
    CGFloat right = 8;
    if (showsCancel_) {
        if (!cancel_) {
            cancel_ = UIButton::buttonWithType(UIButtonType::System);
            cancel_->setTitle("取消");
            std::weak_ptr<UISearchBar> weak = sharedAs<UISearchBar>();
            cancel_->addAction([weak] { if (auto s = weak.lock()) s->cancelTapped(); }, UIControlEventTouchUpInside);
        }
        cancel_->sizeToFit();
        CGFloat w = cancel_->frame().size.width;
        cancel_->setFrame({{b.size.width - w - 8, 0}, {w, b.size.height}});
        if (cancel_->superview() != content_) content_->addSubview(cancel_);
        right += w + 8;
    } else if (cancel_) {
        cancel_->removeFromSuperview();
    }
    // The field is the phone's 28 points high, centred in the bar (as high as a lower bar).
    const CGFloat height = std::min<CGFloat>(kSearchFieldHeight, b.size.height);
    f->setFrame({{8, (b.size.height - height) / 2}, {std::max<CGFloat>(0, b.size.width - 8 - right), height}});
}
