/*
 * Builds the wall-panel page, fills it and writes it back in one of two modes chosen by
 * m_bDefaults: the project's common values, or the trusses being edited. The constructor makes the
 * controls and connects the enabling rules. OnInitDialog then fills the lists, hides the other
 * mode's controls, shows the values, applies the rules and last records what was shown. OnOK reads
 * the edits as optionals, where an empty one leaves the stored value alone. An offset or merged
 * item used in OnInitDialog has its inverse in OnOK, so the two must change together.
 */
#include "dialogs/truss_sheet/truss_wallpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "dialogs/records/truss_sheet_values.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

constexpr int kPanelLevelRows = 5;

// A catalogue block into the combo, each item's data its position (from 1);
// the fallback texts when the catalogue lacks the block.
void vFillPanelBlock(QComboBox* pCombo, UINT nBlock, std::initializer_list<const char*> fallback) {
  // The item data must match the positions from 1 that the fallback loop hands out, because link
  // kinds are later selected and read by data, not by index.
  vFillComboFromStrings(nBlock, pCombo, false, false, true);
  if (pCombo->count() > 0) return;
  int n = 0;
  for (const char* psz : fallback) pCombo->addItem(QString::fromUtf8(psz), ++n);
}

// Selects by item data. No common value, or a value the list does not offer, leaves the combo
// without a selection, since findData gives -1 for an unknown value.
void vSelectPanelData(QComboBox* pCombo, std::optional<int> nData) {
  pCombo->setCurrentIndex(nData ? pCombo->findData(*nData) : -1);
}

// Selects by position, for lists whose index is itself the stored code. The bounds check turns a
// code outside the list into no selection.
void vSelectPanelIndex(QComboBox* pCombo, std::optional<int> nIndex) {
  pCombo->setCurrentIndex(nIndex && *nIndex >= 0 && *nIndex < pCombo->count() ? *nIndex : -1);
}

// A level row's text as a whole number: the fraction dropped, a negative
// number and text that is no number give 0.
double dPanelLevelRow(const QTableWidgetItem* pItem) {
  // A row without an item is read as empty text.
  const CRFieldNumber n = ReadFieldNumber(pItem ? dlgutil::FromQ(pItem->text()) : CString());
  if (n.eState != CRFieldNumber::kNumber || n.dValue < 0) return 0;
  // The cast truncates toward zero, so 2750.9 becomes 2750.
  return static_cast<double>(static_cast<long long>(n.dValue));
}

// A level with at most three decimals, without trailing zeros.
QString PanelLevelText(double d) {
  QString s = QString::number(d, 'f', 3);
  while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
  // Rounding can leave a signed zero: -0.0001 is formatted as "-0.000", chopped to "-0" and shown
  // as "0".
  return s == "-0" ? QString("0") : s;
}

// The top-chord item: 3 for two overlapping chords, else the number of chords.
int nPanelTopChordItem(short nNum, bool bOverlap) { return nNum == 2 && bOverlap ? 3 : nNum; }

}  // namespace

// Creates the controls without list items or values, which OnInitDialog supplies because they
// depend on the mode and the trusses. The ids set here are how later code finds the controls, so a
// control and its id belong together.
CRTrussWallPanel::CRTrussWallPanel() : CRSpecialKindPage(kTemplate) {
  vSetCaption("Wall panel");
  // Two columns: the panel's body on the left, its ends on the right.
  auto* pColumns = new QHBoxLayout(this);
  auto* pForm = new QFormLayout;
  auto* pEnds = new QFormLayout;
  pColumns->addLayout(pForm);
  pColumns->addLayout(pEnds);
  auto* pPictures = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto* p = new CGPicture(this);
    vSetDlgCtrlId(p, kIdPictures[i]);
    pPictures->addWidget(p);
  }
  pForm->addRow(pPictures);
  // This row is put together by hand because the label needs an id of its own: OnInitDialog hides
  // label and field together for sub-type 1 panels.
  auto* pHeightLabel = new QLabel(QString("Height"), this);
  vSetDlgCtrlId(pHeightLabel, kIdHeightLabel);
  auto* pHeight = dlgutil::pNumberField(this, kIdHeight, PS_UREAL);
  pForm->addRow(pHeightLabel, pHeight);
  m_numberFields.push_back(kIdHeight);
  pField(pForm, kIdEndHeight, PS_REAL, "End height of new panels");
  m_pFixedLevel = pCheck(pForm, kIdFixedLevel, "Fixed level");
  pField(pForm, kIdLevel, PS_REAL, "Level");
  m_pAutoWeb = pCombo(pForm, kIdAutoWeb, "Automatic web");
  m_pLevels = new QTableWidget(kPanelLevelRows, 1, this);
  vSetDlgCtrlId(m_pLevels, kIdLevels);
  m_pLevels->horizontalHeader()->hide();
  m_pLevels->horizontalHeader()->setStretchLastSection(true);
  m_pLevels->setMaximumHeight(150);
  pForm->addRow(QString("Opening levels"), m_pLevels);
  pField(pForm, kIdSpacing, PS_UREAL, "Spacing");
  m_pNumTC = pCombo(pForm, kIdNumTC, "Top chords");
  m_pRedTC = pCheck(pForm, kIdRedTC, "Reduced top chord");
  m_pNumBC = pCombo(pForm, kIdNumBC, "Bottom chords");
  m_pTreatBC = pCheck(pForm, kIdTreatBC, "Treated bottom chord");
  pField(pForm, kIdStudsOverlap, PS_UREAL, "Stud overlap");
  pField(pForm, kIdStudsOverlapSloping, PS_UREAL, "Stud overlap at a sloping top chord");
  m_pRotTC = pCheck(pForm, kIdRotTC, "Rotated top chord");
  m_pRotTopLayer = pCombo(pForm, kIdRotTopLayer, "Top layer");
  m_pLintelLayer = pCombo(pForm, kIdLintelLayer, "Lintel layer");
  m_pHorSpacing = pCheck(pEnds, kIdHorSpacing, "Horizontal spacing");
  pField(pEnds, kIdHorSpacingValue[0], PS_UREAL, "Horizontal spacing 1");
  pField(pEnds, kIdHorSpacingValue[1], PS_UREAL, "Horizontal spacing 2");
  for (int e = 0; e < 2; ++e) {
    m_pLinkType[e] = pCombo(pEnds, kIdLinkType[e], e == 0 ? "Link at end 1" : "Link at end 2");
    pField(pEnds, kIdTolerance[e], PS_REAL, e == 0 ? "Tolerance at end 1" : "Tolerance at end 2");
    m_pCorner[e] = pCombo(pEnds, kIdCorner[e], e == 0 ? "Corner at end 1" : "Corner at end 2");
    m_pCornerPicture[e] = new CGPicture(this);
    vSetDlgCtrlId(m_pCornerPicture[e], kIdCornerPicture[e]);
    pEnds->addRow(m_pCornerPicture[e]);
    pField(pEnds, kIdCornerSize[e], PS_REAL, e == 0 ? "Corner size at end 1" : "Corner size at end 2");
  }
  pField(pEnds, kIdDefaultTolerance, PS_REAL, "Tolerance of a butt joint");
  m_pDefaultCorner = pCombo(pEnds, kIdDefaultCorner, "Corner of a linked end");
  m_pDefaultCornerPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pDefaultCornerPicture, kIdDefaultCornerPicture);
  pEnds->addRow(m_pDefaultCornerPicture);
  pField(pEnds, kIdDefaultCornerSize, PS_REAL, "Corner size");

  // The clicked signal comes from the user and not from setting the state in code, so OnInitDialog
  // has to apply both check box rules itself after showing the values.
  connect(m_pRotTC, &QCheckBox::clicked, this, [this] { vApplyRotTCRule(); });
  connect(m_pHorSpacing, &QCheckBox::clicked, this, [this] { vApplyHorSpacingRule(); });
  for (int e = 0; e < 2; ++e) {
    // The activated signal also comes from the user alone. Showing a stored link kind therefore
    // does not run vOnLinkKindChanged, which would replace the stored tolerance and corners with
    // defaults.
    connect(m_pLinkType[e], QOverload<int>::of(&QComboBox::activated), this, [this, e](int) { vOnLinkKindChanged(e); });
    // In contrast, currentIndexChanged also fires on changes made in code, so vApplyCornerRule
    // already runs while OnInitDialog fills these lists. It must cope with a half-filled page and
    // with no selection.
    connect(m_pCorner[e], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { vApplyCornerRule(); });
  }
  connect(m_pDefaultCorner, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int) { vApplyCornerRule(); });
}

BOOL CRTrussWallPanel::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  for (int i = 0; i < 2; ++i) static_cast<CGPicture*>(GetDlgItem(kIdPictures[i]))->vSetBitmap(kPanelPictures[i]);
  // The lists.
  m_pAutoWeb->clear();
  // Item 0 exists in property mode alone and moves the other choices down by one. There the index
  // equals the truss's m_nAutoWeb; in defaults mode the index is one less than the stored value.
  if (!m_bDefaults) m_pAutoWeb->addItem(dlgutil::Text(kAutoWebChoice, "Automatic"), 0);
  vFillPanelBlock(m_pAutoWeb, kAutoWebTexts, {"Studs", "Studs and noggings", "Studs and diagonals"});
  for (QComboBox* p : m_pLinkType) {
    p->clear();
    vFillPanelBlock(p, kLinkKindTexts, {"Free", "Butt joint", "Corner", "Through"});
  }
  const std::vector<CRTruss*>& trusses = Trusses();
  // Trusses of other main types are left out of both counts. Two sub-type 1 panels with one other
  // panel give m_bAnySub1 true and m_bAllSub1 false; no panel at all gives false for both.
  if (!m_bDefaults) {
    const auto nSub1 = std::count_if(trusses.begin(), trusses.end(), [](const CRTruss* t) {
      return t->m_nMainType == kMainTypeWallPanel && t->m_nSubType == 1;
    });
    const auto nPanels = std::count_if(trusses.begin(), trusses.end(),
                                       [](const CRTruss* t) { return t->m_nMainType == kMainTypeWallPanel; });
    m_bAllSub1 = nSub1 > 0 && nSub1 == nPanels;
    m_bAnySub1 = nSub1 > 0;
  }
  m_pNumTC->clear();
  m_pNumTC->addItem("1", 1);
  m_pNumTC->addItem("2", 2);
  // Data 3 is a code of this list and never a chord count: it stands for two chords plus the
  // overlap flag. nPanelTopChordItem makes it and OnOK takes it apart again.
  if (!m_bAllSub1) m_pNumTC->addItem(dlgutil::Text(kOverlappingTC, "2, overlapping"), 3);
  m_pNumBC->clear();
  m_pNumBC->addItem("1", 1);
  m_pNumBC->addItem("2", 2);
  m_pRotTopLayer->clear();
  m_pLintelLayer->clear();
  const char* const layers[4] = {"Layer 1", "Layer 2", "Layer 3", "Layer 4"};
  for (int i = 0; i < 4; ++i) {
    const QString s = dlgutil::Text(kLayerTexts + static_cast<UINT>(i), layers[i]);
    // The rotated chord's list gets layers 0 and 1, the lintel's list all four. The data is the
    // layer number from 0, while the texts count from 1.
    if (i < 2) m_pRotTopLayer->addItem(s, i);
    m_pLintelLayer->addItem(s, i);
  }
  // Corner items carry no data: the position is the corner kind, 0 for none and 1 to 5 for the
  // rest. Inserting an item in between would shift the stored kinds, the pictures and the test for
  // kind 3.
  for (QComboBox* p : m_pCorner) {
    p->clear();
    p->addItem(dlgutil::Text(kNoCornerText, "None"));
    for (int i = 1; i <= 5; ++i) p->addItem(QString::number(i));
  }
  // The default corner offers the same kinds as the ends.
  m_pDefaultCorner->clear();
  m_pDefaultCorner->addItem(dlgutil::Text(kNoCornerText, "None"));
  for (int i = 1; i <= 5; ++i) m_pDefaultCorner->addItem(QString::number(i));

  // The mode's controls.
  for (int nId :
       {kIdEndHeight, kIdLevels, kIdDefaultTolerance, kIdDefaultCorner, kIdDefaultCornerPicture, kIdDefaultCornerSize})
    vShowControl(nId, m_bDefaults);
  // The level of panels of sub-type 1, only when every edited panel is one.
  for (int nId : {kIdFixedLevel, kIdLevel}) vShowControl(nId, !m_bDefaults && m_bAllSub1);
  for (int nId : {kIdLinkType[0], kIdLinkType[1], kIdTolerance[0], kIdTolerance[1], kIdCorner[0], kIdCorner[1],
                  kIdCornerPicture[0], kIdCornerPicture[1], kIdCornerSize[0], kIdCornerSize[1]})
    vShowControl(nId, !m_bDefaults);

  if (m_bDefaults) {
    CVogDoc* pDoc = pProject();
    // Without a project the page stays without values, and OnOK gives up at the same test.
    if (!pDoc) return TRUE;
    vShowReal(kIdHeight, pDoc->dGetCommonDouble(kCommonRealLastPanelHeight));
    vShowReal(kIdEndHeight, pDoc->dGetCommonDouble(kCommonEndHeight));
    // The project counts the web choices from 1 and this list has no automatic item, so a stored 2
    // selects index 1. A stored 0 becomes -1 and selects nothing. OnOK adds the 1 back.
    vSelectPanelIndex(m_pAutoWeb, pDoc->nGetCommonShort(kCommonShortWallPanelAutoWeb) - 1);
    // The table takes ownership of the new items.
    for (int r = 0; r < kPanelLevelRows; ++r)
      m_pLevels->setItem(r, 0, new QTableWidgetItem(PanelLevelText(pDoc->dGetCommonDouble(kCommonLevels + r))));
    vShowReal(kIdSpacing, pDoc->dGetCommonDouble(kCommonRealWallPanelSpacing));
    // Two project values become one item: count 2 with the overlap flag selects data 3, count 2
    // without it data 2, and count 1 stays 1 whatever the flag says.
    vSelectPanelData(m_pNumTC, nPanelTopChordItem(pDoc->nGetCommonShort(kCommonShortWallPanelTopChords),
                                                  pDoc->bGetCommonBool(kCommonBoolWallPanelOverlapTopChord) != 0));
    dlgutil::vShowShared(m_pRedTC, pDoc->bGetCommonBool(kCommonBoolWallPanelReducedTopChord) != 0);
    vSelectPanelData(m_pNumBC, pDoc->nGetCommonShort(kCommonShortWallPanelBottomChords));
    dlgutil::vShowShared(m_pTreatBC, pDoc->nGetCommonShort(kCommonShortWallPanelTreatBottomChord) != 0);
    vShowReal(kIdStudsOverlap, pDoc->dGetCommonDouble(kCommonRealStudsOverlap));
    vShowReal(kIdStudsOverlapSloping, pDoc->dGetCommonDouble(kCommonRealStudsOverlapSloping));
    dlgutil::vShowShared(m_pRotTC, pDoc->nGetCommonShort(kCommonShortWallPanelRotTopChord) != 0);
    vSelectPanelData(m_pRotTopLayer, pDoc->nGetCommonShort(kCommonShortWallPanelRotTopLayer));
    vSelectPanelData(m_pLintelLayer, pDoc->nGetCommonShort(kCommonShortWallPanelLintelLayer));
    dlgutil::vShowShared(m_pHorSpacing, pDoc->nGetCommonShort(kCommonShortWallPanelHorSpacing) != 0);
    for (int i = 0; i < 2; ++i) vShowReal(kIdHorSpacingValue[i], pDoc->dGetCommonDouble(kCommonHorSpacingValue[i]));
    vShowReal(kIdDefaultTolerance, pDoc->dGetCommonDouble(kCommonRealWallPanelTolerance));
    vSelectPanelIndex(m_pDefaultCorner, pDoc->nGetCommonShort(kCommonShortWallPanelCorner));
    vShowReal(kIdDefaultCornerSize, pDoc->dGetCommonDouble(kCommonRealWallPanelCornerSize));
  } else {
    // Height only where no panel is of sub-type 1; sub-type 1 panels have no reduced top chord.
    vShowControl(kIdHeight, !m_bAnySub1);
    vShowControl(kIdHeightLabel, !m_bAnySub1);
    vEnableControl(kIdRedTC, !m_bAllSub1);
    if (m_bAllSub1) {
      // The level value is absolute while the flag is set, else above the nearest wall.
      dlgutil::vShowShared(m_pFixedLevel, CommonFlagOf(trusses, [](const CRTruss& t) { return t.m_bCeilRelative; }));
      // The level is compared with the finer tolerance: levels 0.05 apart count as different here,
      // while the other lengths on the page would still count as equal.
      vShowReal(kIdLevel,
                CommonValueOf(
                    trusses, [](const CRTruss& t) { return t.m_dCeilHeight; }, kLevelTolerance),
                1);
    }
    // Shorthand for the lengths on this page: the trusses' common value within kTolerance, taken
    // through the accessor passed in.
    const auto real = [&trusses](auto value) { return CommonValueOf(trusses, value, kTolerance); };
    vShowReal(kIdHeight, real([](const CRTruss& t) { return t.m_dPanelHeight; }));
    vSelectPanelIndex(m_pAutoWeb, CommonIntOf(trusses, [](const CRTruss& t) { return t.m_nAutoWeb; }));
    vShowReal(kIdSpacing, real([](const CRTruss& t) { return t.m_dPanelSpacing; }));
    const auto nNumTC = CommonIntOf(trusses, [](const CRTruss& t) { return t.m_nNumTC; });
    const auto bOvlTC = CommonFlagOf(trusses, [](const CRTruss& t) { return t.m_bOvlTC; });
    // Both the count and the flag must be common to the trusses. Two panels with two chords each,
    // one overlapping and one not, share the count but still leave the list without a selection.
    vSelectPanelData(m_pNumTC, nNumTC && bOvlTC
                                   ? std::optional<int>(nPanelTopChordItem(static_cast<short>(*nNumTC), *bOvlTC))
                                   : std::nullopt);
    dlgutil::vShowShared(m_pRedTC, CommonFlagOf(trusses, [](const CRTruss& t) { return t.m_bRedTC; }));
    vSelectPanelData(m_pNumBC, CommonIntOf(trusses, [](const CRTruss& t) { return t.m_nNumBC; }));
    dlgutil::vShowShared(m_pTreatBC, CommonFlagOf(trusses, [](const CRTruss& t) { return t.m_bTreatBC; }));
    vShowReal(kIdStudsOverlap, real([](const CRTruss& t) { return t.m_dStudsOverlap; }));
    vShowReal(kIdStudsOverlapSloping, real([](const CRTruss& t) { return t.m_dStudsOverlapSlopingTC; }));
    dlgutil::vShowShared(m_pRotTC, CommonFlagOf(trusses, [](const CRTruss& t) { return t.m_bRotTC; }));
    vSelectPanelData(m_pRotTopLayer, CommonIntOf(trusses, [](const CRTruss& t) { return t.m_nRotTopLayer; }));
    vSelectPanelData(m_pLintelLayer, CommonIntOf(trusses, [](const CRTruss& t) { return t.m_nLintelLayer; }));
    dlgutil::vShowShared(m_pHorSpacing, CommonFlagOf(trusses, [](const CRTruss& t) { return t.m_bHorSpacing; }));
    for (int i = 0; i < 2; ++i)
      vShowReal(kIdHorSpacingValue[i], real([i](const CRTruss& t) { return t.m_dHorSpacing[i]; }));
    for (int e = 0; e < 2; ++e) {
      // Link kinds are selected by data, counted from 1, and corners below by index, counted from
      // 0. OnOK reads each back the same way, with EditedData and EditedIndex.
      vSelectPanelData(m_pLinkType[e], CommonIntOf(trusses, [e](const CRTruss& t) { return t.m_nPanelLinkType[e]; }));
      vShowReal(kIdTolerance[e], real([e](const CRTruss& t) { return t.m_dPanelTolerance[e]; }));
      vSelectPanelIndex(m_pCorner[e], CommonIntOf(trusses, [e](const CRTruss& t) { return t.m_nPanelCorner[e]; }));
      vShowReal(kIdCornerSize[e], real([e](const CRTruss& t) { return t.m_dPanelCorner[e]; }));
    }
  }
  // The rules run after the values are in place because they read the check states and selections
  // just shown.
  vApplyRotTCRule();
  vApplyHorSpacingRule();
  vApplyCornerRule();
  vRememberShown();
  // The level table is compared through a snapshot of its own, built exactly as bLevelsEdited
  // builds its text. The line break after each row keeps rows apart, so "1" and "23" differ from
  // "12" and "3".
  m_levelsShown.clear();
  for (int r = 0; r < kPanelLevelRows; ++r)
    m_levelsShown += (m_pLevels->item(r, 0) ? m_pLevels->item(r, 0)->text() : QString()) + "\n";
  return TRUE;
}

// A partly checked box, shown when the trusses differ, leaves the layer list enabled; only a clear
// box disables it.
void CRTrussWallPanel::vApplyRotTCRule() { m_pRotTopLayer->setEnabled(m_pRotTC->checkState() != Qt::Unchecked); }

void CRTrussWallPanel::vApplyHorSpacingRule() {
  // Both values follow the one box, and as with the rotated chord a mixed state keeps them open
  // for editing.
  for (int nId : kIdHorSpacingValue) vEnableControl(nId, m_pHorSpacing->checkState() != Qt::Unchecked);
}

// Runs from the corner lists' signals as well as from direct calls, so it works out everything
// from the current selections and can be repeated at will.
void CRTrussWallPanel::vApplyCornerRule() {
  for (int e = 0; e < 2; ++e) {
    const int n = m_pCorner[e]->currentIndex();
    // Corner kind 3 is the one whose size can be edited. Its picture is kCornerPictures + 3, that
    // is 3055.
    vEnableControl(kIdCornerSize[e], n == 3);
    // No selection: no picture.
    m_pCornerPicture[e]->vSetBitmap(n >= 0 ? kCornerPictures + static_cast<UINT>(n) : 0);
    // The mode is tested again because this also runs on signals: without the test a selection in
    // defaults mode would bring back a picture that OnInitDialog hides there.
    m_pCornerPicture[e]->setVisible(n >= 0 && !m_bDefaults);
  }
  const int n = m_pDefaultCorner->currentIndex();
  vEnableControl(kIdDefaultCornerSize, n == 3);
  // With no selection the last picture stays. Visibility is left to OnInitDialog, which shows this
  // picture in defaults mode alone.
  if (n >= 0) m_pDefaultCornerPicture->vSetBitmap(kCornerPictures + static_cast<UINT>(n));
}

// Puts the defaults of a newly chosen link kind into the controls; the trusses themselves change
// in OnOK. For example, choosing kind 2 at end 1 shows the project's tolerance there, and choosing
// kind 1, 3 or 4 shows 0.
void CRTrussWallPanel::vOnLinkKindChanged(int nEnd) {
  if (m_bDefaults) return;
  CVogDoc* pDoc = pProject();
  const int nKind = m_pLinkType[nEnd]->currentData().toInt();
  vShowReal(kIdTolerance[nEnd], nKind == 2 && pDoc ? pDoc->dGetCommonDouble(kCommonRealWallPanelTolerance) : 0.0);
  const short nCorner = pDoc ? pDoc->nGetCommonShort(kCommonShortWallPanelCorner) : short{0};
  // The corners of both ends are set from their link kinds, not just the corner of nEnd: kind 3
  // takes the project's corner, another kind none. An end with no kind selected, where the trusses
  // differ, keeps its corner.
  for (int e = 0; e < 2; ++e)
    if (m_pLinkType[e]->currentIndex() >= 0)
      m_pCorner[e]->setCurrentIndex(m_pLinkType[e]->currentData().toInt() == 3 ? nCorner : 0);
  // Called directly as well, because setting an index that is already current emits no signal.
  vApplyCornerRule();
}

// Compares text and not numbers, so retyping 2400 as 2400.0 counts as an edit.
bool CRTrussWallPanel::bLevelsEdited() const {
  QString s;
  for (int r = 0; r < kPanelLevelRows; ++r)
    s += (m_pLevels->item(r, 0) ? m_pLevels->item(r, 0)->text() : QString()) + "\n";
  return s != m_levelsShown;
}

void CRTrussWallPanel::OnOK() {
  // A page that was not opened has shown no values, so there is nothing to write.
  if (!bWasOpened()) return;
  // Zero and negative entries are treated like no edit: the stored height or spacing stays as it
  // is.
  const auto positive = [this](int nId) {
    const auto d = EditedNumber(nId);
    return d && *d > 0 ? d : std::nullopt;
  };
  if (m_bDefaults) {
    CVogDoc* pDoc = pProject();
    if (!pDoc) return;
    if (const auto d = positive(kIdHeight)) pDoc->vSetCommonDouble(kCommonRealLastPanelHeight, *d);
    if (const auto d = EditedNumber(kIdEndHeight, 0.0)) pDoc->vSetCommonDouble(kCommonEndHeight, *d);
    if (const auto n = EditedIndex(kIdAutoWeb)) pDoc->vSetCommonShort(kCommonShortWallPanelAutoWeb, *n + 1);
    // One changed row writes all five levels, each passed through dPanelLevelRow, so an emptied
    // row is stored as 0.
    if (bLevelsEdited())
      for (int r = 0; r < kPanelLevelRows; ++r)
        pDoc->vSetCommonDouble(kCommonLevels + r, dPanelLevelRow(m_pLevels->item(r, 0)));
    if (const auto d = positive(kIdSpacing)) pDoc->vSetCommonDouble(kCommonRealWallPanelSpacing, *d);
    // Undoes the merged item: 3 is stored as count 2 with the overlap flag, while 1 and 2 also
    // clear the flag.
    if (const auto n = EditedData(kIdNumTC)) {
      pDoc->vSetCommonShort(kCommonShortWallPanelTopChords, *n == 3 ? 2 : *n);
      pDoc->vSetCommonBool(kCommonBoolWallPanelOverlapTopChord, *n == 3 ? 1 : 0);
    }
    if (const auto b = EditedCheck(kIdRedTC)) pDoc->vSetCommonBool(kCommonBoolWallPanelReducedTopChord, *b ? 1 : 0);
    if (const auto d = EditedNumber(kIdStudsOverlap, 0.0)) pDoc->vSetCommonDouble(kCommonRealStudsOverlap, *d);
    if (const auto d = EditedNumber(kIdStudsOverlapSloping, 0.0))
      pDoc->vSetCommonDouble(kCommonRealStudsOverlapSloping, *d);
    if (const auto b = EditedCheck(kIdRotTC)) pDoc->vSetCommonShort(kCommonShortWallPanelRotTopChord, *b ? 1 : 0);
    if (const auto n = EditedData(kIdRotTopLayer)) pDoc->vSetCommonShort(kCommonShortWallPanelRotTopLayer, *n);
    if (const auto n = EditedData(kIdLintelLayer)) pDoc->vSetCommonShort(kCommonShortWallPanelLintelLayer, *n);
    if (const auto b = EditedCheck(kIdHorSpacing)) pDoc->vSetCommonShort(kCommonShortWallPanelHorSpacing, *b ? 1 : 0);
    for (int i = 0; i < 2; ++i)
      if (const auto d = positive(kIdHorSpacingValue[i])) pDoc->vSetCommonDouble(kCommonHorSpacingValue[i], *d);
    if (const auto d = EditedNumber(kIdDefaultTolerance)) pDoc->vSetCommonDouble(kCommonRealWallPanelTolerance, *d);
    if (const auto n = EditedData(kIdNumBC)) pDoc->vSetCommonShort(kCommonShortWallPanelBottomChords, *n);
    if (const auto b = EditedCheck(kIdTreatBC))
      pDoc->vSetCommonShort(kCommonShortWallPanelTreatBottomChord, *b ? 1 : 0);
    if (const auto d = EditedNumber(kIdDefaultCornerSize, 0.0))
      pDoc->vSetCommonDouble(kCommonRealWallPanelCornerSize, *d);
    if (const auto n = EditedIndex(kIdDefaultCorner)) pDoc->vSetCommonShort(kCommonShortWallPanelCorner, *n);
    return;
  }
  // Set A: the edited trusses; set B: with those sharing their marks; set C:
  // the sub-type-1 panels of set B.
  const std::vector<CRTruss*>& setA = Trusses();
  const std::vector<CRTruss*> setB = WriteSet();
  std::vector<CRTruss*> changed;
  // Collects each truss once, however many of its fields change, for the reset at the end.
  const auto note = [&changed](CRTruss* t) {
    if (std::find(changed.begin(), changed.end(), t) == changed.end()) changed.push_back(t);
  };
  // The new value is stored in any case, but a difference of up to 0.1 does not mark the truss as
  // changed: 2400.05 over 2400 is written without resetting its design status.
  const auto setReal = [&note](CRTruss* t, double& d, double dNew) {
    if (d > dNew + kTolerance || d < dNew - kTolerance) note(t);
    d = dNew;
  };
  // The new value is converted to the field's own type before comparing, so an int from a list is
  // compared as the field will hold it.
  const auto setValue = [&note](CRTruss* t, auto& v, auto vNew) {
    if (v != static_cast<std::remove_reference_t<decltype(v)>>(vNew)) note(t);
    v = static_cast<std::remove_reference_t<decltype(v)>>(vNew);
  };
  // These values go to the whole of set B and are read once here. The end values are read inside
  // the loops over set A further down.
  const auto height = positive(kIdHeight);
  const auto nAutoWeb = EditedIndex(kIdAutoWeb);
  const auto dSpacing = positive(kIdSpacing);
  const auto nNumTC = EditedData(kIdNumTC);
  const auto bRedTC = EditedCheck(kIdRedTC);
  const auto dOverlap = EditedNumber(kIdStudsOverlap);
  const auto dOverlapSloping = EditedNumber(kIdStudsOverlapSloping);
  const auto bRotTC = EditedCheck(kIdRotTC);
  const auto nRotTopLayer = EditedData(kIdRotTopLayer);
  const auto nLintelLayer = EditedData(kIdLintelLayer);
  const auto bHorSpacing = EditedCheck(kIdHorSpacing);
  const std::optional<double> dHorSpacing[2] = {positive(kIdHorSpacingValue[0]), positive(kIdHorSpacingValue[1])};
  const auto nNumBC = EditedData(kIdNumBC);
  const auto bTreatBC = EditedCheck(kIdTreatBC);
  // Set C first: the level of the sub-type-1 panels.
  const auto bFixedLevel = EditedCheck(kIdFixedLevel);
  const auto dLevel = EditedNumber(kIdLevel);
  // The sub-type is tested for each truss because set B may hold other panels, whose level must
  // not be touched.
  for (CRTruss* t : setB)
    if (t->m_nMainType == kMainTypeWallPanel && t->m_nSubType == 1) {
      if (bFixedLevel) setValue(t, t->m_bCeilRelative, *bFixedLevel);
      if (dLevel) setReal(t, t->m_dCeilHeight, *dLevel);
    }
  for (CRTruss* t : setB) {
    if (height) setReal(t, t->m_dPanelHeight, *height);
    if (nAutoWeb) setValue(t, t->m_nAutoWeb, *nAutoWeb);
    if (dSpacing) setReal(t, t->m_dPanelSpacing, *dSpacing);
    if (nNumTC) {
      setValue(t, t->m_nNumTC, *nNumTC == 3 ? 2 : *nNumTC);
      setValue(t, t->m_bOvlTC, *nNumTC == 3);
    }
    if (bRedTC) setValue(t, t->m_bRedTC, *bRedTC);
    if (dOverlap) setReal(t, t->m_dStudsOverlap, *dOverlap);
    if (dOverlapSloping) setReal(t, t->m_dStudsOverlapSlopingTC, *dOverlapSloping);
    if (bRotTC) setValue(t, t->m_bRotTC, *bRotTC);
    if (nRotTopLayer) setValue(t, t->m_nRotTopLayer, *nRotTopLayer);
    if (nLintelLayer) setValue(t, t->m_nLintelLayer, *nLintelLayer);
    if (bHorSpacing) setValue(t, t->m_bHorSpacing, *bHorSpacing);
    for (int i = 0; i < 2; ++i)
      if (dHorSpacing[i]) setReal(t, t->m_dHorSpacing[i], *dHorSpacing[i]);
  }
  // The link kinds of all edited trusses go first, in a pass of their own. The setter fills in
  // defaults and can reach a linked panel, so tolerances and corners written before it could be
  // lost; the passes below put the user's entries on top.
  for (CRTruss* t : setA)
    for (int e = 0; e < 2; ++e)
      if (const auto n = EditedData(kIdLinkType[e])) {
        // The setter gives a changed end its tolerance and corner defaults and
        // the panel linked end to end there the mirrored kind.
        if (*n != t->m_nPanelLinkType[e]) note(t);
        // The comparison above has to come before this call, which overwrites the old kind.
        t->vSetPanelLinkType(e, *n, true);
      }
  for (CRTruss* t : setA)
    for (int e = 0; e < 2; ++e)
      if (const auto d = EditedNumber(kIdTolerance[e])) setReal(t, t->m_dPanelTolerance[e], *d);
  for (CRTruss* t : setB) {
    if (nNumBC) setValue(t, t->m_nNumBC, *nNumBC);
    if (bTreatBC) setValue(t, t->m_bTreatBC, *bTreatBC);
  }
  for (CRTruss* t : setA)
    for (int e = 0; e < 2; ++e) {
      // The index is stored directly as the corner kind, 0 meaning none.
      if (const auto n = EditedIndex(kIdCorner[e])) setValue(t, t->m_nPanelCorner[e], *n);
      if (const auto d = EditedNumber(kIdCornerSize[e])) setReal(t, t->m_dPanelCorner[e], *d);
    }
  // Resetting waits until all the writing is done and covers just the trusses noted as changed.
  for (CRTruss* t : changed) t->vResetDesignStatus();
}
