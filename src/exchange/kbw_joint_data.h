// The project's joints of the design program's exchange files, kept per
// design name (the document's joint record, looked up by CVogDoc::pFindKbwJoint).
#pragma once

#include <map>
#include <string>

#include "exchange/kbw_joint.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CRKbwJointData : public CObject {
 public:
  // The design name's joints, or null.
  CRKbwJointAr* pFind(const CString& sDesignName);
  CRKbwJointAr& GetOrAdd(const CString& sDesignName);
  // The joints of the design name read again from its exchange file.
  CRKbwJointAr& Reload(const CString& sDesignName, const CString& sKbiPath);
  void vRemove(const CString& sDesignName);
  void vRemoveAll() { m_byName.clear(); }
  int nGetCount() const { return static_cast<int>(m_byName.size()); }

 private:
  std::map<std::string, CRKbwJointAr> m_byName;
};
