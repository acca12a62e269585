// The program's entry: the application loop with AppDelegate as the application delegate.
#include "platform/ui/UIApplicationMain.h"
#include "src/app/AppDelegate.h"

int main(int argc, char** argv) {
    AppDelegate::registerDelegateClass();
    return UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
