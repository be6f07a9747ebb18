/*
 * Fills the page's fields from the edited trusses and writes them back on OK. OnInitDialog shows a
 * value where the trusses agree on it, bCanClose tests the typed text, and OnOK reads that text
 * through the same helpers and applies it to every edited truss. The preview runs apart from the
 * fields: OnStep moves m_nShown and vShowTruss reloads the drawing for that one truss, without
 * touching what has been typed.
 */
#include "dialogs/truss_sheet/truss_section_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dialogs/dlg_util.h"
#include "dialogs/truss_sheet/truss_draw_wnd.h"
#include "document/vogdoc.h"
#include "exchange/kbw_geometry.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/format.h"
#include "widgets/parsed_edit.h"

namespace {

// Identity modes of the values the page shows.
enum : int {
  kSectionModeHeight1 = 25,
  kSectionModeHeight0 = 26,
  kSectionModeFollow0 = 27,
  kSectionModeFollow1 = 28,
  kSectionModeTilt = 79,
  kSectionModeOffset = 80,
};
// Values within this of each other agree; a change beyond it makes a design stale.
constexpr double kSectionTolerance = 0.01;
// The main type whose trusses have one height only.
constexpr short kSectionSingleHeightType = kMainTypeRafter;

CParsedEdit* pSectionField(QWidget* pPage, int nId, WORD nStyle) {
  auto* p = new CParsedEdit(pPage);
  vSetDlgCtrlId(p, nId);
  p->vSetStyle(nStyle);
  return p;
}

QLabel* pSectionLabel(QWidget* pPage, int nId, const char* pszText) {
  auto* p = new QLabel(QString::fromUtf8(pszText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

// The text a field holds, unrounded where the field keeps its raw text.
CString sSectionFieldText(const CParsedEdit* p) {
  // The raw text counts only while the field still shows its formatted form, so rounding for
  // display does not change a value nobody edited. A height of 2412.37 shown as 2412.4 is read as
  // 2412.37; once 2500 is typed over it, the typed text is read.
  const CString s = p->sGetText();
  if (!p->sGetRawText().IsEmpty() && s == p->sGetFormattedText()) return p->sGetRawText();
  return s;
}

// The number at the start of the text; nothing for an empty text.
bool bSectionLeadingNumber(const CString& s, double& d) {
  const std::string t = s.c_str();
  size_t i = t.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  // One sign and one point may stand before the first digit, and text after the number is ignored
  // by this test: "-.5 mm" passes, "- 5" and "abc" fail. On failure d keeps the caller's value.
  if (t[i] == '+' || t[i] == '-') ++i;
  if (i < t.size() && t[i] == '.') ++i;
  if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
  d = dTextToDouble(t.c_str());
  return true;
}

bool bSectionFieldEmpty(const CParsedEdit* p) {
  CString s = p->sGetText();
  return s.Trim().IsEmpty();
}

}  // namespace

CRTrussSection::CRTrussSection() : CRTrussPage(0) {
  vSetCaption("Section");
  auto* pMain = new QVBoxLayout(this);
  m_pPreview = new CRDrawWnd(this);
  m_pPreview->setMinimumSize(430, 200);
  pMain->addWidget(m_pPreview, 1);
  m_pStep = new QScrollBar(Qt::Horizontal, this);
  vSetDlgCtrlId(m_pStep, kIdStep);
  // The bar only steps: its value stays in the middle so both arrows work.
  m_pStep->setRange(0, 2);
  m_pStep->setValue(1);
  pMain->addWidget(m_pStep);
  auto* pGrid = new QGridLayout;
  pMain->addLayout(pGrid);
  m_pHeight[0] = pSectionField(this, kIdHeight0, PS_REAL);
  m_pHeight[1] = pSectionField(this, kIdHeight1, PS_REAL);
  m_pFollow[0] = dlgutil::pCheckBox(this, kIdFollow0, 0, "Follows the roof line");
  m_pFollow[1] = dlgutil::pCheckBox(this, kIdFollow1, 0, "Follows the roof line");
  m_pTilt = pSectionField(this, kIdTilt, PS_REAL_OR_SLOPE);
  m_pSectionOffset = pSectionField(this, kIdSectionOffset, PS_REAL);
  m_pHeightOffset = pSectionField(this, kIdHeightOffset, PS_REAL);
  pGrid->addWidget(pSectionLabel(this, kIdHeightLabel, "Height at end 1 (mm)"), 0, 0);
  pGrid->addWidget(m_pHeight[0], 0, 1);
  pGrid->addWidget(m_pFollow[0], 0, 2);
  pGrid->addWidget(pSectionLabel(this, kIdHeight1Label, "Height at end 2 (mm)"), 1, 0);
  pGrid->addWidget(m_pHeight[1], 1, 1);
  pGrid->addWidget(m_pFollow[1], 1, 2);
  pGrid->addWidget(pSectionLabel(this, kIdHeight1Unit, ""), 1, 3);
  pGrid->addWidget(pSectionLabel(this, kIdOffsetLabel, "Add to both heights (mm)"), 2, 0);
  pGrid->addWidget(m_pHeightOffset, 2, 1);
  pGrid->addWidget(pSectionLabel(this, kIdOffsetUnit, ""), 2, 3);
  pGrid->addWidget(new QLabel(QStringLiteral("Tilt (degrees)"), this), 3, 0);
  pGrid->addWidget(m_pTilt, 3, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Section offset (mm)"), this), 4, 0);
  pGrid->addWidget(m_pSectionOffset, 4, 1);
  // The clicked signal comes from the user's clicks, not from a check state set in code, so
  // OnInitDialog has to call vUpdateEnabling itself.
  for (int i = 0; i < 2; ++i) connect(m_pFollow[i], &QCheckBox::clicked, this, [this](bool) { vUpdateEnabling(); });
  connect(m_pStep, &QScrollBar::actionTriggered, this, [this](int nAction) {
    // Only single steps change the truss. A page step or a drag matches neither action, and the
    // handler below just puts the bar back.
    if (nAction == QAbstractSlider::SliderSingleStepSub) OnStep(-1);
    if (nAction == QAbstractSlider::SliderSingleStepAdd) OnStep(1);
  });
  connect(m_pStep, &QScrollBar::valueChanged, this, [this](int) {
    // Without the blocker, setting the value back to 1 would send valueChanged again and re-enter
    // this handler.
    const QSignalBlocker block(m_pStep);
    m_pStep->setValue(1);
  });
}

BOOL CRTrussSection::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  const auto& trusses = Trusses();
  m_pStep->setVisible(trusses.size() != 1);
  m_nShown = 0;
  if (!trusses.empty()) vShowTruss(*trusses.front());
  const CRTruss* pFirst = trusses.empty() ? nullptr : trusses.front();
  // pFirst is tested before bAgree in each of these calls, so an empty selection reads no truss
  // and is shown as having no common value.
  vShowNumber(kIdHeight0, pFirst && bAgree(kSectionModeHeight0), pFirst ? pFirst->m_dHeight[0] : 0, "%f");
  vShowNumber(kIdHeight1, pFirst && bAgree(kSectionModeHeight1), pFirst ? pFirst->m_dHeight[1] : 0, "%f");
  vShowCheck(kIdFollow0, pFirst && bAgree(kSectionModeFollow0), pFirst && pFirst->m_bHeightSet[0] != 0);
  vShowCheck(kIdFollow1, pFirst && bAgree(kSectionModeFollow1), pFirst && pFirst->m_bHeightSet[1] != 0);
  vShowNumber(kIdTilt, pFirst && bAgree(kSectionModeTilt), pFirst ? pFirst->dGetTilt() : 0, "%f");
  vShowNumber(kIdSectionOffset, pFirst && bAgree(kSectionModeOffset), pFirst ? pFirst->m_dTiltAxisHeight : 0, "%f");
  const bool bAllSingleHeight = !trusses.empty() && std::all_of(trusses.begin(), trusses.end(), [](const CRTruss* t) {
    return t->m_nMainType == kSectionSingleHeightType;
  });
  // Hiding does more than tidy the page: bCanClose and OnOK test isVisibleTo, so a hidden height
  // field is neither checked nor written.
  if (bAllSingleHeight) {
    for (int nId : {int(kIdFollow1), int(kIdHeight1), int(kIdHeight1Label), int(kIdHeight1Unit), int(kIdOffsetLabel),
                    int(kIdOffsetUnit), int(kIdHeightOffset)})
      if (QWidget* p = GetDlgItem(nId)) p->setVisible(false);
    if (QWidget* p = GetDlgItem(kIdHeightLabel)) vSetDlgItemText(p, sLoadString(kIdsSingleHeight));
  }
  // Shown with one decimal; the unrounded text is what OK reads.
  for (CParsedEdit* p : {m_pHeight[0], m_pHeight[1], m_pTilt, m_pSectionOffset}) p->vFormatText(0, 1, 0);
  vUpdateEnabling();
  return TRUE;
}

void CRTrussSection::vUpdateEnabling() {
  // An indeterminate box counts as not following, so its height stays editable. OnOK draws the
  // same line and skips a height only for a checked box.
  const bool b0 = m_pFollow[0]->checkState() == Qt::Checked;
  const bool b1 = m_pFollow[1]->checkState() == Qt::Checked;
  m_pHeight[0]->setEnabled(!b0);
  m_pHeight[1]->setEnabled(!b1);
  // The offset stays available while at least one end still takes a typed height.
  m_pHeightOffset->setEnabled(!(b0 && b1));
}

void CRTrussSection::OnStep(int nDirection) {
  const auto& trusses = Trusses();
  const int n = static_cast<int>(trusses.size());
  if (n == 0 || nDirection == 0) return;
  // In C++ the remainder keeps the sign of the left operand, so n is added before the second %.
  // With three trusses, stepping back from index 0 gives (-1 % 3 + 3) % 3 = 2, the last one.
  m_nShown = ((m_nShown + (nDirection < 0 ? -1 : 1)) % n + n) % n;
  vShowTruss(*trusses[static_cast<size_t>(m_nShown)]);
  m_pPreview->update();
}

void CRTrussSection::vShowTruss(CRTruss& truss) {
  CRDrawWnd& w = *m_pPreview;
  // The preview window is reused for each truss and its arrays are filled by adding, so they are
  // emptied first. Mode and origin are reset as well, because the truss shown before may have left
  // mode 2 and its own origin behind.
  w.m_arSupports.RemoveAll();
  w.m_arOuter.RemoveAll();
  w.m_arInner.RemoveAll();
  w.m_arOutline.RemoveAll();
  w.m_arOutlineEnds.clear();
  w.m_nPolygons = 0;
  w.m_iMode = 1;
  w.vSetOrigin(0, 0);
  CVogDoc& doc = Doc();
  if (auto* pSupports = TRService<CRTrussSupportServices>::Get()) {
    pSupports->vGetLoadLine(doc, truss, w.m_arOuter, 0);
    pSupports->vGetLoadLine(doc, truss, w.m_arInner, 1);
  }
  // This call is handed the outer line, so the calls that fill that line have to come first.
  truss.vGetSupportPoints(&doc, &w.m_arOuter, w.m_arSupports);
  if (truss.bHasDesignStatus()) {
    std::vector<CGPoint> pnts;
    std::vector<int> ends;
    std::vector<std::unique_ptr<CGPointArray>> outline;
    const CString sPath = truss.sGetKbiPath(&doc);
    const int nPolygons = sPath.IsEmpty() ? 0 : nGetGeom(sPath, pnts, ends, outline);
    for (const CGPoint& p : pnts) w.m_arOutline.Add(p);
    for (int e : ends) w.m_arOutlineEnds.push_back(static_cast<short>(e));
    // The count is narrowed to a short, hence the clamp. Cast directly, 40000 would become -25536
    // and fail the test below, leaving the preview without its outline mode.
    w.m_nPolygons = static_cast<short>(std::clamp(nPolygons, 0, 32767));
    if (w.m_nPolygons > 0) {
      double x = 0, z = 0;
      truss.vGetKbwOrigin(x, z);
      w.vSetOrigin(x, z);
      w.m_iMode = 2;
    }
  }
  w.m_sText = truss.sGetDesignName();
  if (truss.bIsGirder() && doc.nGetCommonShort(kCommonShortSharedMarks) != 0)
    w.m_sText = doc.sGetCommonString(kCommonTextGirderPrefix) + w.m_sText;
}

BOOL CRTrussSection::bCanClose() {
  // The fields get their values in OnInitDialog, so a page that was not opened has no input to
  // test; OnOK skips its writing on the same condition.
  if (!bWasOpened()) return TRUE;
  vClearRefusal();
  for (CParsedEdit* p : {m_pHeight[0], m_pHeight[1], m_pTilt, m_pSectionOffset, m_pHeightOffset}) {
    double d = 0;
    // An empty field is accepted because it means "leave each truss as it is". isVisibleTo(this)
    // asks only whether the field itself is hidden on the page, so the check also works while
    // another page of the sheet is in front.
    if (p->isVisibleTo(this) && !bSectionFieldEmpty(p) && !bSectionLeadingNumber(sSectionFieldText(p), d))
      return bRefuse(nGetDlgCtrlId(p), "This is no number.");
  }
  return TRUE;
}

void CRTrussSection::OnOK() {
  if (bWasOpened()) {
    double dOffset = 0;
    if (!bSectionLeadingNumber(sSectionFieldText(m_pHeightOffset), dOffset)) dOffset = 0;
    for (CRTruss* t : Trusses()) {
      // A value that moves by more than the page's tolerance makes the design stale.
      bool bDesignStale = false;
      // The comparison must come before the assignment. A move from 2400 to 2400.005 is stored but
      // keeps the design; a move to 2410 marks it stale.
      const auto set = [&bDesignStale](double& dValue, double dNew) {
        if (std::fabs(dValue - dNew) > kSectionTolerance) bDesignStale = true;
        dValue = dNew;
      };
      for (int e = 0; e < 2; ++e) {
        const Qt::CheckState s = m_pFollow[e]->checkState();
        // An indeterminate box leaves each truss its own setting.
        if (s != Qt::PartiallyChecked) t->m_bHeightSet[e] = s == Qt::Checked ? 1 : 0;
        double d = 0;
        // The offset is added only where a height can be read: 2400 with an offset of 50 stores
        // 2450, while an empty height field leaves the truss's height alone, offset included.
        if (s != Qt::Checked && m_pHeight[e]->isVisibleTo(this) &&
            bSectionLeadingNumber(sSectionFieldText(m_pHeight[e]), d))
          set(t->m_dHeight[e], d + dOffset);
      }
      double d = 0;
      if (bSectionLeadingNumber(sSectionFieldText(m_pTilt), d)) set(t->m_dTilt, d);
      if (bSectionLeadingNumber(sSectionFieldText(m_pSectionOffset), d)) set(t->m_dTiltAxisHeight, d);
      // The reset waits until all values of this truss are written, and it is decided per truss,
      // so one truss may lose its design status while another keeps it.
      if (bDesignStale) t->vResetDesignStatus();
    }
  }
  CRTrussPage::OnOK();
}
