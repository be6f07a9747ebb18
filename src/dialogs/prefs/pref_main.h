// CRPrefMain: the main page of the truss preference sheet, over project
// defaults of new trusses kept in the project's common settings: cantilever,
// stubbed ends, the truss family, supports, ceiling level and pitch, the attic
// room, overhang and heel types with their dimensions, splice method and
// splice-pin type. It reads the project when it opens and writes it on OK.
//
// The family list comes from the design program's base-text file of the
// project's design code; the splice-pin types from the design-code file.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/prefs/pref_sheet.h"
#include "platform/string_ids.h"

class CGPicture;
class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLabel;

enum : UINT {
  IDS_MAIN_NO_FAMILY = IDS_NOT_PRINTED,  // the family list's first entry
  IDS_MAIN_NO_SPLICE = IDS_UNTREATED,    // the splice lists' first entry
  IDS_PREF_MAIN_CAPTION = 60511,
  IDS_PREF_MAIN_LABELS = 60512,         // the controls' texts, "|"-separated
  IDS_MAIN_INTEGRATED_DESIGNS = 60548,  // designed trusses carry members the integrated layout changes
};

class CRPrefMain : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 382;
  enum : int {
    kIdCheck57 = 1332,
    kIdCantilever = 1400,
    kIdStubbed = 1401,
    kIdFamily = 1356,
    kIdCheck102 = 1151,
    kIdCheck101 = 1426,
    kIdCodeLabel = 1193,
    kIdIntSup1 = 1428,
    kIdIntSup2 = 1435,
    kIdIntSupValue = 1429,
    kIdCeilingLevel = 1456,
    kIdCeilingPitch = 1690,
    kIdRoomActive = 1524,
    kIdRoomByStrut = 1787,
    kIdRoomWidth = 1522,
    kIdRoomWidthLabel = 1790,
    kIdRoomStrut = 1788,
    kIdRoomStrutLabel = 1789,
    kIdRoomHeight = 1523,
    kIdAttic = 1525,
    kIdIntLayout = 1717,
    kIdCheck151 = 1537,
    kIdOverhang = 1457,
    kIdOverhangPicture = 1205,
    kIdOverhangDim = 1811,
    kIdHeel = 1568,
    kIdHeelPicture = 1209,
    kIdHeelDim1 = 2098,
    kIdHeelDim1Label = 1273,
    kIdHeelDim2 = 2099,
    kIdHeelDim2Label = 1274,
    kIdSpliceMethod = 1666,
    kIdSplicePin = 1785,
    kIdSplicePinLabel = 1786,
    kIdFamily91Switch = 3149,
  };
  // The family whose own switch the page offers.
  static constexpr int kFamilyWithSwitch = 91;

  // The observers of the sheet's page events (event 11: the attic switch, with its state).
  using Observer = std::function<void(int nEvent, int nValue)>;
  CRPrefMain(CVogDoc& doc, std::vector<Observer>* pObservers = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The design code changed on the code page: families and splice-pin types
  // of the new code, the chosen family kept when the new list has it.
  void vOnCodeChanged();
  // The integrated layout was switched on: designed trusses with members of
  // the kind it changes are told about (the box stays checked).
  void vWarnIntegratedLayout();
  bool bAnyDesignWithSecondSideKind();
  // The member kind the integrated layout changes.
  static constexpr int kChordKindIntegrated = 15;
  // Set by OK when the whole project was recalculated and the views must be drawn again.
  bool m_bViewsChanged = false;

  // The family list from the base-text file; the opening selects the stored family.
  void vFillFamilies(bool bOpening);
  void vFillSpliceTypes(bool bOpening);
  void vApplyRules();
  void vApplyAttic();

  QCheckBox* m_pCheck57;
  QCheckBox* m_pCantilever;
  QCheckBox* m_pStubbed;
  QComboBox* m_pFamily;
  QCheckBox* m_pCheck102;
  QCheckBox* m_pCheck101;
  QLabel* m_pCodeLabel;
  QCheckBox* m_pIntSup1;
  QCheckBox* m_pIntSup2;
  CParsedEdit* m_pIntSupValue;
  CParsedEdit* m_pCeilingLevel;
  CParsedEdit* m_pCeilingPitch;
  QCheckBox* m_pRoomActive;
  QCheckBox* m_pRoomByStrut;
  CParsedEdit* m_pRoomWidth;
  QLabel* m_pRoomWidthLabel;
  CParsedEdit* m_pRoomStrut;
  QLabel* m_pRoomStrutLabel;
  CParsedEdit* m_pRoomHeight;
  QCheckBox* m_pAttic;
  QCheckBox* m_pIntLayout;
  QCheckBox* m_pCheck151;
  QComboBox* m_pOverhang;
  CGPicture* m_pOverhangPicture;
  CParsedEdit* m_pOverhangDim;
  QComboBox* m_pHeel;
  CGPicture* m_pHeelPicture;
  CParsedEdit* m_pHeelDim1;
  QLabel* m_pHeelDim1Label;
  CParsedEdit* m_pHeelDim2;
  QLabel* m_pHeelDim2Label;
  QComboBox* m_pSpliceMethod;
  QComboBox* m_pSplicePin;
  QLabel* m_pSplicePinLabel;
  QCheckBox* m_pFamily91Switch;

 private:
  CVogDoc& m_doc;
  std::vector<Observer>* m_pObservers;
};
