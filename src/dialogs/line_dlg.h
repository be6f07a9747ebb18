// Property dialogs of lines, arcs, circles and rectangles (image rectangles
// included): line type (list 1111 with the editor button 1579) and thickness
// (list 1123) for all of them, and for circles and rectangles the fill switch
// (1577, which enables the fill colour button 1798 while checked) and the fill
// colour. A value shows only when every edited object has it; OK writes only
// the values left determined, then the print colours.
#pragma once

#include <memory>

#include "annotation/attr_edit.h"
#include "dialogs/attr_controls.h"
#include "dialogs/print_color_dlg.h"

class CColorBtn;
class CRLineThick;
class QCheckBox;
class QGridLayout;
class QVBoxLayout;

class CRLineDlg : public CRPrintColorDlg {
  Q_OBJECT

 public:
  // The edited objects (at least one; the callers guarantee it).
  explicit CRLineDlg(const CObArray& objects, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 227;
  static constexpr int kIdLineType = 1111;
  static constexpr int kIdThickness = 1123;
  static constexpr int kIdEditLineTypes = 1579;

 protected:
  CRLineDlg(UINT nIDTemplate, const CObArray& objects, QWidget* pParent);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Writes what the dialog's own controls leave determined into the edit.
  virtual void vTakeControls(CRDrawAttrEdit& edit);
  // The caption of the dialog.
  virtual QString Caption() const;

  CObArray m_objects;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
  QGridLayout* m_pGrid;  // rows of label and control; derived dialogs add theirs
  QVBoxLayout* m_pMain;  // the grid, then the buttons
  std::unique_ptr<CRDrawAttrEdit> m_pEdit;

 private:
  void vBuild();
};

class CRArcDlg : public CRLineDlg {
  Q_OBJECT

 public:
  explicit CRArcDlg(const CObArray& objects, QWidget* pParent = nullptr) : CRLineDlg(objects, pParent) {}

 protected:
  QString Caption() const override;
};

class CRCircleDlg : public CRLineDlg {
  Q_OBJECT

 public:
  explicit CRCircleDlg(const CObArray& objects, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 540;
  static constexpr int kIdFilled = 1577;
  static constexpr int kIdFillColour = 1798;

 protected:
  CRCircleDlg(UINT nIDTemplate, const CObArray& objects, QWidget* pParent);
  BOOL OnInitDialog() override;
  void vTakeControls(CRDrawAttrEdit& edit) override;
  QString Caption() const override;

  QCheckBox* m_pFilled;
  CColorBtn* m_pFillColour;
  bool m_bFillChosen = false;

 private:
  void vBuildFill();
};

class CRRectangleDlg : public CRCircleDlg {
  Q_OBJECT

 public:
  explicit CRRectangleDlg(const CObArray& objects, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 541;

 protected:
  QString Caption() const override;
};
