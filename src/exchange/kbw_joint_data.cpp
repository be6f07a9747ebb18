/*
 * Keeps one joint array per design name in a map, so a reference to one array survives adding or
 * removing other names.
 */
#include "exchange/kbw_joint_data.h"

CRKbwJointAr* CRKbwJointData::pFind(const CString& sDesignName) {
  auto it = m_byName.find(sDesignName.str());
  return it == m_byName.end() ? nullptr : &it->second;
}

CRKbwJointAr& CRKbwJointData::GetOrAdd(const CString& sDesignName) { return m_byName[sDesignName.str()]; }

CRKbwJointAr& CRKbwJointData::Reload(const CString& sDesignName, const CString& sKbiPath) {
  CRKbwJointAr& joints = m_byName[sDesignName.str()];
  // Pointers already obtained for this name see the reload.
  joints.clear();
  vReadKbwJoints(sKbiPath, joints);
  return joints;
}

void CRKbwJointData::vRemove(const CString& sDesignName) { m_byName.erase(sDesignName.str()); }
