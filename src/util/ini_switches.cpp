/*
 * Keeps one process-wide record of the switches behind a mutex, so a reader gets a whole copy.
 */
#include "util/ini_switches.h"

#include <mutex>

namespace {

std::mutex s_mutex;
CRIniSwitches s_switches;

}  // namespace

void vSetIniSwitches(const CRIniSwitches& switches) {
  const std::lock_guard<std::mutex> lock(s_mutex);
  s_switches = switches;
}

CRIniSwitches GetIniSwitches() {
  const std::lock_guard<std::mutex> lock(s_mutex);
  return s_switches;
}
