// CRCmdTrussFromPoly (33134) fills a polygon drawn point by point, as for a
// plan polygon, with a row of parallel trusses: when the polygon closes, its
// dialog (the command's option, on at start) chooses the truss type, spacing,
// direction and where the row starts, with a preview; then the trusses are
// made as one undo step. The next polygon follows.
#pragma once

#include <vector>

#include "commands/cmd_polygon.h"
#include "geometry/line.h"
#include "model/command_ids.h"

class CRCommandTable;
class CRTruss;
class CVogDoc;

class CRCmdTrussFromPoly : public CRCmdPolygon {
  DECLARE_DYNAMIC(CRCmdTrussFromPoly)

 public:
  explicit CRCmdTrussFromPoly(UINT nID);

  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vShowObjects() override;
  void vCreateObject() override;

  // True while the dialog is open: the polygon and its first-edge marker show.
  bool m_bPreview = false;
};

// Makes a truss of the settings' type and spacing on each line, in order,
// each with the next free mark of its type and linked to its neighbours, and
// matches the new trusses against the project's. The new trusses are appended.
void vCreatePolyTrusses(CVogDoc& doc, const std::vector<CGLine>& lines, std::vector<CRTruss*>* pMade = nullptr);

void vAddTrussFromPolyCommand(CRCommandTable& table);
