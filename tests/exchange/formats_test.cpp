// The truss-mark formats: the flat type index, marks made from patterns, and
// the stored form of older versions (types those versions did not know).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "support/archive_io.h"
#include "support/stored_bytes.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

using stored::Bytes;
using stored::CWriter;

// The flat index adds up the sizes of the groups before the type's own and then its entry: group
// 2, entry 1 is 9 + 1 + 1 = 11. Splitting reverses this.
TEST(Formats, FlatTypeIndex) {
  const CRFormats f;
  EXPECT_EQ(f.nGetTypeIndex(2, 1), 11);
  // Both start at -1, which is no valid group or entry, so a split that left them unset would
  // show.
  short g = -1;
  short e = -1;
  f.nSplitTypeIndex(11, g, e);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(e, 1);
  // Index 9 is the first one past the nine types of group 0, so it must roll over to group 1,
  // entry 0, and not become an entry 9 of group 0.
  f.nSplitTypeIndex(9, g, e);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(e, 0);
  f.nSplitTypeIndex(0, g, e);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(f.nGetTypeIndex(11, 0), 44);
  EXPECT_THROW(f.sGetPattern(2, 3), CInvalidArgException);
  EXPECT_THROW(f.sGetPattern(12, 0), CInvalidArgException);
}

// A truss's type index through the program's own services: the flat index
// of its kind in its project's formats (nine types in group 0, one in group
// 1, then group 2), and back from an index to the kind.
TEST(Formats, ATrussTypeIndexThroughTheProgramsServices) {
  vInstallModel();
  CVogDoc doc;
  const struct {
    short nMain, nSub;
    int nIndex;
  } cases[] = {{0, 0, 0}, {0, 3, 3}, {1, 0, 9}, {2, 1, 11}, {11, 0, 44}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nIndex);
    CRTruss t(&doc, CRTrussKind(c.nMain, c.nSub));
    EXPECT_EQ(t.nGetTypeIndex(&doc), c.nIndex);
    // Kind (5, 5) matches none of the cases, so both the main and the sub type must really be
    // written by vSetTypeIndex for the checks to pass.
    CRTruss u(&doc, CRTrussKind(5, 5));
    u.vSetTypeIndex(c.nIndex);
    EXPECT_EQ(u.m_nMainType, c.nMain);
    EXPECT_EQ(u.m_nSubType, c.nSub);
  }
}

TEST(Formats, SettersAppendAtTheEndOnly) {
  CRFormats f;
  // Group 1 starts with one type, so entry 1 is exactly one past its end and is appended, with "1"
  // as its start. With the size now 2, entry 3 would leave a gap at 2 and is refused, as is a
  // negative entry.
  f.vSetPattern(1, 1, "PP%");
  EXPECT_EQ(f.nGetGroupSize(1), 2);
  EXPECT_EQ(f.sGetStart(1, 1), CString("1"));
  EXPECT_THROW(f.vSetPattern(1, 3, "X%"), CInvalidArgException);
  EXPECT_THROW(f.vSetName(1, -1, "X"), CInvalidArgException);
}

// The array and its trusses are allocated here and belong to the caller, who hands them to vDelete
// when done.
CRTrussAr* pTrussesMarked(std::initializer_list<const char*> marks) {
  auto* p = new CRTrussAr;
  for (const char* m : marks) {
    auto* t = new CRTruss;
    t->m_sMark = m;
    p->Add(t);
  }
  return p;
}

void vDelete(CRTrussAr* p) {
  // The trusses go first, since their pointers are read out of the array that is deleted after
  // them.
  for (CObject* o : *p) delete o;
  delete p;
}

// A number mark takes the first free number from the start upwards: T1, T2, T4 give T3 with start
// 1, but T10 with start 10. Each # widens the number by a digit, so T##% gives T001. A pattern
// without a placeholder is returned as it is, even when that mark is taken. The last two cases
// differ in the design code alone: under 3 the mark T5b uses up number 5, under 7 it does not.
TEST(Formats, MarksFromPatterns) {
  struct {
    const char* pattern;
    const char* start;
    std::initializer_list<const char*> marks;
    int nCode;
    bool bUpperLetters;
    const char* expected;
  } const cases[] = {
      {"T%", "1", {"T1", "T2", "T4"}, 7, false, "T3"},
      {"T%", "10", {"T1", "T2", "T4"}, 7, false, "T10"},
      {"T##%", "1", {}, 7, false, "T001"},
      {"T##%", "1", {"T001", "T002"}, 7, false, "T003"},
      {"G&", "", {"Ga", "Gb"}, 7, false, "Gc"},
      {"G&", "", {"Ga", "Gb"}, 7, true, "GC"},
      {"SP", "1", {"SP"}, 7, false, "SP"},
      {"T%", "1", {"T1", "T5b", "T2", "T3", "T4"}, 3, false, "T6"},
      {"T%", "1", {"T1", "T5b", "T2", "T3", "T4"}, 7, false, "T5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    CVogDoc doc;
    doc.m_nDesignCode = static_cast<short>(c.nCode);
    // Common short 69 switches new letters to upper case. The existing Ga and Gb still count as
    // taken then, so the next mark is GC and not GA.
    doc.vSetCommonShort(69, c.bUpperLetters ? 1 : 0);
    CRFormats f;
    f.vSetPattern(0, 0, c.pattern);
    f.vSetStart(0, 0, c.start);
    CRTrussAr* p = pTrussesMarked(c.marks);
    CString sMark;
    f.sMakeMark(0, *p, sMark, &doc);
    EXPECT_EQ(sMark, CString(c.expected));
    vDelete(p);
  }
}

// The result names the kind of placeholder matched: 1 for a number (%), 2 for letters (&), 0 for
// no match. Text after the placeholder must match to the end, so P12-AB does not fit P%-A.
TEST(Formats, PatternsLettersAndPlaceholders) {
  CString part;
  EXPECT_EQ(nMatchPattern("P12-A", "P%-A", part), 1);
  EXPECT_EQ(part, CString("12"));
  EXPECT_EQ(nMatchPattern("P12-AB", "P%-A", part), 0);
  EXPECT_EQ(nMatchPattern("p12-A", "P%-A", part), 1) << "the prefix compares without case";
  EXPECT_EQ(nMatchPattern("Gb", "G&", part), 2);
  EXPECT_EQ(nMatchPattern("G1", "G&", part), 0);
  EXPECT_EQ(nMatchPattern("X", "X", part), 0) << "no placeholder";
  int nPos = -1;
  // The first placeholder from the left wins. The two 2s mean different things: the kind of & and
  // its zero-based position in the pattern.
  EXPECT_EQ(nFindPlaceholder("AB&%", &nPos), 2);
  EXPECT_EQ(nPos, 2);
  // Letters count up with a carry from the right: az gives ba, and zz grows to aaa. Each position
  // keeps its own case, and a letter added in front takes the case of the old first one, so Zz
  // gives AAa.
  struct {
    const char* from;
    const char* to;
  } const letters[] = {{"", "a"}, {"a", "b"}, {"az", "ba"}, {"zz", "aaa"}, {"Zz", "AAa"}, {"Az", "Ba"}};
  for (const auto& l : letters) EXPECT_EQ(sNextLetters(l.from), CString(l.to)) << l.from;
  // An empty text passes, as it holds no character of another kind.
  EXPECT_TRUE(bIsAllOfKind(1, ""));
  EXPECT_FALSE(bIsAllOfKind(1, "1a"));
  EXPECT_TRUE(bIsAllOfKind(2, "ab"));
}

TEST(Formats, OfferedTypesAndDefaultsOfTheCode) {
  CRFormats f;
  f.vReset(3);
  EXPECT_FALSE(f.bIsTypeOffered(4, 1, nullptr)) << "tilted wind braces are never offered";
  EXPECT_TRUE(f.bIsTypeOffered(4, 0, nullptr));
  EXPECT_FALSE(f.bIsActive(2, 0)) << "UK code";
  EXPECT_FALSE(f.bIsActive(10, 0));
  EXPECT_EQ(f.sGetPattern(7, 0), CString("SP%"));
  CRTrussAr* p = pTrussesMarked({"F1"});
  p->pGetTruss(0)->m_nMainType = 10;
  EXPECT_TRUE(f.bIsActive(10, 0, p)) << "a truss of the kind keeps it active";
  vDelete(p);
  // A second reset on the same object must replace the defaults of code 3 with those of code 15.
  f.vReset(15);
  EXPECT_FALSE(f.bIsActive(5, 1));
  EXPECT_TRUE(f.bIsActive(5, 2));
  EXPECT_EQ(f.sGetPattern(9, 1), CString("WPg%"));
  EXPECT_EQ(CRFormats::nGetRealSetting(9), 87);
  EXPECT_EQ(CRFormats::nGetRealSetting(12), 0);
  EXPECT_EQ(f.nGetState(2), 2);
  EXPECT_DOUBLE_EQ(f.dGetReal(18), 35);
}

TEST(Formats, Saving327StoresSevenGroupsAsThatVersionKnewThem) {
  CVogDoc doc;
  CRFormats f;
  // Entry 7 of group 0 is a type that version 327 cannot store, so this pattern has to be lost on
  // the way.
  f.vSetPattern(0, 7, "QQ%");
  const Bytes bytes = StoreWith(doc, 327, [&](CArchive& ar) { f.Serialize(ar); });
  ASSERT_GE(bytes.size(), 2u);
  // The file opens with the group count as a 16-bit number, low byte first.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 7);
  // The second entry of group 0's patterns is the first of the file after its count.
  CRFormats back;
  // Reading must use up every stored byte; a remainder would mean that the writing and reading
  // sides disagree on the layout for 327.
  LoadWith(doc, 327, bytes, [&](CArchive& ar) {
    back.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
  // The group sizes and patterns are checked after both steps, Serialize and then vAfterRead with
  // the same version.
  back.vAfterRead(327, &doc, CString());
  EXPECT_EQ(back.nGetGroupSize(0), 9);
  EXPECT_EQ(back.nGetGroupSize(4), 3);
  EXPECT_EQ(back.nGetGroupSize(5), 19);
  // A type 327 did not know comes in again with its kin's pattern, not the one saved.
  EXPECT_EQ(back.sGetPattern(0, 7), back.sGetPattern(0, 0));
  // Storing the completed formats for 327 again gives the same bytes, so the types added on
  // reading do not leak into the old form.
  EXPECT_EQ(StoreWith(doc, 327, [&](CArchive& ar) { back.Serialize(ar); }), bytes);
}

TEST(Formats, AFileOf168GetsTheLaterTypesAndDefaults) {
  CVogDoc doc;
  CWriter w(168);
  // What 168 held: group 0 up to its entry 4, one type in each other group.
  const int kSizes[7] = {5, 1, 1, 1, 1, 1, 1};
  // The layout is the number of groups, then for each group three lists, each with its own count:
  // patterns, names and starts.
  w.u16(7);
  for (int g = 0; g < 7; ++g) {
    w.count(static_cast<unsigned>(kSizes[g]));
    for (int e = 0; e < kSizes[g]; ++e) w.text("X" + std::to_string(g) + "%");
    w.count(static_cast<unsigned>(kSizes[g]));
    for (int e = 0; e < kSizes[g]; ++e) w.text("name");
    w.count(static_cast<unsigned>(kSizes[g]));  // 157 to 170: starts as numbers
    // Group 0 gets the starts 4 to 8, so each entry has a value of its own and a shifted entry
    // would show: entry 1 must come back as "5" and entry 4 as "8", now as text.
    for (int e = 0; e < kSizes[g]; ++e) w.i32(4 + e);
  }
  CRFormats f;
  LoadWith(doc, 168, w.bytes(), [&](CArchive& ar) {
    f.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
  f.vAfterRead(168, &doc, CString());
  EXPECT_EQ(f.nGetGroupSize(0), 9);
  EXPECT_EQ(f.nGetGroupSize(5), 19);
  EXPECT_EQ(f.sGetStart(0, 1), CString("5"));
  EXPECT_EQ(f.sGetStart(0, 4), CString("8"));
  EXPECT_EQ(f.sGetStart(0, 5), CString("1")) << "an inserted type starts at 1";
  EXPECT_TRUE(f.bShowMark(3, 0));
  EXPECT_EQ(f.sGetPattern(5, 1), CRFormats::sDefaultPattern(5, 1, doc.m_nDesignCode));
  EXPECT_EQ(f.sGetName(0, 0), CRFormats::sDefaultName(0, 0)) << "names follow the catalogue";
  EXPECT_EQ(f.sGetPattern(8, 0), CRFormats::sDefaultPattern(8, 0, doc.m_nDesignCode)) << "a group not stored";
  // Nothing was written after the seven groups, so this state and the two reals below cannot come
  // from the stream.
  EXPECT_EQ(f.nGetState(0), 0);
  EXPECT_DOUBLE_EQ(f.dGetReal(18), 47.0);
  EXPECT_DOUBLE_EQ(f.dGetReal(16), 72.0);
}

TEST(Formats, ADamagedGroupFailsByName) {
  CVogDoc doc;
  CWriter w(466);
  // One group with two patterns but a single name, and the stream ends before its starts.
  w.u16(1).count(2).text("A%").text("B%").count(1).text("n");
  CRFormats f;
  // The exception is caught by hand because its text is checked too: it has to name the class that
  // failed to read.
  try {
    LoadWith(doc, 466, w.bytes(), [&](CArchive& ar) { f.Serialize(ar); });
    ADD_FAILURE() << "read";
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("CRFormats"), std::string::npos) << e.what();
  }
}

}  // namespace
