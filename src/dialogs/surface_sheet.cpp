/*
 * Edits one or more roof surfaces together on two pages. Heights, pitch and text sizes travel
 * through a CRSurfaceSheetValues record, while the other settings are read from and written
 * straight to the surfaces. DoModal lets each page copy the record into members, OnInitDialog
 * moves these into the controls, and OnOK writes back. Where the surfaces differ, a control starts
 * empty or undetermined, and if left so it changes nothing on OK.
 */
#include "dialogs/surface_sheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/roof_height_dlg.h"
#include "document/numbered_settings.h"
#include "model/command_ids.h"
#include "platform/qt/ddx.h"
#include "platform/string_ids.h"
#include "roof/roof_surface.h"
#include "roof/surface_sheet_values.h"
#include "widgets/colour_btn.h"
#include "widgets/combos.h"
#include "widgets/control_utils.h"
#include "widgets/controls.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"
#include "widgets/widget_link.h"
#include "widgets/window_utils.h"

using dlgutil::FromQ;
using dlgutil::pCheckBox;
using dlgutil::pNumberField;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Catalogue ids of the sheet's texts.
enum : UINT {
  kIdsPage1 = 58700,
  kIdsPage2 = 58701,
  kIdsHeight1 = 58702,
  kIdsHeight2 = 58703,
  kIdsPitch = 58704,
  kIdsSameHeights = 58705,
  kIdsHeightOffset = 58706,
  kIdsHiddenLines = 58707,
  kIdsHiddenNone = 58708,
  kIdsHiddenDashed = 58709,
  kIdsHiddenAll = 58710,
  kIdsJoinAtTop = 58711,
  kIdsFollowOutline = 58712,
  kIdsKeepCrossingPath = 58713,
  kIdsSurfaceType = 58714,
  kIdsSheeting = 58715,
  kIdsTextHeight = 58716,
  kIdsSymbolSize = 58717,
  kIdsTopOffset = 58718,
  kIdsCutSeparately = 58719,
  kIdsLook = 58720,
  kIdsOwnTransparency = 58721,
  kIdsTransparencyLow = 58722,
  kIdsTransparencyHigh = 58723,
  kIdsHeightCalc = 58724,
  kIdsAbsHeightCalc = 58725,
  // The look combo's first items: the texture with an empty name, no own
  // colour and no texture, own colour.
  kIdsLookUntreated = IDS_UNTREATED,
  kIdsLookPlain = IDS_NOT_PRINTED,
  kIdsLookOwnColour = 62105,
};

// The pictures of the second page and the folder of the textures.
constexpr UINT kBitmapSheeting = 478;
constexpr short kFolderTextures = 7;

// Shows a value given by the record, or empties the field.
void vShow(CParsedEdit* p, bool bNotGiven, double dValue, int nMaxDec) {
  // The empty optional keeps a missing value apart from a real 0; the 0 that callers pass along
  // with bNotGiven is not shown.
  dlgutil::vShowFieldValue(p, bNotGiven ? std::nullopt : std::optional<double>(dValue), nMaxDec);
}

// A box the surfaces agree on shows the first surface's value two-state;
// otherwise it shows indeterminate.
void vShowAgreed(QCheckBox* pBox, bool bAgree, bool bFirst) {
  dlgutil::vShowShared(pBox, bAgree ? std::optional<bool>(bFirst) : std::nullopt);
}

// Repacks the pointers in the form bSameValue takes. The surfaces themselves are neither copied
// nor owned by the array.
CObArray Surfaces(const std::vector<CRRoofSurface*>& surfaces) {
  CObArray a;
  for (CRRoofSurface* p : surfaces) a.Add(p);
  return a;
}

}  // namespace

// ------------------------------------------------------------------ page 1

CRRoofPlaneDialog::CRRoofPlaneDialog(CRSurfaceSheet& sheet)
    : CRPropPage(kTemplate),
      m_sheet(sheet),
      m_pHeight1(pNumberField(this, kIdHeight1, PS_REAL)),
      m_pHeight2(pNumberField(this, kIdHeight2, PS_REAL)),
      m_pPitch(pNumberField(this, kIdPitch, PS_REAL_OR_SLOPE)),
      m_pSameHeights(pCheckBox(this, kIdSameHeights, kIdsSameHeights, "Both heights equal")),
      m_pHeightOffset(new QLineEdit(this)),
      m_pHeightCalc(new QPushButton(Text(kIdsHeightCalc, "Roof height..."), this)),
      m_pAbsHeightCalc(new QPushButton(Text(kIdsAbsHeightCalc, "Absolute height..."), this)),
      m_pJoinAtTop(pCheckBox(this, kIdJoinAtTop, kIdsJoinAtTop, "Join at the top")),
      m_pFollowOutline(pCheckBox(this, kIdFollowOutline, kIdsFollowOutline, "Follow the outline")),
      m_pKeepCrossingPath(pCheckBox(this, kIdKeepCrossingPath, kIdsKeepCrossingPath, "Keep the crossing path")),
      m_pSurfaceType(pCheckBox(this, kIdSurfaceType, kIdsSurfaceType, "Flat roof surface")) {
  vSetCaption(FromQ(Text(kIdsPage1, "Roof plane")));
  vSetDlgCtrlId(m_pHeightOffset, kIdHeightOffset);
  vSetDlgCtrlId(m_pHeightCalc, kIdHeightCalc);
  vSetDlgCtrlId(m_pAbsHeightCalc, kIdAbsHeightCalc);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsHeight1, "Height at the start:"), m_pHeight1);
  pForm->addRow(Text(kIdsHeight2, "Height at the end:"), m_pHeight2);
  pForm->addRow(QString(), m_pSameHeights);
  pForm->addRow(Text(kIdsPitch, "Pitch:"), m_pPitch);
  auto* pOffsetRow = new QHBoxLayout;
  pOffsetRow->addWidget(m_pHeightOffset);
  pOffsetRow->addWidget(m_pHeightCalc);
  pOffsetRow->addWidget(m_pAbsHeightCalc);
  pForm->addRow(Text(kIdsHeightOffset, "Raise both heights by:"), pOffsetRow);
  auto* pHidden = new QGroupBox(Text(kIdsHiddenLines, "Hidden lines"), this);
  auto* pHiddenLayout = new QHBoxLayout(pHidden);
  const QString hiddenTexts[3] = {Text(kIdsHiddenNone, "None"), Text(kIdsHiddenDashed, "Dashed"),
                                  Text(kIdsHiddenAll, "All")};
  for (int i = 0; i < 3; ++i) {
    m_pHidden[i] = new QRadioButton(hiddenTexts[i], pHidden);
    // Button i stands for the value i of m_nHiddenLines; OnInitDialog and OnOK both index by it.
    vSetDlgCtrlId(m_pHidden[i], kIdHidden0 + i);
    pHiddenLayout->addWidget(m_pHidden[i]);
  }
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addWidget(pHidden);
  for (QCheckBox* p : {m_pJoinAtTop, m_pFollowOutline, m_pKeepCrossingPath, m_pSurfaceType}) pMain->addWidget(p);
  pMain->addStretch();

  // textEdited reports typing but not setText, so a height filled in by the program does not count
  // as typed.
  connect(m_pHeight1, &QLineEdit::textEdited, this, [this] { vHeight1Changed(); });
  // While the heights are tied, the second field is disabled and cannot be corrected by hand.
  // vHeight1Changed copies only when m_bFollowHeight is set, so leaving the first field brings the
  // second up to date in the other cases.
  connect(m_pHeight1, &QLineEdit::editingFinished, this, [this] {
    if (m_pSameHeights->isChecked()) m_pHeight2->setText(m_pHeight1->text());
  });
  connect(m_pHeight2, &QLineEdit::textEdited, this, [this] {
    if (!m_bCopying) m_bHeight2Typed = true;
  });
  connect(m_pSameHeights, &QCheckBox::clicked, this, [this] { vSameHeightsClicked(); });
  // An undetermined join box counts as joined here, since some of the surfaces may be.
  connect(m_pJoinAtTop, &QCheckBox::clicked, this,
          [this] { m_pFollowOutline->setEnabled(m_pJoinAtTop->checkState() != Qt::Unchecked); });
  connect(m_pHeightCalc, &QPushButton::clicked, this, [this] { vRunHeightDialog(); });
  connect(m_pAbsHeightCalc, &QPushButton::clicked, this, [this] { vRunAbsHeightDialog(); });
}

void CRRoofPlaneDialog::vReadValues(const CRSurfaceSheetValues& values) {
  // Lets only 0 and 1 through; a 2, for instance, becomes kUnset.
  const auto flag = [](short n) -> short { return n == 0 || n == 1 ? n : short{CRSurfaceSheetValues::kUnset}; };
  // These five flags have no control on the page. They are held here so that OnOK can put them
  // back into the record.
  m_nPlaneType = flag(values.m_nPlaneType);
  m_nGetHeightP1 = flag(values.m_nGetHeightP1);
  m_nGetHeightP2 = flag(values.m_nGetHeightP2);
  m_nClipBaseLine = flag(values.m_nClipBaseLine);
  m_nGetHeightTr = flag(values.m_nGetHeightTr);
  // The flags tell a missing value from a height or pitch of 0, which value_or(0) alone would
  // hide.
  m_bNoHeight1 = !values.Height1();
  m_dHeight1 = values.Height1().value_or(0);
  m_bNoHeight2 = !values.Height2();
  m_dHeight2 = values.Height2().value_or(0);
  m_bNoPitch = !values.PlaneAngle();
  m_dPitch = values.PlaneAngle().value_or(0);
}

BOOL CRRoofPlaneDialog::OnInitDialog() {
  CRPropPage::OnInitDialog();
  vShow(m_pHeight1, m_bNoHeight1, m_dHeight1, 2);
  vShow(m_pHeight2, m_bNoHeight2, m_dHeight2, 2);
  vShow(m_pPitch, m_bNoPitch, m_dPitch, 3);
  // Compares the texts as shown, so heights that agree to two decimals count as equal, and so do
  // two empty fields.
  m_pSameHeights->setChecked(m_pHeight1->text() == m_pHeight2->text());
  m_pHeight2->setEnabled(!m_pSameHeights->isChecked());
  // The offset is an amount to add, not a stored property, so it starts empty each time.
  m_pHeightOffset->setText(QString());
  m_bHeight2Typed = false;

  const std::vector<CRRoofSurface*>& surfaces = m_sheet.m_surfaces;
  const CObArray all = Surfaces(surfaces);
  const CRRoofSurface* pFirst = surfaces.empty() ? nullptr : surfaces.front();
  // An exclusive group does not let its checked button be cleared. Exclusiveness is therefore off
  // while all three are cleared, and comes back once the common value, if there is one, is set.
  for (QRadioButton* p : m_pHidden) {
    p->setAutoExclusive(false);
    p->setChecked(false);
  }
  // The number passed to bSameValue has to go with the member shown beside it: 2 with
  // m_nHiddenLines here, and 4, 3, 6 and 8 with the boxes below.
  if (pFirst && CRRoofSurface::bSameValue(2, all)) {
    const int nHidden = pFirst->m_nHiddenLines;
    // A stored value outside 0 to 2 leaves all three buttons clear, and OnOK then keeps it.
    if (nHidden >= 0 && nHidden < 3) m_pHidden[nHidden]->setChecked(true);
  }
  for (QRadioButton* p : m_pHidden) p->setAutoExclusive(true);
  if (pFirst) {
    vShowAgreed(m_pJoinAtTop, CRRoofSurface::bSameValue(4, all), pFirst->m_bJoinAtTop != 0);
    vShowAgreed(m_pFollowOutline, CRRoofSurface::bSameValue(3, all), pFirst->m_bFollowOutline != 0);
    vShowAgreed(m_pKeepCrossingPath, CRRoofSurface::bSameValue(6, all), pFirst->m_bKeepCrossingPath);
    vShowAgreed(m_pSurfaceType, CRRoofSurface::bSameValue(8, all), pFirst->m_nSurfaceType == 1);
  }
  m_pFollowOutline->setEnabled(m_pJoinAtTop->checkState() != Qt::Unchecked);
  // The cutting options mean something only on combined planes.
  bool bAnyCombined = false;
  for (const CRRoofSurface* p : surfaces) bAnyCombined = bAnyCombined || p->bParentCombined();
  // Must follow the enabling above, which it overrides. With the join box disabled as well, its
  // click handler cannot switch the outline box on again. One combined plane among the surfaces is
  // enough to keep the boxes usable.
  if (!bAnyCombined)
    for (QCheckBox* p : {m_pKeepCrossingPath, m_pJoinAtTop, m_pFollowOutline}) p->setEnabled(false);
  return TRUE;
}

// Copies the first height at each keystroke: typing 2.5 puts 2, then 2. and then 2.5 into the
// second field. Once the user has typed a second height the copying stops, until OnInitDialog
// clears m_bHeight2Typed.
void CRRoofPlaneDialog::vHeight1Changed() {
  if (!m_sheet.m_bFollowHeight || m_bHeight2Typed) return;
  m_bCopying = true;
  m_pHeight2->setText(m_pHeight1->text());
  m_bCopying = false;
}

// Unticking only unlocks the second field; the copied height stays in it as a starting value.
void CRRoofPlaneDialog::vSameHeightsClicked() {
  const bool bSame = m_pSameHeights->isChecked();
  m_pHeight2->setEnabled(!bSame);
  if (bSame) m_pHeight2->setText(m_pHeight1->text());
}

// The pitch as it stands in the field, not the stored one, so the height dialogs work with what
// the user has just typed. It starts from 0 for a field without a number.
double CRRoofPlaneDialog::dTypedPitch() const {
  double d = 0;
  m_pPitch->bGetValue(d);
  return d;
}

// The result goes into the offset field, not the heights, and is selected so that typing replaces
// it. Cancel leaves the field alone.
void CRRoofPlaneDialog::vRunHeightDialog() {
  CRRoofHeightDlg dlg(m_sheet.m_pDoc, 0, 1, this);
  dlg.m_dPitch = dTypedPitch();
  if (dlg.DoModal() != IDOK) return;
  m_pHeightOffset->setText(ToQ(dlg.m_sResult));
  m_pHeightOffset->setFocus();
  m_pHeightOffset->selectAll();
}

// Unlike the relative dialog, this one replaces the first height itself. setText does not trigger
// vHeight1Changed, so the second height follows only through the tick copied here.
void CRRoofPlaneDialog::vRunAbsHeightDialog() {
  CRRoofHeightAbsDlg dlg(m_sheet.m_pDoc, this);
  dlg.m_dPitch = dTypedPitch();
  if (dlg.DoModal() != IDOK) return;
  m_pHeight1->setText(ToQ(dlg.m_sResult));
  if (m_pSameHeights->isChecked()) m_pHeight2->setText(ToQ(dlg.m_sResult));
  m_pHeight1->setFocus();
  m_pHeight1->selectAll();
}

void CRRoofPlaneDialog::OnOK() {
  CRSurfaceSheetValues& values = m_sheet.Values();
  // vOnSheetOK resets the record, so the flags without a control have to be written back from the
  // members.
  values.vSetPlaneType(m_nPlaneType);
  values.vSetGetHeightP1(m_nGetHeightP1);
  values.vSetGetHeightP2(m_nGetHeightP2);
  values.vSetClipBaseLine(m_nClipBaseLine);
  values.vSetGetHeightTr(m_nGetHeightTr);
  double d = 0;
  // A field without a number sets nothing, which leaves the pitch not given.
  if (m_pPitch->bGetValue(d)) values.vSetPlaneAngle(d);
  bool bOffset = false;
  const double dOffset = m_pHeightOffset->text().trimmed().toDouble(&bOffset);
  // An empty or unreadable offset counts as 0, so the heights are not raised.
  values.vSetHeightOffset(bOffset ? dOffset : 0.0);
  // With equal heights the first field alone counts: 3 there sets both to 3, whatever the second
  // field shows. If the first is empty, neither height is set.
  const bool bSame = m_pSameHeights->isChecked();
  if (m_pHeight1->bGetValue(d)) {
    values.vSetHeight1(d);
    if (bSame) values.vSetHeight2(d);
  }
  if (!bSame && m_pHeight2->bGetValue(d)) values.vSetHeight2(d);

  // Stays -1 when no button is checked, as with surfaces that differ, and each surface then keeps
  // its own value.
  int nHidden = -1;
  for (int i = 0; i < 3; ++i)
    if (m_pHidden[i]->isChecked()) nHidden = i;
  for (CRRoofSurface* p : m_sheet.m_surfaces) {
    if (nHidden >= 0) p->m_nHiddenLines = static_cast<short>(nHidden);
    // Determined yields nothing for an undetermined box, so mixed surfaces keep their own settings
    // unless the user ticks or clears it.
    if (auto b = dlgutil::Determined(m_pJoinAtTop)) p->m_bJoinAtTop = *b;
    if (auto b = dlgutil::Determined(m_pKeepCrossingPath)) p->m_bKeepCrossingPath = *b;
    if (auto b = dlgutil::Determined(m_pFollowOutline)) p->m_bFollowOutline = *b;
    if (auto b = dlgutil::Determined(m_pSurfaceType)) p->m_nSurfaceType = *b ? 1 : 0;
  }
}

// ------------------------------------------------------------------ page 2

CRRoofPlaneDialog2::CRRoofPlaneDialog2(CRSurfaceSheet& sheet)
    : CRPropPage(kTemplate),
      m_sheet(sheet),
      m_pPicture(new CGPicture(this)),
      m_pSheeting(pNumberField(this, kIdSheeting, PS_REAL)),
      m_pTextHeight(pNumberField(this, kIdTextHeight, PS_REAL)),
      m_pSymbolSize(pNumberField(this, kIdSymbolSize, PS_REAL)),
      m_pTopOffset(pNumberField(this, kIdTopOffset, PS_REAL)),
      m_pCutSeparately(pCheckBox(this, kIdCutSeparately, kIdsCutSeparately, "Cut separately")),
      m_pLook(new CRImageCombo(this)),
      m_pColour(new CColorBtn(this)),
      m_pOwnTransparency(pCheckBox(this, kIdOwnTransparency, kIdsOwnTransparency, "Own transparency")),
      m_pTransparency(new CSliderCtrlEx(Qt::Horizontal, this)),
      m_pTransparencyLow(new QLabel(Text(kIdsTransparencyLow, "Opaque"), this)),
      m_pTransparencyHigh(new QLabel(Text(kIdsTransparencyHigh, "Clear"), this)) {
  vSetCaption(FromQ(Text(kIdsPage2, "Sheeting and look")));
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  vSetDlgCtrlId(m_pLook, kIdLook);
  vSetDlgCtrlId(m_pColour, kIdColour);
  vSetDlgCtrlId(m_pTransparency, kIdTransparency);
  vSetDlgCtrlId(m_pTransparencyLow, kIdTransparencyLow);
  vSetDlgCtrlId(m_pTransparencyHigh, kIdTransparencyHigh);
  m_pTransparency->setRange(0, 100);
  m_pTransparency->setTickInterval(25);
  m_pTransparency->setTickPosition(QSlider::TicksBelow);
  m_pTransparency->setPageStep(25);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsSheeting, "Sheeting on top:"), m_pSheeting);
  pForm->addRow(Text(kIdsTextHeight, "Text height:"), m_pTextHeight);
  pForm->addRow(Text(kIdsSymbolSize, "Symbol size:"), m_pSymbolSize);
  pForm->addRow(Text(kIdsTopOffset, "Top offset:"), m_pTopOffset);
  auto* pLook = new QGroupBox(Text(kIdsLook, "Look in the 3-D view"), this);
  auto* pLookLayout = new QGridLayout(pLook);
  pLookLayout->addWidget(m_pLook, 0, 0, 1, 3);
  pLookLayout->addWidget(m_pColour, 0, 3);
  pLookLayout->addWidget(m_pOwnTransparency, 1, 0, 1, 4);
  pLookLayout->addWidget(m_pTransparencyLow, 2, 0);
  pLookLayout->addWidget(m_pTransparency, 2, 1, 1, 2);
  pLookLayout->addWidget(m_pTransparencyHigh, 2, 3);
  auto* pMain = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pForm);
  pTop->addWidget(m_pPicture);
  pMain->addLayout(pTop);
  pMain->addWidget(m_pCutSeparately);
  pMain->addWidget(pLook);
  pMain->addStretch();
  connect(m_pLook, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { vEnableLook(); });
  connect(m_pOwnTransparency, &QCheckBox::clicked, this, [this] { vEnableLook(); });
  // OnOK writes the colour only when this flag is set, and the flag follows whether the button
  // shows a colour after the click.
  connect(m_pColour, &QPushButton::clicked, this, [this] {
    m_pColour->OnClicked();
    m_bColourChosen = m_pColour->bColorShown();
  });
  // Moving the slider settles a value for all surfaces, which ends the undetermined state.
  connect(m_pTransparency, &QSlider::valueChanged, this, [this] { m_pTransparency->vSetUndetermined(false); });
}

// Only these three measures come from the record; OnInitDialog takes the sheeting and the look
// from the surfaces.
void CRRoofPlaneDialog2::vReadValues(const CRSurfaceSheetValues& values) {
  m_bNoTextHeight = !values.TextHeight();
  m_dTextHeight = values.TextHeight().value_or(0);
  m_bNoSymbolSize = !values.SymbolSize();
  m_dSymbolSize = values.SymbolSize().value_or(0);
  m_bNoTopOffset = !values.TopOffset();
  m_dTopOffset = values.TopOffset().value_or(0);
}

BOOL CRRoofPlaneDialog2::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pPicture->vSetBitmap(kBitmapSheeting);
  const std::vector<CRRoofSurface*>& surfaces = m_sheet.m_surfaces;
  const CObArray all = Surfaces(surfaces);
  const CRRoofSurface* pFirst = surfaces.empty() ? nullptr : surfaces.front();
  // The sheeting is shown only if there is a surface and all of them agree; otherwise the field is
  // empty and OnOK leaves each surface's own.
  vShow(m_pSheeting, !pFirst || !CRRoofSurface::bSameValue(1, all), pFirst ? pFirst->m_dOnTopSheeting : 0, 2);
  vShow(m_pTextHeight, m_bNoTextHeight, m_dTextHeight, 2);
  vShow(m_pSymbolSize, m_bNoSymbolSize, m_dSymbolSize, 2);
  vShow(m_pTopOffset, m_bNoTopOffset, m_dTopOffset, 2);

  // Rebuilding the list changes its index, which would run vEnableLook while the other controls
  // are still unset. It is called once at the end instead.
  m_pLook->blockSignals(true);
  m_pLook->clear();
  // These three must come first and in this order, because their places are compared with the
  // kLook constants. Textures follow from the next index on.
  m_pLook->nAddTextItem(FromQ(Text(kIdsLookUntreated, "Untreated")));
  m_pLook->nAddTextItem(FromQ(Text(kIdsLookPlain, "No own colour")));
  m_pLook->nAddTextItem(FromQ(Text(kIdsLookOwnColour, "Own colour")));
  const CString sFolder = sGetFolderSetting(kFolderTextures);
  if (!sFolder.IsEmpty()) {
    const bool bSlash = sFolder.Right(1) == "/" || sFolder.Right(1) == "\\";
    m_pLook->nFillFromFolder(sFolder + (bSlash ? "" : "/") + "*.bmp");
  }
  // Stays -1 when the surfaces differ. A texture that is not in the list gives -1 too, since
  // findText reports a miss that way, and OnOK then leaves the stored look untouched.
  int nLook = -1;
  if (pFirst && CRRoofSurface::bSameValue(7, all)) {
    if (pFirst->m_bTexture)
      nLook = pFirst->m_sTexture.IsEmpty() ? kLookUntreated : m_pLook->findText(ToQ(pFirst->m_sTexture));
    else
      nLook = pFirst->m_bOwnColour ? kLookOwnColour : kLookPlain;
  }
  m_pLook->setCurrentIndex(nLook);
  m_pLook->blockSignals(false);

  if (pFirst) {
    vShowAgreed(m_pCutSeparately, CRRoofSurface::bSameValue(5, all), pFirst->m_bCutSeparately);
    vShowAgreed(m_pOwnTransparency, CRRoofSurface::bSameValue(11, all), pFirst->m_bOwnTransparency);
  }
  const bool bSameTransparency = pFirst && CRRoofSurface::bSameValue(9, all);
  // The signal is blocked because its handler would clear the undetermined state. For the same
  // reason that state is set after the value.
  m_pTransparency->blockSignals(true);
  m_pTransparency->setValue(bSameTransparency ? pFirst->m_nTransparency : 0);
  m_pTransparency->blockSignals(false);
  m_pTransparency->vSetUndetermined(!bSameTransparency);
  const bool bSameColour = pFirst && CRRoofSurface::bSameValue(10, all);
  if (bSameColour) m_pColour->m_color = pFirst->m_crColour;
  m_pColour->vShowColor(bSameColour);
  // The colour shown at the start is not a choice; without a click the surfaces keep their
  // colours.
  m_bColourChosen = false;
  vEnableLook();
  return TRUE;
}

// Runs after each change of the look or the transparency box. Surfaces of differing looks (index
// -1) still allow a common transparency, but the slider needs a box that is fully ticked, not an
// undetermined one.
void CRRoofPlaneDialog2::vEnableLook() {
  const int nLook = m_pLook->currentIndex();
  m_pColour->setEnabled(nLook == kLookOwnColour);
  m_pOwnTransparency->setEnabled(nLook != kLookPlain);
  const bool bTransparency = nLook != kLookPlain && m_pOwnTransparency->checkState() == Qt::Checked;
  for (QWidget* p : std::initializer_list<QWidget*>{m_pTransparency, m_pTransparencyLow, m_pTransparencyHigh})
    p->setEnabled(bTransparency);
}

void CRRoofPlaneDialog2::OnOK() {
  CRSurfaceSheetValues& values = m_sheet.Values();
  double d = 0;
  if (m_pTextHeight->bGetValue(d)) values.vSetTextHeight(d);
  if (m_pSymbolSize->bGetValue(d)) values.vSetSymbolSize(d);
  if (m_pTopOffset->bGetValue(d)) values.vSetTopOffset(d);
  double dSheeting = 0;
  const bool bSheeting = m_pSheeting->bGetValue(dSheeting);
  const int nLook = m_pLook->currentIndex();
  // Only entries after the own colour carry a file name; for the first three the name is cleared.
  const CString sTexture = nLook > kLookOwnColour ? FromQ(m_pLook->itemText(nLook)) : CString();
  for (CRRoofSurface* p : m_sheet.m_surfaces) {
    if (bSheeting) p->m_dOnTopSheeting = dSheeting;
    if (auto b = dlgutil::Determined(m_pCutSeparately)) p->m_bCutSeparately = *b;
    // Untreated sets m_bTexture with an empty name, plain clears both flags, own colour sets
    // m_bOwnColour alone, and a listed file sets m_bTexture with its name. OnInitDialog reads the
    // same combinations back.
    if (nLook >= 0) {
      p->m_bOwnColour = nLook == kLookOwnColour;
      p->m_bTexture = nLook != kLookPlain && nLook != kLookOwnColour;
      p->m_sTexture = sTexture;
    }
    if (auto b = dlgutil::Determined(m_pOwnTransparency)) p->m_bOwnTransparency = *b;
    // An undetermined slider rests at 0, which must not be mistaken for a chosen value.
    if (!m_pTransparency->bIsUndetermined()) p->m_nTransparency = static_cast<short>(m_pTransparency->value());
    if (m_bColourChosen) p->m_crColour = m_pColour->m_color;
  }
  // Sent after the loop, when every surface already has its new texture name.
  vSendToAllViews(false, kMsgCommand, ID_3D_RELOAD_NAMED_TEXTURES, 0);
}

// ------------------------------------------------------------------ sheet

CRSurfaceSheet::CRSurfaceSheet(QWidget* pParent)
    : CRPropertySheet(FromQ(Text(kCaption, "Roof plane")), pParent), m_page1(*this), m_page2(*this) {}

// The values must be set beforehand, as the pages read them here, ahead of their OnInitDialog.
// Pages are added once, so a second call on the same sheet does not read the record again.
int CRSurfaceSheet::DoModal() {
  if (GetPageCount() == 0) {
    AddPage(&m_page1);
    m_page1.vReadValues(*m_pValues);
    AddPage(&m_page2);
    m_page2.vReadValues(*m_pValues);
  }
  return CRPropertySheet::DoModal();
}

// Clears the old values so that the record holds just what the pages' OnOK sets. It has to come
// before those, or it would wipe their results.
void CRSurfaceSheet::vOnSheetOK() { m_pValues->vReset(); }

// The array must hold nothing but CRRoofSurface objects, because the cast is unchecked. The sheet
// borrows the surfaces and the record for this one call and changes them directly.
bool bRunSurfaceSheet(CVogDoc* pDoc, CRSurfaceSheetValues& values, CObArray& surfaces, bool bFollowHeight) {
  CRSurfaceSheet sheet;
  sheet.m_pDoc = pDoc;
  sheet.m_bFollowHeight = bFollowHeight;
  for (CObject* p : surfaces) sheet.m_surfaces.push_back(static_cast<CRRoofSurface*>(p));
  sheet.vSetValues(&values);
  return sheet.DoModal() == IDOK;
}
