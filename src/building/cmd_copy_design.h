// CRCmdCopyKbp (32865) carries the design of one truss (the source, the one
// mark of the selection when the command starts) over to the marks of the
// trusses the user then picks: Return copies the design program's project
// file to each picked mark (asking before it replaces one), then the exchange
// and result files, which the picked trusses read again. The source's files
// are kept for the paste command (33281) as well.
#pragma once

#include "building/cmd_collect.h"

class CRCommandTable;

class CRCmdCopyKbp : public CRCmdCollect {
  DECLARE_DYNAMIC(CRCmdCopyKbp)

 public:
  CRCmdCopyKbp(UINT nID, CRTruss* pSource);

  void vOnEscape() override;
  void vOnReturn() override;
  void vDo() override;
  // Not the source, and of another mark (letter case counts).
  virtual bool bIsCopyTarget(const CRTruss* pTruss) const;
};

// CRCmdCopyPlate (32992) and CRCmdCopyThing (33393) collect designed trusses
// in the same way; Return writes the exchange files of the source's and the
// picked marks and asks the design program to copy the source's plates
// (request 23) or further items of its design (request 48) to the picked
// designs. When the design program does not run, the files are written all
// the same and the request is not delivered.
class CRCmdCopyPlate : public CRCmdCopyKbp {
  DECLARE_DYNAMIC(CRCmdCopyPlate)

 public:
  CRCmdCopyPlate(UINT nID, CRTruss* pSource) : CRCmdCopyKbp(nID, pSource) {}

  void vOnReturn() override;
  // A copy target that has a design status.
  bool bIsCopyTarget(const CRTruss* pTruss) const override;

 protected:
  // The request to the design program: the source's design name, then the
  // targets', separated by "|"; nothing when there is no target.
  void vSendRequest(int nKbwCode, bool bTrussesOnly);
};

class CRCmdCopyThing : public CRCmdCopyPlate {
  DECLARE_DYNAMIC(CRCmdCopyThing)

 public:
  CRCmdCopyThing(UINT nID, CRTruss* pSource, int nKbwCode) : CRCmdCopyPlate(nID, pSource), m_nKbwCode(nKbwCode) {}

  void vOnReturn() override;

  int m_nKbwCode = 0;
};

// The design-program requests of the plate and item copies.
inline constexpr int kKbwCopyPlates = 23;
inline constexpr int kKbwCopyItems = 48;

// The design of the source copied to the marks (the paste command's worker
// too); the caption of its question is the command's menu text.
void vCopyDesignWithCommand(CVogDoc& doc, UINT nCommandId, const CStringArray& marks);

// 32865: with the selection's trusses all of one mark, its first truss is the
// source. 32992 and 33393: the first truss of the selection is the source.
void vAddCopyDesignCommand(CRCommandTable& table);
