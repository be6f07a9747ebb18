// CRCmdArc (33090) draws arcs: two end points, then the radius, clicked (the
// arc through the cursor's place across the chord, or a half circle beyond
// it) or typed (a negative radius puts the bulge on the other side; the
// function button switches to arcs larger than a half circle). The band
// shows the chord, then the arc. Each arc is one undo step; the command
// starts over at the end of the last arc until Esc at the first point. The
// option (32800) opens the arc dialog on each new arc first.
#pragma once

#include "commands/command.h"
#include "platform/string_ids.h"

class CRCommandTable;

enum : UINT {
  ID_DRAW_ARC = 33090,
  IDS_ARC_PROMPT_RADIUS = IDS_PROMPT_RADIUS,  // the radius
};

// The signed radius of the arc through the two points that the cursor's
// place across the chord gives, and whether the points must be exchanged so
// that the bulge lies on the cursor's side; flipped: the larger arcs.
double dGetArcRadius(const CGPoint& first, const CGPoint& second, const CGPoint& cursor, bool bFlip, bool& bExchange);
// The radius the active view's two-point radius input gives between first and
// second: through the cursor when clicked, else the typed value (negative
// typed: bExchange, the ends swap). dEntered is the clicked radius or the
// typed value, for the next proposal.
double dGetTwoPointRadius(const CGPoint& first, const CGPoint& second, const CGPoint& cursor, bool& bExchange,
                          double& dEntered);
// Whether the active view's two-point radius input asks for the larger arc.
bool bTwoPointRadiusFlipped();

class CRCmdArc : public CRCommand {
  DECLARE_DYNAMIC(CRCmdArc)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2, kRadius = 3 };

  CRCmdArc();

  void vDo() override;
  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDrawBand() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_STEP_BACK; }
  CString sGetCoordText(const CGPoint& pnt, bool bThree) const override;

  void vCreateArc();

  // The option: the arc dialog on each new arc (on at start).
  static int s_bArcDialog;

  CGPoint m_pntLast;
  CGPoint m_pntFirst;
  CGPoint m_pntSecond;
  double m_dRadius = 0;
  double m_dDefRadius = 0;

 private:
  // The two quarter-circle midpoints recorded for snapping.
  void vAddSnapPoints();
  bool bFlipped() const;
};

void vAddArcCommand(CRCommandTable& table);
