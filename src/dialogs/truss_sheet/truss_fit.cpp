/*
 * Shows the fit values the selected trusses share and writes back what the controls hold on OK.
 * OnInitDialog fills the controls from FitValuesOf, EditedValues turns them back into the same
 * structure, and a value that is absent there stands for an empty field, a combo without selection
 * or an undetermined box. While the page is open, changes run through vApplySameEnds, which copies
 * end 0 to end 1 where asked, sets what is enabled and then refreshes the value fields and
 * pictures. m_bFilling keeps changes made by the code itself from starting that chain again.
 * bCanClose has to pass before OnOK, because EditedValues silently drops text that is no number.
 */
#include "dialogs/truss_sheet/truss_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "dialogs/dlg_util.h"
#include "platform/qt/ddx.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

QComboBox* FitCombo(QWidget* pPage, int nId) {
  auto* p = new QComboBox(pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

QLabel* FitLabel(QWidget* pPage, int nId, const char* pszText) {
  auto* p = new QLabel(QString(pszText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

void vShowFitNumber(CParsedEdit* pEdit, const std::optional<double>& value) {
  if (value)
    pEdit->vSetText(CString::Formatted("%f", *value), 3);
  else
    pEdit->vSetText(CString(), 3);
}

// A missing value or one outside the list clears the selection: in a combo of 7 entries, 6 selects
// the last one and 7 gives -1. FitIndex reads -1 back as no value.
void vSelectFitIndex(QComboBox* pCombo, const std::optional<int>& value) {
  pCombo->setCurrentIndex(value && *value >= 0 && *value < pCombo->count() ? *value : -1);
}

std::optional<int> FitIndex(const QComboBox* pCombo) {
  return pCombo->currentIndex() >= 0 ? std::optional<int>(pCombo->currentIndex()) : std::nullopt;
}

// Empty and unreadable text both come back as no value here. Telling them apart is left to
// bCanClose, which asks bRefused on the same reading.
std::optional<double> FitNumber(const CParsedEdit* pEdit) {
  const CRFieldNumber n = ReadFieldNumber(pEdit->sGetText());
  return n.eState == CRFieldNumber::kNumber ? std::optional<double>(n.dValue) : std::nullopt;
}

}  // namespace

CRTrussFit::CRTrussFit(CGPageObserverList& observers) : CRTrussPage(kTemplate), m_observers(observers) {
  vSetCaption("Fit");
  auto* pGrid = new QGridLayout(this);
  int nRow = 0;
  m_pSameEndTypes = dlgutil::pCheckBox(this, kIdSameEndTypes, 0, "Same end types");
  m_pSameFittings = dlgutil::pCheckBox(this, kIdSameFittings, 0, "Same fittings");
  m_pSameEndOptions = dlgutil::pCheckBox(this, kIdSameEndOptions, 0, "Same end options");
  m_pSameRaisedTie = dlgutil::pCheckBox(this, kIdSameRaisedTie, 0, "Same raised tie");
  for (int e = 0; e < 2; ++e) {
    m_pEndType[e] = FitCombo(this, kIdEndType[e]);
    m_pEndTypePicture[e] = new CGPicture(this);
    vSetDlgCtrlId(m_pEndTypePicture[e], kIdEndTypePicture[e]);
    m_pEndValue5[e] = dlgutil::pNumberField(this, kIdEndValue5[e], PS_REAL);
    m_pEndValue6[e] = dlgutil::pNumberField(this, kIdEndValue6[e], PS_REAL);
    m_pEndValue5Label[e] = FitLabel(this, kIdEndValue5Label[e], "Value");
    m_pEndValue6Label[e] = FitLabel(this, kIdEndValue6Label[e], "Value");
    m_pEndFit[e] = FitCombo(this, kIdEndFit[e]);
    m_pEndFitPicture[e] = new CGPicture(this);
    vSetDlgCtrlId(m_pEndFitPicture[e], kIdEndFitPicture[e]);
    m_pEndFitValue[e] = dlgutil::pNumberField(this, kIdEndFitValue[e], PS_REAL);
    m_pEndOption[e] = FitCombo(this, kIdEndOption[e]);
    m_pRaisedTie[e] = FitCombo(this, kIdRaisedTie[e]);
  }
  // The pictures of end 1 show the end as it stands at the other side.
  m_pEndTypePicture[1]->m_bMirror = true;
  m_pEndFitPicture[1]->m_bMirror = true;
  m_pFitValue = dlgutil::pNumberField(this, kIdFitValue, PS_REAL);
  m_pFitValueGiven = dlgutil::pCheckBox(this, kIdFitValueGiven, 0, "Fit value given");
  m_pFitValue2 = dlgutil::pNumberField(this, kIdFitValue2, PS_REAL);
  m_pAttic = dlgutil::pCheckBox(this, kIdAttic, 0, "Attic");
  auto* pPictureA = new CGPicture(this);
  vSetDlgCtrlId(pPictureA, kIdPictureA);
  auto* pPictureB = new CGPicture(this);
  vSetDlgCtrlId(pPictureB, kIdPictureB);

  pGrid->addWidget(new QLabel(QString("End 1"), this), nRow, 1);
  pGrid->addWidget(new QLabel(QString("End 2"), this), nRow++, 3);
  // Puts one line for both ends into the grid: the controls go to columns 1 and 3, the picture or
  // label beside each to columns 2 and 4. It advances nRow itself, so code that follows must not
  // do it again.
  auto row = [&](const char* pszLabel, QWidget* a, QWidget* pa, QWidget* b, QWidget* pb) {
    pGrid->addWidget(new QLabel(QString(pszLabel), this), nRow, 0);
    pGrid->addWidget(a, nRow, 1);
    if (pa) pGrid->addWidget(pa, nRow, 2);
    pGrid->addWidget(b, nRow, 3);
    if (pb) pGrid->addWidget(pb, nRow, 4);
    ++nRow;
  };
  row("End type", m_pEndType[0], m_pEndTypePicture[0], m_pEndType[1], m_pEndTypePicture[1]);
  row("", m_pEndValue5[0], m_pEndValue5Label[0], m_pEndValue5[1], m_pEndValue5Label[1]);
  row("", m_pEndValue6[0], m_pEndValue6Label[0], m_pEndValue6[1], m_pEndValue6Label[1]);
  pGrid->addWidget(m_pSameEndTypes, nRow++, 1);
  row("End fitting", m_pEndFit[0], m_pEndFitPicture[0], m_pEndFit[1], m_pEndFitPicture[1]);
  row("", m_pEndFitValue[0], nullptr, m_pEndFitValue[1], nullptr);
  pGrid->addWidget(m_pSameFittings, nRow++, 1);
  row("End option", m_pEndOption[0], nullptr, m_pEndOption[1], nullptr);
  pGrid->addWidget(m_pSameEndOptions, nRow++, 1);
  row("Raised tie", m_pRaisedTie[0], nullptr, m_pRaisedTie[1], nullptr);
  pGrid->addWidget(m_pSameRaisedTie, nRow++, 1);
  pGrid->addWidget(new QLabel(QString("Fit value"), this), nRow, 0);
  pGrid->addWidget(m_pFitValue, nRow, 1);
  pGrid->addWidget(m_pFitValueGiven, nRow++, 3);
  pGrid->addWidget(new QLabel(QString("Second fit value"), this), nRow, 0);
  pGrid->addWidget(m_pFitValue2, nRow++, 1);
  pGrid->addWidget(pPictureA, nRow, 1);
  pGrid->addWidget(pPictureB, nRow++, 3);
  pGrid->addWidget(m_pAttic, nRow++, 1);
  pPictureA->vSetBitmap(kFitPictureA);
  pPictureB->vSetBitmap(kFitPictureB);

  // Setting a combo or box from code emits the same signal as a user's change, so without the flag
  // each step of the filling would run vApplySameEnds on half-filled controls.
  const auto follow = [this] {
    if (!m_bFilling) vApplySameEnds();
  };
  for (QCheckBox* p : {m_pSameEndTypes, m_pSameFittings, m_pSameEndOptions, m_pSameRaisedTie})
    connect(p, &QCheckBox::stateChanged, this, follow);
  // End type and fitting of end 1 are listed too, since its value fields and pictures depend on
  // them even when it does not follow end 0. Nothing depends on its end option or raised tie.
  for (QComboBox* p : {m_pEndType[0], m_pEndFit[0], m_pEndOption[0], m_pRaisedTie[0], m_pEndType[1], m_pEndFit[1]})
    connect(p, &QComboBox::currentIndexChanged, this, follow);
  // textEdited comes only from typing, not from text set by code, so copying a value to end 1
  // raises no signal here.
  for (CParsedEdit* p : {m_pEndValue5[0], m_pEndValue6[0], m_pEndFitValue[0]})
    connect(p, &QLineEdit::textEdited, this, follow);
  // clicked, unlike stateChanged, is not emitted when OnInitDialog sets the box, so opening the
  // page announces nothing to the siblings.
  connect(m_pAttic, &QCheckBox::clicked, this, [this] { vOnAtticClicked(); });
}

BOOL CRTrussFit::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  m_bFilling = true;
  for (int e = 0; e < 2; ++e) {
    m_pEndType[e]->clear();
    vFillComboFromStrings(kEndTypeTexts, m_pEndType[e], true, false, false);
    m_pEndOption[e]->clear();
    vFillComboFromStrings(kEndOptionTexts, m_pEndOption[e], true, false, false);
    m_pEndFit[e]->clear();
    // The entry for no fitting goes in ahead of the fitting texts and takes index 0. Stored
    // fittings, kFirstFittingWithValue and the picture numbers all count with it, so the order
    // must stay.
    m_pEndFit[e]->addItem(dlgutil::Text(kNoFittingText, "None"));
    vFillComboFromStrings(kFittingTexts, m_pEndFit[e], false, false, false);
    m_pRaisedTie[e]->clear();
    vFillComboFromStrings(kRaisedTieTexts, m_pRaisedTie[e], true, false, false);
  }
  const bool bAllMain5 = pData() ? pData()->m_bAllMain5 : false;
  const CRFitValues v = FitValuesOf(Trusses(), bAllMain5);
  for (int e = 0; e < 2; ++e) {
    vSelectFitIndex(m_pEndType[e], v.nEndType[e]);
    vShowFitNumber(m_pEndValue5[e], v.dEndValue5[e]);
    vShowFitNumber(m_pEndValue6[e], v.dEndValue6[e]);
    vSelectFitIndex(m_pEndFit[e], v.nEndFit[e]);
    vShowFitNumber(m_pEndFitValue[e], v.dEndFitValue[e]);
    vSelectFitIndex(m_pEndOption[e], v.nEndOption[e]);
    vSelectFitIndex(m_pRaisedTie[e], v.nRaisedTie[e]);
  }
  vShowFitNumber(m_pFitValue, v.dFitValue);
  vShowFitNumber(m_pFitValue2, v.dFitValue2);
  dlgutil::vShowShared(m_pFitValueGiven, v.bFitValueGiven);
  dlgutil::vShowShared(m_pAttic, v.nAttic ? std::optional<bool>(*v.nAttic != 0) : std::nullopt);

  // A same-ends box starts on where both ends already show the same.
  const auto same = [](QComboBox* a, QComboBox* b) { return a->currentIndex() == b->currentIndex(); };
  // Two combos without a selection count as the same here, since both stand at -1.
  bool bSameTypes = same(m_pEndType[0], m_pEndType[1]);
  const int nType = m_pEndType[0]->currentIndex();
  // For the types with a value, equal types are not enough. If both ends have type 5 but show 90
  // and 120, the box must start off, or vApplySameEnds would overwrite the 120 with the 90. Empty
  // fields do not count as the same, as they may stand for values that differ.
  if (bSameTypes && nType == kEndTypeWithValue5)
    bSameTypes = !m_pEndValue5[0]->sGetText().IsEmpty() && m_pEndValue5[0]->sGetText() == m_pEndValue5[1]->sGetText();
  if (bSameTypes && nType == kEndTypeWithValue6)
    bSameTypes = !m_pEndValue6[0]->sGetText().IsEmpty() && m_pEndValue6[0]->sGetText() == m_pEndValue6[1]->sGetText();
  if (!bAllMain5) m_pSameEndTypes->setChecked(bSameTypes);
  m_pSameFittings->setChecked(same(m_pEndFit[0], m_pEndFit[1]));
  if (!bAllMain5) {
    m_pSameEndOptions->setChecked(same(m_pEndOption[0], m_pEndOption[1]));
    m_pSameRaisedTie->setChecked(same(m_pRaisedTie[0], m_pRaisedTie[1]));
  }
  if (bAllMain5)
    for (QWidget* p : std::initializer_list<QWidget*>{m_pSameEndTypes, m_pEndType[0], m_pEndType[1], m_pSameEndOptions,
                                                      m_pEndOption[0], m_pEndOption[1]})
      p->setEnabled(false);
  m_bFilling = false;
  // The signals of the filling were ignored, so enabling, value fields and pictures are brought up
  // to date once here.
  vApplySameEnds();
  return TRUE;
}

// Setting a combo of end 1 below emits currentIndexChanged, which would call this method again
// through the connected handler; m_bFilling stops that. The flag is cleared before the two show
// methods, which change only visibility and bitmaps. Switching a same-ends box off leaves the
// copied values in end 1 as a start for editing.
void CRTrussFit::vApplySameEnds() {
  m_bFilling = true;
  const bool bAllMain5 = pData() ? pData()->m_bAllMain5 : false;
  if (m_pSameEndTypes->isChecked()) {
    m_pEndType[1]->setCurrentIndex(m_pEndType[0]->currentIndex());
    m_pEndValue5[1]->vSetText(m_pEndValue5[0]->sGetText(), 3);
    m_pEndValue6[1]->vSetText(m_pEndValue6[0]->sGetText(), 3);
  }
  // bAllMain5 has to be asked again here: OnInitDialog disables both type combos, and this runs
  // after it and would enable end 1 once more.
  const bool bTypesFree = !m_pSameEndTypes->isChecked() && !bAllMain5;
  m_pEndType[1]->setEnabled(bTypesFree);
  m_pEndValue5[1]->setEnabled(!m_pSameEndTypes->isChecked());
  m_pEndValue6[1]->setEnabled(!m_pSameEndTypes->isChecked());

  if (m_pSameFittings->isChecked()) {
    m_pEndFit[1]->setCurrentIndex(m_pEndFit[0]->currentIndex());
    m_pEndFitValue[1]->vSetText(m_pEndFitValue[0]->sGetText(), 3);
  }
  m_pEndFit[1]->setEnabled(!m_pSameFittings->isChecked());
  // Tested after the copy above, so end 1 is judged by its new fitting. Index 4 and up enable the
  // value; 0 to 3 and no selection (-1) disable it, but its text stays.
  m_pEndFitValue[0]->setEnabled(m_pEndFit[0]->currentIndex() >= kFirstFittingWithValue);
  m_pEndFitValue[1]->setEnabled(m_pEndFit[1]->currentIndex() >= kFirstFittingWithValue &&
                                !m_pSameFittings->isChecked());

  if (m_pSameEndOptions->isChecked()) m_pEndOption[1]->setCurrentIndex(m_pEndOption[0]->currentIndex());
  m_pEndOption[1]->setEnabled(!m_pSameEndOptions->isChecked() && !bAllMain5);
  if (m_pSameRaisedTie->isChecked()) m_pRaisedTie[1]->setCurrentIndex(m_pRaisedTie[0]->currentIndex());
  m_pRaisedTie[1]->setEnabled(!m_pSameRaisedTie->isChecked());
  m_bFilling = false;
  vShowEndValues();
  vShowPictures();
}

// At most one of the two values shows per end, and none for other types or no selection. Hiding
// keeps the text, so it is back when the user returns to that type. bCanClose relies on this
// hidden state.
void CRTrussFit::vShowEndValues() {
  for (int e = 0; e < 2; ++e) {
    const int nType = m_pEndType[e]->currentIndex();
    m_pEndValue5[e]->setVisible(nType == kEndTypeWithValue5);
    m_pEndValue5Label[e]->setVisible(nType == kEndTypeWithValue5);
    m_pEndValue6[e]->setVisible(nType == kEndTypeWithValue6);
    m_pEndValue6Label[e]->setVisible(nType == kEndTypeWithValue6);
  }
}

// Bitmap numbers are a base plus the index: end type 5 gives 436 + 5 = 441, fitting 4 gives 911 +
// 4 = 915. Without a selection the last picture stays, as -1 would address the number before the
// base.
void CRTrussFit::vShowPictures() {
  for (int e = 0; e < 2; ++e) {
    if (m_pEndType[e]->currentIndex() >= 0)
      m_pEndTypePicture[e]->vSetBitmap(kEndTypePictures + static_cast<UINT>(m_pEndType[e]->currentIndex()));
    if (m_pEndFit[e]->currentIndex() >= 0)
      m_pEndFitPicture[e]->vSetBitmap(kFittingPictures + static_cast<UINT>(m_pEndFit[e]->currentIndex()));
  }
}

// Sends 1 or 0 to the observers and writes nothing to the trusses; that waits for OnOK. The
// undetermined state has no value to send.
void CRTrussFit::vOnAtticClicked() {
  const Qt::CheckState s = m_pAttic->checkState();
  if (s == Qt::PartiallyChecked) return;
  vNotifyObservers(m_observers, kPageEventAttic, s == Qt::Checked ? 1 : 0);
}

// Reads each control whether or not it is visible or enabled, so a number left in a hidden value
// field is passed on as well.
CRFitValues CRTrussFit::EditedValues() const {
  CRFitValues v;
  for (int e = 0; e < 2; ++e) {
    v.nEndType[e] = FitIndex(m_pEndType[e]);
    v.dEndValue5[e] = FitNumber(m_pEndValue5[e]);
    v.dEndValue6[e] = FitNumber(m_pEndValue6[e]);
    v.nEndFit[e] = FitIndex(m_pEndFit[e]);
    v.dEndFitValue[e] = FitNumber(m_pEndFitValue[e]);
    v.nEndOption[e] = FitIndex(m_pEndOption[e]);
    v.nRaisedTie[e] = FitIndex(m_pRaisedTie[e]);
  }
  v.dFitValue = FitNumber(m_pFitValue);
  v.dFitValue2 = FitNumber(m_pFitValue2);
  v.bFitValueGiven = dlgutil::Determined(m_pFitValueGiven);
  if (const std::optional<bool> b = dlgutil::Determined(m_pAttic)) v.nAttic = *b ? 1 : 0;
  return v;
}

// A page that was never opened has nothing to check. End 0 comes before end 1 in the list, so when
// a same-ends box has copied bad text, the refusal names the field the user can edit. isHidden
// tells only whether the field itself was hidden; isVisible would also be false for every field
// while another page is in front.
BOOL CRTrussFit::bCanClose() {
  if (!bWasOpened()) return TRUE;
  vClearRefusal();
  // A field its end type hides cannot be put right: what it holds that is no
  // number is left unwritten instead of refused.
  for (int nId : {kIdEndValue5[0], kIdEndValue5[1], kIdEndValue6[0], kIdEndValue6[1], kIdEndFitValue[0],
                  kIdEndFitValue[1], kIdFitValue, kIdFitValue2})
    if (!GetDlgItem(nId)->isHidden() &&
        ReadFieldNumber(static_cast<CParsedEdit*>(GetDlgItem(nId))->sGetText()).bRefused())
      return bRefuse(nId, "This is no number.");
  return TRUE;
}

// Without the test, a page never opened would write from controls that were never filled. The base
// class is called in both cases.
void CRTrussFit::OnOK() {
  if (bWasOpened()) vApplyFitValues(EditedValues(), Trusses(), SameMark());
  CRTrussPage::OnOK();
}
