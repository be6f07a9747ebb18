// Two pages of the truss preference sheet over project defaults kept in the
// project's common settings, both absent in floor mode:
//
// CRPrefOnTop: valley trusses (set on top of others): reference, type with
//   its dimension and chamfer, the automatic valley and spandrel webs with
//   their spacings, and the intermediate-support switches.
// CRPrefHipRaft: hip rafters: limit and horn, cut lengths per chord case
//   (single and double), the flying rafter, the diagonal cut height and the
//   further switches. One switch (16-bit 182) takes effect at once, so that
//   the timber page can choose its rows by it; Cancel puts it back.
//
// Both read the project when they open and write it in their OK.
#pragma once

#include <functional>

#include "dialogs/prefs/pref_sheet.h"
#include "platform/string_ids.h"

class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;

enum : UINT {
  IDS_PREF_ONTOP_CAPTION = 60553,
  IDS_PREF_ONTOP_LABELS = 60554,
  IDS_PREF_HIPRAFT_CAPTION = 60555,
  IDS_PREF_HIPRAFT_LABELS = 60556,
  IDS_VALLEY_REFERENCES = 64842,  // string block
  IDS_VALLEY_TYPES = 62981,       // string block
  IDS_VALLEY_WEBS = 64381,        // string block: the web kinds
  IDS_HIPRAFT_CASES = 63126,      // string block: the chord cases
  IDS_HIPRAFT_DOUBLE = 60557,     // string block: the double cut lengths
  IDS_HIPRAFT_DIAGONAL = 64836,   // string block: the diagonal cut heights
  IDS_HIPRAFT_CHOICE230 = 65174,  // string block
};

class CRPrefOnTop : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 277;
  static constexpr int kIdReference = 1132;
  static constexpr int kIdType = 1111;
  static constexpr int kIdTypeDim = 1198;
  static constexpr int kIdChamfer = 1383;
  static constexpr int kIdValleyWeb = 1022;
  static constexpr int kIdValleySpacing = 1000;
  static constexpr int kIdSpandrelWeb = 1094;
  static constexpr int kIdSpandrelSpacing = 1001;
  static constexpr int kIdIntSup1 = 1428;
  static constexpr int kIdIntSup2 = 1435;
  static constexpr int kIdIntSupValue = 1429;
  // A UK design code spaces valley webs at most this far apart.
  static constexpr double kUkMaxSpacing = 1200;

  explicit CRPrefOnTop(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vApplyRules();
  // The type or the reference changed: type 0 does not go with reference item 0.
  void vKeepReferenceWithType();
  // The valley-web spacing left: a UK design code takes at most 1200.
  void OnValleySpacingLeft();

  QComboBox* m_pReference;
  QComboBox* m_pType;
  CParsedEdit* m_pTypeDim;
  QCheckBox* m_pChamfer;
  QComboBox* m_pValleyWeb;
  CParsedEdit* m_pValleySpacing;
  QComboBox* m_pSpandrelWeb;
  CParsedEdit* m_pSpandrelSpacing;
  QCheckBox* m_pIntSup1;
  QCheckBox* m_pIntSup2;
  CParsedEdit* m_pIntSupValue;

 private:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  CVogDoc& m_doc;
  bool m_bInitialised = false;
};

class CRPrefHipRaft : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 278;
  static constexpr int kIdLimit = 1217;
  static constexpr int kIdHorn = 1198;
  static constexpr int kIdCase = 1252;
  static constexpr int kIdSingle = 1215;
  static constexpr int kIdDouble = 1216;
  static constexpr int kIdFlying = 1350;
  static constexpr int kIdSquareCut = 1911;
  static constexpr int kIdCheck56 = 1332;
  static constexpr int kIdCheck182 = 1692;
  static constexpr int kIdDiagonal = 1219;
  static constexpr int kIdChoice230 = 1826;
  static constexpr int kIdCheck87 = 1412;
  static constexpr int kIdCheck119 = 1445;
  static constexpr int kIdCheck61 = 1380;
  static constexpr int kIdCheck181 = 1691;
  static constexpr int kIdCheck143 = 1504;
  static constexpr int kIdCheck170 = 1036;
  static constexpr int kIdCheck214 = 1791;
  static constexpr int kSingleCodes[4] = {3, 2, 0, 1};
  static constexpr int kDoubleCodes[3] = {2, 0, 1};

  explicit CRPrefHipRaft(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // Shows the chord case's two cut lengths, keeping those of the case shown before.
  void OnCaseChanged();
  // 16-bit 182 is written at once; the timber page is told (see m_onCheck182).
  void OnCheck182Clicked();
  void vApplyRules();

  // The sheet's sibling query of the timber page; unset outside the sheet.
  std::function<void()> m_onCheck182;
  bool m_bViewsChanged = false;

  CParsedEdit* m_pLimit;
  CParsedEdit* m_pHorn;
  QComboBox* m_pCase;
  QComboBox* m_pSingle;
  QComboBox* m_pDouble;
  QCheckBox* m_pFlying;
  QCheckBox* m_pSquareCut;
  QCheckBox* m_pCheck56;
  QCheckBox* m_pCheck182;
  QComboBox* m_pDiagonal;
  QComboBox* m_pChoice230;
  QCheckBox* m_pCheck87;
  QCheckBox* m_pCheck119;
  QCheckBox* m_pCheck61;
  QCheckBox* m_pCheck181;
  QCheckBox* m_pCheck143;
  QCheckBox* m_pCheck170;
  QCheckBox* m_pCheck214;

 private:
  void vKeepShownCase();

  CVogDoc& m_doc;
  bool m_bInitialised = false;
  // Single and double cut length of each chord case.
  int m_anSingle[3] = {0, 0, 0};
  int m_anDouble[3] = {0, 0, 0};
  int m_nShownCase = -1;
  short m_n182AtOpen = 0;
  bool m_b170AtOpen = false;
};
