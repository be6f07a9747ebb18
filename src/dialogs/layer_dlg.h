// The layer dialogs: the layer sheet (CRLayerDlg) with a page of the normal
// layers and a page of the background layers, and the small dialog that
// chooses one layer (CRChooseLayerDlg).
//
// The sheet edits a layer table: the project's own or a page detail's private
// copy (layers-only: then only the normal-layer page shows and no rows can be
// added). Rows added while the sheet is open carry negative numbers until OK
// gives them the lowest free ones. OK empties the table and lets every page
// write its rows, so that the table holds exactly the rows of the pages.
#pragma once

#include <functional>
#include <vector>

#include "model/common_settings.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "widgets/dlg_help.h"
#include "widgets/prop_sheet.h"

class CRLayers;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QTreeWidget;

class CRLayerBase : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr int kIdList = 1004;
  static constexpr int kIdAdd = 1007;
  static constexpr int kIdDelete = 1013;
  static constexpr int kIdMakeCurrent = 1352;
  static constexpr int kIdRename = 1361;
  static constexpr int kIdAllVisible = 1223;
  static constexpr int kIdNoneVisible = 1707;
  static constexpr int kIdOnlyCurrent = 1358;
  static constexpr int kIdShowAll = 1363;
  // The list's column titles, split at "|": name, objects, visible.
  static constexpr UINT kIdsColumns = 64241;
  // The name of layer 0 of a new table.
  static constexpr UINT kIdsLayerZero = IDS_LAYER_ZERO;
  // Why a layer that holds objects is not deleted (its name and its count).
  static constexpr UINT kIdsLayerHoldsObjects = IDS_LAYER_HOLDS_OBJECTS;

  struct CRow {
    CString sName;
    bool bVisible = true;
    int nCount = 0;
    bool bDeletable = true;
    int nNumber = 0;  // negative for rows added while the sheet is open
  };

  CRLayerBase(UINT nTemplate, CVogDoc* pDoc, CRLayers* pLayers, bool bBackground);

  // Writes the page's rows into the table (already emptied by the sheet).
  virtual void vApply(CRLayers& layers);

  int nGetRowCount() const { return static_cast<int>(m_rows.size()); }
  const CRow& Row(int nRow) const { return m_rows.at(static_cast<size_t>(nRow)); }
  int nGetSelectedRow() const;
  void vSelectRow(int nRow);
  void vToggleVisible(int nRow);
  void vSetAllVisible(bool bVisible);
  // An empty text keeps the name.
  void vRenameRow(int nRow, const CString& sName);
  // A new row with an empty name, visible, numbered -1, -2 ...; OK gives it
  // the lowest free number. -1 when the page takes no new rows.
  virtual int nAddRow(const CString& sName = CString());
  virtual void OnDelete();
  BOOL OnInitDialog() override;

 protected:
  void vBuildRows();
  void vShowRows();
  virtual void vEnableButtons();
  QTreeWidget* m_pList = nullptr;
  CVogDoc* m_pDoc;
  CRLayers* m_pLayers;
  bool m_bBackground;
  std::vector<CRow> m_rows;
  bool m_bFilling = false;
  int m_nNextNew = -1;
};

class CRLayerPage : public CRLayerBase {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 377;
  // The project options of the page: each check box and its on/off setting.
  struct COption {
    int nControl;
    int nSetting;
    const char* pszText;
  };
  static const COption kOptions[5];
  // Changing the first option's setting recalculates the load transfer.
  static constexpr int kSettingLoadsAcrossLayers = 157;
  CRLayerPage(CVogDoc* pDoc, CRLayers* pLayers, int nCurrentLayer, bool bShowAll, bool bLayersOnly);

  // A layers-only table (a detail's copy) takes no new rows.
  int nAddRow(const CString& sName = CString()) override;
  // A layer that objects of the project lie on stays: deleting it would leave
  // them on a layer the table no longer has. The user is told why.
  void OnDelete() override;
  // The selected row becomes the current layer.
  void vMakeCurrent(int nRow);
  int nGetCurrentRow() const { return m_nCurrentRow; }
  void vApply(CRLayers& layers) override;
  // What OK leaves: the current layer's number (after new rows got theirs),
  // show-all and only-current as the check boxes hold them.
  int nGetCurrentLayer() const { return m_nCurrentLayer; }
  bool bGetShowAll() const;
  bool bGetOnlyCurrent() const;
  void vSetShowAll(bool b);
  void vSetOnlyCurrent(bool b);
  // The option check boxes into the project's settings; true when the
  // setting of the loads across layers changed.
  bool bStoreOptions();
  BOOL OnInitDialog() override;

 protected:
  void vEnableButtons() override;

 private:
  void vUpdateVisibilityColumn();
  int m_nCurrentRow = -1;
  int m_nCurrentLayer;
  bool m_bShowAll;
  bool m_bLayersOnly;
  QCheckBox* m_pOnlyCurrent = nullptr;
  QCheckBox* m_pShowAll = nullptr;
};

class CRBackgroundPage : public CRLayerBase {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 982;
  // The question before background layers deleted in the sheet go with
  // their objects.
  static constexpr UINT kIdsDeleteQuestion = 62187;

  struct CRLayerData {
    CString sName;
    int nNumber = 0;
    bool bVisible = true;
  };

  CRBackgroundPage(CVogDoc* pDoc, CRLayers* pLayers);
  void OnDelete() override;
  // Asks about the deleted layers first; No writes them back unchanged.
  void vApply(CRLayers& layers) override;
  bool bGetShowBackground() const;
  void vSetShowBackground(bool b);
  // The numbers of the layers deleted for good by the last vApply.
  const std::vector<int>& DeletedLayers() const { return m_aDeletedForGood; }
  BOOL OnInitDialog() override;

 private:
  std::vector<CRLayerData> m_aDeleted;
  std::vector<int> m_aDeletedForGood;
  QCheckBox* m_pShowBackground = nullptr;
};

class CRLayerDlg : public CRPropertySheet {
  Q_OBJECT

 public:
  static constexpr UINT kIdsCaption = 62195;
  // The table is the project's own, or a private copy (layers-only).
  CRLayerDlg(CVogDoc* pDoc, CRLayers* pLayers, int nCurrentLayer, bool bAllLayers, QWidget* pParent = nullptr);
  int DoModal() override;

  CRLayerPage* pGetLayerPage() const { return m_pLayerPage; }
  CRBackgroundPage* pGetBackgroundPage() const { return m_pBackgroundPage; }

  int m_nCurrentLayer;
  bool m_bAllLayers;
  bool m_bLayersOnly;

 protected:
  void vOnSheetOK() override;

 private:
  CVogDoc* m_pDoc;
  CRLayers* m_pLayers;
  CRLayerPage* m_pLayerPage = nullptr;
  CRBackgroundPage* m_pBackgroundPage = nullptr;
};

class CRChooseLayerDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 380;
  static constexpr int kIdCombo = 1338;
  static constexpr int kIdLayers = 1007;
  explicit CRChooseLayerDlg(CVogDoc* pDoc, QWidget* pParent = nullptr);

  // Runs the layer sheet (the button) through the caller; it refills the list.
  void vSetLayerCommand(std::function<void()> fn) { m_fnLayers = std::move(fn); }
  void vFill();
  BOOL OnCommand(int nId) override;

  // In: preselected; out: chosen (-1 none).
  int m_nLayer = -1;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CVogDoc* m_pDoc;
  QComboBox* m_pCombo = nullptr;
  std::function<void()> m_fnLayers;
};
