// CRTrussMisc: the misc page of the truss property sheet, for the truss
// properties without a page of their own (ladder, placement policy of hip
// trusses, overhang and end extension, attic room, outer support, parts,
// sarking, splice and splice pin, match group and check, mark flag, attic end
// values, horizontal web). Its room controls follow the fit page's attic box
// (event 11) while the sheet is open.
//
// A numeric field holding text that is no number refuses OK, named in the
// field; nothing is written then.
#pragma once

#include "dialogs/records/truss_misc_values.h"
#include "dialogs/truss_sheet/truss_page.h"
#include "model/common_settings.h"
#include "platform/string_ids.h"

class CParsedEdit;
class QCheckBox;
class QComboBox;
class QLabel;

class CRTrussMisc : public CRTrussPage, public CGPageObserver {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 423;
  static constexpr UINT kOuterSupportTexts = 64635;  // three texts, item data 0, 1, 2
  static constexpr UINT kNoneText = IDS_UNTREATED;
  static constexpr UINT kSpliceTexts = IDS_MAIN_SPLICE_METHODS;
  static constexpr UINT kSplicePinTexts = IDS_MAIN_SPLICE_PIN_FIRST;  // + the pin value
  static constexpr UINT kMatchGroupText = 64893;
  static constexpr UINT kNewMatchGroupText = 64892;
  static constexpr UINT kAtticEndTexts = 65219;
  static constexpr int kOuterSupportChoices = 3;

  // Controls of the page.
  static constexpr int kIdLadder = 1601;
  static constexpr int kIdCountEntry = 1602;
  static constexpr int kIdLadderCount = 1603;
  static constexpr int kIdLadderWidth = 1604;
  static constexpr int kIdPolicy = 1605;
  static constexpr int kIdOverhangLabel = 1606;
  static constexpr int kIdOverhangActive = 1607;
  static constexpr int kIdExtendsEnds = 1608;
  static constexpr int kIdEndExtends[2] = {1609, 1610};
  static constexpr int kIdRoom = 1611;
  static constexpr int kIdRoomMode = 1612;
  static constexpr int kIdRoomWidth = 1613;
  static constexpr int kIdRoomWidthLabel = 1614;
  static constexpr int kIdRoomHeight = 1615;
  static constexpr int kIdRoomStrut = 1616;
  static constexpr int kIdRoomStrutLabel = 1617;
  static constexpr int kIdOuterSupport = 1618;
  static constexpr int kIdParts = 1619;
  static constexpr int kIdSarking = 1620;
  static constexpr int kIdSplice = 1621;
  static constexpr int kIdSplicePin = 1622;
  static constexpr int kIdSplicePinLabel = 1623;
  static constexpr int kIdMatchGroup = 1624;
  static constexpr int kIdMatchGroupLabel = 1625;
  static constexpr int kIdMatchCheck = 1626;
  static constexpr int kIdMarkFlag = 1627;
  static constexpr int kIdAtticEnd[2] = {1628, 1629};
  static constexpr int kIdHorWeb = 1630;
  static constexpr int kIdHorWebLabel = 1631;

  CRTrussMisc();

  BOOL OnInitDialog() override;
  BOOL bCanClose() override;
  void OnOK() override;
  // Event 11 (the attic setting) is kept; every event re-evaluates the room controls.
  void vNotify(int nEvent, int nValue) override;

  // The values the controls leave determined, as OK writes them.
  CRMiscValues EditedValues() const;
  void vUpdateRoomControls();
  void vUpdateOverhangChain();
  // The room is given by its strut while the room-mode box is not off.
  static void vUpdateRoomMode(QWidget* pWindow);

  int nGetSharedAttic() const { return m_nSharedAttic; }

  QCheckBox* m_pLadder;
  QCheckBox* m_pCountEntry;
  CParsedEdit* m_pLadderCount;
  CParsedEdit* m_pLadderWidth;
  QComboBox* m_pPolicy;
  QCheckBox* m_pOverhangActive;
  QCheckBox* m_pExtendsEnds;
  QCheckBox* m_pEndExtends[2];
  QCheckBox* m_pRoom;
  QCheckBox* m_pRoomMode;
  CParsedEdit* m_pRoomWidth;
  CParsedEdit* m_pRoomHeight;
  CParsedEdit* m_pRoomStrut;
  QComboBox* m_pOuterSupport;
  CParsedEdit* m_pParts;
  QCheckBox* m_pSarking;
  QComboBox* m_pSplice;
  QComboBox* m_pSplicePin;
  QComboBox* m_pMatchGroup;
  QCheckBox* m_pMatchCheck;
  QCheckBox* m_pMarkFlag;
  QComboBox* m_pAtticEnd[2];
  CParsedEdit* m_pHorWeb;

 private:
  void vOnLadderToggled();
  void vShowByContext();
  int m_nSharedAttic = -1;
  bool m_bFilling = false;
};
