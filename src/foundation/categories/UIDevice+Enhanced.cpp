#include "src/foundation/categories/UIDevice+Enhanced.h"

#include <algorithm>
#include <sys/utsname.h>

namespace UIDevice_Enhanced {
namespace {

std::string& cachedName() {
    static std::string name;
    return name;
}

}  // namespace

const std::string& machineName() {
    std::string& name = cachedName();
    if (name.empty()) {
        utsname info{};
        if (uname(&info) == 0) name = info.machine;
    }
    return name;
}

bool machineNameInList(const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), machineName()) != names.end();
}

bool isSimulator() { return machineNameInList({"i386", "x86_64"}); }
bool isIPhone4() { return machineNameInList({"iPhone3,1", "iPhone3,2", "iPhone3,3"}); }
bool isIPhone4S() { return machineNameInList({"iPhone4,1"}); }
bool isIPhone4Or4S() { return isIPhone4() || isIPhone4S(); }
bool isIPhone5() { return machineNameInList({"iPhone5,1", "iPhone5,2"}); }
bool isIPhone5C() { return machineNameInList({"iPhone5,3", "iPhone5,4"}); }
bool isIPhone5S() { return machineNameInList({"iPhone6,1", "iPhone6,2"}); }
bool isIPhone5Or5COr5S() { return isIPhone5() || isIPhone5C() || isIPhone5S(); }
bool isIPhone6() { return machineNameInList({"iPhone7,2"}); }
bool isIPhone6Plus() { return machineNameInList({"iPhone7,1"}); }

void setMachineNameForTests(const std::string& name) { cachedName() = name; }

}  // namespace UIDevice_Enhanced
