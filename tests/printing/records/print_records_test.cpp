// The print set-up, print settings, printing types, the truss printout's
// columns and the page details: stored forms written field by field, read at
// both sides of every gate and written back.
#include <gtest/gtest.h>

#include <memory>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "printing/records/detail.h"
#include "printing/records/print_records.h"
#include "printing/records/truss_print_data.h"
#include "support/stored_cases.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "util/host.h"

namespace {

void Print(CRStoredBytes& b) {
  const int v = b.nVersion();
  // Before 162 a single template name leads the record, ahead of the print key; from 162 a counted
  // list after the scale takes its place.
  if (v < 162) b.Text("plan.sec");
  b.Text("office");
  // The scale is a double from 326 and an unsigned 16-bit number before; 250 fits both, so one
  // expected value serves either side of the gate.
  if (v >= 326)
    b.F64(250);
  else
    b.U16(250);
  if (v >= 162) b.Count(4).Text("plan.sec").Text("grid.sec").Text("3d.sec").Text("cassette.sec");
  // The automatic switch closes the record from 244 on. At 161 the whole form is therefore
  // "plan.sec", "office" and a 16-bit 250.
  if (v >= 244) b.I32(0);
}

const CRStoredCase kPrintCases[] = {
    {"print set-up 466", 466, Print, [] { return new CRPrint; },
     [](CObject& o) {
       auto& p = StoredAs<CRPrint>(o);
       EXPECT_EQ(p.sGetPrintKey(), "office");
       EXPECT_DOUBLE_EQ(p.m_dFixedScale, 250);
       EXPECT_EQ(p.sGetFrameFile(0), "plan.sec");
       EXPECT_EQ(p.sGetFrameFile(1), "grid.sec");
       EXPECT_EQ(p.sGetFrameFile(3), "cassette.sec");
       EXPECT_EQ(p.m_bAutoScale, 0);
       // This flag is cleared once a stored switch has been read. At 243, where none is stored, it
       // remains 1, so the two cases together tell "stored as off" from "not stored".
       EXPECT_EQ(p.m_bNewDocAutoScale, 0);
       // With the automatic scale off, the scale in use is the fixed one.
       EXPECT_DOUBLE_EQ(p.dGetScale(), 250);
     }},
    {"print set-up 325: a 16-bit scale", 325, Print, [] { return new CRPrint; },
     [](CObject& o) { EXPECT_DOUBLE_EQ(StoredAs<CRPrint>(o).m_dFixedScale, 250); }},
    {"print set-up 243: no automatic switch", 243, Print, [] { return new CRPrint; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRPrint>(o).m_bAutoScale, 0);
       EXPECT_EQ(StoredAs<CRPrint>(o).m_bNewDocAutoScale, 1);
     }},
    {"print set-up 244: the automatic switch", 244,
     [](CRStoredBytes& b) { b.Text("").U16(100).Count(4).Text("").Text("").Text("").Text("").I32(1); },
     [] { return new CRPrint; },
     [](CObject& o) {
       // The form is spelled out here because Print stores the switch as 0, and a 0 would not show
       // that the value itself is read.
       EXPECT_EQ(StoredAs<CRPrint>(o).m_bAutoScale, 1);
       EXPECT_EQ(StoredAs<CRPrint>(o).m_bNewDocAutoScale, 0);
     }},
    {"print set-up 161: one template name, used for the cassettes too", 161, Print, [] { return new CRPrint; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRPrint>(o).sGetFrameFile(0), "plan.sec");
       EXPECT_EQ(StoredAs<CRPrint>(o).sGetFrameFile(3), "plan.sec");
       // The old single name serves kinds 0 and 3 only; kind 1 gets its default file name instead
       // of "plan.sec".
       EXPECT_EQ(StoredAs<CRPrint>(o).sGetFrameFile(1), "frame01.sec");
     }},
    {"print set-up: six names keep four", 466,
     [](CRStoredBytes& b) {
       b.Text("").F64(100).Count(6).Text("a").Text("b").Text("c").Text("d").Text("e").Text("f").I32(1);
     },
     [] { return new CRPrint; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRPrint>(o).sGetFrameFile(3), "d");
       // Asking for a kind past the four kept gives an empty name, not the dropped "e".
       EXPECT_EQ(StoredAs<CRPrint>(o).sGetFrameFile(4), "");
     },
     false},
    {"print set-up: two names, the cassettes take kind 0's", 466,
     [](CRStoredBytes& b) { b.Text("").F64(100).Count(2).Text("a").Text("b").I32(1); }, [] { return new CRPrint; },
     [](CObject& o) { EXPECT_EQ(StoredAs<CRPrint>(o).sGetFrameFile(3), "a"); }, false},
    {"print settings 466", 466, [](CRStoredBytes& b) { b.I16(2).I16(8); }, [] { return new CRPrintSettings; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRPrintSettings>(o).m_nOrientation, 2);
       EXPECT_EQ(StoredAs<CRPrintSettings>(o).m_nPaperSize, 8);
     }},
    {"print settings 399: no paper", 399, [](CRStoredBytes& b) { b.I16(1); }, [] { return new CRPrintSettings; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRPrintSettings>(o).m_nOrientation, 1);
       // The form of 399 ends after the orientation, and the paper size stays 0.
       EXPECT_EQ(StoredAs<CRPrintSettings>(o).m_nPaperSize, 0);
     }},
    {"printing types 466", 466,
     [](CRStoredBytes& b) {
       b.I32(2);
       // An entry is its type, the paper and PDF switches, then copies, paper, orientation and
       // scale. The two entries have opposite switches, so a swap of the two bytes is noticed.
       b.I32(1).U8(1).U8(0).I16(3).I16(8).I16(1).F64(50);
       b.I32(7).U8(0).U8(1).I16(1).I16(9).I16(2).F64(-1);
     },
     [] { return new CRPrintingTypeAr; },
     [](CObject& o) {
       auto& t = StoredAs<CRPrintingTypeAr>(o);
       // A fatal check, since the lines below index both entries and would go past the end of a
       // shorter array.
       ASSERT_EQ(t.GetSize(), 2);
       EXPECT_EQ(t[0].m_nType, 1);
       EXPECT_TRUE(t[0].m_bPaper);
       EXPECT_FALSE(t[0].m_bPdf);
       EXPECT_EQ(t[0].m_nCopies, 3);
       EXPECT_EQ(t[0].m_nPaper, 8);
       EXPECT_EQ(t[0].m_nOrientation, 1);
       EXPECT_DOUBLE_EQ(t[0].m_dScale, 50);
       EXPECT_TRUE(t[1].m_bPdf);
       // nFind answers the position, not the type: type 7 stands at index 1. A type that is not in
       // the list gives -1.
       EXPECT_EQ(t.nFind(7), 1);
       EXPECT_EQ(t.nFind(2), -1);
     }},
    {"printing types 438: no scale", 438, [](CRStoredBytes& b) { b.I32(1).I32(1).U8(1).U8(1).I16(2).I16(8).I16(1); },
     [] { return new CRPrintingTypeAr; },
     [](CObject& o) {
       // Without a stored scale the entry gets -1, the same value the second entry of the 466 case
       // stores explicitly.
       EXPECT_DOUBLE_EQ(StoredAs<CRPrintingTypeAr>(o)[0].m_dScale, -1);
       EXPECT_EQ(StoredAs<CRPrintingTypeAr>(o)[0].m_nPaper, 8);
     }},
    {"printing types 409: no paper and orientation", 409, [](CRStoredBytes& b) { b.I32(1).I32(5).U8(1).U8(1).I16(2); },
     [] { return new CRPrintingTypeAr; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRPrintingTypeAr>(o)[0].m_nType, 5);
       // Nothing after the copies is stored at 409, so paper 9 and orientation 2 are the defaults
       // of a new entry.
       EXPECT_EQ(StoredAs<CRPrintingTypeAr>(o)[0].m_nPaper, 9);
       EXPECT_EQ(StoredAs<CRPrintingTypeAr>(o)[0].m_nOrientation, 2);
     }},
    {"printing types 399: nothing stored", 399, [](CRStoredBytes&) {}, [] { return new CRPrintingTypeAr; },
     [](CObject& o) { EXPECT_EQ(StoredAs<CRPrintingTypeAr>(o).GetSize(), 0); }},
};

TEST(PrintRecordsTest, StoredFormsReadAndWriteBack) {
  CVogDoc doc;
  for (const CRStoredCase& c : kPrintCases) vRunStoredCase(c, doc);
}

TEST(PrintRecordsTest, ATruncatedRecordFailsToRead) {
  CVogDoc doc;
  // The form of printing types at 399 is empty, so there is nothing to cut off it.
  for (const CRStoredCase& c : kPrintCases) vExpectTruncationsFail(c, doc);
}

TEST(PrintRecordsTest, ANegativeCountOfPrintingTypesIsRefusedByName) {
  CVogDoc doc;
  doc.m_nVerToLoad = 466;
  CRStoredBytes b(466);
  // Taken as unsigned, -3 would ask for 4294967293 entries, so the sign has to be checked before
  // the count is used.
  b.I32(-3);
  CMemFile file(b.Bytes());
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  CRPrintingTypeAr types;
  try {
    types.Serialize(ar);
    // FAIL returns from the test without throwing, so the handler below runs only for an exception
    // from the read. An exception of another type escapes it and fails the test as well.
    FAIL() << "read";
  } catch (const CArchiveException& e) {
    // The message has to name the record class, so that a damaged project file can be traced to
    // the record that refused it.
    EXPECT_NE(std::string(e.what()).find("CRPrintingTypeAr"), std::string::npos) << e.what();
  }
}

// Display settings as a read gives them back: reading repairs some items of
// a new record, so the test takes what a read and a write make of it.
std::vector<BYTE> StableShowMode(int v) {
  CRShowMode fresh;
  const std::vector<BYTE> first = ModelBytes(fresh, v);
  CDocument doc;
  doc.m_nVerToLoad = static_cast<short>(v);
  // The bytes are read into a second record, so the result holds only what the read made of them
  // and nothing left over from the first.
  CRShowMode read;
  CMemFile file(first);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  read.Serialize(ar);
  // These bytes already include the repairs, so a stored form built from them can be compared byte
  // for byte after being read and written back.
  return ModelBytes(read, v);
}

void Detail(CRStoredBytes& b) {
  const int v = b.nVersion();
  // The page rectangle is stored as left, top, right, bottom, while the source rectangle on the
  // next line has right before top. Mixing up the two orders would swap top and right.
  b.I32(10).I32(-20).I32(300).I32(-400);
  b.F64(-1000).F64(5000).F64(3000).F64(-2000);  // left, right, top, bottom
  if (v >= 326)
    b.F64(75);
  else
    b.I32(75);
  // From 263 the display settings, the layers and the current layer's number follow the scale.
  // Before that the record ends with the scale.
  if (v >= 263) {
    // New layers are written directly; only the display settings need the extra read and write.
    CRLayers layers;
    b.Raw(StableShowMode(v)).Raw(ModelBytes(layers, v)).I32(4);
  }
}

TEST(PrintRecordsTest, PageDetails) {
  CVogDoc doc;
  const CRStoredCase cases[] = {
      {"detail 466", 466, Detail, [] { return new CRDetail; },
       [](CObject& o) {
         auto& d = StoredAs<CRDetail>(o);
         EXPECT_EQ(d.m_rcPage.left, 10);
         EXPECT_EQ(d.m_rcPage.top, -20);
         EXPECT_EQ(d.m_rcPage.bottom, -400);
         EXPECT_DOUBLE_EQ(d.m_rcSource.right, 5000);
         EXPECT_DOUBLE_EQ(d.m_dScale, 75);
         // The 4 is the last number of the stored detail, so it is right only if the settings and
         // layers before it were read to their exact ends. At 262 nothing is stored for it and the
         // answer is 0.
         EXPECT_EQ(d.nGetCurrentLayer(), 4);
       }},
      {"detail 325: an integer scale", 325, Detail, [] { return new CRDetail; },
       [](CObject& o) { EXPECT_DOUBLE_EQ(StoredAs<CRDetail>(o).m_dScale, 75); }},
      {"detail 262: no display settings, the project's layers", 262, Detail, [] { return new CRDetail; },
       [](CObject& o) { EXPECT_EQ(StoredAs<CRDetail>(o).nGetCurrentLayer(), 0); }},
      {"document detail 466", 466, [](CRStoredBytes& b) { Detail(b), b.U8(0); }, [] { return new CRDocAsDetail; },
       [](CObject& o) {
         // A document detail is the plain detail followed by one byte. Any non-zero byte reads as
         // 1, so the 7 of the next case cannot be written back as it was.
         EXPECT_EQ(StoredAs<CRDocAsDetail>(o).m_bFollowing, 0);
         EXPECT_DOUBLE_EQ(StoredAs<CRDocAsDetail>(o).m_dScale, 75);
       }},
      {"document detail 300: any non-zero byte follows", 300, [](CRStoredBytes& b) { Detail(b), b.U8(7); },
       [] { return new CRDocAsDetail; }, [](CObject& o) { EXPECT_EQ(StoredAs<CRDocAsDetail>(o).m_bFollowing, 1); },
       false},
  };
  for (const CRStoredCase& c : cases) vRunStoredCase(c, doc);
  for (const CRStoredCase& c : cases) vExpectTruncationsFail(c, doc);
  // A scale written below 326 is rounded to the nearest integer.
  CRDetail d;
  // Cutting off the fraction would give 74, rounding gives 75, so this value tells the two apart.
  d.m_dScale = 74.6;
  CRDetail read;
  {
    // The reader's version must match the one the bytes were written in; the cases above used the
    // same document with other versions.
    doc.m_nVerToLoad = 300;
    CMemFile file(ModelBytes(d, 300));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    read.Serialize(ar);
  }
  EXPECT_DOUBLE_EQ(read.m_dScale, 75);
}

// The truss printout's columns: marks the project's trusses bear, with the
// number of their configuration.
class TrussPrintDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* psz : {"T1", "T2"}) {
      auto* p = new CRTruss;
      p->m_sMark = psz;
      m_doc.pGetTrussAr()->Add(p);
    }
    // B1 stands only among the basic trusses. A mark that no truss bears is dropped on writing, so
    // the viewer column's "B1:0" needs this one to be written back.
    auto* pBasic = new CRTruss;
    pBasic->m_sMark = "B1";
    m_doc.pGetBasicTrussAr()->Add(pBasic);
  }
  CVogDoc m_doc;
};

void PrintData(CRStoredBytes& b, const std::vector<std::string>& column0) {
  const int v = b.nVersion();
  b.Texts(column0);
  if (v >= 400) b.Texts({"T2:-1"});
  if (v >= 450) b.Texts({"B1:0"});
  // The print order comes last in the record although its gate is older than those of columns 1
  // and 2. At 399 the form is thus column 0 and the order, at 279 column 0 alone.
  if (v >= 280) b.Texts({"T2", "T1"});
}

TEST_F(TrussPrintDataTest, ColumnsAndPrintOrder) {
  const CRStoredCase cases[] = {
      {"truss printout 466", 466,
       [](CRStoredBytes& b) {
         PrintData(b, {"T1:0", "t2:3"});
       },
       [] { return new CRPrintTrussData; },
       [](CObject& o) {
         auto& d = StoredAs<CRPrintTrussData>(o);
         CRConfigEntry e;
         ASSERT_TRUE(d.bLookup(0, "T1", e));
         EXPECT_EQ(e.nNumber, 0);
         // The project's truss is T2; the entry is kept although it was stored in lower case.
         ASSERT_TRUE(d.bLookup(0, "t2", e));
         EXPECT_EQ(e.nNumber, 3) << "a configuration this workstation does not list is kept";
         ASSERT_TRUE(d.bLookup(1, "T2", e));
         // -1 is the number for "not printed", a valid entry and not a failed lookup, which
         // bLookup reports by its result.
         EXPECT_EQ(e.nNumber, -1);
         ASSERT_TRUE(d.bLookup(2, "B1", e));
         ASSERT_EQ(d.m_asPrintOrder.GetSize(), 2);
         // The stored order is kept as it is: T2 comes first although the project lists T1 before
         // it.
         EXPECT_EQ(d.m_asPrintOrder[0], "T2");
       }},
      {"truss printout 449: no viewer column", 449, [](CRStoredBytes& b) { PrintData(b, {"T1:0"}); },
       [] { return new CRPrintTrussData; },
       [](CObject& o) { EXPECT_TRUE(StoredAs<CRPrintTrussData>(o).m_aColumns[2].empty()); }},
      {"truss printout 399: one column", 399, [](CRStoredBytes& b) { PrintData(b, {"T1:0"}); },
       [] { return new CRPrintTrussData; },
       [](CObject& o) {
         EXPECT_TRUE(StoredAs<CRPrintTrussData>(o).m_aColumns[1].empty());
         // The print order has a gate of its own, so it is read even where column 1 is not stored.
         EXPECT_EQ(StoredAs<CRPrintTrussData>(o).m_asPrintOrder.GetSize(), 2);
       }},
      {"truss printout 279: no print order", 279, [](CRStoredBytes& b) { PrintData(b, {"T1:0"}); },
       [] { return new CRPrintTrussData; },
       [](CObject& o) { EXPECT_EQ(StoredAs<CRPrintTrussData>(o).m_asPrintOrder.GetSize(), 0); }},
  };
  // The fixture's document is needed here, since its trusses decide which marks are written back.
  for (const CRStoredCase& c : cases) vRunStoredCase(c, m_doc);
  for (const CRStoredCase& c : cases) vExpectTruncationsFail(c, m_doc);
}

// The design program's configurations: "UtsCfg_1" to "UtsCfg_N" of its
// section, N from "MaxUtsCfg" (40 without it), empty ones left out.
TEST_F(TrussPrintDataTest, ConfigurationNamesComeFromTheDesignProgramsSection) {
  CTempFolder folder;
  const CRAppIniNames saved = GetAppIniNames();
  CRAppIniNames names = saved;
  names.m_sKbwIni = CString((folder / "kbw.ini").c_str());
  vSetAppIniNames(names);
  // The section is named after the project's design code, so the test builds the name from the
  // same document that it hands to vLoadConfigNames.
  const std::string sSection = "[DESIGN_" + sDocCodeName(m_doc.m_nDesignCode).str() + "]\n";
  struct Case {
    const char* pszName;
    std::string sBody;
    std::vector<std::pair<int, std::string>> want;
  };
  // The list holds the awkward keys: an empty text, a key in lower case that still counts, a
  // padded "05" that is not number 5, a second "UtsCfg_3" that does not replace the first, and 41,
  // just past the usual limit of 40.
  const std::string sList =
      "UtsCfg_1=First\nUtsCfg_3=Third\nUtsCfg_2=\nutscfg_4=Fourth\nUtsCfg_05=Padded\n"
      "UtsCfg_3=Again\nUtsCfg_41=Beyond\n";
  // A count of 2000000000 gives the same list as 41: the count is only an upper limit, and numbers
  // without a key add nothing.
  const Case cases[] = {
      {"without a count: 40", sList, {{1, "First"}, {3, "Third"}, {4, "Fourth"}}},
      {"the count limits", "MaxUtsCfg=3\n" + sList, {{1, "First"}, {3, "Third"}}},
      {"a count past the listed ones",
       "MaxUtsCfg=41\n" + sList,
       {{1, "First"}, {3, "Third"}, {4, "Fourth"}, {41, "Beyond"}}},
      {"a damaged count",
       "MaxUtsCfg=2000000000\n" + sList,
       {{1, "First"}, {3, "Third"}, {4, "Fourth"}, {41, "Beyond"}}},
      {"no configurations", "MaxUtsCfg=0\n" + sList, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    folder.Write("kbw.ini", sSection + c.sBody);
    CRPrintTrussData data;
    data.vLoadConfigNames(&m_doc);
    // Two fixed entries, -1 and 0, come before those from the INI, so a count of 0 still leaves
    // two. The check is fatal because the loop below indexes by this size.
    ASSERT_EQ(data.m_aConfigEntries.size(), 2 + c.want.size());
    EXPECT_EQ(data.m_aConfigEntries[0].nNumber, -1);
    EXPECT_EQ(data.m_aConfigEntries[1].nNumber, 0);
    for (size_t i = 0; i < c.want.size(); ++i) {
      // An entry keeps the number from its key, not its position: "Beyond" stands at index 5 with
      // number 41.
      EXPECT_EQ(data.m_aConfigEntries[2 + i].nNumber, c.want[i].first);
      EXPECT_EQ(data.m_aConfigEntries[2 + i].sText.str(), c.want[i].second);
    }
  }
  vSetAppIniNames(saved);
}

TEST_F(TrussPrintDataTest, MalformedTextsAndUnknownMarks) {
  CRPrintTrussData data;
  CStringArray texts;
  for (const char* psz : {" T1 : 0 ", "X9:0", "nocolon", "a:b:c", "T2:-1"}) texts.Add(psz);
  data.vReadColumn(0, texts, &m_doc);
  // Reading does not look the marks up in the project, so X9 is kept beside T1 and T2; only the
  // texts of one and of three pieces are left out.
  ASSERT_EQ(data.m_aColumns[0].size(), 3u) << "texts of other than two pieces are skipped";
  CStringArray out;
  data.vWriteColumn(0, out, &m_doc);
  // The marks are checked on writing instead: X9 stays in the column in memory but does not reach
  // the stored texts.
  ASSERT_EQ(out.GetSize(), 2) << "X9 is no truss's mark";
  // The blanks around mark and number were removed on reading, so " T1 : 0 " is written back
  // without them.
  EXPECT_EQ(out[0], "T1:0");
  EXPECT_EQ(out[1], "T2:-1");
}

}  // namespace
