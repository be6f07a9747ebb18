// CRCmdInterBeam (33299) places intermediate beams between neighbouring
// selected trusses (attic trusses, typically): the user types how many beams
// go into each gap and how far a beam reaches beyond the walls it crosses;
// the command then lays that many new trusses of type (2, 2) evenly across
// each gap, fits them to the walls, gives them the height beside the nearest
// attic truss and gives beams of one length one mark. All of it is one undo
// step; the command then ends.
#pragma once

#include <vector>

#include "commands/command.h"
#include "geometry/line.h"
#include "truss/truss.h"

class CRCommandTable;
class CRMenuRules;
class CVogDoc;

enum : UINT {
  IDS_INTER_BEAM_PROMPT_COUNT = 64928,     // beams in each gap
  IDS_INTER_BEAM_PROMPT_OVERHANG = 64929,  // reach beyond the walls
};

// The beam lines across the gap between two facing truss sides, before they
// are fitted to the walls: n lines evenly spaced between fa and fb, trimmed
// to the connectors of the two sides' ends. None when the gap is narrower
// than dSpacing / (n + 1) or equal to it. fb may run either way.
void vInterBeamLines(const CGLine& fa, const CGLine& fb, int n, double dSpacing, std::vector<CGLine>& out);
// The beam k..l fitted to the walls it crosses, given the distances from k
// of those crossings: from the first crossing less the overhang to the last
// plus the overhang; with one wall only (the crossings at most 300 apart)
// the beam runs on to the line's end farther from that wall. Without a
// crossing the line stays as it is.
CGLine lnFitInterBeam(const CGPoint& k, const CGPoint& l, const std::vector<double>& crossings, double dOverhang);
// The side of a truss that looks toward a point: its outer face on that side.
CGLine lnFacingSide(const CRTruss& truss, const CGPoint& toward);
// The attic truss of the array parallel to the line (within 0.005 degrees)
// whose axis lies nearest to it; null when none is.
CRTruss* pFindMasterTruss(const CObArray& trusses, const CGLine& line);
// The height of a beam beside a truss: without a truss the project's beam
// height; else the truss's height on the walls under it, or the project's
// wall height when it stands on none.
double dGetMasterHeight(CVogDoc& doc, const CRTruss* pMaster);

class CRCmdInterBeam : public CRCommand {
  DECLARE_DYNAMIC(CRCmdInterBeam)

 public:
  enum class EStep : short { kAsk = 0, kCount = 1, kOverhang = 2 };

  CRCmdInterBeam(UINT nID, const CObArray& trusses);

  void vOnReturn() override { vDo(); }
  void vDo() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  // The trusses it was started on stay in the project while it asks; an
  // undo reads the project anew without them, and the command ends.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override { m_aTrusses.RemoveAll(); }
  void vAfterReload() override { vEnd(); }

  // Lays the beams between the trusses' neighbours as one undo step.
  void vCreateBeams();

  // Beams per gap (never below 0) and their reach beyond the walls, the
  // defaults of the next run.
  static int s_nBeamCount;
  static double s_dOverhang;

  CObArray m_aTrusses;

 private:
  void vBeamsBetween(CVogDoc& doc, const CRTruss& a, const CRTruss& b, std::vector<CGLine>& out) const;
  CGLine lnFitBeam(CVogDoc& doc, const CGPoint& k, const CGPoint& l) const;
};

void vAddInterBeamCommand(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddInterBeamMenuRules(CRMenuRules& rules);
