/*
 * Extends the line dialog with the fields of module lines and edits one or several lines at once.
 * OnInitDialog reduces the selection to shared values through SharedFlag and SharedCoordinate, and
 * a value that differs comes back as an empty optional. OnOK reads each control once, writes the
 * determined values into every line, and then hands over to the base class, which saves its own
 * fields and closes. The four coordinates run through parallel arrays in the order start x, start
 * y, end x, end y.
 */
#include "dialogs/module_line_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <optional>

#include "annotation/module_line.h"
#include "dialogs/dlg_util.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

namespace {

// Coordinates shared within this much show as one.
constexpr double kSameCoordinate = 0.01;
// The dialog's own labels: the catalogue holds no texts for them.
constexpr UINT kIdsNone = 0;

// The cast is unchecked, so the list given to the dialog must hold CRModuleLine objects and
// nothing else.
CRModuleLine* Line(CObject* p) { return static_cast<CRModuleLine*>(p); }

// Returns the common flag, or nothing when the lines differ or the list is empty. Comparing with 0
// first makes any two nonzero BOOL values count as equal.
std::optional<bool> SharedFlag(const CObArray& lines, const std::function<BOOL(const CRModuleLine&)>& get) {
  std::optional<bool> value;
  for (int i = 0; i < lines.GetSize(); ++i) {
    const bool b = get(*Line(lines[i])) != 0;
    if (i == 0)
      value = b;
    else if (*value != b)
      return std::nullopt;
  }
  return value;
}

// Each line is compared with the first one, not with its neighbour, and the first value is the one
// returned. Coordinates 0, 0.006 and 0.009 give 0, while 0, 0.006 and 0.012 give nothing, because
// 0.012 is too far from 0.
std::optional<double> SharedCoordinate(const CObArray& lines, const std::function<double(const CRModuleLine&)>& get) {
  std::optional<double> value;
  for (int i = 0; i < lines.GetSize(); ++i) {
    const double d = get(*Line(lines[i]));
    if (i == 0)
      value = d;
    else if (std::fabs(*value - d) >= kSameCoordinate)
      return std::nullopt;
  }
  return value;
}

}  // namespace

CRModuleLineDlg::CRModuleLineDlg(const CObArray& lines, bool bProjectAutoLabel, QWidget* pParent)
    : CRLineDlg(kTemplate, lines, pParent),
      m_bProjectAutoLabel(bProjectAutoLabel),
      m_pLabel(new QLineEdit(this)),
      m_pAutoLabel(dlgutil::pCheckBox(this, kIdAutoLabel, kIdsNone, "&Automatic label")),
      m_pLabelStart(dlgutil::pCheckBox(this, kIdLabelStart, kIdsNone, "Label at the &start")),
      m_pLabelEnd(dlgutil::pCheckBox(this, kIdLabelEnd, kIdsNone, "Label at the &end")),
      m_pCoords{dlgutil::pNumberField(this, kIdStartX, PS_REAL), dlgutil::pNumberField(this, kIdStartY, PS_REAL),
                dlgutil::pNumberField(this, kIdEndX, PS_REAL), dlgutil::pNumberField(this, kIdEndY, PS_REAL)} {
  vSetDlgCtrlId(m_pLabel, kIdLabel);
  m_pLabel->setMaxLength(kMaxLabel);
  // The base class has already filled rows of this grid, so the new ones are appended below
  // whatever is there.
  int nRow = m_pGrid->rowCount();
  m_pGrid->addWidget(new QLabel(Text(kIdsNone, "&Label:"), this), nRow, 0);
  m_pGrid->addWidget(m_pLabel, nRow++, 1);
  m_pGrid->addWidget(m_pAutoLabel, nRow++, 0, 1, 2);
  m_pGrid->addWidget(m_pLabelStart, nRow++, 0, 1, 2);
  m_pGrid->addWidget(m_pLabelEnd, nRow++, 0, 1, 2);
  const char* const captions[4] = {"Start x:", "Start y:", "End x:", "End y:"};
  for (int i = 0; i < 4; ++i) {
    m_pGrid->addWidget(new QLabel(Text(kIdsNone, captions[i]), this), nRow, 0);
    m_pGrid->addWidget(m_pCoords[i], nRow++, 1);
  }
  // The label field has to follow each change of this box, including one made by code.
  connect(m_pAutoLabel, &QCheckBox::stateChanged, this, [this](int) { vEnableLabel(); });
}

QString CRModuleLineDlg::Caption() const { return Text(kIdsNone, "Module line"); }

void CRModuleLineDlg::vEnableLabel() {
  // With the project's labelling on, only a line labelled by hand takes a typed label.
  m_pLabel->setEnabled(!m_bProjectAutoLabel || m_pAutoLabel->checkState() == Qt::Unchecked);
}

BOOL CRModuleLineDlg::OnInitDialog() {
  CRLineDlg::OnInitDialog();
  const CObArray& s = m_objects;
  // Once two labels differ, the optional is reset and stays empty, because only the first pass can
  // fill it.
  std::optional<CString> label;
  for (int i = 0; i < s.GetSize(); ++i) {
    if (i == 0)
      label = Line(s[i])->m_sLabel;
    else if (label && *label != Line(s[i])->m_sLabel)
      label.reset();
  }
  if (label) m_pLabel->setText(dlgutil::ToQ(*label));
  dlgutil::vShowShared(m_pAutoLabel, SharedFlag(s, [](const CRModuleLine& l) { return l.m_bAutoLabel; }));
  dlgutil::vShowShared(m_pLabelStart, SharedFlag(s, [](const CRModuleLine& l) { return l.m_bLabelStart; }));
  dlgutil::vShowShared(m_pLabelEnd, SharedFlag(s, [](const CRModuleLine& l) { return l.m_bLabelEnd; }));
  // The order must match m_pCoords and the indexes used in OnOK, otherwise a value would land in
  // another coordinate.
  const std::function<double(const CRModuleLine&)> coords[4] = {
      [](const CRModuleLine& l) { return l.m_pntStart.x; }, [](const CRModuleLine& l) { return l.m_pntStart.y; },
      [](const CRModuleLine& l) { return l.m_pntEnd.x; }, [](const CRModuleLine& l) { return l.m_pntEnd.y; }};
  for (int i = 0; i < 4; ++i)
    if (const std::optional<double> d = SharedCoordinate(s, coords[i])) m_pCoords[i]->vSetValue(*d, 1);
  m_pAutoLabel->setEnabled(m_bProjectAutoLabel);
  // Called explicitly because stateChanged is not raised when the box already had the state it was
  // given.
  vEnableLabel();
  return TRUE;
}

void CRModuleLineDlg::OnOK() {
  const std::optional<bool> bAuto = dlgutil::Determined(m_pAutoLabel);
  const std::optional<bool> bStart = dlgutil::Determined(m_pLabelStart);
  const std::optional<bool> bEnd = dlgutil::Determined(m_pLabelEnd);
  const CString sLabel = dlgutil::FromQ(m_pLabel->text());
  double coords[4] = {};
  bool bCoord[4];
  // bCoord records which fields gave a number. A field without one leaves that coordinate of every
  // line as it is.
  for (int i = 0; i < 4; ++i) bCoord[i] = m_pCoords[i]->bGetValue(coords[i]);
  for (CObject* p : m_objects) {
    CRModuleLine& l = *Line(p);
    if (bAuto) l.m_bAutoLabel = *bAuto ? TRUE : FALSE;
    // An empty field also stands for labels that differ, so it writes nothing and each line keeps
    // its label.
    if (!sLabel.IsEmpty()) l.m_sLabel = sLabel;
    // The same value goes into every line. If only Start x is filled with 5, two selected lines
    // both start at x 5 and keep their own y.
    if (bCoord[0]) l.m_pntStart.x = coords[0];
    if (bCoord[1]) l.m_pntStart.y = coords[1];
    if (bStart) l.m_bLabelStart = *bStart ? TRUE : FALSE;
    if (bCoord[2]) l.m_pntEnd.x = coords[2];
    if (bCoord[3]) l.m_pntEnd.y = coords[3];
    if (bEnd) l.m_bLabelEnd = *bEnd ? TRUE : FALSE;
  }
  // Line type, thickness and print colours, then the dialog closes.
  CRLineDlg::OnOK();
}
