#pragma once
// What the computer reports about its power supply.
#include <string>

namespace qv {

// Whether the computer reports a system battery. `powerSupplyRoot` is the
// kernel's power-supply class folder (tests point it elsewhere).
bool HasSystemBattery(const std::string& powerSupplyRoot = "/sys/class/power_supply");

}  // namespace qv
