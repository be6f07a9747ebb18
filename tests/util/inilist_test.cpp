#include "util/inilist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini.h"
#include "util_fixture.h"

namespace {

std::vector<std::string> IniItems(const CStringArray& a) {
  std::vector<std::string> v;
  for (const CString& s : a) v.push_back(s.str());
  return v;
}

class IniListTest : public utiltest::UtilTest {
 protected:
  CString sIni() const { return sStored("exchange.kbi"); }
  std::vector<std::string> Read() const {
    CStringArray items;
    vReadStringList("Geo_KBW", "Poly", sIni(), items);
    return IniItems(items);
  }
};

TEST_F(IniListTest, EmptyItemsAreSkipped) {
  vWriteFile("exchange.kbi", "[Geo_KBW]\r\nPoly_No=3\r\nPoly_1=a\r\nPoly_2=\r\nPoly_3=c\r\n");
  EXPECT_EQ(Read(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(IniListTest, MissingOrBadCountReadsNothing) {
  for (const char* text : {"[Geo_KBW]\r\nPoly_1=a\r\n", "[Geo_KBW]\r\nPoly_No=abc\r\nPoly_1=a\r\n",
                           "[Geo_KBW]\r\nPoly_No=-2\r\nPoly_1=a\r\n", "[Geo_KBW]\r\nPoly_No=\r\nPoly_1=a\r\n"}) {
    vWriteFile("exchange.kbi", text);
    EXPECT_TRUE(Read().empty()) << text;
  }
  EXPECT_TRUE(Read().empty());
}

TEST_F(IniListTest, KeysMatchWithoutRegardToCase) {
  vWriteFile("exchange.kbi", "[geo_kbw]\r\npoly_no= 2x\r\nPOLY_2=y\r\npoly_1=x\r\nPoly_3=beyond\r\n");
  EXPECT_EQ(Read(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(IniListTest, ReadingAppends) {
  vWriteFile("exchange.kbi", "[Geo_KBW]\r\nPoly_No=1\r\nPoly_1=a\r\n");
  CStringArray items;
  vReadStringList("Geo_KBW", "Poly", sIni(), items);
  vReadStringList("Geo_KBW", "Poly", sIni(), items);
  EXPECT_EQ(IniItems(items), (std::vector<std::string>{"a", "a"}));
}

TEST_F(IniListTest, DamagedCountReadsOnlyTheItemsThere) {
  vWriteFile("exchange.kbi", "[Geo_KBW]\r\nPoly_No=2000000000\r\nPoly_1=a\r\nPoly_01=no\r\nPoly_1999999999=b\r\n");
  EXPECT_EQ(Read(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(IniListTest, WritingALongerListFirstLeavesItsTail) {
  CStringArray five;
  for (const char* s : {"1", "2", "3", "4", "5"}) five.Add(s);
  vWriteStringList("Geo_KBW", "Poly", five, sIni());
  CStringArray two;
  two.Add("a");
  two.Add("");
  vWriteStringList("Geo_KBW", "Poly", two, sIni());
  EXPECT_EQ(sGetIniString("Geo_KBW", "Poly_No", "", sIni()), "2");
  EXPECT_EQ(sGetIniString("Geo_KBW", "Poly_5", "", sIni()), "5");
  EXPECT_EQ(nGetIniInt("Geo_KBW", "Poly_2", -1, sIni()), -1);  // written empty
  EXPECT_EQ(Read(), (std::vector<std::string>{"a"}));
}

TEST_F(IniListTest, CopySectionKeepsTheTargetsOwnKeys) {
  vWriteFile("source.ini", "[S]\r\na=1\r\nb=2 3\r\n[T]\r\nx=9\r\n");
  vWriteFile("target.ini", "[S]\r\nc=3\r\na=0\r\n");
  vCopyIniSection("S", sStored("source.ini"), sStored("target.ini"));
  EXPECT_EQ(sGetIniString("S", "a", "", sStored("target.ini")), "1");
  EXPECT_EQ(sGetIniString("S", "b", "", sStored("target.ini")), "2 3");
  EXPECT_EQ(sGetIniString("S", "c", "", sStored("target.ini")), "3");
  EXPECT_EQ(sGetIniString("T", "x", "", sStored("target.ini")), "");
}

TEST_F(IniListTest, KeyNamesInFileOrderWhateverTheirLength) {
  std::string text = "[Keys]\r\n";
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) {
    const std::string key = "SomeLongKeyName" + std::to_string(299 - i);
    text += key + "=v\r\n";
    expected.push_back(key);
  }
  vWriteFile("keys.ini", text);
  CStringArray keys;
  keys.Add("old");
  vReadIniKeyNames("Keys", sStored("keys.ini"), keys);
  expected.insert(expected.begin(), "old");
  EXPECT_EQ(IniItems(keys), expected);

  CStringArray none;
  vReadIniKeyNames("Missing", sStored("keys.ini"), none);
  EXPECT_TRUE(none.IsEmpty());
}

// The framework's combo-box operations the filling uses.
struct FakeCombo {
  std::vector<std::string> texts;
  std::vector<DWORD_PTR> data;
  int nSel = -1;
  int GetCurSel() const { return nSel; }
  void ResetContent() {
    texts.clear();
    data.clear();
    nSel = -1;
  }
  int AddString(const CString& s) {
    texts.push_back(s.str());
    data.push_back(0);
    return static_cast<int>(texts.size()) - 1;
  }
  void SetItemData(int i, DWORD_PTR d) { data.at(static_cast<size_t>(i)) = d; }
  void SetCurSel(int i) { nSel = i < static_cast<int>(texts.size()) ? i : -1; }
};

TEST_F(IniListTest, ComboFromNumberedChoices) {
  vWriteFile("code_NS.int", "[BuildingType]\r\nTextNr=2\r\nText_1=10,Snow\r\nText_2=Wind\r\n");
  FakeCombo combo;
  combo.texts = {"old1", "old2", "old3", "old4", "old5", "old6"};
  combo.data.resize(6);
  combo.nSel = 5;
  vFillComboFromIniTexts(sStored("code_NS.int"), "BuildingType", combo);
  EXPECT_EQ(combo.texts, (std::vector<std::string>{"Snow", "Wind"}));
  EXPECT_EQ(combo.data, (std::vector<DWORD_PTR>{10, 2}));
  EXPECT_EQ(combo.nSel, 1);  // the list got shorter: its last item

  combo.nSel = 0;
  vFillComboFromIniTexts(sStored("code_NS.int"), "BuildingType", combo);
  EXPECT_EQ(combo.nSel, 0);

  vFillComboFromIniTexts(sStored("code_NS.int"), "Missing", combo);
  EXPECT_TRUE(combo.texts.empty());
  EXPECT_EQ(combo.nSel, -1);
}

TEST_F(IniListTest, DamagedChoiceCountStopsAtAThousand) {
  vWriteFile("code_NS.int", "[BuildingType]\r\nTextNr=2000000000\r\nText_1=Snow\r\n");
  const std::vector<CRIniChoice> choices = ReadIniChoiceList(sStored("code_NS.int"), "BuildingType");
  ASSERT_EQ(choices.size(), 1000u);
  EXPECT_EQ(choices[0].sText, CString("Snow"));
  EXPECT_EQ(choices[999].nData, 1000);
}

}  // namespace
