// The program's entry: the app in a desktop window of a phone's size, or, with --tour, the
// headless walk along the main road that writes a picture of every screen it passes.
#include "platform/core/RunLoop.h"
#include "platform/store/Sandbox.h"
#include "platform/sdk/speech/PronunciationScorer.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIWindow.h"
#include "src/app/AppDelegate.h"
#include "src/app/window/LarkwellConsole.h"
#include "src/app/window/LarkwellGallery.h"
#include "src/app/window/LarkwellLearnerVoice.h"
#include "src/app/window/LarkwellTour.h"
#include "src/app/window/LarkwellPhonePlace.h"
#include "src/app/window/LarkwellVendorApps.h"
#include "src/app/window/LarkwellWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void printHelp() {
    std::printf(
        "Usage: larkwell [--phone 320|375|414] [--scale S] [--microphone device|speech] [--tour DIR]\n"
        "       larkwell --chat DIR --peer UID --say TEXT --expect TEXT\n"
        "       larkwell --call DIR [--teacher NAME]\n"
        "\n"
        "Opens the Larkwell app in a window the shape of a phone's screen, as large as the\n"
        "display allows: the mouse is a finger (press, drag, release; the wheel scrolls), typed\n"
        "text goes to the focused text field, Escape goes back. Sound plays through the default\n"
        "audio output and recording listens to the default microphone; without one, each line\n"
        "recorded is said into the recording by espeak-ng, so that its score shows.\n"
        "\n"
        "  --phone W   the phone's width in points: 320 (320x568), 375 (375x667, the default)\n"
        "              or 414 (414x736)\n"
        "  --scale S   window pixels per point, 1 to 3 (1.5 too); by default the largest that\n"
        "              fits the display's usable area\n"
        "  --microphone M\n"
        "              device (the default): the default capture device, or espeak-ng's\n"
        "              speech when none opens; speech: espeak-ng says each line recorded\n"
        "  --tour DIR  no window: walks the main road (guide, log-in, a course, recording\n"
        "              every line, composing, publishing, the published work) against the\n"
        "              server of the app's resources, writing a PNG of every screen and the\n"
        "              composed video into DIR; one line per step; exits non-zero naming the\n"
        "              step that failed\n"
        "  --chat DIR  the chat road, in a window when there is a display (else headless):\n"
        "              logs in (LARKWELL_TOUR_USER=mobile:password, else the first sample\n"
        "              user), opens the chat with user --peer from his personal page, sends\n"
        "              --say and waits until --expect shows in the chat (another window's\n"
        "              answer, or the sample user's own); a PNG of each screen into DIR\n"
        "  --call DIR  the teacher call road, in a window when there is a display (else\n"
        "              headless): logs in as the chat road does, opens the teacher --teacher\n"
        "              (default \"Sophie Martin\") from the teachers tab and calls; the call runs\n"
        "              until the bought minutes are used up, then the report is rated and the\n"
        "              call found in the call records; a PNG of each screen into DIR\n"
        "  --gallery DIR\n"
        "              no window: logs in as a sample user and opens every screen of the app\n"
        "              against the server of the app's resources, writing DIR/375/<class>.png,\n"
        "              DIR/320/<class>.png and DIR/414/<class>.png, and DIR/<width>/screens.txt\n"
        "              listing each screen as drawn, not opened on its own (with the reason)\n"
        "              or failed; with\n"
        "              --phone W only that width\n"
        "  --verbose   every line of the log on the console too (by default the console\n"
        "              shows warnings and errors, and the whole log goes to\n"
        "              Library/Logs/larkwell.log in the app's data folder)\n"
        "  --help      this text\n"
        "\n"
        "The app's resources come from LARKWELL_RESOURCES (scripts/run points them at the demo\n"
        "server) and its data from LARKWELL_HOME.\n");
}

}  // namespace

int main(int argc, char** argv) {
    int phone = 375;
    double scale = 0;
    std::string tour, chatFolder, callFolder, gallery;
    bool phoneGiven = false;
    bool spokenMicrophone = false;
    bool verbose = false;
    long galleryFrom = -1;
    LarkwellTour::Chat chat;
    LarkwellTour::Call call{"Sophie Martin"};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "larkwell: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--phone") {
            std::string text = value("--phone");
            phone = text == "320" ? 320 : text == "375" ? 375 : text == "414" ? 414 : 0;
            phoneGiven = true;
            if (!phone) {
                std::fprintf(stderr, "larkwell: --phone takes 320, 375 or 414, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else if (arg == "--scale") {
            std::string text = value("--scale");
            char* end = nullptr;
            scale = std::strtod(text.c_str(), &end);
            if (text.empty() || *end || !(scale >= LarkwellWindow::kMinimumScale && scale <= LarkwellWindow::kMaximumScale)) {
                std::fprintf(stderr, "larkwell: --scale takes a number from 1 to 3, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else if (arg == "--microphone") {
            std::string text = value("--microphone");
            if (text != "device" && text != "speech") {
                std::fprintf(stderr, "larkwell: --microphone takes device or speech, not \"%s\"\n", text.c_str());
                return 2;
            }
            spokenMicrophone = text == "speech";
        } else if (arg == "--tour") {
            tour = value("--tour");
        } else if (arg == "--gallery") {
            gallery = value("--gallery");
        } else if (arg == "--from") {
            // A width's process started again after the screen that ended the last one.
            std::string text = value("--from");
            char* end = nullptr;
            galleryFrom = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end || galleryFrom < 0) {
                std::fprintf(stderr, "larkwell: --from takes a screen's number, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else if (arg == "--chat") {
            chatFolder = value("--chat");
        } else if (arg == "--call") {
            callFolder = value("--call");
        } else if (arg == "--teacher") {
            call.teacher = value("--teacher");
        } else if (arg == "--peer") {
            chat.peerId = value("--peer");
        } else if (arg == "--say") {
            chat.say = value("--say");
        } else if (arg == "--expect") {
            chat.expect = value("--expect");
        } else {
            std::fprintf(stderr, "larkwell: unknown option \"%s\" (see --help)\n", arg.c_str());
            return 2;
        }
    }

    // A person reads warnings and errors on the console; the whole log goes to a file.
    if (!LarkwellConsole::install(Sandbox::home(), verbose ? LogLevel::Debug : LogLevel::Warn))
        std::fprintf(stderr, "larkwell: the log file %s cannot be written; the log stays on the console\n",
                     LarkwellConsole::logPath(Sandbox::home()).c_str());
    // The speech engine's model loads in the background from launch on, so the first scored
    // line waits for nothing more than that load.
    PronunciationScorer::preload();
    AppDelegate::registerDelegateClass();
    // The phone has the vendors' applications a person's phone has: pay, share and log in
    // through them.
    LarkwellVendorApps::install();
    // The phone is located, in the city of the sample people.
    LarkwellPhonePlace::install();
    if (!tour.empty()) {
        int code = LarkwellTour::run(tour, phone);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }

    if (!gallery.empty()) {
        int code = 0;
        if (phoneGiven || galleryFrom >= 0) {
            code = LarkwellGallery::runWidth(gallery, phone, std::size_t(std::max(0L, galleryFrom)));
        } else {
            // One process per width, each started again past a screen that ended it.
            std::error_code ec;
            const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
            code = LarkwellGallery::run(ec ? std::string(argv[0]) : self.string(), gallery, {375, 320, 414});
        }
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }

    std::string error;
    if (!chatFolder.empty()) {
        if (chat.peerId.empty() || chat.say.empty() || chat.expect.empty()) {
            std::fprintf(stderr, "larkwell: --chat needs --peer, --say and --expect\n");
            return 2;
        }
        // In a window when there is a display; the road drives it as a person would.
        auto window = LarkwellWindow::open({phone, scale, "Larkwell " + chat.say}, &error);
        if (window) LarkwellAudio::open();
        int code = LarkwellTour::runChat(chatFolder, phone, chat, window.get());
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }
    if (!callFolder.empty()) {
        auto window = LarkwellWindow::open({phone, scale, "Larkwell call"}, &error);
        if (window) LarkwellAudio::open();
        int code = LarkwellTour::runCall(callFolder, phone, call, window.get());
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }
    auto window = LarkwellWindow::open({phone, scale, "Larkwell"}, &error);
    if (!window) {
        std::fprintf(stderr, "larkwell: %s; without a display, larkwell --tour DIR walks the app headless\n",
                     error.c_str());
        return 1;
    }
    const bool sound = LarkwellAudio::open();
    if (spokenMicrophone || !sound || !LarkwellAudio::hasMicrophone()) {
        // Nobody to speak into a microphone: the recording hears the line said instead.
        LarkwellLearnerVoice::speakEveryTake();
        std::fprintf(stderr, "larkwell: each line recorded is said by espeak-ng%s\n",
                     spokenMicrophone ? "" : " (no microphone)");
    }
    if (!UIApplicationLaunch("AppDelegate")) return 1;
    int code = window->run();
    if (auto delegate = UIApplication::sharedApplication().delegate())
        delegate->applicationWillTerminate(UIApplication::sharedApplication());
    LarkwellAudio::close();
    window.reset();
    // Threads of the network and media layers may still be winding down: leave without
    // running static destructors under them.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}
