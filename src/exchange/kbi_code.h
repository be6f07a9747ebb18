// The design code and wind of a truss's exchange file: which national code
// and sub-codes the design program designs to, and the truss's wind and
// building values. Reading takes back what the design program or its input
// tool changed; a change that affects the design resets the design status of
// the truss, or of every truss when a project-wide sub-code changed, and the
// truss list is told about the marks concerned.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CRKbiSession;
class CRTruss;
class CVogDoc;

// The project's wind input as the design program takes it.
struct CRKbiWindInput {
  short nTerrain = 0;
  double dValues[3] = {0, 0, 0};
  short nZone = 0;
  short nMixCategory = 0;
  double dReference = 0;
};

// What the code section needs of the loads and the design codes.
class CRExchangeCodeServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- wind calculator and design codes";
  virtual ~CRExchangeCodeServices() = default;
  // The wind calculator gives a value and the truss's stored wind lies within 1 of it.
  virtual bool bWindCalcMatches(CVogDoc& doc, const CRTruss& truss) = 0;
  // The wind calculator gives a value and the project's stored wind lies within 1 of it.
  virtual bool bProjectWindCalcMatches(CVogDoc& doc) = 0;
  virtual void vGetWindInput(CVogDoc& doc, CRKbiWindInput& input) = 0;
  // The design code's file shows building types.
  virtual bool bShowBuildingType(CVogDoc& doc) = 0;
  // The keys of the truss's load settings record written into, or read from,
  // the code section, by the design code file of the truss's project;
  // reading answers whether a value changed.
  virtual void vWriteLoadSettings(CVogDoc& doc, const CRTruss& truss, CRKbiSession& write, const CString& sSection) = 0;
  virtual bool bReadLoadSettings(CVogDoc& doc, CRTruss& truss, const CString& sPath, const CString& sSection) = 0;
};

// What the code section tells the truss list.
class CRExchangeListServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- truss list";
  virtual ~CRExchangeListServices() = default;
  // The list's entry of a mark shows the design status of the truss.
  virtual void vRefreshDesignName(CVogDoc& doc, const CString& sMark, const CRTruss& truss) = 0;
};

// Writes (pWrite) or reads (sPath) the code section, the sub-codes of
// section "CODE" and the building section.
void vExchangeCode(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);

// Tells the truss list that the designs of the marks were reset (each mark
// once, without regard to case).
void vRefreshListMarks(CVogDoc* pDoc, CStringArray& marks);
