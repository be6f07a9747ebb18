#include "bracing/joint_read_scope.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "platform/profile.h"
#include "truss/truss.h"

namespace {

struct CRHeldJoints {
  int nDepth = 0;
  unsigned long long nWrites = 0;  // nGetProfileWriteCount when the joints were read
  // Node-based: a held list stays where it is while others are added.
  std::unordered_map<std::string, CRKbwJointAr> byPath;
  // Lists read before a write, kept until the scope ends for whoever still
  // holds them.
  std::vector<std::unordered_map<std::string, CRKbwJointAr>> stale;
  // What a truss was answered, with the names and project it was answered
  // for: a truss renamed since is read again.
  struct CRForTruss {
    const CVogDoc* pDoc = nullptr;
    CString sDesign;
    CString sMark;
    const CRKbwJointAr* pJoints = nullptr;
  };
  std::unordered_map<const CRTruss*, CRForTruss> byTruss;

  void vDropIfWritten() {
    if (nWrites == nGetProfileWriteCount()) return;
    // Something was written since the joints were read: they may be stale.
    stale.push_back(std::move(byPath));
    byPath.clear();
    byTruss.clear();
    nWrites = nGetProfileWriteCount();
  }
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
    held.byTruss.clear();
  }
}

const CRKbwJointAr& rReadJointsOnce(const CString& sPath, CRKbwJointAr& storage) {
  CRHeldJoints& held = ThreadHeldJoints();
  if (held.nDepth == 0) {
    vReadKbwJoints(sPath, storage);
    return storage;
  }
  held.vDropIfWritten();
  const auto [it, bNew] = held.byPath.try_emplace(sPath.str());
  if (bNew) vReadKbwJoints(sPath, it->second);
  return it->second;
}

namespace {

const CRKbwJointAr& rReadTrussJointsNow(const CVogDoc* pDoc, const CRTruss& truss, CRKbwJointAr& storage) {
  const CRKbwJointAr& joints = rReadJointsOnce(truss.sGetKbiPath(pDoc), storage);
  if (!joints.empty() || truss.sGetDesignName() == truss.m_sMark) return joints;
  CRKbwJointAr storageOfMark;
  const CRKbwJointAr& ofMark = rReadJointsOnce(truss.sGetKbiPathOfMark(pDoc), storageOfMark);
  if (&ofMark != &storageOfMark) return ofMark;
  storage = std::move(storageOfMark);
  return storage;
}

}  // namespace

const CRKbwJointAr& rReadTrussJointsOnce(const CRTruss& truss, CRKbwJointAr& storage) {
  const CVogDoc* pDoc = pDocOf(truss);
  CRHeldJoints& held = ThreadHeldJoints();
  if (held.nDepth == 0) return rReadTrussJointsNow(pDoc, truss, storage);
  held.vDropIfWritten();
  // A brace end asks for its truss's joints again and again: the path is
  // made once per truss.
  CRHeldJoints::CRForTruss& known = held.byTruss[&truss];
  const CString sDesign = truss.sGetDesignName();
  if (known.pJoints && known.pDoc == pDoc && known.sDesign == sDesign && known.sMark == truss.m_sMark)
    return *known.pJoints;
  known = {pDoc, sDesign, truss.m_sMark, &rReadTrussJointsNow(pDoc, truss, storage)};
  return *known.pJoints;
}
