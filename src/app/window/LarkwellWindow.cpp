#include "src/app/window/LarkwellWindow.h"

#include "src/app/window/LarkwellBanner.h"

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/core/RunLoopActivity.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"
#include "src/net/QMLoginUser.h"

#include <SDL.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Points of content one notch of the wheel scrolls.
constexpr double kWheelStep = 40;

// Ctrl-C and termination end the window's loop like closing the window (the app's launch may
// have put handlers of its own on them).
volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

// Windows of the program on one display beyond which a new one takes the last place again.
constexpr int kWindowPlaces = 8;

// Claims the first free place among the program's windows on this display: a lock file per
// place, held for as long as the window lives (the lock goes with its process, so a window
// that closed or crashed frees its place). The display's name only ever contributes letters
// and digits to the file's name. Returns the place (0 for the first window) and the held
// file, -1 when none could be locked.
int claimWindowPlace(int* heldFile) {
    *heldFile = -1;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime == '/' ? runtime : "/tmp";
    std::string display;
    for (const char* d = std::getenv("DISPLAY"); d && *d; ++d)
        if (std::isalnum(static_cast<unsigned char>(*d))) display += *d;
    for (int place = 0; place < kWindowPlaces; ++place) {
        const std::string path = folder + "/larkwell-window-" + std::to_string(::getuid()) + "-" + display + "-" +
                                 std::to_string(place) + ".lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            *heldFile = fd;
            return place;
        }
        ::close(fd);
    }
    return kWindowPlaces - 1;
}
}  // namespace

struct LarkwellWindow::Impl {
    SDL_Window* window = nullptr;
    std::string baseTitle;
    std::string title;
    int placeFile = -1;
    int widthPixels = 0, heightPixels = 0;
    // The window's surface as a bitmap the renderer draws into (when its pixels are 32-bit
    // words Cairo can use), else a bitmap of our own copied onto it.
    SDL_Surface* wrappedSurface = nullptr;
    std::shared_ptr<CGImage> target;
    std::shared_ptr<CGImage> ownBitmap;
    std::shared_ptr<CADisplayLink> link;
    UIDriver driver;
    std::shared_ptr<UITouch> touch;
    LarkwellBanner banner;

    CGPoint toPoints(int x, int y, double scale) const {
        return {LarkwellWindow::toPoints(x, scale), LarkwellWindow::toPoints(y, scale)};
    }

    std::shared_ptr<CGImage> drawingTarget() {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return nullptr;
        const Uint32 format = surface->format->format;
        const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        if (direct) {
            if (surface != wrappedSurface || !target) {
                target = CGImage::adoptSurface(cairo_image_surface_create_for_data(
                    static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32, surface->w, surface->h,
                    surface->pitch));
                wrappedSurface = target ? surface : nullptr;
            }
            if (target) return target;
        }
        if (!ownBitmap || ownBitmap->width() != surface->w || ownBitmap->height() != surface->h)
            ownBitmap = CGImage::create(surface->w, surface->h);
        return ownBitmap;
    }

    void present(const std::shared_ptr<CGImage>& drawn) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        if (drawn == ownBitmap) {
            SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(ownBitmap->data(), ownBitmap->width(),
                                                                   ownBitmap->height(), 32, ownBitmap->bytesPerRow(),
                                                                   SDL_PIXELFORMAT_ARGB8888);
            if (from) {
                SDL_BlitSurface(from, nullptr, surface, nullptr);
                SDL_FreeSurface(from);
            }
        }
        SDL_UpdateWindowSurface(window);
    }
};

void LarkwellWindow::phoneScreenSize(int width, int* widthPoints, int* heightPoints) {
    int h = width == 320 ? 568 : width == 375 ? 667 : width == 414 ? 736 : 0;
    *widthPoints = h ? width : 0;
    *heightPoints = h;
}

double LarkwellWindow::fittingScale(int usableWidth, int usableHeight, int widthPoints, int heightPoints) {
    if (widthPoints <= 0 || heightPoints <= 0) return kMinimumScale;
    const double fits = std::min(double(usableWidth) / widthPoints,
                                 double(usableHeight - kFrameAllowance) / heightPoints);
    // Rounded down to whole steps (the small epsilon keeps 1.5 from becoming 1.45).
    const double stepped = std::floor(fits / kScaleStep + 1e-9) * kScaleStep;
    return std::clamp(stepped, kMinimumScale, kMaximumScale);
}

LarkwellWindow::LarkwellWindow() : impl_(std::make_unique<Impl>()) {}

LarkwellWindow::~LarkwellWindow() {
    if (impl_->link) impl_->link->invalidate();
    impl_->target.reset();
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->placeFile >= 0) ::close(impl_->placeFile);
    // SDL's video stays initialised for the process (a later window reuses it): quitting it
    // unloads the display libraries it opened, whose caches then show as unknown leaks.
}

std::unique_ptr<LarkwellWindow> LarkwellWindow::open(const Options& options, std::string* error) {
    int w = 0, h = 0;
    phoneScreenSize(options.phoneWidth, &w, &h);
    if (!w) {
        if (error) *error = "the phone width must be 320, 375 or 414 points, not " + std::to_string(options.phoneWidth);
        return nullptr;
    }
    // A mouse is a finger; a touch screen's touches come as the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The renderer draws every pixel itself: the window's own framebuffer (shared memory on
    // X11) is shown as it is, where a texture framebuffer would copy each frame through
    // OpenGL, in software on a machine without a graphics card.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display for a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    double scale = options.scale;
    if (scale <= 0) {
        SDL_Rect usable{};
        // Without a usable area (no window manager's work area) the whole display counts.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        scale = fittingScale(usable.w, usable.h, w, h);
    } else if (scale < kMinimumScale || scale > kMaximumScale) {
        if (error) *error = "the window's scale must be between 1 and 3, not " + std::to_string(options.scale);
        return nullptr;
    }
    std::unique_ptr<LarkwellWindow> host(new LarkwellWindow());
    host->scale_ = scale;
    auto& impl = *host->impl_;
    // Whole pixels, a partly covered last one included (as the renderer's bitmaps count them).
    impl.widthPixels = int(std::ceil(w * scale - 1e-9));
    impl.heightPixels = int(std::ceil(h * scale - 1e-9));
    // The first window stands in the middle of the display (left of it by half a window where
    // a second fits beside it); another one (a second user's) opens beside it, or further
    // along, so none hides another.
    const int place = claimWindowPlace(&impl.placeFile);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0)
        windowPlace(usable.x, usable.y, usable.w, usable.h, impl.widthPixels, impl.heightPixels, place, &x, &y);
    impl.baseTitle = impl.title = options.title;
    impl.window = SDL_CreateWindow(impl.title.c_str(), x, y, impl.widthPixels, impl.heightPixels, SDL_WINDOW_SHOWN);
    if (!impl.window) {
        if (error) *error = std::string("the window could not be made (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The phone keeps its own scale (its @2x pictures): the window only draws it larger or
    // smaller.
    UIScreen::setMainScreenSize({CGFloat(w), CGFloat(h)}, 2);
    SDL_StartTextInput();
    return host;
}

bool LarkwellWindow::pumpEvents() {
    auto& impl = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // A window that is not in front is an app that is not in the foreground: what
            // reaches it meanwhile comes as banners and badges, as on the phone.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                UIApplication::sharedApplication().setApplicationState(UIApplicationState::Active);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && impl.touch) {
                impl.driver.cancelTouch(impl.touch);
                impl.driver.send({impl.touch});
                impl.touch.reset();
            }
            dirty_ = true;   // exposed, resized, shown: draw again
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || impl.touch) break;
            impl.touch = impl.driver.beginTouch(impl.toPoints(e.button.x, e.button.y, scale_),
                                                e.button.clicks > 0 ? e.button.clicks : 1);
            impl.driver.send({impl.touch});
            dirty_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (!impl.touch) break;
            impl.driver.moveTouch(impl.touch, impl.toPoints(e.motion.x, e.motion.y, scale_));
            impl.driver.send({impl.touch});
            dirty_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !impl.touch) break;
            impl.driver.moveTouch(impl.touch, impl.toPoints(e.button.x, e.button.y, scale_));
            impl.driver.endTouch(impl.touch);
            impl.driver.send({impl.touch});
            impl.touch.reset();
            dirty_ = true;
            break;
        case SDL_MOUSEWHEEL: {
            // Where the pointer was when the wheel turned.
#if SDL_VERSION_ATLEAST(2, 26, 0)
            const int x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
#endif
            double dx = e.wheel.x, dy = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // Turning the wheel towards oneself shows what lies further down.
            if (impl.driver.scrollAt(impl.toPoints(x, y, scale_), {dx * kWheelStep, -dy * kWheelStep})) dirty_ = true;
            break;
        }
        case SDL_TEXTINPUT:
            impl.driver.typeIntoFocused(e.text.text);
            dirty_ = true;
            break;
        case SDL_TEXTEDITING:
            impl.driver.setMarkedTextInFocused(e.edit.text);
            dirty_ = true;
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE: impl.driver.goBack(); break;
            case SDLK_BACKSPACE: impl.driver.deleteBackwardInFocused(); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: impl.driver.pressReturnInFocused(); break;
            default: break;
            }
            dirty_ = true;
            break;
        default:
            break;
        }
    }
    return !quit_;
}

void LarkwellWindow::windowPlace(int usableX, int usableY, int usableWidth, int usableHeight, int width, int height,
                                 int place, int* x, int* y) {
    constexpr int gap = 24, cascade = 48;
    // The first stands in the middle, or, where the display has room for two side by side,
    // left of the middle by half a window, so that the pair stands in the middle.
    const bool pairFits = 2 * width + gap <= usableWidth;
    const int centredX = usableX + (pairFits ? (usableWidth - 2 * width - gap) / 2 : (usableWidth - width) / 2);
    const int centredY = usableY + (usableHeight - height) / 2;
    const int beside = centredX + place * (width + gap);
    if (beside + width <= usableX + usableWidth) {
        *x = beside;
        *y = centredY;
        return;
    }
    // No room beside: down and to the right of the first, within the display where it can.
    *x = std::clamp(centredX + place * cascade, usableX, std::max(usableX, usableX + usableWidth - width));
    *y = std::clamp(centredY + place * cascade, usableY, std::max(usableY, usableY + usableHeight - height));
}

std::string LarkwellWindow::titleForUser(const std::string& base, const std::optional<std::string>& userID,
                                         const std::optional<std::string>& nickname) {
    if (!userID || userID->empty() || *userID == QMLoginUser::kGuestUserID) return base;
    return base + " \u2014 " + (nickname && !nickname->empty() ? *nickname : *userID);
}

std::string LarkwellWindow::title() const { return impl_->title; }

bool LarkwellWindow::draw() {
    auto& impl = *impl_;
    // The title names who is logged in, so two windows of two users tell themselves apart.
    const std::string title = titleForUser(impl.baseTitle, QMLoginUser::userID(), QMLoginUser::nickname());
    if (title != impl.title) {
        impl.title = title;
        SDL_SetWindowTitle(impl.window, title.c_str());
    }
    auto target = impl.drawingTarget();
    if (!target) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(impl.window);
    const bool lock = target != impl.ownBitmap && SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return false;
    {
        CGContext context(target, scale_);
        ViewRenderer::drawScreen(context);
    }
    if (lock) SDL_UnlockSurface(surface);
    impl.present(target);
    ++framesDrawn_;
    dirty_ = false;
    return true;
}

std::uint32_t LarkwellWindow::windowID() const { return SDL_GetWindowID(impl_->window); }

std::shared_ptr<CGImage> LarkwellWindow::pixels() const {
    SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
    if (!surface) return nullptr;
    auto out = CGImage::create(surface->w, surface->h);
    SDL_Surface* into = out ? SDL_CreateRGBSurfaceWithFormatFrom(out->data(), out->width(), out->height(), 32,
                                                                 out->bytesPerRow(), SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    if (!into) return nullptr;
    SDL_BlitSurface(surface, nullptr, into, nullptr);
    SDL_FreeSurface(into);
    // A window's pixels have no alpha of their own: they are opaque.
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) out->setArgbAt(x, y, out->argbAt(x, y) | 0xFF000000u);
    out->markDirty();
    return out;
}

void LarkwellWindow::frame(bool fromDisplayLink) {
    const bool hadBanner = impl_->banner.window() != nullptr;
    impl_->banner.update();
    if (hadBanner != (impl_->banner.window() != nullptr)) dirty_ = true;
    // A frame of the display link is one piece of work; anything more since the last frame
    // may have changed what the screen shows.
    const std::uint64_t work = RunLoopActivity::executedCount();
    if (work != lastWork_ + (fromDisplayLink ? 1 : 0)) dirty_ = true;
    if (dirty_) draw();
    lastWork_ = RunLoopActivity::executedCount();
    lastFrameAt_ = Clock::uptime();
}

void LarkwellWindow::startDrawing() {
    if (impl_->link) return;
    impl_->link = CADisplayLink::create([this](CADisplayLink&) { frame(true); });
    impl_->link->addToRunLoop(RunLoopMode::Common);
}

bool LarkwellWindow::serveOnce(double wait) {
    startDrawing();
    if (!pumpEvents()) return false;
    // Waits for the next piece of work (the display link's frame at the latest).
    RunLoop::main().runOnce(wait);
    // While the app is in the background (another window has the keyboard) its display links
    // rest, the window's own among them: the window then draws from here, less often, so that
    // what arrives meanwhile still shows.
    if (Clock::uptime() - lastFrameAt_ >= kRestingFrameInterval - 1e-6) frame(false);
    return true;
}

int LarkwellWindow::run() {
    stopSignal = 0;
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    while (!quit_ && !stopSignal && serveOnce(1.0 / 120)) {
    }
    if (impl_->link) impl_->link->invalidate();
    impl_->link.reset();
    return 0;
}
