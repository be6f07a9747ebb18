// Project notes and the signature block: stored forms written field by field,
// read at both sides of their gates and written back.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"
#include "support/stored_cases.h"

namespace {

// Holds the stored bytes of notes and signature blocks as tables of cases and runs them through
// shared helpers that read, check and write them back. The builders here lay out the bytes by hand
// for the version of the case, so they must follow the same version gates as the classes. Below
// 302 no notes are stored at all, not even a count, and the object must stay empty.
void Notes(CRStoredBytes& b) {
  if (b.nVersion() < 302) return;
  b.I32(2).Text("Snow").Text("Load <10>\r\nzone 2").Text("Fire").Text("");
}

// Each signer is stored as initials, name, initials picture, signature picture. The two texts
// follow only from version 358 on.
void Signs(CRStoredBytes& b) {
  b.Text("AB").Text("Anna Berg").Text("US001").Text("US002");
  b.Text("CD").Text("Carl Dahl").Text("").Text("US003");
  if (b.nVersion() >= 358) b.Text("Designed").Text("Checked");
}

const CRStoredCase kCases[] = {
    {"notes 466", 466, Notes, [] { return new CRNotesAr; },
     [](CObject& o) {
       auto& n = StoredAs<CRNotesAr>(o);
       ASSERT_EQ(n.GetSize(), 2);
       EXPECT_EQ(n[0].sTitle, "Snow");
       EXPECT_EQ(n[0].sText, "Load <10>\r\nzone 2");
       EXPECT_EQ(n[1].sTitle, "Fire");
       EXPECT_EQ(n[1].sText, "");
     }},
    {"notes 302", 302, Notes, [] { return new CRNotesAr; },
     [](CObject& o) { EXPECT_EQ(StoredAs<CRNotesAr>(o).GetSize(), 2); }},
    {"notes 301: none", 301, Notes, [] { return new CRNotesAr; },
     [](CObject& o) { EXPECT_EQ(StoredAs<CRNotesAr>(o).GetSize(), 0); }},
    {"signature block 466", 466, Signs, [] { return new CRSignBlock; },
     [](CObject& o) {
       auto& s = StoredAs<CRSignBlock>(o);
       EXPECT_TRUE(s.bIsSigned(0));
       EXPECT_EQ(s.sGetName(1), "Carl Dahl");
       // The initials picture comes first in the stored order, so "US001" belongs to it and not to
       // the signature.
       EXPECT_EQ(s.m_Signers[0].sInitialsPicture, "US001");
       EXPECT_EQ(s.m_Signers[1].sSignaturePicture, "US003");
       EXPECT_EQ(s.m_sDesignerText, "Designed");
       EXPECT_EQ(s.m_sReviewerText, "Checked");
     }},
};

TEST(NotesSignTest, StoredFormsReadAndWriteBack) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) vRunStoredCase(c, doc);
  // The same cases again with their bytes cut short, where reading has to fail rather than yield a
  // half-filled object.
  for (const CRStoredCase& c : kCases) vExpectTruncationsFail(c, doc);
}

TEST(NotesSignTest, AnOlderSignatureBlockTakesItsTextsFromTheProject) {
  CVogDoc doc;
  // String 19 serves the designer and 18 the reviewer; different texts would show up a swap.
  doc.vSetCommonString(19, "Designer text");
  doc.vSetCommonString(18, "Reviewer text");
  // Version 357 is the last one below the gate, so Signs() writes no texts and the block has to
  // take them from the document.
  const CRStoredCase c{"signature block 357", 357, Signs, [] { return new CRSignBlock; },
                       [](CObject& o) {
                         EXPECT_EQ(StoredAs<CRSignBlock>(o).m_sDesignerText, "Designer text");
                         EXPECT_EQ(StoredAs<CRSignBlock>(o).m_sReviewerText, "Reviewer text");
                         EXPECT_EQ(StoredAs<CRSignBlock>(o).sGetName(0), "Anna Berg");
                       }};
  vRunStoredCase(c, doc);
}

TEST(NotesSignTest, ClearingASignatureLeavesItUnsigned) {
  CRSignBlock s;
  s.m_Signers[1].sName = "X";
  s.m_Signers[1].sInitials = "Y";
  EXPECT_TRUE(s.bIsSigned(1));
  s.vClearSignature(1);
  EXPECT_FALSE(s.bIsSigned(1));
  // Index 2 names neither of the two stored signers and counts as unsigned.
  EXPECT_FALSE(s.bIsSigned(2));
}

}  // namespace
