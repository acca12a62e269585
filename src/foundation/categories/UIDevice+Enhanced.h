#pragma once
// Machine name and model tests of the current device.
#include <string>
#include <vector>

namespace UIDevice_Enhanced {

// The hardware identifier (uname's machine field, "iPhone7,2" on a phone), read once and kept.
const std::string& machineName();
bool machineNameInList(const std::vector<std::string>& names);
bool isSimulator();
bool isIPhone4();
bool isIPhone4S();
bool isIPhone4Or4S();
bool isIPhone5();
bool isIPhone5C();
bool isIPhone5S();
bool isIPhone5Or5COr5S();
bool isIPhone6();
bool isIPhone6Plus();

// Tests pose as another machine.
void setMachineNameForTests(const std::string& name);

}  // namespace UIDevice_Enhanced
