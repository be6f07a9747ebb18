// What the truss-macro base class does for every macro: values and switches
// by name from macro files, the agreement of its height values, the options
// it copies from the project, and placing at a point through the roofs.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <vector>

#include "document/common.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "walls/truss_macro_bas.h"

namespace {

// A macro with just enough behaviour to watch the base class: some overrides record what they are
// called with, and the public fields let a test choose whether a surface is accepted and how many
// entries are made.
class CNamedMacro final : public CRTrussMacroBas {
 public:
  explicit CNamedMacro(CVogDoc* pDoc) : CRTrussMacroBas(pDoc, 5, 2, false, false) {
    // The names are split at the bars, and a name's position is the index of its value in
    // m_adValues: Overhang is 2 and starts at 500.
    m_sValueNames = "Spacing|Height|Overhang|Ceiling";
    m_adValues = {600, 2400, 500, 0};
  }
  int nGetNameId() const override { return 61010; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return m_bAccept; }
  int nCreate(CObject*) override {
    ++m_nCreates;
    // The first entry is null and the others point to the macro itself. With m_nMake at 3 the
    // method returns 3 but leaves only 2 entries to fit, which is where the placing test gets its
    // 2.
    for (int i = 0; i < m_nMake; ++i) m_aCreated.Add(i == 0 ? nullptr : this);
    return m_nMake;
  }
  void vSetDefaults(CVogDoc*) override {}
  void vSetStoredValue(double) override {}
  void vSetSwitch(int nRow, int, int nState) override { m_switches[nRow] = nState; }
  // Switching row 2 on switches row 4 off.
  void vOnSwitch(int nRow, int nState, CRRowStateMap& rows) const override {
    // The entry put into the map comes back as a further vSetSwitch call, seen by the switch test
    // as row 4 with state 0.
    if (nRow == 2 && nState == 1) rows[4] = 0;
  }
  void vAfterCreate() override { m_log.push_back("after"); }
  void vFinishCreate() override { m_log.push_back("finish"); }

  bool m_bAccept = true;
  int m_nMake = 3;
  int m_nCreates = 0;
  std::map<int, int> m_switches;
  std::vector<const char*> m_log;
};

TEST(TrussMacroBas, ValuesAndSwitchesAreFoundByNameInAnyLetterCase) {
  CNamedMacro macro(nullptr);
  struct Case {
    const char* pszName;
    int nIndex;
  };
  for (const Case& c : {Case{"Height", 1}, Case{"hEIGHT", 1}, Case{"ceiling", 3}, Case{"Width", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(macro.nFindValue(c.pszName), c.nIndex);
  }
  EXPECT_EQ(macro.nSetValueByName("OVERHANG", 650), 2);
  EXPECT_EQ(macro.m_adValues[2], 650);
  EXPECT_EQ(macro.nSetValueByName("Width", 1), -1);
  EXPECT_EQ(macro.m_adValues, (std::vector<double>{600, 2400, 650, 0}));

  // A switch by name sets its row (index + 1), the macro's paired switches
  // and the rows that follow it.
  macro.m_anSwitchKeys = {3};
  macro.m_anSwitchStates = {1};
  macro.vSetSwitchByName("spacing", 1);
  EXPECT_EQ(macro.m_switches, (std::map<int, int>{{1, 1}, {3, 1}}));
  // The recorded rows pile up over calls, so they are cleared before the next name is tried.
  macro.m_switches.clear();
  macro.vSetSwitchByName("Height", 1);
  EXPECT_EQ(macro.m_switches, (std::map<int, int>{{2, 1}, {3, 1}, {4, 0}}));
  macro.m_switches.clear();
  macro.vSetSwitchByName("Width", 1);
  EXPECT_TRUE(macro.m_switches.empty()) << "an unknown name changes nothing";
}

TEST(TrussMacroBas, HeightValuesAgreeWithinOne) {
  struct Case {
    const char* pszWhat;
    std::vector<int> indexes;
    std::vector<double> values;
    bool bAgree;
    double dValue;
  };
  const Case cases[] = {
      {"no height values", {}, {2400, 2400}, false, 0},
      {"one", {1}, {600, 2400}, true, 2400},
      {"within 1", {0, 1}, {2400, 2401}, true, 2400},
      {"more than 1 apart", {0, 1}, {2400, 2401.5}, false, 2400},
      {"an index outside the values is skipped", {5, 1}, {600, 2400}, true, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CNamedMacro macro(nullptr);
    // Only the values at these indexes are compared, and the first usable one is reported. A
    // difference of exactly 1 still agrees (2400 and 2401 give 2400), 1.5 does not, and with no
    // indexes there is no agreement.
    macro.m_anValueIndexes = c.indexes;
    macro.m_adValues = c.values;
    double d = 0;
    EXPECT_EQ(macro.bValuesAgree(d), c.bAgree);
    if (c.bAgree) {
      EXPECT_EQ(d, c.dValue);
    }
  }
}

TEST(TrussMacroBas, TheOptionsAreCopiedFromTheProject) {
  CVogDoc doc;
  const int settings[] = {6, 3, 5, 35, 91, 4, 23, 33, 38, 43, 68, 67};
  // Each setting gets its own value, so a mixed-up copy shows: position 3 holds setting 35, which
  // is set to 13 and must arrive in m_nOption35.
  for (int i = 0; i < 12; ++i) doc.vSetCommonShort(settings[i], 10 + i);
  CNamedMacro macro(&doc);
  macro.vReadOptions(*doc.pGetCommon());
  EXPECT_EQ((std::vector<int>{macro.m_nOption6, macro.m_nOption3, macro.m_nOption5, macro.m_nOption35,
                              macro.m_nOption91, macro.m_nOption4, macro.m_nOption23, macro.m_nOption33,
                              macro.m_nOption38, macro.m_nOption43, macro.m_nOption68, macro.m_nOption67}),
            (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
}

// The roofs as the placing sees them: one surface under the points with x
// below 10000, nothing elsewhere; fitting is recorded.
class CRoofsAtPoints final : public CRTrussMacroPlaceServices {
 public:
  CRRoofSurface* pHighestSurfaceAt(CVogDoc&, const CGPoint& pnt) override {
    // Only the address is handed on: the macro of the test never looks inside.
    return pnt.x < 10000 ? reinterpret_cast<CRRoofSurface*>(m_surface) : nullptr;
  }
  void vFitAndMatch(CVogDoc&, const CObArray& trusses) override { m_nFitted += trusses.GetSize(); }
  alignas(std::max_align_t) unsigned char m_surface[64] = {};
  int m_nFitted = 0;
};

TEST(TrussMacroBas, PlacingAtAPointNeedsASurfaceThatTheMacroAccepts) {
  struct Case {
    const char* pszWhat;
    CGPoint pnt;
    bool bAccept;
    int nMake;
    bool bFitFlag;
    bool bNoFit;
    int nResult;
    int nFitted;
  };
  const Case cases[] = {
      {"placed and fitted", CGPoint(500, 500), true, 3, true, false, 3, 2},
      {"placed, the macro asks for no fitting", CGPoint(500, 500), true, 3, false, false, 3, 0},
      {"placed without fitting", CGPoint(500, 500), true, 3, true, true, 3, 0},
      {"no surface there", CGPoint(20000, 500), true, 3, true, false, 0, 0},
      {"the surface is refused", CGPoint(500, 500), false, 3, true, false, 0, 0},
      {"nothing made", CGPoint(500, 500), true, 0, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CVogDoc doc;
    CRoofsAtPoints roofs;
    // Puts the roofs in place as the service for this case. It is declared after them and
    // therefore ends before they are destroyed.
    const TRServiceScope<CRTrussMacroPlaceServices> scope(&roofs);
    CNamedMacro macro(&doc);
    macro.m_bAccept = c.bAccept;
    macro.m_nMake = c.nMake;
    macro.m_bFitToLinks = c.bFitFlag;
    // Set after the macro was built, so option 3 can be 7 only if placing itself reads the
    // project's settings.
    doc.vSetCommonShort(3, 7);
    // Fitting needs both the macro's flag and the call that allows it: with 3 entries made, either
    // one missing leaves 0 fitted while the result stays 3.
    const int n = c.bNoFit ? macro.nPlaceAtNoFit(c.pnt, nullptr) : macro.nPlaceAt(c.pnt, nullptr);
    EXPECT_EQ(n, c.nResult);
    EXPECT_EQ(roofs.m_nFitted, c.nFitted) << "the empty entry is not fitted";
    if (c.nResult > 0) {
      EXPECT_EQ(macro.m_log, (std::vector<const char*>{"after", "finish"}));
      EXPECT_EQ(macro.m_nOption3, 7) << "the options are read before creating";
    }
  }
}

}  // namespace
