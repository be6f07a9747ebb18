// The truss-macro manager: offered macros per design code from the program
// INI, the first and last choice per roof-area type, and the floor-macro mode
// that follows from them.
#include "walls/macro_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/service.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace {

// A truss macro of the tests: its identity, and a log of what it was told.
struct MacroLog {
  // One value for each vSetStoredValue call, in call order, so its length also tells how many
  // macros were reached.
  std::vector<double> spacings;
  std::vector<int> defaults;  // the kinds set to the defaults
};

// Stands in for a real truss macro. Without a MacroLog the setters do nothing; with one they
// append to it, which keeps the record after the manager has made and dropped the macro.
class FakeMacro final : public CRTrussMacroBas {
 public:
  // The area type comes before the macro number here, but the base class takes the number first,
  // so the two swap places in the initializer list.
  FakeMacro(int nId, int nAreaType, int nNumber = 1, bool bFirst = false, bool bSecond = false,
            MacroLog* pLog = nullptr)
      : CRTrussMacroBas(nullptr, nNumber, nAreaType, bFirst, bSecond), m_nId(nId), m_pLog(pLog) {}
  int nGetNameId() const override { return m_nId; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
  int nCreate(CObject*) override { return 0; }
  void vSetDefaults(CVogDoc*) override {
    if (m_pLog) m_pLog->defaults.push_back(nGetMacroNumber());
  }
  void vSetStoredValue(double d) override {
    if (m_pLog) m_pLog->spacings.push_back(d);
  }

 private:
  int m_nId;
  MacroLog* m_pLog;
};

// A catalogue place that makes a fake macro for every use.
CRTrussMacroEntry Entry(int nId, int nAreaType, int nNumber, std::vector<int> lists = {}, MacroLog* pLog = nullptr) {
  // The lambda captures by value, so the arguments may go out of scope, but the log behind pLog
  // must outlive the manager that holds the entry.
  return {[=](CVogDoc*) -> CRTrussMacroBas* { return new FakeMacro(nId, nAreaType, nNumber, false, false, pLog); },
          std::move(lists)};
}

// Takes the objects of an array and answers their name ids in order.
std::vector<int> TakeIds(CObArray& macros) {
  std::vector<int> ids;
  for (CObject* o : macros) {
    ids.push_back(static_cast<CRTrussMacroBas*>(o)->nGetNameId());
    delete o;
  }
  // RemoveAll only drops the pointers. The objects were deleted in the loop, so without this the
  // array would hand dangling pointers to its next user.
  macros.RemoveAll();
  return ids;
}

// The application's manager for the length of a test.
class ApplicationManager final : public CRMacroManagerServices {
 public:
  CRMacroManager* pGetMacroManager() override { return &m_manager; }
  CRMacroManager m_manager;
};

// Asked from the manager, so that the row counts expected below follow its table of area types
// instead of a fixed number.
size_t AreaTypeCount() {
  std::vector<int> types;
  CRMacroManager::vGetAreaTypes(types);
  return types.size();
}

// Points the application's INI path at a file in a temporary folder. That setting is global, so
// TearDown puts the saved names back before the folder member is destroyed. A test that calls no
// WriteIni starts without an INI file.
class MacroManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString(Ini().c_str());
    vSetAppIniNames(names);
  }
  void TearDown() override { vSetAppIniNames(m_saved); }
  std::string Ini() const { return m_folder / "program.ini"; }
  void WriteIni(const std::string& text) const { m_folder.Write("program.ini", text); }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
};

TEST_F(MacroManagerTest, OfferedFlagsFromTheIni) {
  // Code 7 has its own section with the floor macros (68 to 73) switched
  // off; code 8's own section counts 0, so the plain section speaks for it.
  std::string ini = "[TrussMacros7]\nCount=74\nMacro1=0\n";
  // The keys count from 1 and the flags from 0: Macro69 to Macro74 are the indexes 68 to 73.
  for (int i = 69; i <= 74; ++i) ini += "Macro" + std::to_string(i) + "=0\n";
  ini += "[TrussMacros8]\nCount=0\nMacro2=0\n[TrussMacros]\nMacro3=0\n";
  WriteIni(ini);
  CRMacroManager m;
  struct Case {
    short nCode;
    int nIndex;
    bool bOffered;
  };
  // Index 1 of code 8 stays offered although its own section says Macro2=0, because that section's
  // Count is 0. Index 2 is off for codes 8 and 9 through Macro3=0 in the plain section.
  const Case cases[] = {
      {7, 0, false}, {7, 1, true},  {7, 67, true}, {7, 68, false}, {7, 73, false}, {8, 1, true},
      {8, 2, false}, {9, 2, false}, {8, 0, true},  {7, -1, false}, {7, 74, false},  // outside the table
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.bGetFlag(c.nCode, c.nIndex), c.bOffered) << "code " << c.nCode << " index " << c.nIndex;
  EXPECT_FALSE(m.bAnyFloorMacro(7));
  EXPECT_TRUE(m.bAnyFloorMacro(8));
}

TEST_F(MacroManagerTest, ANewCodeOffersEveryMacro) {
  CRMacroManager m;
  const std::vector<bool>& flags = *m.pGetFlags(42);
  ASSERT_EQ(flags.size(), static_cast<size_t>(kTrussMacroFlagCount));
  for (bool b : flags) EXPECT_TRUE(b);
  EXPECT_TRUE(m.bAnyFloorMacro(42));
}

TEST_F(MacroManagerTest, SetFlagByIdentifierAndSaveWritesTheTables) {
  CRMacroManager m;
  // An identifier's position in this list is its flag index: 501 is at index 1, so nSetFlag
  // returns 1 and the saved key is Macro2.
  m.vSetMacroIds({500, 501, 502});
  EXPECT_EQ(m.nSetFlag(5, 501, false), 1);
  EXPECT_EQ(m.nSetFlag(5, 999, false), -1) << "an unknown macro";
  std::vector<int> rows = {10, 20, 30};
  m.vSave(5, rows);
  const std::string text = CTempFolder::Read(Ini());
  EXPECT_NE(text.find("[TrussMacros5]"), std::string::npos);
  EXPECT_NE(text.find("Count=74"), std::string::npos);
  EXPECT_NE(text.find("Macro2=0"), std::string::npos);
  EXPECT_NE(text.find("Macro1=1"), std::string::npos);
  EXPECT_NE(text.find("[TrussMacroDefaults5]"), std::string::npos);
  // The rows go to the first three area types: 1, 2 and 108.
  EXPECT_NE(text.find("AreaType108=30"), std::string::npos);
  // A second manager has to get its answers from the saved INI, so this checks the way back as
  // well as the writing.
  CRMacroManager fresh;
  EXPECT_FALSE(fresh.bGetFlag(5, 1));
  EXPECT_TRUE(fresh.bGetFlag(5, 0));
  std::vector<int> read;
  fresh.vReadDefaults(5, read);
  // One row for each area type and a last one for types without a row. Only three rows were saved,
  // so the others read as -1.
  ASSERT_EQ(read.size(), AreaTypeCount() + 1);
  EXPECT_EQ(read[0], 10);
  EXPECT_EQ(read[2], 30);
  EXPECT_EQ(read[3], -1);
  EXPECT_EQ(read.back(), -1);
}

TEST_F(MacroManagerTest, FirstChoices) {
  WriteIni("[TrussMacroDefaults4]\nAreaType3=777\n[TrussMacroDefaults]\nAreaType2=888\n");
  struct Case {
    short nCode;
    int nAreaType;
    int nChoice;
  };
  const Case cases[] = {
      {15, 121, 65170}, {15, 2, 65137}, {15, 1, -1},  // built in
      {14, 121, -1},                                  // only code 15 has built-in choices
      {4, 3, 777},                                    // the INI's own
  };
  for (const Case& c : cases) EXPECT_EQ(nGetFirstChoice(c.nCode, c.nAreaType), c.nChoice);
  CRMacroManager m;
  // The index is the row in the table of area types, not the type itself: type 2 is in row 1 and
  // type 3 in row 4.
  std::vector<int> rows;
  m.vReadDefaults(6, rows);
  EXPECT_EQ(rows[1], 888) << "a code without entries falls back to the plain section";
  m.vReadDefaults(4, rows);
  EXPECT_EQ(rows[1], -1) << "a code with entries does not";
  EXPECT_EQ(rows[4], 777);
}

TEST_F(MacroManagerTest, ChosenIndexPrefersTheLastChoiceThenTheFirstChoice) {
  CVogDoc doc;
  // Code 15 with area type 121 has the built-in first choice 65170, which is macro b at index 1.
  doc.m_nDesignCode = 15;
  const FakeMacro a(100, 121);
  const FakeMacro b(65170, 121);
  const FakeMacro c(300, 121);
  const std::vector<const CRTrussMacroBas*> candidates = {&a, &b, &c};
  EXPECT_EQ(nGetChosenIndex(&doc, nullptr, candidates), 1) << "the built-in first choice";
  vRememberChoice(&doc, c);
  EXPECT_EQ(nGetChosenIndex(&doc, nullptr, candidates), 2) << "the last choice";
  vForgetDocument(&doc);
  EXPECT_EQ(nGetChosenIndex(&doc, nullptr, candidates), 1) << "forgotten: the first choice again";
  const std::vector<const CRTrussMacroBas*> others = {&a, &c};
  EXPECT_EQ(nGetChosenIndex(&doc, nullptr, others), 0) << "a first choice not offered";
  EXPECT_EQ(nGetChosenIndex(&doc, nullptr, {}), -1);
  // It stands at index 0 while b, the built-in first choice, is also in the list, so the result
  // shows that number 26 goes before the first choice.
  const FakeMacro always(300, 121, 26);
  EXPECT_EQ(nGetChosenIndex(&doc, nullptr, {&always, &b}), 0) << "macro number 26 is always taken";
}

TEST_F(MacroManagerTest, FloorMacroModeNeedsTheManagerAnOfferedFloorMacroAndTheSetting) {
  std::string ini = "[TrussMacros7]\nCount=74\n";
  for (int i = 69; i <= 74; ++i) ini += "Macro" + std::to_string(i) + "=0\n";
  WriteIni(ini);
  CVogDoc doc;
  doc.vSetCommonShort(58, 91);
  // Code 1234 has no section in the INI, so its floor macros count as offered and only the manager
  // is lacking in the first check.
  doc.m_nDesignCode = 1234;
  EXPECT_FALSE(bFloorMacroMode(doc)) << "without the application's manager no floor macro is offered";
  ApplicationManager app;
  // Registers the manager until the end of the test. It is declared after app, so it is destroyed
  // first and the registration never outlives the manager.
  const TRServiceScope<CRMacroManagerServices> scope(&app);
  ASSERT_EQ(pGetMacroManager(), &app.m_manager);
  EXPECT_TRUE(bFloorMacroMode(doc));
  doc.m_nDesignCode = 7;
  EXPECT_FALSE(bFloorMacroMode(doc)) << "every floor macro switched off";
  doc.m_nDesignCode = 1234;
  doc.vSetCommonShort(58, 90);
  EXPECT_FALSE(bFloorMacroMode(doc));
}

TEST_F(MacroManagerTest, TheCatalogueWalks) {
  // Place 0 is switched off for code 5, place 1 is empty; area type 999 has no row.
  WriteIni("[TrussMacros5]\nCount=74\nMacro1=0\n[TrussMacroDefaults5]\nAreaType2=64220\n");
  MacroLog log;
  CRMacroManager m;
  // The position in the catalogue is the flag index: 64219 has 0, the empty entry keeps 1, 64220
  // has 2 and 64221 has 3.
  m.vSetCatalogue({Entry(64219, 2, 11, {100, 101}, &log), CRTrussMacroEntry{}, Entry(64220, 2, 12, {101}, &log),
                   Entry(64221, 999, 13, {6}, &log)});
  CVogDoc doc;
  doc.m_nDesignCode = 5;

  std::vector<CRMacroPrefList> lists;
  // This call also fills the manager's macro ids, which nSetFlag needs below to find 64221.
  m.vFillPrefLists(&doc, lists);
  ASSERT_EQ(lists.size(), AreaTypeCount() + 1);
  EXPECT_EQ(m.GetMacroIds(), (std::vector<int>{64219, -1, 64220, 64221})) << "an empty place keeps its flag index";
  ASSERT_EQ(lists[1].entries.size(), 2u) << "area type 2 is the second row";
  EXPECT_EQ(lists[1].entries[0].sName, "TrussMacros") << "the name from the catalogue text";
  EXPECT_FALSE(lists[1].entries[0].bOffered);
  EXPECT_TRUE(lists[1].entries[1].bOffered);
  EXPECT_EQ(lists[1].nFirstChoice, 64220);
  ASSERT_EQ(lists.back().entries.size(), 1u) << "a type without a row goes to the last list";
  EXPECT_EQ(lists.back().entries[0].nId, 64221);
  EXPECT_EQ(m.nSetFlag(5, 64221, false), 3) << "the ids the page filled name the flags";

  CObArray made;
  // For code 5 the INI switched 64219 off and nSetFlag switched 64221 off, which leaves 64220.
  // Code 6 has no section and is not touched by either, so it gets all three.
  m.vCreateMacros(&doc, made);
  EXPECT_EQ(TakeIds(made), (std::vector<int>{64220})) << "only the macros still offered for the code";
  doc.m_nDesignCode = 6;
  m.vCreateMacros(&doc, made);
  EXPECT_EQ(TakeIds(made), (std::vector<int>{64219, 64220, 64221}));

  m.vGetTrussMacros(&doc, 101, 0, made);
  EXPECT_EQ(TakeIds(made), (std::vector<int>{64219, 64220}));
  m.vGetTrussMacros(&doc, 8, 1, made);
  EXPECT_TRUE(made.IsEmpty());

  m.vSetMacroReal(&doc, 600);
  EXPECT_EQ(log.spacings, (std::vector<double>{600, 600, 600})) << "every macro of the catalogue";
  // Its id is 1 but its number is 12, like catalogue place 2. That place is spared, so the match
  // goes by macro number and not by id.
  const FakeMacro kind12(1, 2, 12);
  m.vResetOthers(&doc, {&kind12});
  EXPECT_EQ(log.defaults, (std::vector<int>{11, 13})) << "the kinds not in the list";
}

TEST_F(MacroManagerTest, TheProgramsCatalogueIsEmpty) {
  CRMacroManager m;
  CVogDoc doc;
  CObArray made;
  m.vCreateMacros(&doc, made);
  // The array is not emptied between the calls, so a macro added by one of them would still show
  // in the check after the loop.
  for (int nList : {0, 6, 8, 100, 101, 103}) m.vGetTrussMacros(&doc, nList, 0, made);
  EXPECT_TRUE(made.IsEmpty());
  std::vector<CRMacroPrefList> lists;
  m.vFillPrefLists(&doc, lists);
  EXPECT_TRUE(m.GetMacroIds().empty());
  for (const CRMacroPrefList& l : lists) EXPECT_TRUE(l.entries.empty());
}

TEST(MacroListPredicates, Flags) {
  const FakeMacro first(1, 2, 10, true, false);
  const FakeMacro both(2, 2, 11, true, true);
  const FakeMacro none(3, 2, 12, false, false);
  EXPECT_TRUE(bAnyMacroWithFirstFlag({&none, &first}));
  EXPECT_FALSE(bAnyMacroWithFirstFlag({&none}));
  // One flag alone does not count: first has only the first flag set, while both has the two
  // together and turns the answer to false.
  EXPECT_TRUE(bNoMacroWithBothFlags({&first, &none}));
  EXPECT_FALSE(bNoMacroWithBothFlags({&first, &both}));
  // Shares only the number 11 with both; id and area type differ, so the number alone decides the
  // match.
  const FakeMacro same(9, 5, 11);
  EXPECT_TRUE(bListHasMacroNumber(same, {&first, &both}));
  EXPECT_FALSE(bListHasMacroNumber(same, {&first, &none}));
}

}  // namespace
