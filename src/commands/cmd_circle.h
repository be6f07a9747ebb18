// The circle commands: a help circle (32936) or a drawing circle (32991)
// from a centre and a radius, typed or clicked (the distance from the
// centre). The band shows the circle while the radius is asked. Each circle
// is one undo step; the command starts over for the next one until Esc at
// the centre. The drawing circle's option (32800) opens its dialog first;
// cancelling it makes no circle. The line type and thickness of the last
// circle are offered for the next. The help circle through two points
// (32937) takes a radius after them, as the arc command does (a radius below
// half their distance centres it between them); the one through three
// points (32938) takes three points on the circle, and three points on one
// line make no circle.
#pragma once

#include "commands/command.h"
#include "platform/string_ids.h"

class CRCommandTable;

enum : UINT {
  ID_HELP_CIRCLE = 32936,
  ID_DRAW_CIRCLE = 32991,
  ID_HELP_CIRCLE_2PNT = 32937,
  ID_HELP_CIRCLE_3PNT = 32938,
  IDS_CIRCLE_PROMPT_CENTRE = IDS_PROMPT_START_POINT,  // the centre
  IDS_CIRCLE_PROMPT_RADIUS = IDS_PROMPT_RADIUS,       // the radius
};

class CRCmdHelpCircle : public CRCommand {
  DECLARE_DYNAMIC(CRCmdHelpCircle)

 public:
  enum class EStep : short { kAsk = 0, kCentre = 1, kRadius = 2 };

  explicit CRCmdHelpCircle(UINT nID);

  void vOnReturn() override { vDo(); }
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_RETURN || nID == ID_CMD_ESCAPE; }
  virtual void vCreateCircle();

  CGPoint m_pntCentre;
  double m_dRadius = 0;
};

class CRCmdCircle : public CRCmdHelpCircle {
  DECLARE_DYNAMIC(CRCmdCircle)

 public:
  explicit CRCmdCircle(UINT nID);

  bool bInUse(UINT nID) const override { return nID == ID_CMD_TOGGLE || CRCmdHelpCircle::bInUse(nID); }
  void vCreateCircle() override;

  static int s_bCircleDialog;
  static short s_nLineType;
  static short s_nThickness;
};

// What the help circles made from points share: the points so far, Return
// as the next step, Esc, and the object given up when the command ends.
class CRCmdHelpCircleByPoints : public CRCommand {
 public:
  void vOnReturn() override { vDo(); }
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_RETURN || nID == ID_CMD_ESCAPE; }
  // The band: the straight band from the fixed point, and the circle the
  // cursor would make once the step that fixes the circle asks.
  void vDrawBand() override;

  CGPoint m_pntFirst;
  CGPoint m_pntSecond;

 protected:
  // Whether the step that fixes the circle (its last) is asked.
  virtual bool bAsksCircle() const = 0;
  // The circle through the cursor, drawn in XOR.
  virtual void vDrawCircleBand() = 0;
  // The opening steps both share: a point asked for with undo allowed while
  // no circle is begun; then the first point taken from the last event (the
  // insertion point moves there, the band starts from it), the next point
  // asked for and undo held back until the circle is done.
  void vAskFirstCirclePoint();
  void vTakeFirstCirclePoint();
};

class CRCmdHelpCircle2Pnt : public CRCmdHelpCircleByPoints {
  DECLARE_DYNAMIC(CRCmdHelpCircle2Pnt)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2, kRadius = 3 };

  explicit CRCmdHelpCircle2Pnt(UINT nID);

  void vDo() override;

  // The signed radius; the default of the next radius input.
  double m_dRadius = 0;

 protected:
  bool bAsksCircle() const override { return eGetStep<EStep>() == EStep::kRadius; }
  void vDrawCircleBand() override;
};

class CRCmdHelpCircle3Pnt : public CRCmdHelpCircleByPoints {
  DECLARE_DYNAMIC(CRCmdHelpCircle3Pnt)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2, kThird = 3 };

  explicit CRCmdHelpCircle3Pnt(UINT nID);

  void vDo() override;

  CGPoint m_pntThird;

 protected:
  bool bAsksCircle() const override { return eGetStep<EStep>() == EStep::kThird; }
  void vDrawCircleBand() override;
};

void vAddCircleCommands(CRCommandTable& table);
