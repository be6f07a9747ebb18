// The text dialog's tables that the program's root installs: the cassette
// table lists the project's cassettes, the quotation table its roof lines.
#include <gtest/gtest.h>

#include "bracing/cassette.h"
#include "commands/insert_menus.h"
#include "dialogs/dialog_services.h"
#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "printing/records/quotation.h"
#include "shell/current_doc.h"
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

// The pieces table lists the pieces of the project the text belongs to, with
// another project active.
TEST(TextTables, ThePiecesTableListsItsOwnProjectsPieces) {
  vInstallProgram();
  CRTextTablePieceServices* pTable = TRService<CRTextTablePieceServices>::Get();
  ASSERT_NE(pTable, nullptr);
  CVogDoc own;
  CVogDoc active;
  const CRCurrentDocScope current(&active);
  auto* pPiece = new CRSepPiece;
  pPiece->m_sName = "Sill";
  pPiece->m_nCount = 4;
  pPiece->m_dValue1 = 45;
  pPiece->m_dValue2 = 95;
  pPiece->m_dValue3 = 3600;
  own.pGetPieceAr()->Add(pPiece);
  const CString sText = pTable->sPieceList(own);
  EXPECT_GE(sText.Find("Sill"), 0) << sText.str();
  EXPECT_GE(sText.Find("45 x 95 x 3600"), 0) << sText.str();
  EXPECT_TRUE(pTable->sPieceList(active).IsEmpty()) << "the active project has no pieces";
}
