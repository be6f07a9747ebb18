/*
 * Shows the settings of a set of openings in controls and writes the edited ones back.
 * OnInitDialog builds one CROpeningSettings from the openings and fills the controls from it; a
 * click on a radio button runs vUpdateControls, which decides what is enabled; OnOK reads the
 * controls into that same settings object and has vApply write it. An optional without a value
 * means "not determined" all the way through: an empty field and a group with nothing checked both
 * come back as none.
 */
#include "dialogs/opening_dlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/resources.h"

using dlgutil::Text;

namespace {

QString OpeningDlgNumber(double d) { return QString::number(d, 'f', 1); }

// The field's number; none when empty, false when it is no number.
bool bOpeningDlgReadNumber(const QLineEdit* p, std::optional<double>& out) {
  // Cleared first, so a refused text leaves no earlier number behind. An empty text gives true and
  // none, "12.5" gives true and 12.5, "abc" gives false and none.
  out.reset();
  const QString s = p->text().trimmed();
  if (s.isEmpty()) return true;
  bool bOk = false;
  const double d = s.toDouble(&bOk);
  if (!bOk) return false;
  out = d;
  return true;
}

}  // namespace

// Creates the controls only; their values arrive in OnInitDialog. The position of a radio button
// in its array is the number stored in the settings, so reordering these initialisers would change
// what a saved side, method or variant means.
CROpeningDlg::CROpeningDlg(const CObArray& openings, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pWidth(new QLineEdit(this)),
      m_pLength(new QLineEdit(this)),
      m_pSide{new QRadioButton(Text(IDS_OPENING_SIDE_TOP, "Top chords"), this),
              new QRadioButton(Text(IDS_OPENING_SIDE_BOTTOM, "Bottom chords"), this),
              new QRadioButton(Text(IDS_OPENING_SIDE_BOTH, "Both"), this)},
      m_pMethod{new QRadioButton(Text(IDS_OPENING_METHOD_TRIM, "Trim"), this),
                new QRadioButton(Text(IDS_OPENING_METHOD_DOUBLE, "Double"), this),
                new QRadioButton(Text(IDS_OPENING_METHOD_INFILL, "Infill"), this)},
      m_pVariant{new QRadioButton(Text(IDS_OPENING_VARIANT_1, "Variant 1"), this),
                 new QRadioButton(Text(IDS_OPENING_VARIANT_2, "Variant 2"), this),
                 new QRadioButton(Text(IDS_OPENING_VARIANT_3, "Variant 3"), this)},
      m_pInfillLoad(new QCheckBox(Text(IDS_OPENING_INFILL_LOAD, "Infill load on the trimmers"), this)),
      m_pNewMarks(new QCheckBox(Text(IDS_OPENING_NEW_MARKS, "New marks"), this)),
      m_pMoveToEdges(new QCheckBox(Text(IDS_OPENING_MOVE_TO_EDGES, "Move trusses to the edges"), this)),
      m_pTrimmers(new QCheckBox(Text(IDS_OPENING_TRIMMERS, "Trimmers"), this)) {
  m_openings.Append(openings);
  vBuild();
}

void CROpeningDlg::vBuild() {
  setWindowTitle(Text(IDS_OPENING_CAPTION, "Opening"));
  vSetDlgCtrlId(m_pWidth, kIdWidth);
  vSetDlgCtrlId(m_pLength, kIdLength);
  // The method ids are not consecutive and need a table; side and variant ids are counted up from
  // their first, for example kIdSideTop + 2 = 1028 for both.
  const int nMethodIds[3] = {kIdMethodTrim, kIdMethodDouble, kIdMethodInfill};
  for (int i = 0; i < 3; ++i) {
    vSetDlgCtrlId(m_pSide[i], kIdSideTop + i);
    vSetDlgCtrlId(m_pMethod[i], nMethodIds[i]);
    vSetDlgCtrlId(m_pVariant[i], kIdVariant0 + i);
  }
  vSetDlgCtrlId(m_pInfillLoad, kIdInfillLoad);
  vSetDlgCtrlId(m_pNewMarks, kIdNewMarks);
  vSetDlgCtrlId(m_pMoveToEdges, kIdMoveToEdges);
  vSetDlgCtrlId(m_pTrimmers, kIdTrimmers);

  auto* pSize = new QGridLayout;
  pSize->addWidget(new QLabel(Text(IDS_OPENING_WIDTH, "Width:"), this), 0, 0);
  pSize->addWidget(m_pWidth, 0, 1);
  pSize->addWidget(new QLabel(Text(IDS_OPENING_LENGTH, "Length:"), this), 1, 0);
  pSize->addWidget(m_pLength, 1, 1);
  // Three groups of three exclusive buttons each.
  const auto group = [this](UINT nTitle, const char* pszTitle, QRadioButton* const(&buttons)[3]) {
    auto* pBox = new QGroupBox(Text(nTitle, pszTitle), this);
    auto* pLayout = new QVBoxLayout(pBox);
    // A QButtonGroup is exclusive by default, so a check in one box never clears a button in
    // another. The box owns the group and deletes it.
    auto* pGroup = new QButtonGroup(pBox);
    for (QRadioButton* b : buttons) {
      pGroup->addButton(b);
      pLayout->addWidget(b);
      // The signal is clicked, which Qt emits for user clicks but not for setChecked. Code that
      // checks a button itself must call vUpdateControls afterwards.
      connect(b, &QRadioButton::clicked, this, [this] { vUpdateControls(); });
    }
    return pBox;
  };
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(group(IDS_OPENING_SIDE, "Chords", m_pSide));
  pRow->addWidget(group(IDS_OPENING_METHOD, "Method", m_pMethod));
  pRow->addWidget(group(IDS_OPENING_VARIANT, "Variant", m_pVariant));
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pSize);
  pMain->addLayout(pRow);
  for (QCheckBox* p : {m_pInfillLoad, m_pTrimmers, m_pMoveToEdges, m_pNewMarks}) pMain->addWidget(p);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
}

// The index of the checked button, or none when the group was left open. At most one can be
// checked, so the first hit is the answer.
std::optional<int> CROpeningDlg::CheckedOf(QRadioButton* const (&buttons)[3]) const {
  for (int i = 0; i < 3; ++i)
    if (buttons[i]->isChecked()) return i;
  return std::nullopt;
}

std::optional<int> CROpeningDlg::CheckedMethod() const { return CheckedOf(m_pMethod); }

BOOL CROpeningDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_pSettings = std::make_unique<CROpeningSettings>(m_openings);
  const CROpeningSettings& s = *m_pSettings;
  // The range test guards the array index. A side that is none or outside 0 to 2 leaves the group
  // unchecked, and OnOK then reads it back as none.
  if (s.m_nSide && *s.m_nSide >= 0 && *s.m_nSide < 3) m_pSide[*s.m_nSide]->setChecked(true);
  if (s.m_dWidth) m_pWidth->setText(OpeningDlgNumber(*s.m_dWidth));
  if (s.m_dLength) m_pLength->setText(OpeningDlgNumber(*s.m_dLength));
  dlgutil::vShowShared(m_pInfillLoad, s.m_bInfillLoad);
  dlgutil::vShowShared(m_pNewMarks, s.m_bNewMarks);
  dlgutil::vShowShared(m_pTrimmers, s.m_bTrimmers);
  dlgutil::vShowShared(m_pMoveToEdges, s.m_bMoveToEdges);
  if (s.m_nMethod && *s.m_nMethod >= 0 && *s.m_nMethod < 3) m_pMethod[*s.m_nMethod]->setChecked(true);
  if (s.m_nVariant && *s.m_nVariant >= 0 && *s.m_nVariant < 3) m_pVariant[*s.m_nVariant]->setChecked(true);
  // Needed because the setChecked calls above send no clicked signal; it also has to follow them,
  // since it reads the checked method, side and variant.
  vUpdateControls();
  return TRUE;
}

void CROpeningDlg::vUpdateControls() {
  const std::optional<int> nMethod = CheckedMethod();
  const bool bVariant = CROpeningSettings::bVariantApplies(nMethod);
  // Disabling does not uncheck: the variant returns when the user switches back to a method that
  // has one, and OnOK reads it even while disabled.
  for (QRadioButton* b : m_pVariant) b->setEnabled(bVariant);
  m_pMoveToEdges->setEnabled(bVariant);
  const CVogDoc* pDoc = pDocOfFirst(m_openings);
  // Without a document nothing forbids new marks; with one, a nonzero shared-marks setting does.
  const bool bForbids = pDoc && pDoc->nGetCommonShort(kCommonShortSharedMarks) != 0;
  m_pNewMarks->setEnabled(
      CROpeningSettings::bNewMarksApplies(nMethod, m_pSide[2]->isChecked(), m_pVariant[2]->isChecked(), bForbids));
}

void CROpeningDlg::OnOK() {
  // Covers an OK that comes before OnInitDialog has built the settings.
  if (!m_pSettings) m_pSettings = std::make_unique<CROpeningSettings>(m_openings);
  CROpeningSettings& s = *m_pSettings;
  std::optional<double> width;
  std::optional<double> length;
  // A width or length that is no number, or 0, would make an opening of no
  // size: it is refused and the dialog stays open.
  if (!bOpeningDlgReadNumber(m_pWidth, width) || !bOpeningDlgReadNumber(m_pLength, length) ||
      (width && !CROpeningSettings::bValidLength(*width)) || (length && !CROpeningSettings::bValidLength(*length))) {
    nMessageBox(IDS_OPENING_BAD_SIZE, MB_OK | MB_ICONWARNING);
    return;
  }
  // The settings change only from here on, after both sizes have passed, so a refused OK leaves
  // them as they were. An empty field passes the check and is stored as none.
  s.m_dWidth = width;
  s.m_dLength = length;
  s.m_nSide = CheckedOf(m_pSide);
  s.m_nMethod = CheckedMethod();
  s.m_nVariant = CheckedOf(m_pVariant);
  s.m_bInfillLoad = dlgutil::Determined(m_pInfillLoad);
  s.m_bNewMarks = dlgutil::Determined(m_pNewMarks);
  s.m_bTrimmers = dlgutil::Determined(m_pTrimmers);
  s.m_bMoveToEdges = dlgutil::Determined(m_pMoveToEdges);
  s.vApply(pDocOfFirst(m_openings));
  CRDialog::OnOK();
}

// Runs modally and returns true only when the dialog was closed with OK. The dialog works on its
// own copy of the list, so the caller's array keeps its length and order.
bool CROpeningPropertyDialog::bEditOpenings(CObArray& openings) {
  CROpeningDlg dlg(openings, QApplication::activeWindow());
  return dlg.DoModal() == IDOK;
}
