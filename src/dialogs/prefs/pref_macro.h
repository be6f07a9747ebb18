// CRPrefMacro: the truss-macro options page of the program preference sheet.
// For the project's design code it lists the truss macros by the kind of
// roof area they fill: whether each is offered, and which one of each kind
// is proposed first. The choices are the workstation's (the macro manager
// keeps them in the program INI per design code), so they hold for every
// project of that design code; OK also drops the choices the truss-macro
// dialog remembered for this project, so that it starts from the new ones.
#pragma once

#include <vector>

#include "walls/macro_manager.h"
#include "widgets/prop_sheet.h"

class CGSpread;
class CVogDoc;

enum : UINT {
  IDS_PREF_MACRO_CAPTION = 60537,
  IDS_PREF_MACRO_HEADERS = 64216,
};

class CRPrefMacro : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 360;
  static constexpr int kIdTable = 1033;
  // The table's columns: offered, the macro's name, proposed first.
  static constexpr int kColOffered = 1;
  static constexpr int kColName = 2;
  static constexpr int kColChosen = 3;

  explicit CRPrefMacro(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Makes the row the only chosen one of its kind.
  void vChooseRow(int nRow);
  // The list (kind) a row belongs to, -1 for none.
  int nListOfRow(int nRow) const;
  int nGetRowCount() const;

  CGSpread* m_pTable;
  std::vector<CRMacroPrefList> m_arSets;

 private:
  CVogDoc& m_doc;
  bool m_bInitialised = false;
  bool m_bChoosing = false;
};
