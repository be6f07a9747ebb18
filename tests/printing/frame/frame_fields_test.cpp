// The field references of page-frame texts filled from the project: loads,
// settings, the print scale, page numbers, tagged texts and the notes, with
// the notes' own references resolved on the same sheet.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bracing/brace_settings.h"
#include "document/common.h"
#include "document/vogdoc.h"
#include "exchange/load_records.h"
#include "platform/string_ids.h"
#include "printing/frame/frame_form.h"
#include "printing/frame/frame_note_fields.h"
#include "services/project/note_fields.h"
#include "services/records/notes.h"
#include "util/format.h"
#include "wiring/install_model.h"

namespace {

class FrameFieldsTest : public ::testing::Test {
 protected:
  CString Resolved(CRFrameForm& form, const char* psz) {
    CString s(psz);
    for (int i = 0; i < 20 && s.Find('<') >= 0 && s.Find('>', s.Find('<')) >= 0; ++i) form.bResolveField(s);
    return s;
  }
  // The document takes its unit and load records from the installed model when it
  // is made, so the model is installed before the document member is built.
  bool m_bModelInstalled = (vInstallModel(), true);
  CVogDoc m_doc;
};

TEST_F(FrameFieldsTest, ProjectFieldsComeFromTheLoadsSettingsAndPrintSetUp) {
  m_doc.vSetCommonShort(179, 42);
  m_doc.vSetProjectText(1, "Barn<3>Loft<4>Cellar");
  CRFrameForm form(nullptr, nullptr, &m_doc);
  form.vSetPageNumbers(2, 5);
  struct Case {
    const char* pszText;
    const char* pszResolved;
  };
  // The dead loads in the unit the project shows them in.
  for (const Case& c : {Case{"<200>", "0.75"}, Case{"<203>", ""}, Case{"<0200>", ""}, Case{"<300>", "42"},
                        Case{"Page <20> of <21>", "Page 2 of 5"}, Case{"1:<105>", "1:100"}, Case{"<403>", "Loft"},
                        Case{"<404>|<409>", "Cellar|"}, Case{"<126><127><128><129>", ""}, Case{"<999>x", "x"}})
    EXPECT_EQ(Resolved(form, c.pszText), c.pszResolved) << c.pszText;
  // The fourth dead load shows once its list keeps whole numbers off.
  m_doc.pGetDeadLoad()->m_bActive = 0;
  EXPECT_EQ(Resolved(form, "<203>"), "0.90");
}

TEST_F(FrameFieldsTest, TheLastEntryIsDesignatedAsTheEntryListNumbersIt) {
  struct Case {
    int nEntries, nMode;
    const char* pszResolved;
  };
  for (const Case& c :
       {Case{0, 2, ""}, Case{3, 0, ""}, Case{1, 2, "A"}, Case{3, 2, "C"}, Case{3, 1, "3"}, Case{12, 3, "12"}}) {
    m_doc.m_asDrawPageTexts.RemoveAll();
    for (int i = 0; i < c.nEntries; ++i) m_doc.m_asDrawPageTexts.Add(CString::Formatted("Entry %d||x", i));
    m_doc.m_nDrawPageMode = c.nMode;
    CRFrameForm form(nullptr, nullptr, &m_doc);
    EXPECT_EQ(Resolved(form, "<129>"), c.pszResolved) << c.nEntries << " entries, mode " << c.nMode;
  }
}

TEST_F(FrameFieldsTest, TreatmentAndBraceTypesComeFromTheProjectSettings) {
  CRFrameForm form(nullptr, nullptr, &m_doc);
  // Treatment 0 is untreated timber whatever the price file holds.
  m_doc.vSetCommonShort(174, 0);
  ASSERT_FALSE(sLoadString(IDS_UNTREATED).IsEmpty());
  EXPECT_EQ(Resolved(form, "<260>"), sLoadString(IDS_UNTREATED));
  // With no price file a treatment number prints nothing (it is not known).
  m_doc.vSetCommonShort(174, 5);
  EXPECT_EQ(Resolved(form, "<260>"), "");
  // One line per brace type: its prefix and its name.
  CRBraceSettings* pBrace = m_doc.pGetBraceSettings();
  ASSERT_NE(pBrace, nullptr);
  pBrace->vSetPrefix(0, "LB");
  pBrace->vSetPrefix(2, "RD");
  const CString s = Resolved(form, "<271>");
  const int nTypes = std::atoi(sLoadString(IDS_LIST_BRACE_TYPE_COUNT).c_str());
  ASSERT_GT(nTypes, 2);
  EXPECT_EQ(s.Left(s.Find("\r\n")), "LB-" + sLoadString(IDS_LIST_BRACE_TYPE_FIRST));
  EXPECT_GE(s.Find("\r\nRD-" + sLoadString(IDS_LIST_BRACE_TYPE_FIRST + 2) + "\r\n"), 0) << s.c_str();
  int nLines = 1;
  for (int n = s.Find("\r\n"); n >= 0; n = s.Find("\r\n", n + 2)) ++nLines;
  EXPECT_EQ(nLines, nTypes);
  EXPECT_NE(s.Right(2), "\r\n") << "no line end after the last";
}

TEST_F(FrameFieldsTest, TheNotesResolveTheirFieldsOnTheSameSheet) {
  CRNotesAr* pNotes = m_doc.pGetNotesAr();
  ASSERT_NE(pNotes, nullptr);
  pNotes->Add(CRNotes{"Sheet", "Sheet <20> of <21>, notes <120>"});
  m_doc.vSetCommonShort(204, 1);
  CRFrameForm form(nullptr, nullptr, &m_doc);
  form.vSetPageNumbers(3, 4);
  const CString sNotes = Resolved(form, "<120>");
  EXPECT_GE(sNotes.Find("Sheet 3 of 4, notes "), 0) << sNotes.c_str();
  // The notes of the project services ask the frame for the codes the project does not hold.
  m_doc.vSetCommonShort(179, 7);
  CRFrameNoteFields fields;
  const TRServiceScope<CRNoteFieldServices> scope(&fields);
  EXPECT_EQ(sGetNoteFieldValue(m_doc, "300"), "7");
  EXPECT_EQ(sGetNoteFieldValue(m_doc, "401"), "");
}

}  // namespace
