// The brace types as the bracing preferences show them: one row per type
// with its name, label prefix, line type and thickness, colour and the two
// switches (shown, enabled for automatic bracing) in CRBracingList; the
// property dialog of one row (CRBracingProp); and the dialog that holds the
// list over the project's bracing settings (CRBracingTypesDlg), which the
// automatic bracing shows before it runs.
#pragma once

#include <QTreeWidget>
#include <functional>

#include "dialogs/attr_controls.h"
#include "platform/tstring.h"
#include "widgets/dlg_help.h"

class CColorBtn;
class CRBraceSettings;
class CRLineThick;
class CVogDoc;
class QCheckBox;
class QLineEdit;

// Whether the enabled switch of a type may be used under the document's design code.
bool bCanAutoGenerate(const CVogDoc* pDoc, int nType);

class CRBracingProp : public CRDialog {
  Q_OBJECT

 public:
  explicit CRBracingProp(QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 469;
  static constexpr int kIdPrefix = 1479;
  static constexpr int kIdColour = 1480;
  static constexpr int kIdLineType = 1188;
  static constexpr int kIdThickness = 1113;
  static constexpr int kIdShown = 1474;
  static constexpr int kIdEnabled = 1153;
  static constexpr int kIdEditLineTypes = 1579;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_sTitle;
  CString m_sPrefix;
  COLORREF m_nColour = 0;
  int m_nLineType = 0;
  int m_nThickness = 1;
  bool m_bShown = true;
  bool m_bEnabled = false;
  bool m_bEnabledAllowed = true;
  // The project whose line types the list offers and its editor edits.
  CVogDoc* m_pDoc = nullptr;

 private:
  QLineEdit* m_pPrefix;
  CColorBtn* m_pColour;
  CRLineThick* m_pThickness;
  QCheckBox* m_pShown;
  QCheckBox* m_pEnabled;
  CRLineTypePicker m_lineType;
};

class CRBracingList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CRBracingList(QWidget* pParent = nullptr);
  // The project whose design code says which types may be generated.
  void vSetDoc(const CVogDoc* pDoc) { m_pDoc = pDoc; }
  // The project whose line types the rows show; the line-type editor of the
  // row dialog edits its table.
  CVogDoc* pGetLineTypeDoc() const { return const_cast<CVogDoc*>(m_pDoc); }

  enum EColumn { kName, kPrefix, kLine, kColour, kShown, kEnabled, kColumns };

  void vSetupColumns();
  // One row per type, in the dialogs' order, from the settings.
  void vFill(const CRBraceSettings& settings);
  // The rows back into the settings.
  void vStore(CRBraceSettings& settings) const;

  // Item data: the type in bits 16-31, the enabled flag in 8-15, the shown
  // flag in 0-7; a flag is set exactly when its byte is 1.
  static unsigned nPackFlags(int nType, bool bShown, bool bEnabled);
  static void vUnpackFlags(unsigned nData, int& nType, bool& bShown, bool& bEnabled);
  void vGetItemFlags(int nRow, int& nType, bool& bShown, bool& bEnabled) const;
  void vSetItemFlags(int nRow, int nType, bool bShown, bool bEnabled);
  // Columns 4 and 5 from the item data.
  void vShowFlags(int nRow);
  // A click in the shown or enabled column toggles that switch (enabled
  // only where the design code allows the type).
  void vClickCell(int nRow, int nColumn);
  // The property dialog over the first selected row; the runner lets tests
  // answer in its place.
  void vEditItem();
  std::function<int(CRBracingProp&)> m_runDialog;

  // Painting the line samples and swatches; off while the dialog is open.
  bool bOwnerPaint = true;

 private:
  const CVogDoc* m_pDoc = nullptr;

 protected:
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
};

class CRBracingTypesDlg : public CRDialog {
  Q_OBJECT

 public:
  CRBracingTypesDlg(const CVogDoc* pDoc, CRBraceSettings& settings, QWidget* pParent = nullptr);

  static constexpr int kIdList = 1400;
  static constexpr int kIdEdit = 1401;

  BOOL OnInitDialog() override;
  void OnOK() override;
  CRBracingList* pGetList() const { return m_pList; }

 private:
  CRBraceSettings& m_settings;
  CRBracingList* m_pList;
};
