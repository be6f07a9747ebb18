// The document's pick box and snap switches: how mouse positions become
// points and objects. Both are saved with the project's settings.
#pragma once

#include "platform/object.h"
#include "platform/types.h"

class CArchive;

class CRPickMode : public CObject {
  DECLARE_SERIAL(CRPickMode)

 public:
  CRPickMode() = default;

  void vGet(short& nMode, short& nPercent, int& nNoBox) const;
  void vSet(short nMode, short nPercent, int nNoBox);
  // The box from the active plan view's height: width = height = trunc(h * percent / 100).
  // Without an active plan view the box stays as it was.
  void vUpdatePickBox();
  // False when the no-box flag is 1; otherwise the box's half sizes in model units.
  bool bGetPickBox(int& nWidth, int& nHeight) const;

  // Mode, percentage, flag (one byte); the box is not stored.
  void Serialize(CArchive& ar) override;

 private:
  short m_nMode = 0;
  short m_nPercent = 5;
  int m_nNoBox = 0;
  int m_nBoxWidth = 0;
  int m_nBoxHeight = 0;
};

// Snap bits.
enum : WORD {
  SNAP_END = 1,
  SNAP_MID = 2,
  SNAP_INTERSECTION = 4,
  SNAP_ORTHO = 8,
  SNAP_PERPENDICULAR = 0x10,  // never kept across saving
};

class CRSnapMode : public CObject {
  DECLARE_SERIAL(CRSnapMode)

 public:
  CRSnapMode() = default;

  WORD nGetFlags() const { return m_nFlags; }
  void vSetFlags(WORD nFlags) { m_nFlags = nFlags; }
  // All bits cleared when all are set, otherwise all set.
  void vToggle(WORD nBits);
  // The snap toggles (ID_SNAP_..., model/command_ids.h): intersections, end points, midpoints, orthogonal input.
  void vOnCommand(UINT nCommand);
  // The check state of those four commands' bits; 0 for other ids.
  int nCommandState(UINT nCommand) const;

  // The word as 16 bits; the perpendicular bit is dropped on loading.
  void Serialize(CArchive& ar) override;

 private:
  static WORD nBitFor(UINT nCommand);

  WORD m_nFlags = SNAP_END | SNAP_INTERSECTION;
};
