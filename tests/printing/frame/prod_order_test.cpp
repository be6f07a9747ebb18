// The production printout's order: stored entries as rows and back (groups,
// valley sets, separators), the stored order merged with the marks in scope,
// and the print flags of the dialog's choices.
#include "printing/frame/prod_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/format.h"

namespace {

CStringArray ProdList(const std::vector<const char*>& items) {
  CStringArray a;
  for (const char* psz : items) a.Add(psz);
  return a;
}

std::vector<std::string> ProdTexts(const CStringArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].str());
  return out;
}

}  // namespace

TEST(ProdOrder, StoredGroupsKeepTheirMarksInScopeAndNewMarksGoLast) {
  // The group of A and B and the mark C, with the scope A, C, D: B has gone.
  CStringArray first = ProdList({"A?B", "C"}), second = ProdList({"X?E"}), scope = ProdList({"A", "C", "D", "E"});
  vMergeProdOrder(first, second, scope);
  EXPECT_EQ(ProdTexts(first), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(ProdTexts(second), (std::vector<std::string>{"E"}));
  EXPECT_EQ(scope.GetSize(), 0);
  // A group whose marks are all in scope shows them joined for the list.
  first = ProdList({"B?A", "Gone"});
  second.RemoveAll();
  scope = ProdList({"A", "B"});
  vMergeProdOrder(first, second, scope);
  EXPECT_EQ(ProdTexts(first), (std::vector<std::string>{"B, A"}));
}

TEST(ProdOrder, RowsAndEntriesTurnIntoEachOther) {
  CRProdRows rows;
  vProdRowsFromEntries(ProdList({"A, B", "C", "", "*Valley 1;V3;V1;V2"}), rows);
  const CRProdRows expected = {{"A, B", kProdRowGroup},
                               {"C", kProdRowMark},
                               {sLoadString(kIdsProdSeparator), kProdRowSeparator},
                               {"Valley 1 - V1", kProdRowValleyHead},
                               {" - V2", kProdRowValleyMember + 1},
                               {" - V3", kProdRowValleyMember + 2}};
  EXPECT_EQ(rows, expected);
  // Stored back: a group with "?", the separator empty, the valley set whole;
  // trailing separators are not stored.
  rows.push_back({sLoadString(kIdsProdSeparator), kProdRowSeparator});
  rows.push_back({sLoadString(kIdsProdSeparator), kProdRowSeparator});
  CStringArray entries;
  vProdEntriesFromRows(rows, entries);
  EXPECT_EQ(ProdTexts(entries), (std::vector<std::string>{"A?B", "C", "", "*Valley 1;V1;V2;V3"}));
}

TEST(ProdOrder, PrintFlagsAddTheRowsPerSheetTheSwitchesAndThePaper) {
  struct Case {
    CRProdFlagChoices choices;
    int nFlags;
  };
  CRProdFlagChoices threeA32;
  threeA32.nRowsPerSheet = 3;
  threeA32.nPaperCode = -5;
  CRProdFlagChoices all;
  all.nRowsPerSheet = 4;
  all.bValleys = all.bThin = all.bSigned = all.bPaper = all.bPdf = all.bWizard = all.bJigFiles = true;
  all.nPaperCode = 66;
  CRProdFlagChoices unknownPaper;
  unknownPaper.nPaperCode = 12345;
  for (const Case& c : {Case{CRProdFlagChoices(), 1}, Case{threeA32, 4 + 73728},
                        Case{all, 8 + 16 + 64 + 128 + 256 + 512 + 1024 + 2048 + 16384}, Case{unknownPaper, 1}})
    EXPECT_EQ(nProdPrintFlags(c.choices), c.nFlags) << c.choices.nRowsPerSheet << " " << c.choices.nPaperCode;
  EXPECT_STREQ(ProdPapers()[7].pszName, "A3 (2)");
}
