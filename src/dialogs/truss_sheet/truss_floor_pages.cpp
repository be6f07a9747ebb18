/*
 * Implements two property pages, for floor trusses and for rim joists, that edit either the
 * project's default record or the records of selected trusses. The constructors collect pointers
 * to the records in m_records, OnInitDialog shows what those records have in common, and OnOK
 * writes each edited value through the pointers. The records must therefore stay where they are
 * while a page exists. For trusses, OnOK first adds the records of the same-mark trusses, and it
 * resets the design status where a change calls for it. The picture, kind and heel rules of the
 * floor page affect only what it shows, not the records.
 */
#include "dialogs/truss_sheet/truss_floor_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "dialogs/dlg_util.h"
#include "dialogs/records/truss_sheet_values.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

// Records agree on a real within this.
constexpr double kFloorRecordTolerance = 0.1;

// A control that is missing or is no line edit is read as empty text instead of failing.
std::optional<double> FloorFieldNumber(const QWidget* pPage, int nId) {
  auto* pEdit = qobject_cast<QLineEdit*>(pGetDlgItem(pPage, nId));
  const CRFieldNumber n = ReadFieldNumber(pEdit ? dlgutil::FromQ(pEdit->text()) : CString());
  return n.eState == CRFieldNumber::kNumber ? std::optional<double>(n.dValue) : std::nullopt;
}

// Each record a truss with that mark carries, that the list does not hold yet.
template <class RECORD, class GET>
void vAppendSameMarkRecords(std::vector<RECORD*>& records, const std::vector<CRTruss*>& sameMark, GET get) {
  // Compares addresses, so a truss that is both selected and in the same-mark list gets one entry
  // and is handled once. Null trusses and those without loads are passed over.
  for (CRTruss* t : sameMark)
    if (CRTrussLoads* pLoads = t ? t->pGetLoads() : nullptr)
      if (RECORD* p = &get(*pLoads); std::find(records.begin(), records.end(), p) == records.end())
        records.push_back(p);
}

// Lengths count as changed only beyond 0.1: 300 to 300.05 is no change, 300 to 300.2 is one. The
// flags count at any difference.
bool bFloorRecordChanged(const CRFloorTrussData& a, const CRFloorTrussData& b) {
  const auto differs = [](double x, double y) {
    return x > y + kFloorRecordTolerance || x < y - kFloorRecordTolerance;
  };
  return differs(a.dHeight, b.dHeight) || differs(a.dVerticalsLimit, b.dVerticalsLimit) ||
         differs(a.dMaxBayLength, b.dMaxBayLength) || differs(a.dFixedBayLength, b.dFixedBayLength) ||
         a.bBayLengthType != b.bBayLengthType || a.bDirection != b.bDirection ||
         a.bInsideHeelVertical != b.bInsideHeelVertical;
}

}  // namespace

// ---------------------------------------------------------------- floor trusses

CRTruss* CRFloorTrussProp::FloorRecordOwner(const CRFloorTrussData* pRecord) const {
  // Finds the truss by the address of its record, not by position, because m_records and m_owners
  // stop running in step once OnOK has extended them. m_owners can then hold null or repeated
  // trusses; the first match is enough.
  for (CRTruss* t : m_owners)
    if (CRTrussLoads* pLoads = t ? t->pGetLoads() : nullptr; pLoads && &pLoads->m_FloorTruss == pRecord) return t;
  return nullptr;
}

// The project's settings are the only record here and have no owner, so m_owners stays empty.
CRFloorTrussProp::CRFloorTrussProp(CVogDoc& doc) : CRSpecialKindPage(kTemplate) {
  vSetDefaults(doc);
  if (CRFloorTrussData* p = doc.pGetFloorTrussSettings()) m_records.push_back(p);
  vBuild();
}

// Trusses without loads have no record to edit and are left out of both lists.
CRFloorTrussProp::CRFloorTrussProp(const std::vector<CRTruss*>& trusses) : CRSpecialKindPage(kTemplate) {
  for (CRTruss* t : trusses)
    if (CRTrussLoads* pLoads = t ? t->pGetLoads() : nullptr) {
      m_records.push_back(&pLoads->m_FloorTruss);
      m_owners.push_back(t);
    }
  vBuild();
}

void CRFloorTrussProp::vBuild() {
  vSetCaption("Floor truss");
  auto* pForm = new QFormLayout(this);
  pField(pForm, kIdHeight, PS_REAL, "Height");
  pField(pForm, kIdVerticalsLimit, PS_REAL, "Verticals limit");
  auto* pKinds = new QButtonGroup(this);
  m_pKind[0] = new QRadioButton(QString("Fixed bay length"), this);
  m_pKind[1] = new QRadioButton(QString("Maximum bay length"), this);
  for (int k = 0; k < 2; ++k) {
    vSetDlgCtrlId(m_pKind[k], k == 0 ? kIdBayKind0 : kIdBayKind1);
    pKinds->addButton(m_pKind[k]);
    // clicked reports only the user's choice. OnInitDialog sets the radios from code and therefore
    // calls the rules itself.
    connect(m_pKind[k], &QRadioButton::clicked, this, [this] { vApplyKindRule(); });
  }
  pForm->addRow(m_pKind[0], m_pKind[1]);
  pField(pForm, kIdMaxBay, PS_REAL, "Maximum bay length");
  pField(pForm, kIdFixedBay, PS_REAL, "Fixed bay length");
  m_pDirection = pCheck(pForm, kIdDirection, "Turned");
  m_pInsideHeel = pCheck(pForm, kIdInsideHeel, "Inside heel vertical");
  auto* pEndLabel = new QLabel(QString("End height of new floor trusses"), this);
  vSetDlgCtrlId(pEndLabel, kIdEndHeightLabel);
  auto* pEnd = dlgutil::pNumberField(this, kIdEndHeight, PS_REAL);
  pForm->addRow(pEndLabel, pEnd);
  // This field is made without pField, as its label needs an id of its own to be hidden with it,
  // so it is added to the number fields by hand.
  m_numberFields.push_back(kIdEndHeight);
  m_pPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  m_pHeelPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pHeelPicture, kIdHeelPicture);
  auto* pPictures = new QHBoxLayout;
  pPictures->addWidget(m_pPicture);
  pPictures->addWidget(m_pHeelPicture);
  pForm->addRow(pPictures);
  connect(m_pDirection, &QCheckBox::clicked, this, [this] { vApplyPictureRule(); });
  connect(m_pInsideHeel, &QCheckBox::clicked, this, [this] { vApplyHeelRule(); });
  // The picture depends on how these two numbers compare. editingFinished waits until the user
  // leaves the field or presses Enter, so half-typed numbers do not switch it.
  for (int nId : {kIdHeight, kIdVerticalsLimit})
    connect(static_cast<QLineEdit*>(GetDlgItem(nId)), &QLineEdit::editingFinished, this,
            [this] { vApplyPictureRule(); });
}

BOOL CRFloorTrussProp::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  vShowControl(kIdEndHeight, m_bDefaults);
  vShowControl(kIdEndHeightLabel, m_bDefaults);
  if (m_records.empty()) return TRUE;
  const double dTol = kFloorRecordTolerance;
  vShowReal(kIdHeight, CommonValueOf(
                           m_records, [](const CRFloorTrussData& r) { return r.dHeight; }, dTol));
  vShowReal(kIdVerticalsLimit, CommonValueOf(
                                   m_records, [](const CRFloorTrussData& r) { return r.dVerticalsLimit; }, dTol));
  vShowReal(kIdMaxBay, CommonValueOf(
                           m_records, [](const CRFloorTrussData& r) { return r.dMaxBayLength; }, dTol));
  vShowReal(kIdFixedBay, CommonValueOf(
                             m_records, [](const CRFloorTrussData& r) { return r.dFixedBayLength; }, dTol));
  dlgutil::vShowShared(m_pDirection, CommonFlagOf(m_records, [](const CRFloorTrussData& r) { return r.bDirection; }));
  dlgutil::vShowShared(m_pInsideHeel,
                       CommonFlagOf(m_records, [](const CRFloorTrussData& r) { return r.bInsideHeelVertical; }));
  const auto bKind = CommonFlagOf(m_records, [](const CRFloorTrussData& r) { return r.bBayLengthType; });
  // Neither radio checked is a state of its own (the records disagree).
  m_pKind[0]->group()->setExclusive(false);
  m_pKind[0]->setChecked(bKind && *bKind);
  m_pKind[1]->setChecked(bKind && !*bKind);
  m_pKind[0]->group()->setExclusive(true);
  if (m_bDefaults)
    if (CVogDoc* pDoc = pProject()) vShowReal(kIdEndHeight, pDoc->dGetCommonDouble(kCommonEndHeight), 0);
  vApplyKindRule();
  vApplyHeelRule();
  // Has to follow the last control set above, so that what is remembered matches what the user
  // first sees.
  vRememberShown();
  return TRUE;
}

// With neither radio checked the picture stays as it is. The short variant needs both numbers and
// a limit below the height: height 400 with limit 300 is short, 400 with 400 or with an empty
// limit is not. The direction matters only for the maximum bay length, and an undetermined
// direction box also leaves the picture alone.
void CRFloorTrussProp::vApplyPictureRule() {
  const bool b0 = m_pKind[0]->isChecked(), b1 = m_pKind[1]->isChecked();
  if (!b0 && !b1) return;
  const auto dHeight = FloorFieldNumber(this, kIdHeight);
  const auto dLimit = FloorFieldNumber(this, kIdVerticalsLimit);
  const bool bShort = dHeight && dLimit && *dLimit < *dHeight;
  if (b0) {
    m_pPicture->vSetBitmap(bShort ? kPictureFixedBayShort : kPictureFixedBay);
    return;
  }
  switch (m_pDirection->checkState()) {
    case Qt::Checked:
      m_pPicture->vSetBitmap(bShort ? kPictureMaxBayTurnedShort : kPictureMaxBayTurned);
      break;
    case Qt::Unchecked:
      m_pPicture->vSetBitmap(bShort ? kPictureMaxBayShort : kPictureMaxBay);
      break;
    default:
      break;
  }
}

// For trusses, the direction can be chosen unless the fixed bay length is checked, so also while
// neither radio is. In the defaults the box is left as it is.
void CRFloorTrussProp::vApplyKindRule() {
  vApplyPictureRule();
  if (!m_bDefaults) m_pDirection->setEnabled(!m_pKind[0]->isChecked());
}

// An undetermined box matches neither test, so the last heel picture stays.
void CRFloorTrussProp::vApplyHeelRule() {
  if (m_pInsideHeel->checkState() == Qt::Checked) m_pHeelPicture->vSetBitmap(kPictureHeel);
  if (m_pInsideHeel->checkState() == Qt::Unchecked) m_pHeelPicture->vSetBitmap(kPictureNoHeel);
}

void CRFloorTrussProp::OnOK() {
  if (!bWasOpened()) return;
  if (!m_bDefaults) {
    // Must come before the loop below, which then gives the trusses of the same marks the same
    // edits as the selected ones.
    vAppendSameMarkRecords(m_records, SameMark(), [](CRTrussLoads& l) -> CRFloorTrussData& { return l.m_FloorTruss; });
    // Added without filtering, unlike the records; FloorRecordOwner copes with nulls and repeats.
    m_owners.insert(m_owners.end(), SameMark().begin(), SameMark().end());
  }
  // These are read once, before any record is written. A value that comes back empty leaves that
  // member untouched in every record, so trusses that differ in it keep their own.
  const auto dHeight = EditedNumber(kIdHeight);
  const auto dLimit = EditedNumber(kIdVerticalsLimit);
  const auto nRadio = EditedRadio({kIdBayKind0, kIdBayKind1});
  const auto dMax = EditedNumber(kIdMaxBay);
  const auto dFixed = EditedNumber(kIdFixedBay);
  const auto bDirection = EditedCheck(kIdDirection);
  const auto bHeel = EditedCheck(kIdInsideHeel);
  for (CRFloorTrussData* r : m_records) {
    // The copy lets the reset depend on what really changed in this record. If 400 is entered for
    // trusses with heights 400 and 350, both are written but only the second loses its design
    // status.
    const CRFloorTrussData before = *r;
    if (dHeight) r->dHeight = *dHeight;
    if (dLimit) r->dVerticalsLimit = *dLimit;
    // True stands for the fixed bay length, as in OnInitDialog, where true checks the first radio.
    if (nRadio) r->bBayLengthType = *nRadio == kIdBayKind0;
    if (dMax) r->dMaxBayLength = *dMax;
    if (dFixed) r->dFixedBayLength = *dFixed;
    if (bDirection) r->bDirection = *bDirection;
    if (bHeel) r->bInsideHeelVertical = *bHeel;
    if (!m_bDefaults && bFloorRecordChanged(before, *r))
      if (CRTruss* pOwner = FloorRecordOwner(r)) pOwner->vResetDesignStatus();
  }
  // The end height belongs to the project and not to a record, so it is stored apart from the
  // loop, and only when it was edited.
  if (m_bDefaults)
    if (CVogDoc* pDoc = pProject(); pDoc && EditedNumber(kIdEndHeight))
      pDoc->vSetCommonDouble(kCommonEndHeight, *EditedNumber(kIdEndHeight));
}

// ---------------------------------------------------------------- rim joists

CRRimJoistProp::CRRimJoistProp(CVogDoc& doc) : CRSpecialKindPage(kTemplate) {
  vSetDefaults(doc);
  if (CRRimJoistData* p = doc.pGetRimJoistSettings()) m_records.push_back(p);
  vBuild();
}

// No owner list is kept here, since OnOK reaches the truss through the record's own pTruss.
CRRimJoistProp::CRRimJoistProp(const std::vector<CRTruss*>& trusses) : CRSpecialKindPage(kTemplate) {
  for (CRTruss* t : trusses)
    if (CRTrussLoads* pLoads = t ? t->pGetLoads() : nullptr) m_records.push_back(&pLoads->m_RimJoist);
  vBuild();
}

void CRRimJoistProp::vBuild() {
  vSetCaption("Rim joist");
  auto* pForm = new QFormLayout(this);
  pField(pForm, kIdHeight, PS_REAL, "Height");
  pField(pForm, kIdSpacing, PS_REAL, "Spacing");
  m_pEndKind[0] = pCombo(pForm, kIdEndKind[0], "End 1");
  m_pEndKind[1] = pCombo(pForm, kIdEndKind[1], "End 2");
}

BOOL CRRimJoistProp::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  // The defaults have no end kinds to offer: the combos are hidden here, and OnOK returns before
  // it reaches them.
  for (int nId : kIdEndKind) vShowControl(nId, !m_bDefaults);
  if (m_records.empty()) return TRUE;
  vShowReal(kIdHeight, CommonValueOf(
                           m_records, [](const CRRimJoistData& r) { return r.dHeight; }, 0.1));
  vShowReal(kIdSpacing, CommonValueOf(
                            m_records, [](const CRRimJoistData& r) { return r.dSpacing; }, 0.1));
  for (int e = 0; e < 2; ++e) {
    m_pEndKind[e]->clear();
    vFillComboFromStrings(kEndKindTexts, m_pEndKind[e], true, false, true);
    // If the string table gave no entries, four built-in ones stand in, with the data 1 to 4.
    if (m_pEndKind[e]->count() == 0) {
      int n = 0;
      for (const char* psz : {"Free", "Butt joint", "Corner", "Through"}) m_pEndKind[e]->addItem(psz, ++n);
    }
    if (!m_bDefaults) {
      const auto nKind = CommonIntOf(m_records, [e](const CRRimJoistData& r) { return r.nEndType[e]; });
      // The kind is matched by item data, not by position: in the built-in list kind 2 is found at
      // index 1. Differing kinds, or one that is not in the list, select nothing.
      m_pEndKind[e]->setCurrentIndex(nKind ? m_pEndKind[e]->findData(*nKind) : -1);
    }
  }
  vRememberShown();
  return TRUE;
}

void CRRimJoistProp::OnOK() {
  if (!bWasOpened()) return;
  if (!m_bDefaults)
    vAppendSameMarkRecords(m_records, SameMark(), [](CRTrussLoads& l) -> CRRimJoistData& { return l.m_RimJoist; });
  const auto dHeight = EditedNumber(kIdHeight);
  const auto dSpacing = EditedNumber(kIdSpacing);
  for (CRRimJoistData* r : m_records) {
    // Has to be worked out before the two writes below, which would make the difference vanish. A
    // value that was not edited counts as no change, and so does a difference of up to 0.1, though
    // it is still written.
    const bool bChanged =
        (dHeight && std::fabs(r->dHeight - *dHeight) > 0.1) || (dSpacing && std::fabs(r->dSpacing - *dSpacing) > 0.1);
    if (dHeight) r->dHeight = *dHeight;
    if (dSpacing) r->dSpacing = *dSpacing;
    if (bChanged && !m_bDefaults && r->pTruss) r->pTruss->vResetDesignStatus();
  }
  if (m_bDefaults) return;
  // An end kind goes one truss deep: the rim joist linked end to end there
  // takes the matching kind at its end.
  for (CRRimJoistData* r : m_records)
    for (int e = 0; e < 2; ++e)
      if (const auto n = EditedData(kIdEndKind[e])) {
        // Compared before vSetEndType replaces the old kind. Choosing the kind a rim joist already
        // has keeps its design status.
        if (*n != r->nEndType[e] && r->pTruss) r->pTruss->vResetDesignStatus();
        r->vSetEndType(e, *n, true);
      }
}
