// CRPrefDraw: the drawing page of the program preference sheet, over
// project-wide drawing data: the first seven project texts, the quantity
// multiplier, the numbered truss sets (on or off, and how many) and the text
// table of up to 26 rows of three columns with its row labels.
//
// Fewer sets than before leave trusses in sets that no longer exist: the
// page asks before it closes, and its OK moves them into the last set that
// remains (a list truss adds its quantities of the removed sets to that
// set's). Switching the sets off moves no truss but locks and updates the
// quantities of the trusses it concerns.
//
// The page reads the project when it opens and writes it only in its OK.
#pragma once

#include "widgets/prop_sheet.h"

class CGSpread;
class CObArray;
class CParsedEdit;
class CRInsButton;
class CVogDoc;
class QCheckBox;
class QLineEdit;
class QRadioButton;

enum : UINT {
  IDS_PREF_DRAW_CAPTION = 60520,
  IDS_PREF_DRAW_LABELS = 60521,            // the controls' texts, "|"-separated
  IDS_PREF_DRAW_MULTIPLIER_RANGE = 60522,  // "%s" typed, "%d".."%d" the range
  IDS_DRAW_TABLE_HEADERS = 62102,
  IDS_DRAW_SETS_AT_LEAST_TWO = 65442,
  IDS_DRAW_MOVE_SETS = 65469,      // "%s" the removed sets, "%d" the last set left
  IDS_DRAW_UNLOCKED_SETS = 60523,  // a truss of a removed set counts for itself
  IDS_DRAW_MOVE_CONFIRM = 60524,
};

class CRPrefDraw : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 267;
  static constexpr int kIdText0 = 1000;  // .. 1003, then 1147 .. 1149
  static constexpr int kIdInsert = 1385;
  static constexpr int kIdTable = 1033;
  static constexpr int kIdMultiplier = 1555;
  static constexpr int kIdSetsOn = 1913;
  static constexpr int kIdSetCount = 1914;
  static constexpr int kIdLabelsNone = 1026;
  static constexpr int kIdLabelsNumbers = 1027;
  static constexpr int kIdLabelsLetters = 1028;
  static constexpr int kTextCount = 7;
  static constexpr int kTableRows = 26;
  static constexpr int kMultiplierMax = 32767;
  // The text the insert button puts into the project text that had the focus.
  static constexpr const char* kInsertText = "\xC2\xA4";

  explicit CRPrefDraw(CVogDoc& doc);

  BOOL OnInitDialog() override;
  // Asks before trusses of removed sets are moved; FALSE keeps the page open.
  BOOL bCanClose() override;
  void OnOK() override;
  // The set count left: a count below 2 becomes 2, and the user is told.
  void OnSetCountLeft();
  // The row labels of the radio buttons, applied to the table at once.
  void vApplyRowLabels();
  int nGetLabelMode() const;

  QLineEdit* m_apText[kTextCount];
  CRInsButton* m_pInsert;
  QLineEdit* m_pMultiplier;
  QCheckBox* m_pSetsOn;
  CParsedEdit* m_pSetCount;
  CGSpread* m_pTable;
  QRadioButton* m_apLabels[3];

  BYTE m_bInitialised = 0;
  BYTE m_bMoveTrusses = 0;
  BYTE m_bIntoLastSet = 0;
  short m_nOldSets = 0;
  short m_nNewSets = 0;

 private:
  void vMoveTrussesOfRemovedSets();
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  CVogDoc& m_doc;
};

// Every truss of the array whose quantity is locked takes its mark's
// quantity: with sets on, that of its own set; with sets off (and the mark's
// first truss locked), the mark's total.
void vUpdateSetQuantities(CVogDoc& doc, const CObArray& trusses);
