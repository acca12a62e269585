// The desktop window on a real X server (Xvfb, started by the test on a free display): a
// click of the mouse on the second tab switches tabs, and what the window shows is the
// renderer's picture of the same view tree.
#include "src/app/AppDelegate.h"
#include "src/app/QMTabBarController.h"
#include "src/app/window/LarkwellWindow.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/CGImage.h"
#include "platform/media/AudioDevice.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewRenderer.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/AppLaunchTest.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An X server of its own: Xvfb picks a free display and tells its number through a pipe.
class XServer {
public:
    static std::string binary() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        for (std::size_t start = 0; start <= dirs.size();) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
            start = end + 1;
        }
        return {};
    }

    bool start(std::string* error) {
        const std::string xvfb = binary();
        int fds[2];
        if (xvfb.empty() || ::pipe(fds) != 0) {
            *error = "no Xvfb or no pipe";
            return false;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1600x24", "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The display number arrives once the server listens; the wait only guards a hang.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            *error = "Xvfb did not report a display";
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    bool started() const { return !display_.empty(); }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// One X server for the whole program: SDL keeps its display connection for the process, so
// the server must outlive every window (it is stopped when the program ends).
XServer& sharedXServer() {
    static XServer server;
    return server;
}

// Pixels of the window that differ from the renderer's picture laid over white by more than
// `tolerance` in a channel (rounding of translucent edges).
long differingPixels(const CGImage& window, const CGImage& picture, int tolerance = 2) {
    if (window.width() != picture.width() || window.height() != picture.height()) return -1;
    long differing = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const std::uint32_t a = window.argbAt(x, y), b = picture.argbAt(x, y);
            const int alpha = int(b >> 24);
            for (int shift : {0, 8, 16}) {
                const int shown = int((a >> shift) & 0xFF);
                const int expected = int((b >> shift) & 0xFF) + 255 - alpha;   // premultiplied over white
                if (std::abs(shown - expected) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

class WindowHostTest : public AppLaunchTest {
protected:
    void SetUp() override {
        if (XServer::binary().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        AppLaunchTest::SetUp();
        api().onEnvelope("free_chat_ten_minutes", 1, "", Json{{"is_attend", 1}});
        api().onEnvelope("youqian_callback", 1, "ok");
        std::string error;
        auto& x = sharedXServer();
        if (!x.started()) { ASSERT_TRUE(x.start(&error)) << error; }
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        window = LarkwellWindow::open({375, windowScale(), "Larkwell test"}, &error);
        ASSERT_TRUE(window) << error;
    }
    virtual double windowScale() const { return 2; }
    void TearDown() override {
        window.reset();
        if (!IsSkipped()) AppLaunchTest::TearDown();
    }
    void click(CGPoint point) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = int(std::floor(point.x * window->scale()));
        e.button.y = int(std::floor(point.y * window->scale()));
        SDL_PushEvent(&e);
        window->pumpEvents();
        advance(0.05);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        window->pumpEvents();
    }
    void pushText(Uint32 type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        else std::snprintf(e.edit.text, sizeof e.edit.text, "%s", utf8);
        SDL_PushEvent(&e);
        window->pumpEvents();
    }
    void pressKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        window->pumpEvents();
        advance(0.5);
    }
    void expectWindowShowsTheRenderersPicture(const char* when) {
        ASSERT_TRUE(window->draw()) << when;
        auto shown = window->pixels();
        auto picture = ViewRenderer::renderScreen(window->scale());
        ASSERT_TRUE(shown && picture) << when;
        EXPECT_EQ(shown->width(), std::ceil(375 * window->scale() - 1e-9)) << when;
        EXPECT_EQ(shown->height(), std::ceil(667 * window->scale() - 1e-9)) << when;
        EXPECT_EQ(differingPixels(*shown, *picture->CGImage()), 0) << when;
        ViewRenderer::writePNG(UIImage::imageWithCGImage(shown, window->scale()),
                               Screenshots::path(std::string("window-") + when));
    }

    std::unique_ptr<LarkwellWindow> window;
};

TEST_F(WindowHostTest, AClickOnTheSecondTabSwitchesTabsAndTheWindowShowsTheRenderersPicture) {
    NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstalIntroduceDidShow");
    auto app = launch();
    advance(1);
    ASSERT_TRUE(app->tabBarController);
    ASSERT_EQ(app->tabBarController->selectedIndex(), 0u);
    expectWindowShowsTheRenderersPicture("home");

    auto second = driver().findText("排行榜");
    ASSERT_TRUE(second);
    CGRect r = second->convertRect(second->bounds(), nullptr);
    click({CGRectGetMidX(r), CGRectGetMidY(r)});
    advance(1);
    EXPECT_EQ(app->tabBarController->selectedIndex(), 1u);
    expectWindowShowsTheRenderersPicture("second-tab");
}

TEST_F(WindowHostTest, TypedTextGoesToTheFocusedFieldAndEscapeGoesBack) {
    auto form = push<UIViewController>();
    auto field = std::make_shared<UITextField>(CGRect{{20, 100}, {300, 40}});
    form->view()->addSubview(field);
    auto other = std::make_shared<UITextField>(CGRect{{20, 200}, {300, 40}});
    form->view()->addSubview(other);
    ASSERT_TRUE(field->becomeFirstResponder());
    pushText(SDL_TEXTINPUT, "Hi ");
    // An input method composes pinyin, then commits the characters.
    pushText(SDL_TEXTEDITING, "ni");
    pushText(SDL_TEXTEDITING, "nihao");
    pushText(SDL_TEXTEDITING, "");
    pushText(SDL_TEXTINPUT, "你好");
    EXPECT_EQ(field->text(), "Hi 你好");
    EXPECT_EQ(other->text(), "");
    pressKey(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "Hi 你");
    expectWindowShowsTheRenderersPicture("typed");

    auto second = push<UIViewController>();
    ASSERT_EQ(top(), second);
    pressKey(SDLK_ESCAPE);
    EXPECT_EQ(top(), form);
    // Back to the stack's first screen, and no further.
    pressKey(SDLK_ESCAPE);
    pressKey(SDLK_ESCAPE);
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_EQ(top(), navigation()->viewControllers().front());
}

// Another window took the keyboard: the app is in the background and its display links rest,
// yet the window keeps drawing, so a line that arrives meanwhile shows; back in front it draws
// on its display link again.
TEST_F(WindowHostTest, AWindowWithoutTheKeyboardKeepsDrawingWhatArrives) {
    auto screen = push<UIViewController>();
    auto line = std::make_shared<UILabel>(CGRect{{20, 200}, {335, 40}});
    screen->view()->addSubview(line);
    ASSERT_TRUE(window->serveOnce(0));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->windowID();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    ASSERT_TRUE(window->serveOnce(0));
    ASSERT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationState::Background);
    for (const char* text : {"Hello from the other window", "And a second line"}) {
        const auto drawn = window->framesDrawn();
        // The line arrives as the app's work on the main queue, as a message does.
        RunLoop::main().post([line, text] { line->setText(text); });
        advance(LarkwellWindow::kRestingFrameInterval);
        ASSERT_TRUE(window->serveOnce(0));
        EXPECT_GT(window->framesDrawn(), drawn) << text;
        auto shown = window->pixels();
        auto picture = ViewRenderer::renderScreen(window->scale());
        ASSERT_TRUE(shown && picture);
        EXPECT_EQ(differingPixels(*shown, *picture->CGImage()), 0) << text;
    }
    ViewRenderer::writePNG(UIImage::imageWithCGImage(window->pixels(), window->scale()), Screenshots::path("window-in-background"));
    // Nothing changed: nothing is drawn again.
    const auto still = window->framesDrawn();
    advance(LarkwellWindow::kRestingFrameInterval);
    ASSERT_TRUE(window->serveOnce(0));
    EXPECT_EQ(window->framesDrawn(), still);

    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    ASSERT_TRUE(window->serveOnce(0));
    EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationState::Active);
    RunLoop::main().post([line] { line->setText("In front again"); });
    advance(0.1);
    ASSERT_TRUE(window->serveOnce(0));
    auto shown = window->pixels();
    auto picture = ViewRenderer::renderScreen(window->scale());
    ASSERT_TRUE(shown && picture);
    EXPECT_EQ(differingPixels(*shown, *picture->CGImage()), 0);
}

TEST_F(WindowHostTest, TheWheelScrollsTheListUnderThePointerWithinItsContent) {
    auto screen = push<UIViewController>();
    auto list = std::make_shared<UIScrollView>(CGRect{{0, 100}, {375, 300}});
    list->setContentSize({375, 1000});
    screen->view()->addSubview(list);
    auto wheel = [&](int notches, CGPoint at) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = int(at.x * window->scale());
        e.wheel.mouseY = int(at.y * window->scale());
        SDL_PushEvent(&e);
        window->pumpEvents();
        advance(0.1);
    };
    // Turning the wheel towards oneself shows what lies further down.
    wheel(-3, {100, 200});
    EXPECT_GT(list->contentOffset().y, 0);
    const CGFloat first = list->contentOffset().y;
    wheel(-100, {100, 200});
    EXPECT_EQ(list->contentOffset().y, list->maximumContentOffset().y);
    wheel(100, {100, 200});
    EXPECT_EQ(list->contentOffset().y, list->minimumContentOffset().y);
    // Outside the list nothing moves.
    wheel(-3, {100, 600});
    EXPECT_EQ(list->contentOffset().y, list->minimumContentOffset().y);
    EXPECT_GT(first, 0);
}

// A window drawn at a fractional scale keeps the phone's point grid: the app still sees a
// 375 x 667 point screen at its own two pixels a point, the window shows the renderer's
// picture at the window's scale, and a click lands on the point under the pointer.
class ScaledWindowHostTest : public WindowHostTest {
protected:
    double windowScale() const override { return 1.45; }
};

TEST_F(ScaledWindowHostTest, AClickAtAFractionalScaleLandsOnThePointUnderThePointer) {
    NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstalIntroduceDidShow");
    auto app = launch();
    advance(1);
    EXPECT_EQ(UIScreen::mainScreen()->bounds().size.width, 375);
    EXPECT_EQ(UIScreen::mainScreen()->scale(), 2);
    expectWindowShowsTheRenderersPicture("home-scaled");
    // Every tab, by a click at its centre: the pixel the click comes at maps back inside it.
    for (std::size_t index : {1u, 0u}) {
        app->tabBarController->tabBar()->layoutIfNeeded();
        const auto& buttons = app->tabBarController->tabBar()->itemButtons();
        ASSERT_GT(buttons.size(), index);
        auto button = buttons[index];
        CGRect r = button->convertRect(button->bounds(), nullptr);
        click({CGRectGetMidX(r), CGRectGetMidY(r)});
        advance(1);
        EXPECT_EQ(app->tabBarController->selectedIndex(), index);
    }
    expectWindowShowsTheRenderersPicture("home-scaled-again");
}

TEST(WindowScaleTest, TheWindowTakesTheLargestStepThatFitsTheDisplayBetweenOneAndThree) {
    struct Case {
        int usableWidth, usableHeight, phoneWidth, phoneHeight;
        double scale;
    } cases[] = {
        {1024, 1024, 375, 667, 1.45},   // 976 pixels for the window: 1.46 rounds down to 1.45
        {1920, 1080, 375, 667, 1.5},     // 1.547
        {1920, 1600, 375, 667, 2.3},
        {3840, 2160, 375, 667, 3},      // no larger than three pixels a point
        {3840, 2160, 320, 568, 3},
        {800, 600, 375, 667, 1},        // too small for the whole phone: one pixel a point
        {400, 2000, 375, 667, 1.05},    // the width decides
        {0, 0, 375, 667, 1},            // no display area known
    };
    for (const auto& c : cases) {
        const double scale = LarkwellWindow::fittingScale(c.usableWidth, c.usableHeight, c.phoneWidth, c.phoneHeight);
        EXPECT_NEAR(scale, c.scale, 1e-9) << c.usableWidth << "x" << c.usableHeight;
        if (scale > LarkwellWindow::kMinimumScale) {
            EXPECT_LE(std::ceil(c.phoneWidth * scale - 1e-9), c.usableWidth);
            EXPECT_LE(std::ceil(c.phoneHeight * scale - 1e-9) + LarkwellWindow::kFrameAllowance, c.usableHeight);
        }
    }
    // Pixels map back to points at any scale: the pixel under a point's centre lands in it.
    for (double scale : {1.0, 1.3, 1.45, 2.0, 2.75, 3.0})
        for (int point : {0, 1, 186, 374})
            EXPECT_EQ(int(LarkwellWindow::toPoints(int(std::floor((point + 0.5) * scale)), scale)), point) << scale;
}

// Two windows of two users: each title names its user, and the second window opens where it
// does not cover the first.
TEST_F(WindowHostTest, TheTitleNamesTheLoggedInUserAndASecondWindowOpensClearOfTheFirst) {
    ASSERT_TRUE(window->draw());
    EXPECT_EQ(window->title(), "Larkwell test");
    QMLoginUser::setUserID(Json("1001"));
    QMLoginUser::setNickname(Json("小云雀"));
    ASSERT_TRUE(window->draw());
    EXPECT_EQ(window->title(), "Larkwell test \u2014 小云雀");
    SDL_Window* first = SDL_GetWindowFromID(window->windowID());
    EXPECT_STREQ(SDL_GetWindowTitle(first), "Larkwell test \u2014 小云雀");

    std::string error;
    auto second = LarkwellWindow::open({375, 1, "Larkwell test"}, &error);
    ASSERT_TRUE(second) << error;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SDL_GetWindowPosition(first, &x1, &y1);
    SDL_GetWindowPosition(SDL_GetWindowFromID(second->windowID()), &x2, &y2);
    EXPECT_TRUE(x1 != x2 || y1 != y2) << x1 << "," << y1;
    // A window that closes gives its place back: the next one opens where it stood.
    second.reset();
    auto third = LarkwellWindow::open({375, 1, "Larkwell test"}, &error);
    ASSERT_TRUE(third) << error;
    int x3 = 0, y3 = 0;
    SDL_GetWindowPosition(SDL_GetWindowFromID(third->windowID()), &x3, &y3);
    EXPECT_EQ(x3, x2);
    EXPECT_EQ(y3, y2);

    QMLoginUser::setUserID(Json(QMLoginUser::kGuestUserID));
    ASSERT_TRUE(window->draw());
    EXPECT_EQ(window->title(), "Larkwell test");
}

TEST(WindowPlaceTest, WindowsAfterTheFirstOpenBesideItWhileTheyFitThenSteppedInsideTheDisplay) {
    struct Case {
        int usableWidth, usableHeight, width, height, place, x, y;
    } cases[] = {
        {1920, 1080, 600, 1000, 0, 348, 40},     // the first where the pair stands in the middle
        {1920, 1080, 600, 1000, 1, 972, 40},     // the second beside it, 24 pixels apart
        {1920, 1080, 600, 1000, 2, 444, 80},     // no room for a third beside: stepped
        {1440, 900, 469, 834, 1, 732, 33},       // a laptop: room for two, though not beside a centred first
        {1024, 1600, 750, 1334, 0, 137, 133},    // no room for two: the first in the middle
        {1024, 1600, 750, 1334, 1, 185, 181},    // no room beside: stepped down and right
        {1024, 1600, 750, 1334, 7, 274, 266},    // never past the display's edge
        {700, 700, 750, 1334, 3, 0, 0},          // a window larger than the display: at its corner
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        LarkwellWindow::windowPlace(0, 0, c.usableWidth, c.usableHeight, c.width, c.height, c.place, &x, &y);
        EXPECT_EQ(x, c.x) << c.usableWidth << "x" << c.usableHeight << " place " << c.place;
        EXPECT_EQ(y, c.y) << c.usableWidth << "x" << c.usableHeight << " place " << c.place;
    }
    // The usable area's own origin (a panel at the left or top) is kept.
    int x = 0, y = 0;
    LarkwellWindow::windowPlace(100, 30, 1920, 1080, 600, 1000, 0, &x, &y);
    EXPECT_EQ(x, 448);
    EXPECT_EQ(y, 70);
}

TEST(WindowTitleTest, TheTitleNamesTheUserByNicknameOrIdAndNobodyForAGuest) {
    struct Case {
        std::optional<std::string> id, nickname;
        const char* title;
    } cases[] = {
        {std::nullopt, std::nullopt, "Larkwell"},
        {std::string(QMLoginUser::kGuestUserID), std::string("游客"), "Larkwell"},
        {std::string("1002"), std::string("Lucy"), "Larkwell \u2014 Lucy"},
        {std::string("1002"), std::string(""), "Larkwell \u2014 1002"},
        {std::string("1002"), std::nullopt, "Larkwell \u2014 1002"},
    };
    for (const auto& c : cases) EXPECT_EQ(LarkwellWindow::titleForUser("Larkwell", c.id, c.nickname), c.title);
}

// The window manager's close button: it sends the window WM_DELETE_WINDOW, and the window's
// loop ends (the program then ends, and scripts/run stops the demo server it started).
TEST_F(WindowHostTest, ClosingTheWindowThroughTheWindowManagerEndsItsLoop) {
    NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstalIntroduceDidShow");
    launch();
    advance(1);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* sdlWindow = SDL_GetWindowFromID(window->windowID());
    ASSERT_TRUE(sdlWindow && SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = info.info.x11.window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    ASSERT_NE(XSendEvent(display, info.info.x11.window, False, NoEventMask, &close), 0);
    XFlush(display);
    // Until the X server has handed the message back (the wait only guards a hang).
    auto closeArrived = [] {
        SDL_PumpEvents();
        SDL_Event events[64];
        const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int i = 0; i < n; ++i)
            if (events[i].type == SDL_QUIT ||
                (events[i].type == SDL_WINDOWEVENT && events[i].window.event == SDL_WINDOWEVENT_CLOSE))
                return true;
        return false;
    };
    for (int i = 0; i < 200 && !closeArrived(); ++i) SDL_WaitEventTimeout(nullptr, 50);
    ASSERT_TRUE(closeArrived());
    EXPECT_EQ(window->run(), 0);
    EXPECT_FALSE(window->pumpEvents());
}

// The sound card: SDL's output attached to the audio device, and without any audio device the
// silent device stays, said once.
TEST(LarkwellAudioTest, TheCardAttachesToTheAudioDeviceAndWithoutOneTheDeviceStaysSilent) {
    AudioDevice::shared().resetForTests();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LarkwellAudio::open());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
    EXPECT_EQ(said.find("no audio device"), said.rfind("no audio device")) << said;
    EXPECT_FALSE(AudioDevice::shared().hasHardware());

    // Through ALSA on a machine without a sound card: ALSA's own complaints stay unsaid, the
    // program's one line says it all.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    const bool card = LarkwellAudio::open();
    const std::string alsaSaid = testing::internal::GetCapturedStderr();
    EXPECT_EQ(alsaSaid.find("ALSA lib"), std::string::npos) << alsaSaid;
    if (!card) { EXPECT_EQ(std::count(alsaSaid.begin(), alsaSaid.end(), '\n'), 1) << alsaSaid; }
    LarkwellAudio::close();

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(LarkwellAudio::open());
    EXPECT_TRUE(AudioDevice::shared().hasHardware());
    const float frames[] = {0.1f, 0.1f, -0.1f, -0.1f};
    AudioDevice::shared().writePlayback(frames, 2, 2, 22050);   // queued on the card
    LarkwellAudio::close();
    EXPECT_FALSE(AudioDevice::shared().hasHardware());
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
