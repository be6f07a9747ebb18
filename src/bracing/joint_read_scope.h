// A bracing run asks for the joints of the same few design files once per
// truss and once per brace end: while a joint read scope lives on a thread,
// each file's joints are read and parsed once and later asks answer from
// what was read. Any write of an INI file by this program drops what the
// scope holds. Scopes nest; the outermost one's end lets the joints go.
#pragma once

#include "exchange/kbw_joint.h"
#include "platform/tstring.h"

class CRTruss;

class CRJointReadScope {
 public:
  CRJointReadScope();
  ~CRJointReadScope();
  CRJointReadScope(const CRJointReadScope&) = delete;
  CRJointReadScope& operator=(const CRJointReadScope&) = delete;
};

// The joints of the design file at the path, as vReadKbwJoints reads them:
// the scope's when one lives (valid until it ends), otherwise read into
// storage, which is then what is returned.
const CRKbwJointAr& rReadJointsOnce(const CString& sPath, CRKbwJointAr& storage);

// The joints of the truss's design file, or of its mark's when that file
// has none and the truss names another design: the scope's when one lives
// (the truss's paths made once while its names stay), otherwise read into
// storage.
const CRKbwJointAr& rReadTrussJointsOnce(const CRTruss& truss, CRKbwJointAr& storage);
