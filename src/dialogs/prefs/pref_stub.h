// CRPrefStub: the stub page of the truss preference sheet, over project
// defaults of new trusses kept in the project's common settings: the stub
// horn distances to wall and girder, the stub's two end choices, its cut
// length and support type, and the raised-tie reduction with its tolerance,
// support type and wedge length. The design-program exchange writes these
// into its files. The page reads the project when it opens and writes it in OK.
#pragma once

#include "dialogs/prefs/pref_sheet.h"
#include "platform/string_ids.h"

class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;

enum : UINT {
  IDS_PREF_STUB_CAPTION = 60549,
  IDS_PREF_STUB_LABELS = 60550,
  IDS_STUB_END_CHOICES = 64372,  // string block: the stub's end choices
};

class CRPrefStub : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 424;
  static constexpr int kIdHornToWall = 1000;
  static constexpr int kIdHornToGirder = 1001;
  static constexpr int kIdEnd1 = 1022;
  static constexpr int kIdEnd2 = 1094;
  static constexpr int kIdCutLength = 1095;
  static constexpr int kIdSupportType = 1482;
  static constexpr int kIdReduction = 1836;
  static constexpr int kIdTolerance = 1837;
  static constexpr int kIdRaisedSupport = 1838;
  static constexpr int kIdWedgeLength = 1839;
  // The cut-length codes of the list's entries, in their order.
  static constexpr int kCutLengthCodes[4] = {3, 0, 1, 2};
  // The raised-tie support type that needs the wedge length.
  static constexpr int kWedgeSupport = 2;

  explicit CRPrefStub(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vApplyRules();

  CParsedEdit* m_pHornToWall;
  CParsedEdit* m_pHornToGirder;
  QComboBox* m_pEnd1;
  QComboBox* m_pEnd2;
  QComboBox* m_pCutLength;
  QComboBox* m_pSupportType;
  QCheckBox* m_pReduction;
  CParsedEdit* m_pTolerance;
  QComboBox* m_pRaisedSupport;
  CParsedEdit* m_pWedgeLength;
  // Set by OK when the cut length changed and the project was recalculated.
  bool m_bViewsChanged = false;

 private:
  bool bAnyTrussWithWedgeSupport();

  CVogDoc& m_doc;
  bool m_bInitialised = false;
};
