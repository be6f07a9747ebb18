#include "bracing/joint_read_scope.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/profile.h"

namespace {

struct CRHeldJoints {
  int nDepth = 0;
  unsigned long long nWrites = 0;  // nGetProfileWriteCount when the joints were read
  // Node-based: a held list stays where it is while others are added.
  std::unordered_map<std::string, CRKbwJointAr> byPath;
  // Lists read before a write, kept until the scope ends for whoever still
  // holds them.
  std::vector<std::unordered_map<std::string, CRKbwJointAr>> stale;
};

CRHeldJoints& ThreadHeldJoints() {
  thread_local CRHeldJoints held;
  return held;
}

}  // namespace

CRJointReadScope::CRJointReadScope() {
  CRHeldJoints& held = ThreadHeldJoints();
  if (held.nDepth++ == 0) held.nWrites = nGetProfileWriteCount();
}

CRJointReadScope::~CRJointReadScope() {
  CRHeldJoints& held = ThreadHeldJoints();
  if (--held.nDepth == 0) {
    held.byPath.clear();
    held.stale.clear();
  }
}

const CRKbwJointAr& rReadJointsOnce(const CString& sPath, CRKbwJointAr& storage) {
  CRHeldJoints& held = ThreadHeldJoints();
  if (held.nDepth == 0) {
    vReadKbwJoints(sPath, storage);
    return storage;
  }
  if (held.nWrites != nGetProfileWriteCount()) {
    // Something was written since the joints were read: they may be stale.
    held.stale.push_back(std::move(held.byPath));
    held.byPath.clear();
    held.nWrites = nGetProfileWriteCount();
  }
  const auto [it, bNew] = held.byPath.try_emplace(sPath.str());
  if (bNew) vReadKbwJoints(sPath, it->second);
  return it->second;
}
