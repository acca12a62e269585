#pragma once
// The screen gallery: the app launched headless against the server of its resources (the demo
// server), logged in as a sample user, opens every screen of its registry in turn on the home
// tab's navigation stack (a tab's root on its own tab, selected by a tap as a finger does it),
// waits for its answers and pictures, and writes what it shows to DIR/<width>/<class>.png.
// Screens that cannot be opened on their own are listed with the reason in
// DIR/<width>/screens.txt beside the ones drawn; the texts on each drawn screen's views (not
// on the screens under it) are in DIR/<width>/texts.txt, one "<class>\t<text>" a line. What a
// person would see amiss on a drawn screen is in DIR/<width>/faults.txt, one "<class>\t<finding>"
// a line; the controls each screen draws are gathered in DIR/<width>/controls.txt, and once the
// width is drawn, the ones drawn unlike their kind on most screens are faults of their screens.
//
// One process draws one phone width. `larkwell --gallery DIR` runs a process per width (375,
// then 320, then 414) and starts a width's process again after the screen that ended it, which is listed
// as failed with the signal, so one faulty screen costs only its own picture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIDriver;
class UIViewController;

namespace LarkwellGallery {

// A screen the gallery knows: how to make it from the sample content, or why it is not opened
// on its own (`make` empty). A tab's root (`tab` 0 to 3) is not made: the gallery taps its tab
// and draws it as the tab bar shows it.
struct Screen {
    std::string className;
    std::function<std::shared_ptr<UIViewController>()> make;
    std::string notStandalone;
    int tab = -1;
    // A screen a person opens from another one: `make` gives that other screen, which is opened
    // and left to load its content, then `open` does on it what the person's tap does.
    std::function<void(UIViewController&, UIDriver&)> open{};
    // The screen of this class that shows it, for what is not a screen itself (the search
    // display of a list): empty for a screen.
    std::string shownAs{};
};

// A pop-up activity (over the home page or a teacher page) dims the whole window: a person
// closes it with its close button before tapping anything else. Whether there was one.
bool closePopUpActivity(UIDriver& driver);

// An address of the server the app's requests go to (the demo server): its origin and `path`.
std::string sampleAddress(const std::string& path);

// What a person does first with the app, before the screens are drawn, so that they show what
// he made: a follow, a private word and a bought lesson. Done again in a restarted process, it
// adds nothing twice but the word when the phone has lost its conversation.
void firstSteps(UIDriver& driver);

// What a person makes in the studio before the screens are drawn, so that his works and drafts
// show it: the first sample course recorded line by line as the learner's voice says it,
// composed and published, then once more composed and kept on the phone, and the third course's
// first line left as a draft. The spoken lines and the composed video go into `folder`. The
// reason when a step failed, else empty.
std::string studioSteps(const std::string& folder);
// What a person does with a foreign teacher before the screens are drawn, so that the teachers'
// messages hold a conversation: Emma Wilson's page from the teachers tab, a call to her, a
// line written to her in the chat over the call and her answer, then the call hung up. Done
// once on a phone. The reason when a step failed, else empty.
std::string teacherSteps(const std::string& folder);
// The screens that show the teachers' conversation.
bool showsTeacherChat(const std::string& className);
// The screens that show what the studio steps made.
bool showsStudioWork(const std::string& className);

// Every view controller class of the app, in the order the gallery opens them.
const std::vector<Screen>& registry();

// How one screen went: "drawn", "not standalone: <reason>" or "failed: <reason>".
struct Outcome {
    std::string className;
    std::string result;
};

// Draws the screens of the registry from index `from` at `phoneWidth` into `folder`/<width>,
// appending one line per screen to screens.txt. The exit code: 0 when every screen was drawn or
// listed.
int runWidth(const std::string& folder, int phoneWidth, std::size_t from);

// Each width, in a process of `program` of its own (`program --gallery DIR --phone W
// --from N`), restarted after a screen that ended it. The exit code: 0 when every screen was
// drawn or listed at every width.
int run(const std::string& program, const std::string& folder, const std::vector<int>& widths);

}  // namespace LarkwellGallery
