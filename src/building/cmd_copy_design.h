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

// The design of the source copied to the marks (the paste command's worker
// too); the caption of its question is the command's menu text.
void vCopyDesignWithCommand(CVogDoc& doc, UINT nCommandId, const CStringArray& marks);

// 32865: with the selection's trusses all of one mark, its first truss is the source.
void vAddCopyDesignCommand(CRCommandTable& table);
