// The field references of page-frame texts filled from the project: loads,
// settings, the print scale, page numbers, tagged texts and the notes, with
// the notes' own references resolved on the same sheet.
#include <gtest/gtest.h>

#include "document/common.h"
#include "document/vogdoc.h"
#include "exchange/load_records.h"
#include "printing/frame/frame_form.h"
#include "printing/frame/frame_note_fields.h"
#include "services/project/note_fields.h"
#include "services/records/notes.h"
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
