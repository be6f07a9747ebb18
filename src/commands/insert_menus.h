// Small shared services of dialogs: the insert button that appends a fixed
// text to whichever of its edit fields last had the keyboard focus, the
// pop-up menu of text variables of the notes dialog and the pop-up menu of
// tables of the text dialog and the print-layout pages.
#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"
#include "widgets/controls.h"
#include "widgets/menus.h"

class CVogDoc;
class QLineEdit;

class CRInsButton : public CSXButton {
  Q_OBJECT

 public:
  explicit CRInsButton(QWidget* pParent = nullptr);

  void vSetText(const CString& sText) { m_sInsert = sText; }
  void vSetTargets(const std::vector<QLineEdit*>& targets);
  // The widget that had the focus just before the button took it.
  QWidget* pGetPrevFocus() const { return m_pPrevFocus; }
  // The button's click: the text goes to the end of the last focused target.
  void vOnClicked();

  CString m_sInsert;
  std::vector<QPointer<QLineEdit>> m_aTargets;

 private:
  QPointer<QWidget> m_pPrevFocus;
};

// What the two menus ask of the project that other libraries answer; each
// answers false (or 0) until that library installs its answer.
struct CRInsertMenuQueries {
  // The integer of the design-code settings file under section 64322, key 62929 (CVogDoc::sGetCodeFilePath).
  std::function<int(CVogDoc*)> nCodeFileFlag;
  // The design-code file shows building types (bShowBuildingType).
  std::function<bool(CVogDoc*)> bShowBuildingType;
  // The dead-load settings have their flag set.
  std::function<bool(CVogDoc*)> bDeadLoadFlag;
  // The project has separate pieces, quotation roofs, metal work, cassettes.
  std::function<bool(CVogDoc*)> bHasPieces;
  std::function<bool(CVogDoc*)> bHasQuoRoofs;
  std::function<bool(CVogDoc*)> bHasMetalWork;
  std::function<bool(CVogDoc*)> bHasCassettes;
  // Of the trusses: special plates (by marks), an offset member, non-type-5 trusses, type data of a mode.
  std::function<bool(CVogDoc*, const CStringArray&)> bHasSpecialPlates;
  std::function<bool(CVogDoc*)> bHasOffsetMember;
  std::function<bool(CVogDoc*)> bHasNonType5Trusses;
  std::function<bool(CVogDoc*, int)> bHasTypeData;
  std::function<bool(CVogDoc*)> bHasType5Truss;
};
CRInsertMenuQueries& GetInsertMenuQueries();

class CRInsertVariableMenu : public CGContextMenu {
  Q_OBJECT

 public:
  explicit CRInsertVariableMenu(QWidget* pParent = nullptr);
  BOOL bFillMenu() override;
};

class CRInsertTableMenu : public CGContextMenu {
  Q_OBJECT

 public:
  CRInsertTableMenu(const CStringArray& asNames, bool bPrint, QWidget* pParent = nullptr);
  BOOL bFillMenu() override;

  CStringArray m_asNames;
  BYTE m_bPrint = 0;
};
