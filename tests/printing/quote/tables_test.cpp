// The truss table and the sheet's totals: figures from the design program's
// price sections, typed figures of marks without design results (and the
// quote saying so), damaged price lists refused with their reason, set-up
// times counted once per row, groups counted once, and the same summary
// whichever way it is computed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/quantities.h"
#include "printing/quote/quote_tables.h"
#include "printing/records/quotation.h"
#include "quote_env.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

using quotetest::CEmptyProject;

CRTruss* AddTruss(CVogDoc& doc, const char* pszMark, double x, const char* pszGroup = "") {
  auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
  t->iSetMark(pszMark);
  t->vSetEnd(0, CGPoint(x, 0));
  t->vSetEnd(1, CGPoint(x, 6000));
  t->m_nQuantity = 1;
  t->vSetGroup(pszGroup);
  t->vAdd(&doc);
  return t;
}

// A design's exchange file with its price section, and its design project
// when bDesigned.
void WriteDesign(const CEmptyProject& p, const std::string& sName, const std::string& sTotal, bool bDesigned) {
  p.Folder().Write(sName + ".kbi",
                   "[Price]\r\nTimber=20.5\r\nPlate=3.25\r\nTreat=1\r\nPressSetup=0.5\r\n"
                   "PressTime=0.1\r\nCutSetup=0.25\r\nCutTime=0.05\r\nTotal=" +
                       sTotal + "\r\n");
  if (bDesigned) p.Folder().Write(sName + ".KBP", "design");
}

const CRCalcTrussRow* pRow(const CRCalcTrussTable& t, const char* pszName) {
  for (const CRCalcTrussRow& r : t.m_rows)
    if (r.sName == pszName && r.nRowValue == kRowItem) return &r;
  return nullptr;
}

// Each mark's quantity becomes the number of its trusses, as the program counts them.
void Count(CVogDoc& doc) { vUpdateLockedQuantities(doc, *doc.pGetAllTrusses()); }

void UseFolder(CEmptyProject& p) {
  p.Doc().m_pData->m_sProjectDir = CString(p.Folder().Path().string().c_str());
  p.Doc().vSetCommonShort(155, 1);
}

// T1: 3 pieces designed at 150 each; T2: 2 pieces typed at 100 each; T3 has
// an exchange file but no design project; T4's price list is damaged.
// Per piece x quantity: timber 3 x 20.5 + 2 x 10 = 81.5, press time 3 x 0.1 + 2 x 0.2 = 0.7;
// set-ups once per row: press 0.5 + 1.0 = 1.5, cutting 0.25 + 0 = 0.25.
// Trusses: 3 x 150 + 2 x 100 = 650 (T3 and T4 count nothing and are named in the notes).
TEST(QuoteTrussTable, FiguresTypedDesignedMissingAndDamaged) {
  CEmptyProject p;
  UseFolder(p);
  CVogDoc& doc = p.Doc();
  for (int i = 0; i < 3; ++i) AddTruss(doc, "T1", 600.0 * (i + 1));
  for (int i = 0; i < 2; ++i) AddTruss(doc, "T2", 3000.0 + 600 * i);
  AddTruss(doc, "T3", 5000);
  AddTruss(doc, "T4", 5600);
  Count(doc);
  WriteDesign(p, "T1", "150", true);
  WriteDesign(p, "T3", "90", false);
  WriteDesign(p, "T4", "12,5", true);
  doc.pGetQuoTrussAr()->Add(new CRQuoTruss("t2", 10, 1, 0, 1.0, 0.2, 0, 0, 0, 0, 100));

  CRCalcTrussTable table;
  table.vBuild(doc);
  CRQuoteTotals totals;
  table.vRecalc(totals);

  const CRCalcTrussRow* t1 = pRow(table, "T1");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->nQuantity, 3);
  EXPECT_FALSE(t1->bTyped);
  EXPECT_DOUBLE_EQ(t1->fig[kFigTotal], 150);
  EXPECT_DOUBLE_EQ(t1->dRowTotal, 450);
  const CRCalcTrussRow* t2 = pRow(table, "T2");
  ASSERT_NE(t2, nullptr);
  EXPECT_TRUE(t2->bTyped);
  EXPECT_DOUBLE_EQ(t2->fig[kFigTimber], 10);
  ASSERT_NE(pRow(table, "T3"), nullptr);
  EXPECT_DOUBLE_EQ(pRow(table, "T3")->fig[kFigTotal], 0);
  ASSERT_NE(pRow(table, "T4"), nullptr);
  EXPECT_DOUBLE_EQ(pRow(table, "T4")->fig[kFigTimber], 0) << "nothing is taken from a damaged list";

  EXPECT_DOUBLE_EQ(totals.dTrusses, 650);
  EXPECT_DOUBLE_EQ(totals.dTimber, 81.5);
  EXPECT_DOUBLE_EQ(totals.dPressTime, 0.7);
  EXPECT_DOUBLE_EQ(totals.dPressSetup, 1.5);
  EXPECT_DOUBLE_EQ(totals.dCutSetup, 0.25);

  // The quote says which figures are not the design program's, and why.
  ASSERT_EQ(table.m_notes.GetSize(), 3);
  const CString notes = table.m_notes[0] + "|" + table.m_notes[1] + "|" + table.m_notes[2];
  EXPECT_NE(notes.Find("T2: figures entered by hand"), -1) << notes.c_str();
  EXPECT_NE(notes.Find("T3: the design program has no results"), -1) << notes.c_str();
  EXPECT_NE(notes.Find("T4: the price list is damaged (T4.kbi: [Price] Total: \"12,5\" is not a number)"), -1)
      << notes.c_str();

  // Only the typed figures are stored: a mark with a design file never is.
  table.vStoreRecords(doc);
  ASSERT_EQ(doc.pGetQuoTrussAr()->GetSize(), 1);
  EXPECT_EQ(doc.pGetQuoTrussAr()->pGetAt(0)->m_sMark, CString("T2"));
}

// A group's trusses are priced in the group's row only: with a mark row too
// they would count twice. Group "West" (typed, 50) and mark T1 (typed, 100, 2 pieces).
TEST(QuoteTrussTable, AGroupCountsOnceAndClosesWithItsOwnSubtotal) {
  CEmptyProject p;
  UseFolder(p);
  CVogDoc& doc = p.Doc();
  AddTruss(doc, "A", 600, "West");
  AddTruss(doc, "A", 1200, "West");
  AddTruss(doc, "T1", 1800);
  AddTruss(doc, "T1", 2400);
  Count(doc);
  doc.pGetQuoTrussAr()->Add(new CRQuoTruss("West", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50));
  doc.pGetQuoTrussAr()->Add(new CRQuoTruss("T1", 0, 0, 0, 0, 0, 0, 0, 0, 0, 100));
  CRCalcTrussTable table;
  table.vBuild(doc);
  CRQuoteTotals totals;
  table.vRecalc(totals);
  ASSERT_GE(table.m_rows.size(), 4u);
  EXPECT_EQ(table.m_rows[0].sName, CString("West"));
  EXPECT_TRUE(table.m_rows[0].bGroup);
  EXPECT_EQ(table.m_rows[1].nRowValue, kRowTrussSubtotal);
  EXPECT_DOUBLE_EQ(table.m_rows[1].dRowTotal, 50);
  EXPECT_EQ(pRow(table, "A"), nullptr) << "no mark row for a grouped truss";
  EXPECT_DOUBLE_EQ(totals.dTrusses, 50 + 2 * 100);
}

// A figure typed in one row of a mark goes to every typed row of it, and is
// stored once per mark; the totals follow.
TEST(QuoteTrussTable, TypedFiguresAreSharedAndStored) {
  CEmptyProject p;
  UseFolder(p);
  CVogDoc& doc = p.Doc();
  AddTruss(doc, "T1", 600);
  AddTruss(doc, "T1", 1200);
  Count(doc);
  CRCalcTrussTable table;
  table.vBuild(doc);
  int nRow = -1;
  for (size_t i = 0; i < table.m_rows.size(); ++i)
    if (table.m_rows[i].sName == "T1") nRow = static_cast<int>(i);
  ASSERT_GE(nRow, 0);
  ASSERT_TRUE(table.bSetFigure(nRow, kFigTotal, 75));
  ASSERT_TRUE(table.bSetFigure(nRow, kFigTimber, 12));
  CRQuoteTotals totals;
  table.vRecalc(totals);
  EXPECT_DOUBLE_EQ(totals.dTrusses, 150);
  table.vStoreRecords(doc);
  ASSERT_EQ(doc.pGetQuoTrussAr()->GetSize(), 1);
  EXPECT_DOUBLE_EQ(doc.pGetQuoTrussAr()->pGetAt(0)->m_dTotal, 75);
  EXPECT_DOUBLE_EQ(doc.pGetQuoTrussAr()->pGetAt(0)->m_dTimber, 12);
  CRQuoteTotals again;
  vComputeQuoteTotals(doc, again);
  EXPECT_DOUBLE_EQ(again.dTrusses, 150);
}

// The sample house summed both ways: the sheet's starting totals, and the
// pages' tables after an edit was stored; the same figures either way.
TEST(QuoteTotals, TheSampleHouseSumsTheSameBothWays) {
  quotetest::CSampleHouse house;
  CVogDoc& doc = house.Doc();
  doc.vSetCommonShort(155, 1);
  auto* pLine = new CRQuoRoof;
  pLine->vSetTypeIndex(5);
  pLine->m_dUnitPrice = 10;
  pLine->m_dUnitTime = 0.5;
  pLine->m_dHourRate = 40;
  pLine->m_dProfitPct = 10;
  doc.pGetQuoRoofAr()->Add(pLine);
  doc.pGetQuoTrussAr()->Add(new CRQuoTruss("T1", 20, 2, 1, 0.5, 0.1, 0.25, 0.05, 0, 0, 150));

  CRQuoteTotals sheet;
  vComputeQuoteTotals(doc, sheet);

  CRQuoteTotals pages;
  CRCalcTrussTable trusses;
  trusses.vBuild(doc);
  trusses.vRecalc(pages);
  CRCalcRoofTable roof;
  roof.vLoad(doc);
  pages.dRoof = roof.dGetTotal();

  // Hips 28.405 m x 33.00 (see the quantities) = 937.365, a half: 937.37.
  EXPECT_DOUBLE_EQ(sheet.dRoof, 937.37);
  const CRCalcTrussRow* t1 = pRow(trusses, "T1");
  ASSERT_NE(t1, nullptr);
  EXPECT_DOUBLE_EQ(sheet.dTrusses, t1->nQuantity * 150.0);
  for (const auto& [a, b] : {std::pair{sheet.dTimber, pages.dTimber},
                             {sheet.dPlate, pages.dPlate},
                             {sheet.dTreat, pages.dTreat},
                             {sheet.dCutSetup, pages.dCutSetup},
                             {sheet.dCutTime, pages.dCutTime},
                             {sheet.dPressSetup, pages.dPressSetup},
                             {sheet.dPressTime, pages.dPressTime},
                             {sheet.dTrusses, pages.dTrusses},
                             {sheet.dMetalWork, pages.dMetalWork},
                             {sheet.dRoof, pages.dRoof}})
    EXPECT_DOUBLE_EQ(a, b);
  // Set-ups once for the row, times per piece.
  EXPECT_DOUBLE_EQ(sheet.dPressSetup, 0.5);
  EXPECT_DOUBLE_EQ(sheet.dPressTime, 0.1 * t1->nQuantity);

  // A roof line's kind changed on the page and stored: the sheet's totals of
  // the stored project are the page's.
  roof.vSetKind(0, 1);  // ridge: 4 m x 33 = 132
  roof.vStoreRecords(*doc.pGetQuoRoofAr());
  CRQuoteTotals stored;
  vComputeQuoteTotals(doc, stored);
  EXPECT_DOUBLE_EQ(stored.dRoof, 132);
  EXPECT_DOUBLE_EQ(stored.dGrand(), stored.dTrusses + stored.dMetalWork + 132);
}

// The roof page: a correction shown per project and stored per set, the
// corrected quantity with the measured quantity's decimals, a new line taking
// the mark-up of the line above, a line set to no quantity emptied and not stored.
TEST(QuoteRoofTable, CorrectionsKindsAndStoring) {
  CRQuoQuantities measured;
  measured.m_nMultiplier = 2;
  measured.vSet(1, "12.50");
  auto* pFirst = new CRQuoRoof;
  pFirst->vSetTypeIndex(1);
  pFirst->m_sQuantity = "1.5";
  pFirst->m_dProfitPct = 7;
  CObArray records;
  records.Add(pFirst);
  CRCalcRoofTable table;
  table.vLoad(records, measured);
  EXPECT_EQ(table.sCorrection(0), CString("3"));
  EXPECT_EQ(table.sCorrected(0), CString("15.5"));  // 12.50 + 3, two decimals
  table.vSetCorrection(0, "1");
  EXPECT_EQ(table.Row(0).sGetQuantityText(), CString("0.5"));
  table.vSetCorrection(0, "*2");
  EXPECT_EQ(table.sCorrection(0), CString("*2"));
  EXPECT_EQ(table.sCorrected(0), CString("25"));

  table.vSetKind(1, 2);  // a new line
  ASSERT_EQ(table.nGetCount(), 2);
  EXPECT_DOUBLE_EQ(table.Row(1).m_dProfitPct, 7);
  table.vSetKind(0, 0);
  EXPECT_TRUE(table.Row(0).m_sQuantity.IsEmpty());
  EXPECT_DOUBLE_EQ(table.Row(0).m_dProfitPct, 0);
  table.vStoreRecords(records);  // deletes the old record
  ASSERT_EQ(records.GetSize(), 1);
  EXPECT_EQ(static_cast<CRQuoRoof*>(records[0])->nGetTypeIndex(), 2);
  for (CObject* o : records) delete o;
}

}  // namespace

namespace {

// Special trusses (main type 5) of every sub-type close with one subtotal,
// after the trusses of the other kinds.
TEST(QuoteTrussTable, SpecialTrussesOfEverySubTypeInOneBlock) {
  CEmptyProject p;
  UseFolder(p);
  CVogDoc& doc = p.Doc();
  const struct {
    const char* pszMark;
    short nSub;
  } specials[] = {{"S2", 10}, {"S1", 3}};
  double x = 600;
  for (const auto& s : specials) {
    auto* t = new CRTruss(&doc, CRTrussKind(5, s.nSub));
    t->iSetMark(s.pszMark);
    t->vSetEnd(0, CGPoint(x, 0));
    t->vSetEnd(1, CGPoint(x, 6000));
    t->vAdd(&doc);
    x += 600;
  }
  AddTruss(doc, "T1", x);
  Count(doc);
  CRCalcTrussTable table;
  table.vBuild(doc);
  std::vector<std::string> names;
  for (const CRCalcTrussRow& r : table.m_rows) names.push_back(r.sName.c_str());
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "T1");
  const std::vector<std::string> tail(names.end() - 3, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"S1", "S2", "Special trusses"}));
}

}  // namespace

namespace {

// A truss with three ladders gets a ladder row priced from the ladder section
// (3 ladders x 12.75), once however many entries the ladder group has, beside
// its own row.
TEST(QuoteTrussTable, LaddersOfOtherTrussesArePricedOnce) {
  CEmptyProject p;
  UseFolder(p);
  CVogDoc& doc = p.Doc();
  CRTruss* t = AddTruss(doc, "G1", 600);
  t->vSetLadder(true);
  t->vSetLadderCount(3);
  Count(doc);
  // A second entry in the ladder group.
  CRFormats* pFormats = doc.pGetFormats();
  ASSERT_NE(pFormats, nullptr);
  pFormats->vSetName(6, static_cast<short>(pFormats->nGetGroupSize(6)), "More ladders");
  ASSERT_GE(pFormats->nGetGroupSize(6), 2);
  p.Folder().Write("G1.kbi", "[Price]\r\nTotal=100\r\n[Price_Ladder]\r\nTotal=12.75\r\n");
  p.Folder().Write("G1.KBP", "design");
  CRCalcTrussTable table;
  table.vBuild(doc);
  CRQuoteTotals totals;
  table.vRecalc(totals);
  int nRows = 0;
  for (const CRCalcTrussRow& r : table.m_rows)
    if (r.sName == "G1") ++nRows;
  EXPECT_EQ(nRows, 2) << "its own row and one ladder row";
  EXPECT_DOUBLE_EQ(totals.dTrusses, 100 + 3 * 12.75);
}

}  // namespace
