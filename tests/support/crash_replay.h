// What a crash may leave of files written safely: the steps the file layer
// recorded (CRDiskFaults::pSteps) replayed up to a crash point under the
// harshest rules a disk keeps. Data written but not flushed may be lost or torn;
// a rename not yet followed by a flush of its folder may be undone, so the
// name shows the file it held before or any file renamed onto it since the
// folder's last flush.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/disk_faults.h"

namespace crash_replay {

// What a file whose data was not on the disk may show after the crash.
inline const std::string kTorn = "<torn>";

// The contents each renamed target may show after a crash that comes after
// the first nDone steps; `before` holds the targets' contents before the
// first step (a target missing there did not exist: "").
inline std::map<std::string, std::set<std::string>> Outcomes(const std::vector<CRDiskStep>& steps, size_t nDone,
                                                             const std::map<std::string, std::string>& before) {
  std::map<std::string, std::string> written;  // a temporary file's bytes
  std::set<std::string> flushed;               // temporary files flushed since their last write
  std::map<std::string, std::string>
      durable;  // a target's file that survives any crash (a temporary, or "" for the old)
  std::map<std::string, std::vector<std::string>> pending;  // files renamed onto a target since its folder's flush
  const auto sFolderOf = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
  for (size_t i = 0; i < nDone && i < steps.size(); ++i) {
    const CRDiskStep& s = steps[i];
    switch (s.eKind) {
      case CRDiskStep::kWrite:
        written[s.path] = s.bytes;
        flushed.erase(s.path);
        break;
      case CRDiskStep::kSyncFile:
        flushed.insert(s.path);
        break;
      case CRDiskStep::kRename:
        durable.emplace(s.target, std::string());
        pending[s.target].push_back(s.path);
        break;
      case CRDiskStep::kSyncFolder:
        for (auto& [target, files] : pending)
          if (!files.empty() && sFolderOf(target) == s.path) {
            durable[target] = files.back();
            files.clear();
          }
        break;
    }
  }
  const auto sContent = [&](const std::string& target, const std::string& file) -> std::string {
    if (file.empty()) {
      const auto it = before.find(target);
      return it == before.end() ? std::string() : it->second;
    }
    return flushed.count(file) ? written[file] : kTorn;
  };
  std::map<std::string, std::set<std::string>> out;
  for (const auto& [target, file] : durable) {
    out[target].insert(sContent(target, file));
    for (const std::string& f : pending[target]) out[target].insert(sContent(target, f));
  }
  return out;
}

// The targets that a crash after some step could leave other than as they
// were before or as they are now (`after`), each with the step; empty when
// every crash leaves each file whole.
inline std::vector<std::string> TornByACrash(const std::vector<CRDiskStep>& steps,
                                             const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after) {
  std::vector<std::string> torn;
  for (size_t n = 0; n <= steps.size(); ++n)
    for (const auto& [target, contents] : Outcomes(steps, n, before))
      for (const std::string& c : contents) {
        const auto itBefore = before.find(target);
        const auto itAfter = after.find(target);
        const bool bOld = itBefore == before.end() ? c.empty() : c == itBefore->second;
        const bool bNew = itAfter != after.end() && c == itAfter->second;
        if (!bOld && !bNew) torn.push_back(target + " after step " + std::to_string(n));
      }
  return torn;
}

// The targets that a crash after the last step could still show other than
// as they are now: what is not yet on the disk for good.
inline std::vector<std::string> NotYetDurable(const std::vector<CRDiskStep>& steps,
                                              const std::map<std::string, std::string>& after) {
  std::vector<std::string> loose;
  for (const auto& [target, contents] : Outcomes(steps, steps.size(), {})) {
    const auto it = after.find(target);
    if (it == after.end() || contents != std::set<std::string>{it->second}) loose.push_back(target);
  }
  return loose;
}

}  // namespace crash_replay
