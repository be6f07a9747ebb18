// The field references of project notes resolved from the project, and the
// notes text the page frame prints with them.
#include "services/project/note_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "document/common.h"
#include "document/vogdoc.h"
#include "services/project/users.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"

namespace {

// Fills a document with project texts and a signature block, then checks what number codes in
// angle brackets become in a note. Single texts go through Resolved, which keeps calling
// bResolveNoteField on one string; the last test takes whole notes through sGetProjectNotesText,
// without and then with a frame service in scope. The users' settings live outside the document,
// so TearDown sets them back to their defaults.
class NoteFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Brackets inside the values are deliberate: code 101 must stop at the opening one and give
    // Main house, while code 102 keeps the lone closing one of Barn>.
    m_doc.vSetProjectText(0, "Main house<1>Garage");
    m_doc.vSetProjectText(1, "Barn>");
    m_doc.vSetProjectText(4, "Villa Berg");
    m_doc.vSetProjectText(5, "Storgatan 1");
    m_doc.vSetProjectText(6, "Lund");
    pGetSignBlock(m_doc)->m_sDesignerText = "Designed by";
    pGetSignBlock(m_doc)->m_sReviewerText = "Checked by";
    pGetSignBlock(m_doc)->m_Signers[0].sInitials = "AB";
    pGetSignBlock(m_doc)->m_Signers[1].sInitials = "CD";
  }
  void TearDown() override { GetUsersSettings() = CRUsersSettings(); }
  CString Resolved(const char* psz) {
    CString s(psz);
    // Runs while an opening bracket has a closing one after it, so a text with several fields is
    // worked through; the limit of 20 ends it if a field stays unreplaced.
    for (int i = 0; i < 20 && s.Find('<') >= 0 && s.Find('>', s.Find('<')) >= 0; ++i) bResolveNoteField(m_doc, s);
    return s;
  }
  CVogDoc m_doc;
};

TEST_F(NoteFields, ProjectTextsAndTheSignatureBlockFillTheirCodes) {
  struct Case {
    const char* pszText;
    const char* pszResolved;
  };
  // The text a < b does not reach the resolver, as no closing bracket follows. Codes without a
  // value, such as 999, vanish and leave the text around them.
  for (const Case& c : {Case{"<12>/<13>", "Storgatan 1/Lund"}, Case{"Project: <11>", "Project: Villa Berg"},
                        Case{"<101>", "Main house"}, Case{"<102>!", "Barn>!"}, Case{"<14>", "Designed by"},
                        Case{"a < b", "a < b"}, Case{"<999>x", "x"}, Case{"<0200>", ""}, Case{"<120>", ""}})
    EXPECT_EQ(Resolved(c.pszText), c.pszResolved) << c.pszText;
  // Today's date as year, month and day digits.
  const CString sDate = Resolved("<10>");
  EXPECT_EQ(sDate.GetLength(), 8);
  EXPECT_EQ(sDate.SpanIncluding("0123456789"), sDate);
}

// Code 115: the designer's initials while users sign without initials
// pictures, else the reviewer text; 116 the reviewer's initials.
TEST_F(NoteFields, TheInitialsFollowTheUsersSettings) {
  CRUsersSettings& users = GetUsersSettings();
  struct Case {
    int nActive, nDesignInitials, nReviewInitials;
    const char* psz115;
    const char* psz116;
  };
  // With pictures in use (1, 1, 1) both codes are empty; with them off (1, 0, 0) the signers'
  // initials AB and CD appear.
  for (const Case& c : {Case{0, 0, 1, "Checked by", ""}, Case{1, 1, 1, "", ""}, Case{1, 0, 0, "AB", "CD"}}) {
    users.m_nActive = c.nActive;
    users.m_nDesignInitials = static_cast<short>(c.nDesignInitials);
    users.m_nReviewInitials = static_cast<short>(c.nReviewInitials);
    EXPECT_EQ(Resolved("<115>"), c.psz115) << c.nActive << c.nDesignInitials;
    EXPECT_EQ(Resolved("<116>"), c.psz116) << c.nActive << c.nReviewInitials;
  }
}

class FrameFields : public CRNoteFieldServices {
 public:
  bool bGetFieldValue(CVogDoc&, const CString& sCode, CString& sValue) override {
    if (sCode != "20") return false;
    sValue = "3";
    return true;
  }
  CString sGetNotesCaption(CVogDoc&) override { return "NOTES"; }
};

TEST_F(NoteFields, ThePrintedNotesAreNumberedWithTheirFieldsResolved) {
  CRCommon& common = *m_doc.pGetCommon();
  common.vSetString(17, "Arial");
  common.vSetShort(215, 25);
  common.vSetShort(204, 1);
  common.vSetShort(217, 0);
  CRNotesAr& notes = *m_doc.pGetNotesAr();
  notes.RemoveAll();
  notes.Add({"Site", "[Arial,30]\r\nHouse <11>\r\nin <13>"});
  notes.Add({"Page", "Sheet <20>"});
  // No frame service is in scope yet, so code 20 becomes empty and the space after Sheet stays.
  EXPECT_EQ(sGetProjectNotesText(m_doc),
            "[Arial,25]\r\n[Arial,30]\r\n1. House Villa Berg\r\n    in Lund\r\n\r\n2. Sheet \r\n\r\n");
  // The page frame's own codes and caption come through its service.
  FrameFields frame;
  // Declared after frame, so the scope ends before the object it points to is destroyed.
  const TRServiceScope<CRNoteFieldServices> scope(&frame);
  common.vSetShort(217, 1);
  EXPECT_EQ(sGetProjectNotesText(m_doc),
            "[Arial,25]\r\nNOTES\r\n\r\n[Arial,30]\r\n1. House Villa Berg\r\n    in Lund\r\n\r\n2. Sheet 3\r\n\r\n");
}

}  // namespace
