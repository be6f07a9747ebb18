// The truss row commands: rows of copies of a model truss that the user
// selected before starting them, at a spacing across the model's direction.
// Each ends after one row.
//
//   CRCmdTCAnt  (32845): a number of copies at a spacing to the side the user
//                        clicks (a line or a module line is copied the same way);
//   CRCmdTCArea (32846): copies at most a spacing apart up to a work point,
//                        optionally with a truss at the work point;
//   CRCmdTCDist (32847): copies evenly spaced between the model and a work
//                        point, with a rounded centre-to-centre spacing.
#pragma once

#include "commands/command.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/collections.h"
#include "platform/string_ids.h"

class CObArray;
class CRCommandTable;
class CRMenuRules;
class CRObject;
class CRTruss;
class CVogDoc;

// Catalogue ids of the prompts and choices.
enum : UINT {
  IDS_ROW_PROMPT_SPACING = 62451,
  IDS_ROW_PROMPT_DIST_SPACING = 62472,
  IDS_ROW_PROMPT_COUNT = IDS_PROMPT_ROW_COUNT,
  IDS_ROW_PROMPT_WORK_POINT = IDS_PROMPT_START_POINT,
  IDS_ROW_PROMPT_END_TRUSS = 62467,
  // Their own ids: the paste command's choices hold the ids of the same meaning.
  IDS_ROW_CHOICE_END_TRUSS = 62206,
  IDS_ROW_CHOICE_NO_END_TRUSS = 62207,
};

// A spacing brought to a whole multiple of 10 (design code 15) or 50: the
// multiple at or below its whole part, or the next one when the value lies
// more than 0.9 above it.
double dRoundSpacing(double x, int nDesignCode);

// One copy of the model truss between two points: centre reference line,
// no ladder, linked where the model is, on the layer; added to the document.
CRTruss* pCopyTrussTo(CVogDoc& doc, const CRTruss& model, const CGPoint& a, const CGPoint& b, int nLayer);

// The two ends of a truss's centre line.
void vGetCentreLine(const CRTruss& truss, CGPoint& p, CGPoint& q);

class CRCmdTCAnt : public CRCommand {
  DECLARE_DYNAMIC(CRCmdTCAnt)

 public:
  enum class EStep : short { kStart = 0, kSpacing = 1, kCount = 2 };

  CRCmdTCAnt(CRObject* pModel, UINT nID);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vBeforeReload() override;
  void vAfterReload() override;
  bool bMayPick(CRObject* pObj) override { return pObj != m_pModel; }

  bool bOnLeftSide(const CGPoint& pnt) const;
  CGPoint pntGetModelMid() const;
  void vDrawDirection();
  void vCreateCopies();
  void vCopyTrusses();
  void vCopyLines(bool bModuleLines);

  // Members, in order.
  CRObject* m_pModel = nullptr;
  short m_nModelCode = 0;
  double m_dSpacing = 0;
  int m_nCount = 1;
  double m_dAngle = 0;
  CGPoint m_pntModelEnd0;
  CGPoint m_pntModelEnd1;
  // The copies of the last row.
  CObArray m_aMade;

  // The last spacing given for module lines (used when above 1 in size).
  static double s_dModuleSpacing;

 private:
  bool m_bArrowShown = false;
};

// The common part of the area and distance rows: spacing, work point, the
// end-truss choice.
class CRCmdTCWork : public CRCommand {
  DECLARE_DYNAMIC(CRCmdTCWork)

 public:
  enum class EStep : short { kStart = 0, kSpacing = 1, kWorkPoint = 2, kChoice = 3, kDone = 4 };

  CRCmdTCWork(CRTruss* pModel, UINT nID, UINT nSpacingPrompt, int nComboHeight);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vBeforeReload() override;
  void vAfterReload() override;
  bool bMayPick(CRObject* pObj) override;

  virtual void vCreateCopies() = 0;
  // The choice offered first at the work point: 0 a truss there, 1 none.
  virtual int nPreselect() const { return 1; }

  // Members, in order.
  CRTruss* m_pModel = nullptr;
  double m_dSpacing = 0;
  CGPoint m_pntWork;
  CGPoint m_pntSavedInsert;
  bool m_bEndTruss = false;
  CGPoint m_pntModelEnd0;
  CGPoint m_pntModelEnd1;
  CObArray m_aMade;

 protected:
  // Adds the copies' common ending: split over walls, recalculation, views.
  void vFinishCopies(int nExtraRecalc);
  void vRemoveChoice();

 private:
  UINT m_nSpacingPrompt;
  int m_nComboHeight;
};

class CRCmdTCArea : public CRCmdTCWork {
  DECLARE_DYNAMIC(CRCmdTCArea)

 public:
  explicit CRCmdTCArea(CRTruss* pModel);
  void vOnTab(UINT nChar, UINT nRepeat, UINT nFlags) override;
  int nPreselect() const override;
  // The end points of each copy, in order.
  void vGetPositions(CGPointArray& out) const;
  void vCreateCopies() override;
};

class CRCmdTCDist : public CRCmdTCWork {
  DECLARE_DYNAMIC(CRCmdTCDist)

 public:
  explicit CRCmdTCDist(CRTruss* pModel);
  bool bInUse(UINT nID) const override;
  void vCreateCopies() override;
};

// The three commands in the table of the program's commands: each takes the
// first selected object as its model.
void vAddTrussRowCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddTrussRowMenuRules(CRMenuRules& rules);
