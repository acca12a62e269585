#pragma once
// Drives screens as a user would: finds views by class, text, tag or accessibility
// identifier, sends touches through the window's hit testing (so recognizers, controls and
// the responder chain see them as on the device), types and deletes text through the
// text inputs' delegates, shows and hides the keyboard, advances the clock and renders the
// window to PNG. Tests drive it on the virtual clock; the app's desktop window and its
// headless tour drive it on the real clock, where advancing serves the main run loop for
// that long in real time.
#include "platform/graphics/Geometry.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIWindow;
class UIScrollView;
class UIButton;

class UIDriver {
public:
    // Drives every visible window, front-most first (or only the given one).
    explicit UIDriver(std::shared_ptr<UIWindow> window = nullptr);
    // The front-most visible window (or the given one).
    std::shared_ptr<UIWindow> window() const;
    // Visible windows, front-most first (alerts above overlays above the key window).
    std::vector<std::shared_ptr<UIWindow>> frontToBack() const;
    // The window a touch at this screen point goes to.
    std::shared_ptr<UIWindow> windowAt(CGPoint screenPoint) const;

    // --- finding: windows front-most first; within a window depth first in tree order
    // (front-most view last); hidden views are skipped unless asked ---
    std::vector<std::shared_ptr<UIView>> findAll(const std::function<bool(const UIView&)>& pred,
                                                 bool includeHidden = false) const;
    std::shared_ptr<UIView> find(const std::function<bool(const UIView&)>& pred, bool includeHidden = false) const;
    template <class T> std::vector<std::shared_ptr<T>> findAllOf() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& v : findAll([](const UIView& v) { return dynamic_cast<const T*>(&v) != nullptr; }))
            out.push_back(std::dynamic_pointer_cast<T>(v));
        return out;
    }
    template <class T> std::shared_ptr<T> findOf() const {
        auto all = findAllOf<T>();
        return all.empty() ? nullptr : all.front();
    }
    // A label, button, text field or text view showing exactly this text.
    std::shared_ptr<UIView> findText(const std::string& text) const;
    // Any of those whose text contains the fragment.
    std::shared_ptr<UIView> findTextContaining(const std::string& fragment) const;
    std::shared_ptr<UIView> findTag(NSInteger tag) const;
    std::shared_ptr<UIView> findIdentifier(const std::string& accessibilityIdentifier) const;
    // The view a screen marked with this identifier, as its class (hidden ones too); empty when
    // there is none or it is of another class.
    template <class V> std::shared_ptr<V> find(const UIViewId<V>& id) const {
        return std::dynamic_pointer_cast<V>(findIdentifier(id.name));
    }
    // Every view marked with it (the same view in each cell of a list), in tree order.
    template <class V> std::vector<std::shared_ptr<V>> findAll(const UIViewId<V>& id) const {
        std::vector<std::shared_ptr<V>> out;
        for (auto& v : findAll([&](const UIView& v) { return v.accessibilityIdentifier == id.name; }, true))
            if (auto typed = std::dynamic_pointer_cast<V>(v)) out.push_back(typed);
        return out;
    }
    // The text a view shows (labels, buttons, text fields and views), or "".
    static std::string textOf(const UIView& view);
    // Every visible text in the window, in tree order (for assertions and failure messages).
    std::vector<std::string> visibleTexts() const;
    // Whether the view and all its ancestors are shown and it lies at least partly on screen.
    bool isVisible(const std::shared_ptr<UIView>& view) const;

    // --- touches (window coordinates) ---
    void tapAt(CGPoint windowPoint, int tapCount = 1);
    // Taps the centre of the view's visible part. Returns false (and taps nothing) when the
    // view is not what hit testing finds there (covered, hidden, not interactive).
    bool tap(const std::shared_ptr<UIView>& view);
    bool tapText(const std::string& text);
    void longPressAt(CGPoint windowPoint, double seconds = 1.0);
    bool longPress(const std::shared_ptr<UIView>& view, double seconds = 1.0);
    // A finger moving from `from` to `to` over `duration` seconds in `steps` moves, then
    // lifting (the clock moves with it). With `hold`, the finger rests a moment before it
    // lifts, so nothing is flung.
    void dragFrom(CGPoint from, CGPoint to, double duration = 0.3, int steps = 10, bool hold = false);
    // One finger through every point in turn (`stepDuration` between points), then lifting:
    // a drag that leaves a view and comes back within one touch.
    void dragAlong(const std::vector<CGPoint>& points, double stepDuration = 0.05);
    // `direction` is a UISwipeGestureRecognizerDirection.
    void swipe(const std::shared_ptr<UIView>& view, unsigned direction);
    // Two fingers moving apart (scale > 1) or together around the view's centre.
    void pinch(const std::shared_ptr<UIView>& view, CGFloat scale, double duration = 0.3);

    // Drags the scroll view's content by `delta` (content moves with the finger: a drag up,
    // negative y, scrolls down), then lets it decelerate until it rests.
    void dragScrollView(const std::shared_ptr<UIScrollView>& scrollView, CGPoint delta, double duration = 0.2, bool hold = false);
    // A tap on the status bar: the one visible scroll view that scrolls to top goes there
    // (none moves when several could, as on the device). Returns whether one moved.
    bool tapStatusBar();
    // Drags until the content end is visible, then lets it rest.
    void dragToBottom(const std::shared_ptr<UIScrollView>& scrollView);
    // Drags the content up, a screen's worth at a time, until `done` holds (say, the next page
    // was asked for) or the end is reached; says whether `done` holds. Unlike dragToBottom it
    // stops as soon as a page starts, so a reply landing during the drags cannot lengthen the
    // content and have the drags that follow load one more page.
    bool dragUpUntil(const std::shared_ptr<UIScrollView>& scrollView, const std::function<bool()>& done);
    void dragToTop(const std::shared_ptr<UIScrollView>& scrollView);

    // --- text ---
    // Makes the input first responder (as a tap would), then types the text one character at
    // a time through the delegate's should-change check; returns the characters accepted.
    std::size_t type(const std::shared_ptr<UIView>& input, const std::string& text);
    // Deletes `count` characters before the cursor through the delegate; returns how many went.
    std::size_t deleteBackward(const std::shared_ptr<UIView>& input, std::size_t count = 1);
    // The return key: the field's should-return (a text view takes a line break).
    void pressReturn(const std::shared_ptr<UIView>& input);
    // Composing text of an input method (pinyin), then committing it as `committed`.
    void compose(const std::shared_ptr<UIView>& input, const std::string& marked, const std::string& committed);
    // The keyboard without a text input (a system keyboard shown or hidden).
    void showKeyboard(CGFloat height = 216, double duration = 0.25);
    void hideKeyboard(double duration = 0.25);
    // Ends editing in the window: the first responder resigns and the keyboard goes.
    void dismissKeyboard();

    // --- a desktop window's input (screen points) ---
    // One finger: down, moves, up (or cancelled), each sent at the clock's present time.
    std::shared_ptr<UITouch> beginTouch(CGPoint p, NSInteger tapCount);
    void moveTouch(const std::shared_ptr<UITouch>& t, CGPoint p);
    void endTouch(const std::shared_ptr<UITouch>& t);
    void cancelTouch(const std::shared_ptr<UITouch>& t);
    void send(const std::vector<std::shared_ptr<UITouch>>& touches);
    // Scrolls the innermost scrollable scroll view under `screenPoint` by `delta` points of
    // content (a wheel turned down: positive y), kept within its content. False when there is
    // none or it did not move.
    bool scrollAt(CGPoint screenPoint, CGPoint delta);
    // Text typed on a keyboard, to the text input that has the focus (nothing when none has).
    // Returns the characters the input accepted.
    std::size_t typeIntoFocused(const std::string& text);
    bool deleteBackwardInFocused();
    bool pressReturnInFocused();
    // An input method's composing text in the focused input (empty: the composition ends).
    bool setMarkedTextInFocused(const std::string& marked);
    // The back action: an alert's cancel button, else the top screen's navigation stack goes
    // back one screen, else a presented screen is dismissed. False when there is nowhere to go.
    bool goBack();

    // --- time and pictures ---
    void advance(double seconds);
    void runUntilIdle();
    // Lays the window out and draws it into a PNG file; returns false on failure.
    bool screenshot(const std::string& pngPath);

    // Current touch time step between moves.
    static constexpr double kTouchStep = 0.016;

private:
    // Runs what is due on the main queue and lays the windows out, as before the user looks.
    void settle();
    bool tapSettled(const std::shared_ptr<UIView>& view);
    CGPoint centreInWindow(const std::shared_ptr<UIView>& view) const;
    std::weak_ptr<UIWindow> window_;
    std::weak_ptr<UIWindow> touchWindow_;
    CGPoint lastTapPoint_{-1000, -1000};
    double lastTapTime_ = -100;
    NSInteger lastTapCount_ = 0;
};
