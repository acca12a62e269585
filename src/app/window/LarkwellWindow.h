#pragma once
// The desktop window of the `larkwell` program: an SDL2 window the size of a phone's screen
// (375 x 667 points by default, 320 x 568 and 414 x 736 too), as large as the display's usable
// area allows (or at the scale asked for). The app keeps its point grid and its two-pixel
// screen scale whatever the window's size; only the drawing and the pointer are scaled. It
// draws the visible windows' view trees with the platform renderer straight into the window's
// surface on the main run loop's display link, and only when something changed (a person's
// input, or work other than its own frame ran on the run loop); while the app is in the
// background, when its display links rest, the window keeps drawing at a slower pace. Mouse presses, drags and
// releases are one finger's touches, the wheel scrolls the scroll view under the pointer,
// typed text (input methods' composing text too) goes to the focused text input with
// Backspace and Return, and Escape is the back action.
//
// The main run loop stays the one clock: SDL's events are read on the main thread between
// run-loop turns, never on a thread of their own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CGImage;

class LarkwellWindow {
public:
    struct Options {
        int phoneWidth = 375;   // points: 320, 375 or 414
        // Window pixels per point, from kMinimumScale to kMaximumScale; 0 fits the window to
        // the display's usable area.
        double scale = 0;
        std::string title = "Larkwell";
    };
    // The screen size in points of a phone `width` points wide (0 x 0 for an unknown width).
    static void phoneScreenSize(int width, int* widthPoints, int* heightPoints);

    static constexpr double kMinimumScale = 1;
    static constexpr double kMaximumScale = 3;
    // Steps a fitted scale is rounded down to.
    static constexpr double kScaleStep = 0.05;
    // Pixels the window manager's frame and title take beside the window's own.
    static constexpr int kFrameAllowance = 48;
    // The largest scale, in kScaleStep steps between the minimum and the maximum, at which a
    // window of `widthPoints` x `heightPoints` and its frame fit into a usable area of
    // `usableWidth` x `usableHeight` pixels. A display too small for the minimum gets it.
    static double fittingScale(int usableWidth, int usableHeight, int widthPoints, int heightPoints);

    // Where a window of `width` x `height` pixels opens when `place` windows of the program
    // are open already on the display: the first in the middle of the usable area (where two
    // fit side by side, the two together in the middle), the next ones beside it to the right
    // while they fit, else stepped down and to the right.
    static void windowPlace(int usableX, int usableY, int usableWidth, int usableHeight, int width, int height, int place,
                            int* x, int* y);
    // The window's title: `base`, followed by the logged-in user's nickname (his id when he
    // has none); `base` alone for a guest or nobody.
    static std::string titleForUser(const std::string& base, const std::optional<std::string>& userID,
                                    const std::optional<std::string>& nickname);
    // The title shown now (it follows the logged-in user each time the window draws).
    std::string title() const;

    // Opens the window and sets the main screen's size and scale to it. Nothing, with the
    // reason in `error`, when there is no display or SDL cannot make the window.
    static std::unique_ptr<LarkwellWindow> open(const Options& options, std::string* error);
    ~LarkwellWindow();
    LarkwellWindow(const LarkwellWindow&) = delete;
    LarkwellWindow& operator=(const LarkwellWindow&) = delete;

    // Serves the run loop, reading events between its turns and drawing on its display link,
    // until the window closes or Ctrl-C arrives. Returns the exit code.
    int run();
    // One turn of run(): reads the events, runs the run loop's work (waiting up to `wait`
    // seconds for some) and draws when something changed. While the app is in the background
    // (another window has the keyboard) the display links rest; the window then draws from
    // here, every kRestingFrameInterval, so its picture keeps up. False once the window closed.
    bool serveOnce(double wait);
    static constexpr double kRestingFrameInterval = 1.0 / 20;
    // Ends run() after its current turn.
    void stop() { quit_ = true; }

    // Reads every pending event and hands it on; false once the window was closed.
    bool pumpEvents();
    // Draws the screen into the window's surface and shows it. False when drawing failed.
    bool draw();
    // The window's pixels as last drawn, as a bitmap (a copy).
    std::shared_ptr<CGImage> pixels() const;
    // Frames drawn so far.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Window pixels per screen point.
    double scale() const { return scale_; }
    // Window pixels to screen points: a press in a pixel lands on the point under its centre.
    static double toPoints(int pixels, double scale) { return (pixels + 0.5) / scale; }
    // SDL's id of the window (SDL_GetWindowFromID), for what talks to the window itself.
    std::uint32_t windowID() const;

    struct Impl;

private:
    LarkwellWindow();
    void frame(bool fromDisplayLink);
    void startDrawing();
    double lastFrameAt_ = 0;
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
    bool dirty_ = true;
    std::uint64_t lastWork_ = 0;
    std::uint64_t framesDrawn_ = 0;
    double scale_ = 2;
};

// The sound card: SDL2's default output plays what the app plays, its default capture device
// is the microphone. Without an audio device the silent device stays, and a line says so once.
namespace LarkwellAudio {
// True when a device was opened (output at least).
bool open();
// Whether a capture device was opened with it.
bool hasMicrophone();
void close();
}  // namespace LarkwellAudio
