// CRPrefLittra: the truss-mark page of the truss preference sheet. It edits
// the project's truss-mark formats: per truss kind (grouped by main type)
// its name, mark pattern, start value, whether its trusses are shown, whether
// the kind is active and its own colour; the timber width of each main type;
// the mark label of new trusses, the group marks, the mark prefix and the
// link-matching switch. The page works on a copy of all groups and writes
// them back, all at once, in its OK. The infill width common to all infill
// kinds is shared with the infill page through the sheet.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/prefs/pref_sheet.h"
#include "platform/string_ids.h"

class CGSpread;
class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

enum : UINT {
  IDS_PREF_LITTRA_CAPTION = 60561,
  IDS_PREF_LITTRA_LABELS = 60562,
  IDS_LITTRA_GROUP_FIRST = 65183,  // + the group: its name
  IDS_LITTRA_HEADERS = 64239,
};

class CRPrefLittra : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 258;
  static constexpr int kIdGroup = 1022;
  static constexpr int kIdGrid = 1033;
  static constexpr int kIdWidth = 1123;
  static constexpr int kIdExtra = 1203;
  static constexpr int kIdExtraLabel = 1180;
  static constexpr int kIdLabelSize = 1091;
  static constexpr int kIdAlong = 1167;
  static constexpr int kIdAcross = 1169;
  static constexpr int kIdGroupMarks = 1397;
  static constexpr int kIdGroupMarkCount = 1395;
  static constexpr int kIdGroupMarkDistance = 1396;
  static constexpr int kIdPrefix = 1393;
  static constexpr int kIdLinkMatching = 1427;
  static constexpr int kIdCheck69 = 1394;
  static constexpr int kIdCheck152 = 1552;
  static constexpr int kIdCopyColours = 2051;
  static constexpr int kIdSteelBeamPlates = 2052;
  // The main type whose page offers the steel-beam plates.
  static constexpr int kSteelBeamGroup = 2;
  static constexpr int kGroups = 12;
  static constexpr short kInfillGroup = 5;
  // Grid columns.
  enum : int { kColName = 1, kColPattern, kColStart, kColShown, kColActive, kColOwnColour, kColColour };
  // A group mark gathers at least this many trusses.
  static constexpr int kMinGroupMarkCount = 2;
  static constexpr double kWidthTolerance = 0.1;

  struct Entry {
    CString sName, sPattern, sStart;
    bool bShown = true, bActive = true, bOwnColour = false;
    COLORREF colour = 0;
  };

  explicit CRPrefLittra(CVogDoc& doc);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  void OnGroupChanged();
  void vSaveGroupRows();
  // A start value that does not suit the pattern's kind is replaced.
  static CString sFixStartValue(const CString& sPattern, const CString& sStart);
  void vFixStartValue(int nRow);
  void vLockColourColumn(int nRow);
  void OnCopyColours(int nRow);
  void vTakeInfillWidth();
  void OnGroupMarks();
  void OnGroupMarkCountLeft();
  // The project's steel-beam plate record, in a sheet of its own; the page writes it.
  void OnSteelBeamPlates();
  int nGetShownGroup() const { return m_nGroup; }
  // The width pair of the infill group as the page holds it.
  void vGetInfillWidth(bool& bUniform, double& dWidth);

  // What the page tells the sheet and asks of it; unset outside the truss preference sheet.
  std::function<bool(bool& bUniform, double& dWidth)> m_getInfillWidth;
  std::function<void(bool bUniform, double dWidth)> m_setMarkPageWidth;
  bool m_bViewsChanged = false;

  QComboBox* m_pGroup;
  CGSpread* m_pGrid;
  CParsedEdit* m_pWidth;
  CParsedEdit* m_pExtra;
  QLabel* m_pExtraLabel;
  CParsedEdit* m_pLabelSize;
  QComboBox* m_pAlong;
  QComboBox* m_pAcross;
  QCheckBox* m_pGroupMarks;
  CParsedEdit* m_pGroupMarkCount;
  CParsedEdit* m_pGroupMarkDistance;
  QLineEdit* m_pPrefix;
  QCheckBox* m_pLinkMatching;
  QCheckBox* m_pCheck69;
  QCheckBox* m_pCheck152;
  QPushButton* m_pCopyColours;
  QLabel* m_pSteelBeamPlates;

  std::vector<Entry> m_aGroups[kGroups];
  double m_adWidth[kGroups] = {};
  bool m_bInfillMixed = false;
  double m_adExtra[3] = {};  // groups 3, 4 and 10

 private:
  static int nExtraSlot(int nGroup);
  bool bMarksDisagreeFixed();
  void vAddRowIfLast(int nRow);

  CVogDoc& m_doc;
  bool m_bInitialised = false;
  bool m_bColoursChanged = false;
  bool m_bFilling = false;
  int m_nGroup = -1;
};
