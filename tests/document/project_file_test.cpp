/*
 * Checks how a project document is written to bytes and read back, in the current format and in
 * older ones, and what happens when the bytes or the disk let it down. The usual path is Fill,
 * then SaveProject into a byte buffer, then LoadProject of those bytes, whole, cut or altered,
 * into a second document. Load problems are read from the document's own load result, while the
 * message list shared through the fixture has to stay empty. The save tests at the end go through
 * OnSaveDocument and a real folder instead, and look at both the file and the modified flag
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "doc_fixture.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/display_items.h"
#include "printing/records/detail.h"
#include "support/doc_service_doubles.h"
#include "util/log.h"

namespace project_file_test {

using documenttest::Bytes;
using documenttest::HeaderBytes;
using documenttest::HeaderText;
using documenttest::LoadProject;
using documenttest::MessageIds;
using documenttest::nVersionOf;
using documenttest::SaveProject;
using documenttest::TempFolder;

// Puts together four bytes, lowest first, so 01 00 00 00 gives 1. An offset too near the end makes
// at() throw instead of reading past the buffer.
int ReadInt(const Bytes& bytes, size_t at) {
  // The top byte is shifted as unsigned because shifting a value of 128 or more by 24 bits does
  // not fit a signed int.
  return static_cast<int>(bytes.at(at) | (bytes.at(at + 1) << 8) | (bytes.at(at + 2) << 16) |
                          (static_cast<unsigned>(bytes.at(at + 3)) << 24));
}

int CountObjects(const CRDrawingObList& list) { return list.GetCount(); }

// Supplies the filled document that most tests start from. A value set here only proves something
// if it differs from what a new document holds, so a change to Fill has to be matched in the
// round-trip expectations.
class ProjectFileTest : public documenttest::DocTest {
 protected:
  // A project with something in every kind of record the program holds so far.
  static void Fill(CVogDoc& doc) {
    // The texts are numbered, so a shifted or swapped entry shows up. "text 13" is the last one,
    // and other tests look for it as proof that the whole list was read.
    for (int i = 0; i < 14; ++i) doc.vSetProjectText(i, CString::Formatted("text %d", i));
    doc.vSetCommonShort(10, 4242);
    // Values that the conversions of older files would set anyway, so that a
    // project read back from an older format writes the same bytes again.
    for (auto [n, value] : {std::pair{305, 1}, {212, 0}, {194, 1}, {253, 1}, {267, -1}, {315, 0}})
      doc.vSetCommonShort(n, value);
    doc.vSetCommonDouble(77, 600);
    // The dimension values of kinds 0 and 20 that older files copy into reals 75 and 97.
    doc.vSetCommonDouble(75, 145);
    doc.vSetCommonDouble(97, 145);
    doc.vSetCommonDouble(2, 2750.5);
    doc.vSetCommonString(0, "Größe");
    doc.vSetCommonBool(12, 1);
    // The page detail's display settings as a read leaves them: reading keeps
    // one 3-D wall style of the two a new record has on.
    doc.pGetDocAsDetail()->pGetShowMode()->vSetValue(SHOW_3D_WALL_STYLE_C, 0);
    doc.m_ptPrintOffset = CPoint(120, -340);
    doc.m_nDisplayFactor = 1;
    doc.m_clrTexture1 = RGB(1, 2, 3);
    doc.m_asDrawPageTexts.Add("a||b||c");
    doc.m_nDrawPageMode = 1;
    // A new project has 1 here, so 17 can only come from the file. The round trip relies on that
    // to tell formats with this record from those without it.
    doc.m_pData->m_nNextTrussNo = 17;
    doc.m_pData->m_bLockPrinting = 1;
    doc.m_pData->m_sTemplateName = "standard";
    doc.m_asPlmOrder[0].Add("A1");
    doc.m_asPlmOrder[1].Add("B1");
    doc.m_asPlmOrder2[0].Add("C1");
    // The list takes over the new circle and deletes it with its contents, so each list gets an
    // object of its own.
    doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(1000, 2000, 0), 450));
    doc.m_DrawObjs2.AddTail(new CGCircle(CGPoint(-5, 6, 0), 7));
  }
};

// Round trip of a project in the current format and two older ones.
TEST_F(ProjectFileTest, ProjectRoundTripsInEveryFormat) {
  struct Case {
    int nKey;
    WORD nVersion;
    const char* pszHeaderEnd;
  };
  // The three versions fall on different sides of the gates tested below: 466 has every record,
  // 463 lacks only the one added with 466, and 262 comes before all of them.
  for (const Case& c : {Case{0, 466, "2011.2.1 -"}, Case{12, 463, " -> 2010 -"}, Case{1, 262, " -> 7.00 -"}}) {
    SCOPED_TRACE(c.nVersion);
    CVogDoc doc;
    Fill(doc);
    // These bytes are also the yardstick for the end of the loop, where the loaded document is
    // saved with the same key and has to reproduce them exactly.
    const Bytes bytes = SaveProject(doc, c.nKey);
    ASSERT_TRUE(MessageIds(m_messages).empty());
    EXPECT_EQ(nVersionOf(bytes), c.nVersion);
    EXPECT_EQ(doc.m_nVerToLoad, c.nVersion) << "a write sets the version written";
    const std::string header = HeaderText(bytes);
    EXPECT_TRUE(header.ends_with(c.pszHeaderEnd)) << header;
    EXPECT_EQ(header.find("->") != std::string::npos, c.nKey != 0) << header;
    // The data after the header starts at offset 82, so a longer version name must not push the
    // text into it.
    EXPECT_LE(header.size(), 78u);

    CVogDoc loaded;
    LoadProject(loaded, bytes);
    EXPECT_TRUE(MessageIds(m_messages).empty());
    EXPECT_EQ(loaded.m_nVerLoaded, c.nVersion);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(loaded.sGetProjectText(i), doc.sGetProjectText(i));
    EXPECT_EQ(loaded.nGetCommonShort(10), 4242);
    EXPECT_DOUBLE_EQ(loaded.dGetCommonDouble(2), 2750.5);
    EXPECT_EQ(loaded.sGetCommonString(0), "Größe");
    EXPECT_EQ(loaded.m_ptPrintOffset, CPoint(120, -340));
    EXPECT_EQ(loaded.m_nDisplayFactor, 1);
    // Records of later versions keep the values of a new project.
    const bool bNew = c.nVersion >= 398;
    // For 262 the colour is not in the file and keeps the blue of a new project; for 463 and 466
    // the stored RGB(1, 2, 3) comes back.
    EXPECT_EQ(loaded.m_clrTexture1, bNew ? RGB(1, 2, 3) : RGB(0, 0, 255));
    EXPECT_EQ(loaded.m_asDrawPageTexts.GetSize(), bNew ? 1 : 0);
    EXPECT_EQ(loaded.m_nDrawPageMode, bNew ? 1 : 2);
    EXPECT_EQ(loaded.m_pData->m_nNextTrussNo, c.nVersion >= 277 ? 17 : 1);
    EXPECT_EQ(loaded.m_pData->m_sTemplateName, c.nVersion >= 266 ? "standard" : "");
    EXPECT_EQ(loaded.m_asPlmOrder[1].GetSize(), 1);
    EXPECT_EQ(loaded.m_asPlmOrder2[0].GetSize(), c.nVersion >= 314 ? 1 : 0);
    // The narrowest gate of the set: 463 already lacks this flag, although it has all the other
    // records checked here.
    EXPECT_EQ(loaded.m_pData->m_bLockPrinting, c.nVersion >= 466 ? 1 : 0);
    EXPECT_EQ(loaded.bGetCommonBool(12), c.nVersion >= 380 ? 1 : 0);
    // Asserted rather than expected, because GetHead below needs a list that is not empty.
    ASSERT_EQ(CountObjects(loaded.m_DrawObjs), 1);
    ASSERT_EQ(CountObjects(loaded.m_DrawObjs2), 1);
    const auto* pCircle = dynamic_cast<const CGCircle*>(loaded.m_DrawObjs.GetHead());
    ASSERT_NE(pCircle, nullptr);
    EXPECT_DOUBLE_EQ(pCircle->m_pntCentre.x, 1000);
    EXPECT_DOUBLE_EQ(pCircle->m_dRadius, 450);

    // Written again in the same format, the bytes come out the same.
    EXPECT_EQ(SaveProject(loaded, c.nKey), bytes);
  }
}

// A damaged file can place one object in two collections, which would both
// delete it: the file is refused with the load error instead.
TEST_F(ProjectFileTest, AnObjectInTwoCollectionsIsRefused) {
  Bytes bytes;
  {
    // The inner scope ends the source document before the load, so only the bytes reach the second
    // one.
    CVogDoc doc;
    auto* pShared = new CGCircle(CGPoint(1, 2, 0), 3);
    doc.m_DrawObjs.AddTail(pShared);
    doc.m_DrawObjs2.AddTail(pShared);
    bytes = SaveProject(doc, 0);
  }
  CVogDoc loaded;
  LoadProject(loaded, bytes);
  EXPECT_EQ(documenttest::ResultIds(loaded), std::vector<UINT>{64715});
  // The second list stays empty, which leaves the circle with no more than one owner.
  EXPECT_EQ(CountObjects(loaded.m_DrawObjs2), 0);
  // Emptying the document runs the very deletion that would hit the same circle twice if both
  // lists held it.
  loaded.DeleteContents();
  EXPECT_EQ(loaded.m_DrawObjs.GetCount(), 0);
}

// Pins the byte offsets at the start of the file. In the current format two pairs of flag and
// picture, 8 bytes each, follow the 82-byte header, so the texts begin at 82 + 8 + 8 = 98. Other
// tests cut or enter the file at these offsets and have to move with them.
TEST_F(ProjectFileTest, ProjectTextsMoveWithTheFormat) {
  CVogDoc doc;
  Fill(doc);
  const Bytes current = SaveProject(doc, 0);
  // Both picture flags and empty pictures, the viewer-package flag ... and the texts first.
  EXPECT_EQ(ReadInt(current, 82), 1);
  EXPECT_EQ(ReadInt(current, 86), 0);
  EXPECT_EQ(ReadInt(current, 90), 1);
  EXPECT_EQ(ReadInt(current, 94), 0);
  EXPECT_EQ(current.at(98), 14) << "14 project texts ahead of the settings section";

  const Bytes old = SaveProject(doc, 1);
  EXPECT_EQ(ReadInt(old, 82), 1);
  EXPECT_EQ(ReadInt(old, 86), 0);
  // In this older format only one pair comes first, so the 16-bit design code sits at 82 + 8 = 90.
  // Its value 7 is the one an untouched document has.
  EXPECT_EQ(old.at(90) | (old.at(91) << 8), 7) << "no second picture, no texts: the design code follows";
}

TEST_F(ProjectFileTest, APartialSaveHoldsNoPicturesAndNoBackground) {
  CVogDoc doc;
  doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(), 1));
  // Makes the save a partial one. The flag at 82 is then 0 and nothing follows it, so the second
  // flag moves up from 90 to 86.
  doc.m_bFullSave = 0;
  const Bytes snapshot = SaveProject(doc, 0);
  EXPECT_EQ(ReadInt(snapshot, 82), 0);
  EXPECT_EQ(ReadInt(snapshot, 86), 0) << "no picture: the second flag follows at once";

  CVogDoc target;
  // Radius 2 here against 1 in the source document tells whose background circle is left at the
  // end.
  target.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(), 2));
  // Set before DeleteContents, so that both the emptying and the read run as partial ones; the
  // background has to survive the two of them.
  target.m_bFullSave = 0;
  target.DeleteContents();
  LoadProject(target, snapshot);
  EXPECT_TRUE(MessageIds(m_messages).empty());
  ASSERT_EQ(CountObjects(target.m_BackgroundObjs), 1) << "reading a partial save leaves the background alone";
  EXPECT_DOUBLE_EQ(dynamic_cast<const CGCircle*>(target.m_BackgroundObjs.GetHead())->m_dRadius, 2);
}

TEST_F(ProjectFileTest, BackgroundIsDroppedWhenNotKept) {
  CVogDoc doc;
  doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(), 1));
  doc.m_pData->m_bKeepBackground = 0;
  const Bytes bytes = SaveProject(doc, 0);
  doc.m_pData->m_bKeepBackground = 1;
  const Bytes kept = SaveProject(doc, 0);
  // Both saves come from the same document and differ only in the flag, so the smaller size shows
  // that the circle was left out.
  EXPECT_LT(bytes.size(), kept.size());

  CVogDoc loaded;
  // This time the file does contain the circle, and the flag of the loading document is what drops
  // it. Its bytes still have to be consumed, or the reader would lose its place.
  loaded.m_pData->m_bKeepBackground = 0;
  LoadProject(loaded, kept);
  EXPECT_TRUE(MessageIds(m_messages).empty());
  EXPECT_EQ(CountObjects(loaded.m_BackgroundObjs), 0);
  EXPECT_EQ(loaded.sGetProjectText(13), "") << "everything after the background was read in step";
}

TEST_F(ProjectFileTest, TemplateRoundTrips) {
  TempFolder folder;
  CVogDoc doc;
  Fill(doc);
  const std::string path = folder / "standard.vgt";
  // The second argument gives the direction: true writes the template, false reads it back.
  doc.vTemplateFile(path.c_str(), true);
  const Bytes bytes = TempFolder::Read(path);
  EXPECT_EQ(nVersionOf(bytes), 466);
  EXPECT_TRUE(HeaderText(bytes).ends_with("written by 2011.2.1")) << HeaderText(bytes);

  CVogDoc loaded;
  loaded.vTemplateFile(path.c_str(), false);
  EXPECT_TRUE(MessageIds(m_messages).empty());
  EXPECT_EQ(loaded.m_nVerLoaded, 466);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(loaded.sGetProjectText(i), doc.sGetProjectText(i));
  EXPECT_EQ(loaded.nGetCommonShort(10), 4242);
  EXPECT_EQ(loaded.m_nDisplayFactor, 1);
  EXPECT_EQ(CountObjects(loaded.m_DrawObjs), 0) << "templates hold settings only";
  EXPECT_EQ(documenttest::SaveTemplate(loaded), bytes);
}

TEST_F(ProjectFileTest, TemplateVersionsOutsideTheRangeAreRefused) {
  CVogDoc doc;
  doc.vSetProjectText(3, "kept");
  // 467 is one above the current version 466. Templates report a number of their own for this,
  // 62434, where projects report 62022; a version that is too low gives 62432 for both.
  documenttest::LoadTemplate(doc, HeaderBytes(467));
  EXPECT_EQ(documenttest::ResultIds(doc, true), std::vector<UINT>{62434});
  documenttest::LoadTemplate(doc, HeaderBytes(0));
  EXPECT_EQ(documenttest::ResultIds(doc, true), std::vector<UINT>{62432});
  // The same document goes through all three refused loads, so the text checked at the end has to
  // outlast each of them.
  doc.m_bInfoOnly = 1;
  documenttest::LoadTemplate(doc, HeaderBytes(0));
  EXPECT_TRUE(MessageIds(m_messages).empty()) << "the document shows nothing itself";
  EXPECT_EQ(doc.sGetProjectText(3), "kept");
}

TEST_F(ProjectFileTest, VersionsOutsideTheRangeAreRefusedWithoutReadingOn) {
  struct Case {
    WORD nVersion;
    UINT nMessage;
  };
  // 0x9000 checks that the version is compared as unsigned: it is 36864, too new, but as a signed
  // 16-bit value it would be -28672 and would be reported as too old.
  for (const Case& c : {Case{115, 62432}, Case{0, 62432}, Case{467, 62022}, Case{0x9000, 62022}}) {
    SCOPED_TRACE(c.nVersion);
    m_messages.vClear();
    CVogDoc doc;
    doc.vSetProjectText(0, "untouched");
    Bytes bytes = HeaderBytes(c.nVersion);
    // Filling with 0xFF makes any reading on visible, since the text and the design code checked
    // below would not keep their values.
    bytes.resize(bytes.size() + 64, 0xFF);  // whatever follows is not read
    LoadProject(doc, bytes);
    EXPECT_TRUE(MessageIds(m_messages).empty());
    EXPECT_EQ(documenttest::ResultIds(doc), std::vector<UINT>{c.nMessage});
    EXPECT_FALSE(doc.GetLoadResult().bOpens());
    EXPECT_EQ(doc.sGetProjectText(0), "untouched");
    EXPECT_EQ(doc.m_nDesignCode, 7);
    // A refusal by version is no failed read. The flag is for files whose reading began and broke
    // off, as in the truncation tests.
    EXPECT_FALSE(doc.bLastSerializeFailed());
  }
}

TEST_F(ProjectFileTest, TooNewProjectIsAResultForTheCallerNotAQuestion) {
  CVogDoc doc;
  LoadProject(doc, HeaderBytes(467));
  EXPECT_TRUE(m_messages.Records().empty()) << "the document asks nobody";
  // The whole answer travels in the load result: status, version found, and a message number
  // worked out from them. Whoever called the load decides what to show.
  EXPECT_EQ(doc.GetLoadResult().eStatus, ELoadStatus::tooNew);
  EXPECT_EQ(doc.GetLoadResult().nVersion, 467);
  EXPECT_FALSE(doc.GetLoadResult().bOpens()) << "a refused file never opens as an empty document";
  EXPECT_EQ(nLoadMessageId(doc.GetLoadResult()), 62022u);
}

TEST_F(ProjectFileTest, Version140IsReadWithTheGatesOf139) {
  // A file of the layout of 139 under the version 140.
  CVogDoc source;
  Fill(source);
  CMemFile file;
  {
    // The archive is filled by hand because the normal save would write a header that matches its
    // own layout, while this test needs header and layout to differ.
    CArchive ar(&file, CArchive::store);
    const Bytes header = HeaderBytes(140);
    ar.Write(header.data(), header.size());
    ar.m_pDocument = &source;
    // The serialize functions called directly here take their gates from this field, so it has to
    // be set before them. The header above says 140 all the same.
    source.m_nVerToLoad = 139;
    // Settings come before objects, the order in which the reader expects them.
    source.vSerializeSettings(ar);
    source.vSerializeObjects(ar);
    // The print offset in its old form of two 16-bit values. The negative one also shows that the
    // sign survives the widening.
    ar << static_cast<short>(120) << static_cast<short>(-340) << static_cast<short>(-1);
    // Closing flushes what the archive still buffers; without it the bytes detached below could be
    // incomplete.
    ar.Close();
  }
  CVogDoc doc;
  LoadProject(doc, file.Detach());
  EXPECT_TRUE(MessageIds(m_messages).empty());
  EXPECT_EQ(doc.m_nVerToLoad, 139);
  // Two fields keep two facts: the version found in the file stays 140, while the one that steers
  // the gates becomes 139.
  EXPECT_EQ(doc.m_nVerLoaded, 140);
  EXPECT_EQ(doc.m_ptPrintOffset, CPoint(120, -340)) << "two 16-bit values before 253";
  EXPECT_EQ(doc.sGetProjectText(5), "text 5") << "texts in the object section before 431";
  EXPECT_EQ(doc.m_pData->m_nNextTrussNo, 1) << "no truss number before 277";
}

// The project cut at every byte, in four cases of every fourth byte each, so
// that the cases spread over the suite's processes.
class TruncatedProjects : public ProjectFileTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(TruncatedProjects, EndInTheReportedError) {
  CVogDoc doc;
  Fill(doc);
  const Bytes bytes = SaveProject(doc, 0);
  // Parameter 0 cuts at 0, 4, 8 and so on, parameter 1 at 1, 5, 9. Together the four cover every
  // length from the empty file to one byte short of the full one.
  for (size_t n = GetParam(); n < bytes.size(); n += 4) {
    m_messages.vClear();
    CVogDoc damaged;
    LoadProject(damaged, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    // An assertion ends the case at its first bad cut, so that one mistake does not fill the log
    // with every cut after it.
    ASSERT_EQ(documenttest::ResultIds(damaged), std::vector<UINT>{64715}) << "cut at " << n;
    ASSERT_TRUE(MessageIds(m_messages).empty()) << "cut at " << n;
    ASSERT_TRUE(damaged.bLastSerializeFailed());
    // The marker for a running read has to be reset on the error path too, not only after a
    // complete load.
    ASSERT_EQ(damaged.bIsSerializing(), false);
  }
}

// The values must be exactly 0 up to the step of the loop less one. With another step, the list
// has to change as well, or some cuts are skipped or tested twice.
INSTANTIATE_TEST_SUITE_P(EveryFourthByte, TruncatedProjects, ::testing::Values(0, 1, 2, 3));

TEST_F(ProjectFileTest, ATruncatedProjectKeepsWhatWasRead) {
  CVogDoc doc;
  Fill(doc);
  const Bytes bytes = SaveProject(doc, 0);
  // What was read before the damage stays.
  CVogDoc partial;
  // Only the very last byte is missing, so the load fails at the end and everything checked here
  // was read before that.
  LoadProject(partial, Bytes(bytes.begin(), bytes.end() - 1));
  EXPECT_EQ(partial.sGetProjectText(13), "text 13");
  EXPECT_EQ(partial.nGetCommonShort(10), 4242);
  EXPECT_EQ(CountObjects(partial.m_DrawObjs), 1);

  // An information-only read reports nothing.
  m_messages.vClear();
  CVogDoc info;
  info.m_bInfoOnly = 1;
  // 90 bytes hold the header and the first picture pair, and end before the texts at 98.
  LoadProject(info, Bytes(bytes.begin(), bytes.begin() + 90));
  EXPECT_TRUE(MessageIds(m_messages).empty());
}

TEST_F(ProjectFileTest, InformationAndPreviewReadsStopEarly) {
  CVogDoc doc;
  Fill(doc);
  const Bytes bytes = SaveProject(doc, 0);
  CVogDoc info;
  info.m_bInfoOnly = 1;
  // The texts start at 98 and have 10 * 6 + 4 * 7 = 88 characters, which leaves 300 - 98 - 88 =
  // 114 bytes for their count and lengths. The cut also falls inside the project, so a read that
  // did not stop after the texts would fail.
  LoadProject(info, Bytes(bytes.begin(), bytes.begin() + 300));  // the texts end well before
  EXPECT_TRUE(MessageIds(m_messages).empty());
  EXPECT_FALSE(info.bLastSerializeFailed());
  EXPECT_EQ(info.sGetProjectText(13), "text 13");

  // Files before 431 keep their texts in the object section: the read goes on to them.
  const Bytes old = SaveProject(doc, 1);
  const std::string last = "text 13";
  const auto it = std::search(old.begin(), old.end(), last.begin(), last.end());
  ASSERT_NE(it, old.end());
  CVogDoc oldInfo;
  oldInfo.m_bInfoOnly = 1;
  // The file ends right behind the last character of the last text. Reading a single byte more
  // would set the failure flag.
  LoadProject(oldInfo, Bytes(old.begin(), it + static_cast<std::ptrdiff_t>(last.size())));
  EXPECT_TRUE(MessageIds(m_messages).empty());
  EXPECT_FALSE(oldInfo.bLastSerializeFailed());
  EXPECT_EQ(oldInfo.sGetProjectText(13), "text 13");

  CVogDoc preview;
  preview.m_bPreviewOnly = 1;
  // 98 is where the texts begin, so a preview read has to be content with the header and the two
  // picture pairs.
  LoadProject(preview, Bytes(bytes.begin(), bytes.begin() + 98));
  EXPECT_FALSE(preview.bLastSerializeFailed());
  EXPECT_EQ(preview.sGetProjectText(0), "");
}

TEST_F(ProjectFileTest, DamagedDataIsLoggedAndReported) {
  TempFolder folder;
  CRLogSettings settings;
  settings.m_nLogTarget = kLogTargetFile;
  settings.m_nLogLevel = kLogLevelLow;
  settings.m_sLogFile = (folder / "zuzudezuv.log").c_str();
  vSetMainFrameLog(&settings);

  CVogDoc doc;
  Fill(doc);
  Bytes bytes = SaveProject(doc, 0);
  // The class record of the first drawing object names a class nobody knows.
  const std::string name = "CGCircle";
  const auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  // The first letter is then replaced without changing the length. The layout around the name
  // stays intact, and the load fails on the unknown class alone.
  ASSERT_NE(it, bytes.end());
  *it = 'X';
  CVogDoc damaged;
  LoadProject(damaged, bytes);
  // The log was given the address of a local object, so it gets null again as soon as the load is
  // done.
  vSetMainFrameLog(nullptr);
  EXPECT_EQ(documenttest::ResultIds(damaged), std::vector<UINT>{64715});
  // Unlike a file refused for its version, a damaged one still opens with the part that was read.
  EXPECT_TRUE(damaged.GetLoadResult().bOpens()) << "what was read may be shown";
  EXPECT_FALSE(damaged.GetLoadResult().sReason.IsEmpty());
  const Bytes log = TempFolder::Read(folder / "zuzudezuv.log");
  EXPECT_NE(std::string(log.begin(), log.end()).find("\tError while loading project.\n"), std::string::npos);
  EXPECT_EQ(damaged.sGetProjectText(0), "text 0") << "what was read before stays";
}

// Exceptions from outside the framework's family (here a bare int) never leave
// Serialize: inside the settings section they become the generic archive
// exception, elsewhere they are reported all the same.
TEST_F(ProjectFileTest, ForeignExceptionsAreReportedAsLoadErrors) {
  CVogDoc source;
  Fill(source);
  source.vSetCommonString(24, "logo.bmp");  // the settings section hands it to the logo hook
  const Bytes bytes = SaveProject(source, 0);

  // A print record and a design exchange that throw what no framework knows.
  struct CThrowingRecord : docdoubles::CPrintRecord {
    void vSetLogoName(CVogDoc&, const CString&) override { throw 7; }
  } record;
  struct CThrowingExchange : docdoubles::CExchange {
    void vClearTrussCaches(CVogDoc&) override { throw 7; }
  } exchange;
  struct Case {
    const char* pszWhere;
    bool bInSettings;
  };
  // Each pass puts in only one of the two throwing doubles, so the place the exception comes from
  // is known.
  for (const Case& c : {Case{"settings section", true}, Case{"object section", false}}) {
    SCOPED_TRACE(c.pszWhere);
    m_messages.vClear();
    const TRServiceScope<CRDocPrintRecordServices> recordScope(c.bInSettings ? &record : nullptr);
    const TRServiceScope<CRDocExchangeServices> exchangeScope(c.bInSettings ? nullptr : &exchange);
    CVogDoc loaded;
    EXPECT_NO_THROW(LoadProject(loaded, bytes));
    EXPECT_EQ(documenttest::ResultIds(loaded), std::vector<UINT>{64715});
    EXPECT_TRUE(loaded.bLastSerializeFailed());
    EXPECT_FALSE(loaded.bIsSerializing());
  }

  // Serialize would hide the type of the exception, so this part calls vSerializeSettings directly
  // to see what leaves the settings section.
  const TRServiceScope<CRDocPrintRecordServices> recordScope(&record);
  CVogDoc direct;
  // The header is skipped below, so the version that it would have supplied is set by hand.
  direct.m_nVerToLoad = 466;
  // Starts at 82 + 8 + 8 = 98, behind the header and both picture pairs, where the project texts
  // begin.
  CMemFile file(Bytes(bytes.begin() + 82 + 8 + 8, bytes.end()));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &direct;
  direct.vSetCommonString(24, "logo.bmp");
  try {
    // The project texts and the viewer-package flag lie before the settings;
    // read them as the project reader does.
    direct.m_asString.Serialize(ar);
    int bViewerPackage = 0;
    ar >> bViewerPackage;
    direct.vSerializeSettings(ar);
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    // The int thrown by the double has been turned into an archive exception. Had it come through
    // unchanged, this handler would not catch it and the test would fail.
    EXPECT_EQ(e.m_cause, CArchiveException::genericException);
  }
}

// Gives each test a folder of its own and a filled, modified document whose path lies in it. The
// file itself does not exist until a test saves or writes it.
class SaveTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    m_path = m_folder / "house.vgp";
    Fill(m_doc);
    m_doc.SetPathName(m_path.c_str(), false);
    // Marked as changed last, so that the tests can tell a successful save, which clears the mark,
    // from a failed one, which must leave it.
    m_doc.vSetChanged();
  }

  // Sorted because a directory iterator promises no order. Comparing the full list also uncovers
  // temporary files left beside the project.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : documenttest::fs::directory_iterator(m_folder.Path()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared before the document and so destroyed after it: the folder outlives the document that
  // points into it.
  TempFolder m_folder;
  std::string m_path;
  CVogDoc m_doc;
};

TEST_F(SaveTest, SavingWritesTheWholeProjectAndClearsTheModifiedFlag) {
  ASSERT_TRUE(m_doc.OnSaveDocument(m_path.c_str()));
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"house.vgp"});
  CVogDoc loaded;
  LoadProject(loaded, TempFolder::Read(m_path));
  EXPECT_TRUE(MessageIds(m_messages).empty());
  EXPECT_EQ(loaded.sGetProjectText(7), "text 7");
}

TEST_F(SaveTest, FailedWriteLeavesTheOldFile) {
  const Bytes old = {'o', 'l', 'd'};
  TempFolder::Write(m_path, old);
  // The file system takes no more than 1000 bytes per file.
  std::signal(SIGXFSZ, SIG_IGN);
  // The old limit is kept so that it can be put back. Ignoring SIGXFSZ comes first, because by
  // default that signal ends the process, whereas an ignored one lets the write fail with an
  // error.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limit = previous;
  // Only the soft limit goes down. A process without privileges could not raise a lowered hard
  // limit again. The filled project has to stay larger than 1000 bytes for the save to fail here.
  limit.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &limit);
  // The result is kept for later, so that the limit is gone before any check writes output of its
  // own.
  const bool bSaved = m_doc.OnSaveDocument(m_path.c_str());
  // The limit is lifted before the signal gets its default action back; the other way round, a
  // write in between could end the process.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_FALSE(bSaved);
  EXPECT_EQ(documenttest::SaveErrorIds(m_doc), std::vector<UINT>{64714});
  EXPECT_EQ(TempFolder::Read(m_path), old);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"house.vgp"}) << "no temporary file is left";
}

TEST_F(SaveTest, FailedRenameLeavesWhatWasThere) {
  // A file cannot be renamed over a folder, so the contents are written but the last step fails.
  // The temporary file then has to go as well.
  documenttest::fs::create_directory(m_path);  // a folder where the project should go
  EXPECT_FALSE(m_doc.OnSaveDocument(m_path.c_str()));
  EXPECT_EQ(documenttest::SaveErrorIds(m_doc), std::vector<UINT>{64714});
  EXPECT_TRUE(documenttest::fs::is_directory(m_path));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"house.vgp"});
}

TEST_F(SaveTest, SavingIntoAReadOnlyFolderFails) {
  // Permission bits do not stop the superuser, so the save would succeed and the test would prove
  // nothing.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const Bytes old = {'o', 'l', 'd'};
  TempFolder::Write(m_path, old);
  // The folder can still be listed and entered, but no entry can be created in it. The old file
  // keeps its own permissions, so the refusal comes from the folder.
  documenttest::fs::permissions(m_folder.Path(),
                                documenttest::fs::perms::owner_read | documenttest::fs::perms::owner_exec);
  EXPECT_FALSE(m_doc.OnSaveDocument(m_path.c_str()));
  EXPECT_EQ(documenttest::SaveErrorIds(m_doc), std::vector<UINT>{64714});
  EXPECT_EQ(TempFolder::Read(m_path), old);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(SaveTest, SavingIntoAMissingFolderFails) {
  // A save does not create folders on the way: the missing one is reported like any other write
  // error, and the document stays modified.
  EXPECT_FALSE(m_doc.OnSaveDocument((m_folder / "missing/house.vgp").c_str()));
  EXPECT_EQ(documenttest::SaveErrorIds(m_doc), std::vector<UINT>{64714});
  EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace project_file_test
