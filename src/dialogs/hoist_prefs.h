// The preference pages of the hoist and roving lines: the values that new
// hoist load lines (CRHoistLoadPref) and the roving lines the truss code
// makes (CRRovingLoadPref) take from the project. Both are pages of the
// drawing-preference sheet. Load values show in the project's load unit; an
// empty or unreadable field keeps its setting.
#pragma once

#include "dialogs/attr_controls.h"
#include "widgets/prop_sheet.h"

class CColorBtn;
class CFontComboBox;
class CParsedEdit;
class CRHoistLineSettings;
class CRLineThick;
class CRRovingLineSettings;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CRHoistLoadPref : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 919;
  static constexpr int kIdLineType = 1188;
  static constexpr int kIdEditLineTypes = 1579;
  static constexpr int kIdThickness = 1113;
  static constexpr int kIdKind = 1924;
  static constexpr int kIdName = 1775;
  static constexpr int kIdTextAlong = 1167;
  static constexpr int kIdTextAcross = 1169;
  static constexpr int kIdIntensity = 1851;
  static constexpr int kIdValue1 = 1852;
  static constexpr int kIdValue2 = 1853;
  static constexpr int kIdShare = 1000;
  static constexpr int kIdSpacing = 1001;
  static constexpr int kIdTextHeight = 1091;
  static constexpr int kIdFont = 1566;
  static constexpr int kIdColour = 1480;
  static constexpr int kIdOwnColour = 1796;

  // The settings of the project given, whose load unit the fields show.
  CRHoistLoadPref(CVogDoc& doc, CRHoistLineSettings& settings);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CParsedEdit* pNumber(int nId) const;

  CVogDoc& m_doc;
  CRHoistLineSettings& m_settings;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
  QComboBox* m_pKind;
  QLineEdit* m_pName;
  QComboBox* m_pTextAlong;
  QComboBox* m_pTextAcross;
  CFontComboBox* m_pFont;
  CColorBtn* m_pColour;
  QCheckBox* m_pOwnColour;
};

class CRRovingLoadPref : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3014;
  static constexpr int kIdName = 1775;
  static constexpr int kIdValue1 = 1852;
  static constexpr int kIdValue2 = 1853;
  static constexpr int kIdSpacing = 1000;
  // A change this large sends the time-case trusses back to the design program.
  static constexpr double kRebuildChange = 0.9;

  // The settings of the project given: its load unit, and its trusses
  // redesigned when the values change.
  CRRovingLoadPref(CVogDoc& doc, CRRovingLineSettings& settings);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CParsedEdit* pNumber(int nId) const;

  CVogDoc& m_doc;
  CRRovingLineSettings& m_settings;
  QLineEdit* m_pName;
};

// The roving values changed by the preference page: every truss with time
// cases goes back to the design program, the hoist loads are distributed
// again and the time cases rebuilt.
void vRovingValuesChanged(CVogDoc& doc);
