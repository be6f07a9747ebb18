// CRCmd3DDrawingObject places 3-D drawing objects (ducts, beams, chimneys)
// along points entered in the plan, taking their other values from the
// project's 3-D drawing-object settings: 33137 one object per segment of a
// chain of points, all at one height; 33138 and 33362 one object between two
// points at one height or, with the second point entered on the first, one
// upright object between two heights at that place. Every object of one
// placing gets the same free name from the settings' label pattern. The
// option (32800) opens the property dialog on the new objects first;
// cancelling it adds nothing. The heights entered last are offered again for
// the rest of the run.
#pragma once

#include "commands/cmd_line.h"

class CRCommandTable;

enum : UINT {
  ID_DRAW_3D_OBJECTS = 33137,         // a chain: one object per segment
  ID_DRAW_3D_OBJECT = 33138,          // one object of two points, or upright between two heights
  ID_DRAW_3D_OBJECT_UPRIGHT = 33362,  // the same under its own menu entry
};

class CRCmd3DDrawingObject : public CRCmdLine {
  DECLARE_DYNAMIC(CRCmd3DDrawingObject)

 public:
  // Steps 0 to 3 are the line command's; then the heights.
  enum class EHeightStep : short { kHeight = 4, kFirstHeight = 5, kSecondHeight = 6 };

  explicit CRCmd3DDrawingObject(UINT nID);

  void vDo() override;
  void vStepBack() override;
  bool bInUse(UINT nID) const override;

  // The option: the property dialog on new objects (on at start, for the whole run).
  static int s_bOption;
  // The heights offered: one height, and the first and second of two.
  static double s_dHeight;
  static double s_dFirstHeight;
  static double s_dSecondHeight;

 protected:
  bool bChain() const override { return m_nID == ID_DRAW_3D_OBJECTS; }
  bool bCreateLines() override;

 private:
  // Makes the objects of the entered points with their heights (bTwo: the
  // second-of-two height at the first point, the first-of-two at the second)
  // and adds them as one undo step; false when cancelled or with fewer than
  // two points.
  bool bCreateObjects(bool bTwo);
  void vAskHeight(UINT nPrompt, double dDefault, const CGPoint& band, EHeightStep eNext);
};

// The three commands (enabled with a document, checked while current).
void vAdd3DObjectCommands(CRCommandTable& table);
