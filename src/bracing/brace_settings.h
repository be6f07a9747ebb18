// CRBraceSettings: the project's bracing configuration (per brace type its
// prefix, line type and thickness, colour, shown and enabled flags; the
// default sections; extra length, stock length and brace steps), and the
// project's four batten records (CRBattenData).
#pragma once

#include "bracing/brace.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CVogDoc;

class CRBraceSettings : public CObject {
  DECLARE_SERIAL(CRBraceSettings)

 public:
  CRBraceSettings();
  CRBraceSettings(const CRBraceSettings&) = default;
  CRBraceSettings& operator=(const CRBraceSettings&) = default;

  int nGetLineType(int nType) const { return m_anLineType[nType]; }
  void vSetLineType(int nType, int n) { m_anLineType[nType] = n; }
  int nGetLineThickness(int nType) const { return m_anLineThickness[nType]; }
  void vSetLineThickness(int nType, int n) { m_anLineThickness[nType] = n; }
  CString sGetPrefix(int nType) const { return m_asPrefix[nType]; }
  void vSetPrefix(int nType, const CString& s) { m_asPrefix[nType] = s; }
  COLORREF nGetColour(int nType) const { return m_anColour[nType]; }
  void vSetColour(int nType, COLORREF c) { m_anColour[nType] = c; }
  bool bGetShown(int nType) const { return m_abShown[nType]; }
  void vSetShown(int nType, bool b) { m_abShown[nType] = b; }
  void vSetEnabled(int nType, bool b) { m_abEnabled[nType] = b; }
  // The enabled flag; a type that is not a floor type is never available
  // while the application runs as the floor program.
  bool bIsAvailable(int nType, bool bFloorProgram = false) const;

  void vGetBoardSize(double& d1, double& d2) const { d1 = m_dBoardThickness, d2 = m_dBoardWidth; }
  void vSetBoardSize(double d1, double d2) { m_dBoardThickness = d1, m_dBoardWidth = d2; }
  void vGetSteelSize(double& d1, double& d2) const { d1 = m_dSteelThickness, d2 = m_dSteelWidth; }
  void vSetSteelSize(double d1, double d2) { m_dSteelThickness = d1, m_dSteelWidth = d2; }
  void vGetStrongbackSize(double& d1, double& d2, CString& sGrade) const {
    d1 = m_dStrongbackThickness, d2 = m_dStrongbackWidth, sGrade = m_sStrongbackGrade;
  }
  void vSetStrongbackSize(double d1, double d2, const CString& sGrade) {
    m_dStrongbackThickness = d1, m_dStrongbackWidth = d2, m_sStrongbackGrade = sGrade;
  }
  void vGetRsSize(double& d1, double& d2) const { d1 = m_dRsThickness, d2 = m_dRsWidth; }
  void vSetRsSize(double d1, double d2) { m_dRsThickness = d1, m_dRsWidth = d2; }
  void vGetRsnSize(double& d1, double& d2) const { d1 = m_dRsnThickness, d2 = m_dRsnWidth; }
  void vSetRsnSize(double d1, double d2) { m_dRsnThickness = d1, m_dRsnWidth = d2; }
  double dGetExtraPct() const { return m_dExtraPct; }
  void vSetExtraPct(double d) { m_dExtraPct = d; }
  int nGetAltBraceStep() const { return m_nAltBraceStep; }
  void vSetAltBraceStep(int n) { m_nAltBraceStep = static_cast<short>(n); }
  int nGetChevronBraceStep() const { return m_nChevronBraceStep; }
  void vSetChevronBraceStep(int n) { m_nChevronBraceStep = static_cast<short>(n); }
  // The ordered length of a brace: its length (type 9: plus 150), with the
  // extra percentage unless a floor type or a wind brace.
  double dGetOrderedLength(const CRBrace& brace) const;
  // The same for a piece of the type and length (the dialog's typed ends).
  double dGetOrderedLength(int nType, double dLength) const;

  // Line types within the document's, type 11 off for the UK code, and all
  // but type 5 disabled in files before 215.
  void vValidate(const CVogDoc* pDoc, int nFileVersion);
  // The number of type entries a file version stores.
  static int nStoredBraceTypeCount(int v);
  void vSerialize(CArchive& ar);
  void Serialize(CArchive& ar) override { vSerialize(ar); }

  double m_dTextHeight = 1.5;
  double m_dExtraPct = 20;
  double m_dStockLength = 4800;
  double m_dBoardThickness = 25;
  double m_dBoardWidth = 100;
  bool m_bUkFlag = false;
  double m_dSteelThickness = 2;
  double m_dSteelWidth = 40;
  double m_dStrongbackThickness = 90;
  double m_dStrongbackWidth = 35;
  CString m_sStrongbackGrade = "TR26";
  double m_dRsThickness = 30;
  double m_dRsWidth = 5;
  double m_dRsnThickness = 47;
  double m_dRsnWidth = 72;
  short m_nAltBraceStep = 1;
  short m_nChevronBraceStep = 1;
  int m_anLineType[kBraceTypes];
  int m_anLineThickness[kBraceTypes];
  CString m_asPrefix[kBraceTypes];
  COLORREF m_anColour[kBraceTypes];
  bool m_abShown[kBraceTypes];
  bool m_abEnabled[kBraceTypes];
};

// The section value the design program keeps for two sizes (section
// "Bracing" of "general.kbi" in the project folder, key "%.0f_%.0f").
bool bGetBracingValue(const CVogDoc* pDoc, double dFirst, double dSecond, double& dValue);

class CRBattenData : public CObject {
  DECLARE_SERIAL(CRBattenData)

 public:
  CRBattenData() = default;

  // The defaults of record index 0 to 3 for the document's design code.
  void vSetDefaults(int nIndex, const CVogDoc* pDoc);
  // The seven reals, from file version 430 on.
  void Serialize(CArchive& ar) override;

  double m_adValue[7] = {0, 0, 0, 0, 0, 0, 0};
};
