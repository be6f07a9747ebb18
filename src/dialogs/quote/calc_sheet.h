// The calculation sheet of a project's quotation: the truss table, the roof
// table and the export page, with the sheet's totals shown in a one-row
// summary under each table. The pages keep their logic in the quotation's
// model (printing/quote/quote_tables.h); the sheet shows it and stores it on OK.
#pragma once

#include "platform/string_ids.h"
#include "printing/quote/quote_tables.h"
#include "widgets/prop_sheet.h"

class CGSpread;
class CRCalcExe;
class CRCalcRoof;
class CRCalcTruss;
class CVogDoc;
class QPushButton;

// Catalogue texts of the sheet.
inline constexpr UINT kIdsCalcTitle = IDS_QUOTATION_TITLE;
inline constexpr UINT kIdsCalcSummaryHeaders = IDS_CALC_SUMMARY_HEADERS;
inline constexpr UINT kIdsCalcCopied = 63131;
inline constexpr UINT kIdsCalcCopy = 63086;
inline constexpr UINT kIdsCalcPrint = 63087;

class CRCalcSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  CRCalcSheet(const CString& sCaption, CVogDoc& doc, QWidget* pParent = nullptr);
  ~CRCalcSheet() override;

  CVogDoc& Doc() { return m_doc; }
  // Runs the sheet; on OK the pages have stored their data, the project is
  // marked changed and undo restores it as it was before the sheet.
  int DoModal() override;
  // The totals into a summary table (columns 1 to 13, row 1), with the
  // columns of the show flags shown or hidden.
  void vShowTotals(CGSpread& summary);
  CRQuoteTotals& Totals() { return m_totals; }
  CRCalcTruss* pTrussPage() { return m_pTruss; }
  CRCalcRoof* pRoofPage() { return m_pRoof; }
  CRCalcExe* pExePage() { return m_pExe; }
  // The text of the two tables and the summary, tab-separated, "." as the
  // user's decimal separator (the copy button).
  CString sCopyText();
  // The quote as the pages show it, on the printer (or into a PDF run's file).
  void vPrintQuote();

  bool m_bShowTreatment = true;
  bool m_bShowPress = false;
  bool m_bShowCut = false;
  bool m_bShowAreas = false;

 protected:
  void vOnSheetOK() override;

 private:
  CVogDoc& m_doc;
  CRQuoteTotals m_totals;
  CRCalcTruss* m_pTruss;
  CRCalcRoof* m_pRoof;
  CRCalcExe* m_pExe;
};

// The base of the two table pages: the page's table, the summary under it,
// and the copy and print buttons.
class CRCalcPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr int kIdTable = 1033;
  static constexpr int kIdSummary = 1236;
  static constexpr int kIdCopy = 1241;
  static constexpr int kIdPrint = 1242;

  CRCalcPage(CRCalcSheet& sheet, UINT nTemplate, UINT nCaption);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  CGSpread& Table() { return *m_pTable; }
  CGSpread& Summary() { return *m_pSummary; }
  // Sets the table's columns.
  virtual void vSetupColumns() = 0;
  // The shown cells of the table, tab-separated, each row ended by "\r\n".
  CString sTableText() const;
  CString sTableTextOf(const CGSpread& table) const;
  // The summary's columns: shares of its width.
  void vSetupSummaryColumns();

 protected:
  // The columns follow the page's width.
  void resizeEvent(QResizeEvent* pEvent) override;
  CRCalcSheet& m_sheet;
  CGSpread* m_pTable;
  CGSpread* m_pSummary;
  QPushButton* m_pCopy;
  QPushButton* m_pPrint;
  bool m_bInitialised = false;
};
