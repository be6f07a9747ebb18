// CRInfoSettings: what the status bar's info pane tells of the object under
// the mouse. Five groups (trusses, walls, roof surfaces, braces, hoist-load
// lines), each with its lines in a fixed order and a switch per line; the
// switches of the first three groups are kept in the program INI.
#pragma once

#include <vector>

#include "platform/tstring.h"

class CObject;

class CRInfoSettings {
 public:
  enum EGroup : int { kTrusses = 0, kWalls = 1, kRoofs = 2, kBraces = 3, kHoistLoads = 4, kGroups = 5 };

  CRInfoSettings();

  void vSetDefaults();
  // The group's order built from a comma-separated list of line numbers: the
  // valid numbers not yet used first, then the rest in the default order.
  void vSetLineOrder(int nGroup, const CString& sList);
  static int nGetLineCount(int nGroup);
  bool bGetLine(int nGroup, int nLine) const;
  void vSetLine(int nGroup, int nLine, bool bOn);
  const std::vector<int>* pGetLineOrder(int nGroup) const;
  int nGetOrderedLine(int nGroup, int nPosition) const;
  // Whether the line carries a text at all (some truss lines never do).
  static bool bOfferInfoLine(int nGroup, int nLine);
  // The group of a class code; -1 for objects the pane tells nothing of.
  static int nGroupOfClass(short nCode);

  // [InfoSettings] "Truss", "Wall", "Roof" of the program INI (pairs
  // "line:value"), or the older lists "TrussShow", "WallShow", "RoofShow".
  void vLoad();
  void vSave() const;

  // Appends the object's text: the switched-on lines in order, ", " between.
  void vGetInfoText(CObject* pObject, short nCode, CString& sText) const;
  CString sGetLineText(CObject* pObject, int nGroup, int nLine) const;

 private:
  std::vector<int> m_aOrder[kGroups];
  std::vector<int> m_aLines[kGroups];
};

// The program's one set of info settings.
CRInfoSettings& GetInfoSettings();
