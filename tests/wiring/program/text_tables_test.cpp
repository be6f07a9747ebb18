// The text dialog's tables that the program's root installs: the cassette
// table lists the project's cassettes, the quotation table its roof lines.
#include <gtest/gtest.h>

#include "bracing/cassette.h"
#include "commands/insert_menus.h"
#include "dialogs/dialog_services.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "printing/records/quotation.h"
#include "truss/truss.h"
#include "wiring/program/install_program.h"

TEST(TextTables, TheCassetteTableListsTheProjectsCassettes) {
  vInstallProgram();
  CRTextTableCassetteServices* pTable = TRService<CRTextTableCassetteServices>::Get();
  ASSERT_NE(pTable, nullptr);
  CVogDoc doc;
  EXPECT_TRUE(pTable->sAllCassettesList(doc, false).IsEmpty()) << "no cassettes, no table";
  CRTruss truss;
  truss.m_sMark = "J1";
  truss.m_pntEnd[1] = CGPoint(4000, 0);
  CObArray trusses;
  trusses.Add(&truss);
  CGPointArray rect;
  vRectFromTrusses(trusses, rect);
  CRCassette cassette(rect, trusses, CObArray());
  cassette.m_sName = "K1";
  doc.pGetCassetteAr()->Add(&cassette);
  const CString sText = pTable->sAllCassettesList(doc, false);
  EXPECT_EQ(sText.Left(5), CString("K1:\r\n"));
  EXPECT_GE(sText.Find("   J1 "), 0) << sText.c_str();
  doc.pGetCassetteAr()->RemoveAll();
}

// The quotation's roof lines: offered in the table menu once the project has
// any, listed through the current project.
TEST(TextTables, TheQuotationTableListsTheRoofLines) {
  vInstallProgram();
  CRTextTableQuotationServices* pTable = TRService<CRTextTableQuotationServices>::Get();
  ASSERT_NE(pTable, nullptr);
  CVogDoc doc;
  const CRInsertMenuQueries& queries = GetInsertMenuQueries();
  ASSERT_TRUE(queries.bHasQuoRoofs);
  EXPECT_FALSE(queries.bHasQuoRoofs(&doc));
  auto* pLine = new CRQuoRoof;
  pLine->vSetTypeIndex(kQuoOwnItem);
  pLine->m_sName = "Scaffold";
  pLine->m_sQuantity = "1";
  pLine->m_dUnitPrice = 250;
  doc.pGetQuoRoofAr()->Add(pLine);
  EXPECT_TRUE(queries.bHasQuoRoofs(&doc));
  const CString sText = pTable->sQuoRoofList(doc, true);
  EXPECT_EQ(sText.Left(11), CString("<FIXEDFONT>"));
  EXPECT_GE(sText.Find("Scaffold"), 0) << sText.c_str();
  EXPECT_GE(sText.Find("250.00"), 0) << sText.c_str();
}
