/*
 * Hands the quotation of the chosen trusses to the design program and keeps the settings for doing
 * so. OnInitDialog loads the controls from a numbered setting and from the "Quote" section of the
 * ini file, and OnOK writes them back. bExport works from the controls as they stand, so it uses a
 * changed file list before that list has been saved. OnOK saves only after OnInitDialog has
 * finished, which m_bInitialised records.
 */
#include "dialogs/quote/calc_exe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/quote/calc_roof.h"
#include "dialogs/records/pieces.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"
#include "widgets/browse_btn.h"
#include "widgets/spread.h"

using dlgutil::FromQ;
using dlgutil::ToQ;

namespace {

CString sExeIni() { return GetAppIniNames().m_sIniPath; }

}  // namespace

CRCalcExe::CRCalcExe(CRCalcSheet& sheet)
    : CRCalcPage(sheet, kTemplate, kIdsCalcExeCaption),
      m_pFiles(new QLineEdit(this)),
      m_pBrowseFiles(new CRBrowseBtn(this)),
      m_pAutoExport(new QCheckBox(this)),
      m_pAutoRun(new QCheckBox(this)),
      m_pAutoRunLabel(new QLabel(this)),
      m_pAutoRunPath(new QLineEdit(this)),
      m_pBrowseAutoRun(new CRBrowseBtn(this)),
      m_pPieces(new QCheckBox(this)),
      m_pExport(new QPushButton(this)) {
  // One string resource holds all the texts, picked by position: 0 heads the file list, 1 and 2
  // are the automatic check boxes, 3 the program's caption, 4 to 6 the scope buttons, 7 the pieces
  // box and 8 the export button. A changed order in the resource would mislabel the controls.
  const CString t = sLoadString(kIdsCalcExeTexts);
  m_pAutoExport->setText(ToQ(sListPart(t, 1)));
  m_pAutoRun->setText(ToQ(sListPart(t, 2)));
  // The order is fixed: OnInitDialog and bExport take index 0 as all, 1 as visible and 2 as
  // selected.
  const int ids[3] = {kIdAll, kIdVisible, kIdSelected};
  for (int i = 0; i < 3; ++i) {
    m_pScope[i] = new QRadioButton(ToQ(sListPart(t, 4 + i)), this);
    vSetDlgCtrlId(m_pScope[i], ids[i]);
  }
  m_pPieces->setText(ToQ(sListPart(t, 7)));
  m_pExport->setText(ToQ(sListPart(t, 8)));
  vSetDlgCtrlId(m_pFiles, kIdFiles);
  vSetDlgCtrlId(m_pBrowseFiles, kIdBrowseFiles);
  vSetDlgCtrlId(m_pBrowseAutoRun, kIdBrowseAutoRun);
  // Several documents may be opened after the export; one program runs on save.
  for (CRBrowseBtn* p : {m_pBrowseFiles, m_pBrowseAutoRun}) p->setText(QStringLiteral("..."));
  m_pBrowseFiles->vSetEdit(m_pFiles);
  m_pBrowseFiles->bLoadFilter(kIdsQuoteFilesFilter);
  m_pBrowseFiles->m_bMultiSelect = TRUE;
  m_pBrowseAutoRun->vSetEdit(m_pAutoRunPath);
  m_pBrowseAutoRun->bLoadFilter(kIdsQuoteProgramFilter);
  vSetDlgCtrlId(m_pAutoExport, kIdAutoExport);
  vSetDlgCtrlId(m_pAutoRun, kIdAutoRun);
  vSetDlgCtrlId(m_pAutoRunPath, kIdAutoRunPath);
  vSetDlgCtrlId(m_pPieces, kIdPieces);
  vSetDlgCtrlId(m_pExport, kIdExport);
  // The copy and print buttons, the table and the summary come with the base page; this page has
  // no lines to show in them.
  m_pCopy->hide();
  m_pPrint->hide();
  m_pTable->hide();
  m_pSummary->hide();

  auto* pGrid = new QGridLayout;
  // r is the next free row. A field and its browse button share a row, so r moves on only after
  // the button.
  int r = 0;
  pGrid->addWidget(new QLabel(ToQ(sListPart(t, 0)), this), r++, 0, 1, 2);
  pGrid->addWidget(m_pFiles, r, 0);
  pGrid->addWidget(m_pBrowseFiles, r++, 1);
  for (QRadioButton* p : m_pScope) pGrid->addWidget(p, r++, 0, 1, 2);
  pGrid->addWidget(m_pPieces, r++, 0, 1, 2);
  pGrid->addWidget(m_pExport, r++, 0);
  pGrid->addWidget(m_pAutoExport, r++, 0, 1, 2);
  pGrid->addWidget(m_pAutoRun, r++, 0, 1, 2);
  m_pAutoRunLabel->setText(ToQ(sListPart(t, 3)));
  pGrid->addWidget(m_pAutoRunLabel, r++, 0, 1, 2);
  pGrid->addWidget(m_pAutoRunPath, r, 0);
  pGrid->addWidget(m_pBrowseAutoRun, r++, 1);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pGrid);
  pLayout->addStretch(1);
  QObject::connect(m_pAutoExport, &QCheckBox::toggled, this, [this] { vUpdateAutoRun(); });
  QObject::connect(m_pAutoRun, &QCheckBox::toggled, this, [this] { vUpdateAutoRun(); });
  QObject::connect(m_pExport, &QPushButton::clicked, this, [this] { bExport(); });
}

BOOL CRCalcExe::OnInitDialog() {
  CRPropPage::OnInitDialog();
  CVogDoc& doc = m_sheet.Doc();
  // The list as it was entered: a stored text is shown exactly so, however
  // often the page is opened and confirmed.
  CString sFiles;
  vGetSettingString(kSettingQuoteFilesType, kSettingQuoteFilesNumber, sFiles);
  m_pFiles->setText(ToQ(sFiles));
  // With a selection the page starts on the selected trusses; without one it starts on all and the
  // third button is disabled, so bExport cannot meet an empty selection from here.
  const bool bSelected = doc.m_pSelection && doc.m_pSelection->GetSize() > 0;
  m_pScope[bSelected ? 2 : 0]->setChecked(true);
  m_pScope[2]->setEnabled(bSelected);
  m_pPieces->setChecked(doc.pGetPieceAr() && doc.pGetPieceAr()->GetSize() > 0);
  // Nothing to export: no truss with an exchange file and no pieces.
  bool bAnyKbi = false;
  if (const CRTrussAr* pAll = doc.pGetAllTrusses())
    for (CObject* p : *pAll)
      if (static_cast<CRTruss*>(p)->bHasKbiFile(&doc)) bAnyKbi = true;
  // A selection enables the button by itself, without a look at whether the selected trusses have
  // exchange files.
  m_pExport->setEnabled(bSelected || bAnyKbi || (doc.pGetPieceAr() && doc.pGetPieceAr()->GetSize() > 0));
  const CString sIniPath = sExeIni();
  // Only the value 1 counts as on. The start state is kept so that OnOK can tell whether the user
  // switched it.
  m_bAutoExportAtStart = nGetIniInt("Quote", "AutoExport", 0, sIniPath.c_str()) == 1;
  m_pAutoExport->setChecked(m_bAutoExportAtStart);
  m_pAutoRun->setChecked(nGetIniInt("Quote", "AutoRun", 0, sIniPath.c_str()) == 1);
  m_pAutoRunPath->setText(ToQ(sGetIniString("Quote", "AutoRunPath", "", sIniPath.c_str()).Left(260)));
  // Needed even after the setChecked calls: toggled is sent only on a change, so two boxes that
  // stay unchecked would leave visibility and enabling unset.
  vUpdateAutoRun();
  m_bInitialised = true;
  return TRUE;
}

void CRCalcExe::vUpdateAutoRun() {
  const bool bUk = bIsUkCode(m_sheet.Doc().m_nDesignCode);
  m_pAutoRun->setVisible(bUk);
  // The program's caption goes with its field: other codes show neither.
  m_pAutoRunLabel->setVisible(bUk);
  m_pAutoRunPath->setVisible(bUk);
  m_pBrowseAutoRun->setVisible(bUk);
  // The controls form a chain: the export box enables the run box, and both together enable the
  // path and its button. Unchecking the export box greys the run box but leaves its check mark, so
  // checking it again restores the earlier state.
  m_pAutoRun->setEnabled(m_pAutoExport->isChecked());
  m_pAutoRunPath->setEnabled(m_pAutoExport->isChecked() && m_pAutoRun->isChecked());
  m_pBrowseAutoRun->setEnabled(m_pAutoRunPath->isEnabled());
}

bool CRCalcExe::bExport() {
  // The export talks to the design program through the program's shell; the
  // program's root installs it, so without it there is no program to export to.
  auto* pServices = TRService<CRQuoteShellServices>::Get();
  // Without the service the export ends with false and no message, before the document is touched.
  if (!pServices) return false;
  CRQuoteExportShell* pShell = &pServices->Shell();
  CVogDoc& doc = m_sheet.Doc();
  const ERQuoteScope eScope = m_pScope[2]->isChecked()   ? ERQuoteScope::kSelected
                              : m_pScope[1]->isChecked() ? ERQuoteScope::kVisible
                                                         : ERQuoteScope::kAll;
  CObArray trusses;
  vCollectExportTrusses(doc, eScope, *pShell, trusses);
  // An empty list counts as success: nothing is written and no message appears.
  if (trusses.IsEmpty()) return true;
  // The roof page's lines as they stand, when it was opened.
  CObArray lines;
  // Only an initialised roof page has lines to give. Otherwise bExportQuotation gets a null
  // pointer, which keeps "page not opened" apart from "page opened with no lines".
  CRCalcRoof* pRoof = m_sheet.pRoofPage();
  if (pRoof && pRoof->bIsInitialised()) pRoof->vStoreRecords(lines);
  CString sError;
  const bool bOk =
      bExportQuotation(doc, trusses, pRoof && pRoof->bIsInitialised() ? &lines : nullptr, m_pPieces->isChecked(),
                       eScope == ERQuoteScope::kVisible, FromQ(m_pFiles->text()), *pShell, sError);
  // The records that vStoreRecords put into the list belong to this function and are deleted
  // whether or not the export worked. The trusses are only referred to and must not be deleted
  // here.
  for (CObject* p : lines) delete p;
  if (!bOk) nMessageBoxText(sError, MB_OK | MB_ICONWARNING);
  return bOk;
}

void CRCalcExe::OnOK() {
  // A page that was never initialised has empty controls, and saving those would wipe the stored
  // file list and program path.
  if (m_bInitialised) {
    // A setting in a pair of double quotes loses them when it is read: a list
    // of quoted names goes in one more pair, so that it reads back as entered.
    const CString sFiles = FromQ(m_pFiles->text());
    // For example, "a.doc" "b.doc" is stored as ""a.doc" "b.doc"", while a text without any double
    // quote is stored unchanged.
    vSetSettingString(kSettingQuoteFilesType, kSettingQuoteFilesNumber,
                      sFiles.Find('"') >= 0 ? "\"" + sFiles + "\"" : sFiles);
    const CString sIniPath = sExeIni();
    // The switch is written, and the design program told of it, only when it differs from the
    // state at the start; an OK without a change sends nothing.
    if (m_pAutoExport->isChecked() != m_bAutoExportAtStart) {
      bWriteIniString("Quote", "AutoExport", m_pAutoExport->isChecked() ? "1" : "0", sIniPath.c_str());
      if (auto* pServices = TRService<CRQuoteShellServices>::Get())
        pServices->Shell().bSendToKbw(kKbwReqQuoteSwitched, CString(), false);
    }
    // These two are written on every OK, also for design codes that hide their controls. The
    // hidden controls still hold what OnInitDialog loaded, so the stored choice survives, with the
    // path cut to 260 characters.
    bWriteIniString("Quote", "AutoRun", m_pAutoRun->isChecked() ? "1" : "0", sIniPath.c_str());
    bWriteIniString("Quote", "AutoRunPath", FromQ(m_pAutoRunPath->text()).c_str(), sIniPath.c_str());
  }
  CRPropPage::OnOK();
}
