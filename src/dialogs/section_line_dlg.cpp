#include "dialogs/section_line_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <optional>

#include "annotation/roof_section.h"
#include "dialogs/dlg_util.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

namespace {

// Reals shared within this much show as one.
constexpr double kSameReal = 0.1;
// Catalogue texts of the labels (with their fallbacks below).
constexpr UINT kSectionLineDlgIdsNone = 0;

CRRoofSection* Section(CObject* p) { return static_cast<CRRoofSection*>(p); }

// The value all sections share, or none.
template <class T, class Get>
std::optional<T> SectionLineDlgShared(const CObArray& sections, Get get, std::function<bool(T, T)> same) {
  std::optional<T> value;
  for (int i = 0; i < sections.GetSize(); ++i) {
    const T v = get(*Section(sections[i]));
    if (i == 0)
      value = v;
    else if (!same(*value, v))
      return std::nullopt;
  }
  return value;
}

std::optional<double> SharedReal(const CObArray& sections, const std::function<double(const CRRoofSection&)>& get) {
  return SectionLineDlgShared<double>(sections, get, [](double a, double b) { return std::fabs(a - b) < kSameReal; });
}

std::optional<bool> SectionLineDlgSharedFlag(const CObArray& sections,
                                             const std::function<bool(const CRRoofSection&)>& get) {
  return SectionLineDlgShared<bool>(sections, get, [](bool a, bool b) { return a == b; });
}

void vShowReal(CParsedEdit* pField, std::optional<double> value) { dlgutil::vShowFieldValue(pField, value, 1); }

}  // namespace

CRSectionLineDlg::CRSectionLineDlg(const CObArray& sections, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pName(new QLineEdit(this)),
      m_pUpper(dlgutil::pCheckBox(this, kIdUpper, kSectionLineDlgIdsNone, "&Upper limit")),
      m_pUpperValue(dlgutil::pNumberField(this, kIdUpperValue, PS_REAL)),
      m_pLower(dlgutil::pCheckBox(this, kIdLower, kSectionLineDlgIdsNone, "&Lower limit")),
      m_pLowerValue(dlgutil::pNumberField(this, kIdLowerValue, PS_REAL)),
      m_pMarkStart(dlgutil::pCheckBox(this, kIdMarkStart, kSectionLineDlgIdsNone, "Mark at the &start")),
      m_pMarkEnd(dlgutil::pCheckBox(this, kIdMarkEnd, kSectionLineDlgIdsNone, "Mark at the &end")),
      m_pCoords{dlgutil::pNumberField(this, kIdStartX, PS_REAL), dlgutil::pNumberField(this, kIdStartY, PS_REAL),
                dlgutil::pNumberField(this, kIdEndX, PS_REAL), dlgutil::pNumberField(this, kIdEndY, PS_REAL)} {
  m_sections.Copy(sections);
  vSetDlgCtrlId(m_pName, kIdName);
  m_pName->setMaxLength(kMaxName);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kSectionLineDlgIdsNone, "&Name:"), m_pName);
  pForm->addRow(m_pUpper, m_pUpperValue);
  pForm->addRow(m_pLower, m_pLowerValue);
  pForm->addRow(m_pMarkStart);
  pForm->addRow(m_pMarkEnd);
  pForm->addRow(Text(kSectionLineDlgIdsNone, "Start x:"), m_pCoords[0]);
  pForm->addRow(Text(kSectionLineDlgIdsNone, "Start y:"), m_pCoords[1]);
  pForm->addRow(Text(kSectionLineDlgIdsNone, "End x:"), m_pCoords[2]);
  pForm->addRow(Text(kSectionLineDlgIdsNone, "End y:"), m_pCoords[3]);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(pOkCancelRow());
  for (QCheckBox* p : {m_pUpper, m_pLower})
    QObject::connect(p, &QCheckBox::stateChanged, this, [this](int) { vEnableLimitFields(); });
}

void CRSectionLineDlg::vEnableLimitFields() {
  m_pUpperValue->setEnabled(m_pUpper->checkState() == Qt::Checked);
  m_pLowerValue->setEnabled(m_pLower->checkState() == Qt::Checked);
}

BOOL CRSectionLineDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  const CObArray& s = m_sections;
  if (const auto name = SectionLineDlgShared<CString>(
          s, [](const CRRoofSection& r) { return r.m_sName; }, [](CString a, CString b) { return a == b; }))
    m_pName->setText(dlgutil::ToQ(*name));
  dlgutil::vShowShared(m_pUpper,
                       SectionLineDlgSharedFlag(s, [](const CRRoofSection& r) { return r.m_Limits.bUpper != 0; }));
  vShowReal(m_pUpperValue, SharedReal(s, [](const CRRoofSection& r) { return r.m_Limits.dUpper; }));
  dlgutil::vShowShared(m_pLower,
                       SectionLineDlgSharedFlag(s, [](const CRRoofSection& r) { return r.m_Limits.bLower != 0; }));
  vShowReal(m_pLowerValue, SharedReal(s, [](const CRRoofSection& r) { return r.m_Limits.dLower; }));
  dlgutil::vShowShared(m_pMarkStart,
                       SectionLineDlgSharedFlag(s, [](const CRRoofSection& r) { return r.m_bMarkStart != 0; }));
  dlgutil::vShowShared(m_pMarkEnd,
                       SectionLineDlgSharedFlag(s, [](const CRRoofSection& r) { return r.m_bMarkEnd != 0; }));
  vShowReal(m_pCoords[0], SharedReal(s, [](const CRRoofSection& r) { return r.m_pntStart.x; }));
  vShowReal(m_pCoords[1], SharedReal(s, [](const CRRoofSection& r) { return r.m_pntStart.y; }));
  vShowReal(m_pCoords[2], SharedReal(s, [](const CRRoofSection& r) { return r.m_pntEnd.x; }));
  vShowReal(m_pCoords[3], SharedReal(s, [](const CRRoofSection& r) { return r.m_pntEnd.y; }));
  vEnableLimitFields();
  return TRUE;
}

void CRSectionLineDlg::OnOK() {
  const CString sName = dlgutil::FromQ(m_pName->text());
  const std::optional<bool> bUpper = dlgutil::Determined(m_pUpper);
  const std::optional<bool> bLower = dlgutil::Determined(m_pLower);
  const std::optional<bool> bStart = dlgutil::Determined(m_pMarkStart);
  const std::optional<bool> bEnd = dlgutil::Determined(m_pMarkEnd);
  double dUpper = 0;
  double dLower = 0;
  const bool bUpperValue = m_pUpperValue->bGetValue(dUpper);
  const bool bLowerValue = m_pLowerValue->bGetValue(dLower);
  double coords[4] = {};
  bool bCoord[4];
  for (int i = 0; i < 4; ++i) bCoord[i] = m_pCoords[i]->bGetValue(coords[i]);
  for (CObject* p : m_sections) {
    CRRoofSection& r = *Section(p);
    if (!sName.IsEmpty()) r.m_sName = sName;
    if (bUpper) r.m_Limits.bUpper = *bUpper ? TRUE : FALSE;
    if (bUpperValue) r.m_Limits.dUpper = dUpper;
    if (bLower) r.m_Limits.bLower = *bLower ? TRUE : FALSE;
    if (bLowerValue) r.m_Limits.dLower = dLower;
    if (bStart) r.m_bMarkStart = *bStart ? TRUE : FALSE;
    if (bCoord[0]) r.m_pntStart.x = coords[0];
    if (bCoord[1]) r.m_pntStart.y = coords[1];
    if (bCoord[2]) r.m_pntEnd.x = coords[2];
    if (bCoord[3]) r.m_pntEnd.y = coords[3];
    if (bEnd) r.m_bMarkEnd = *bEnd ? TRUE : FALSE;
  }
  EndDialog(IDOK);
}
