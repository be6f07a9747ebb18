// CRCmdOpening places a rectangular opening in the plan: a roof opening
// (33039) or a floor opening (33347). The user gives a corner, the width along
// the opening's direction, the length across it (each typed or taken from a
// click) and the direction; a rubber-band rectangle shows the opening while it
// is entered. With the command's option on, the opening's property dialog
// opens before the opening is added, and cancelling it discards the opening.
// Placing recalculates the project, which trims the trusses at the opening.
#pragma once

#include <vector>

#include "commands/command.h"
#include "geometry/point.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CROpening;

// Catalogue ids of the command's prompts.
enum : UINT {
  IDS_OPENING_PROMPT_CORNER = IDS_PROMPT_START_POINT,    // the corner point
  IDS_OPENING_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,  // the direction of the width side
  IDS_OPENING_PROMPT_WIDTH = 64519,                      // the width, typed or clicked
  IDS_OPENING_PROMPT_LENGTH = IDS_PROMPT_SIZE,           // the length, typed or clicked
};

class CRCmdOpening : public CRCommand {
  DECLARE_DYNAMIC(CRCmdOpening)

 public:
  enum class EStep : short {
    kRestart = 0,
    kCorner = 1,
    kAskWidth = 2,
    kWidth = 3,
    kAskLength = 4,
    kLength = 5,
    kAskAngle = 6,
    kAngle = 7
  };

  explicit CRCmdOpening(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  CString sGetCoordText(const CGPoint& pnt, bool bThree) const override;

  // The opening of the command's kind at the corner with the entered sizes,
  // confirmed and added to the project, which is then recalculated; false
  // when it was discarded (or the id makes no opening).
  bool bCreate();

  CGPoint m_pntCorner;
  double m_dAngle = 0;
  double m_dWidth = 1200;
  double m_dLength = 1200;

  // Whether the property dialog opens for each new opening (the command's
  // toggle); one for the program run.
  static int s_bEditNewOpening;

 private:
  // The size a click gave, measured from the corner along x (width) or y (length).
  double dClickedSize(bool bAlongX) const;
  bool bConfirm(CROpening& opening);
};

// A new opening confirmed as the opening command does: with its option on,
// the opening's property dialog, whose cancelling discards it.
bool bConfirmNewOpening(CROpening& opening);

// The closed outline of the rectangle the opening command's band draws: from
// p0, width w along the angle a and length l across it.
// A size given by a click: the clicked point, snapped in the active plan
// view, less the corner, along x or along y.
double dSnappedSize(const CGPoint& pntClicked, const CGPoint& pntCorner, bool bAlongX);

std::vector<CGPoint> OpeningRectangle(const CGPoint& p0, double w, double l, double a);

// The two command ids in the table of the program's commands.
void vAddOpeningCommand(CRCommandTable& table);
