// A macro's "SET NoteTitle" line adds the predefined note of that title to the
// project, as the running program installs it: the user's notes file before
// the supplied one, titles compared without regard to case.
#include <gtest/gtest.h>

#include <fstream>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/native_fs.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_truss.h"
#include "services/records/notes.h"
#include "support/temp_folder.h"
#include "wiring/program/install_program.h"

namespace {

class MacroNotesTest : public ::testing::Test {
 protected:
  MacroNotesTest() {
    vInstallProgram();
    vGetSettingString(SETTING_FOLDERS, 1, m_sSettingsBefore);
    vSetSettingString(SETTING_FOLDERS, 1, CString(m_folder.Path().string().c_str()));
  }
  ~MacroNotesTest() override { vSetSettingString(SETTING_FOLDERS, 1, m_sSettingsBefore); }

  // Runs one macro text on the document; whether it failed.
  bool bRun(const std::string& text) {
    CRMacroReader reader(&m_doc);
    CObArray objects;
    CRTrussMacroParserAr parsers;
    const CRCurrentDocScope scope(&m_doc);
    reader.vRunText(text, "notes.vgt", objects, parsers);
    for (CObject* o : objects) delete o;
    return reader.bFailed();
  }

  static void vWrite(const CString& sFile, const std::string& text) {
    std::ofstream(NativeFsPath(sFile), std::ios::binary) << text;
  }

  CTempFolder m_folder;
  CString m_sSettingsBefore;
  CVogDoc m_doc;
  CRScriptedMessages m_messages;
};

TEST_F(MacroNotesTest, TheUsersNoteComesBeforeTheSuppliedOneOfTheSameTitle) {
  vWrite(m_doc.sGetNotes2File(),
         "[General]\nNumberOfNotes=2\nTitle_1=\nTitle_2=Delivery\n[Text_2]\nText=Mine||second line\n");
  vWrite(m_doc.sGetNotesFile(),
         "[General]\nNumberOfNotes=2\nTitle_1=Delivery\nTitle_2=Site\n[Text_1]\nText=Supplied\n"
         "[Text_2]\nText=On <15>\n");
  ASSERT_FALSE(bRun("SET NoteTitle delivery\nSET NoteTitle SITE\n"));
  const CRNotesAr* pNotes = m_doc.pGetNotesAr();
  ASSERT_NE(pNotes, nullptr);
  ASSERT_EQ(pNotes->GetSize(), 2);
  EXPECT_EQ((*pNotes)[0].sTitle, CString("Delivery"));
  EXPECT_EQ((*pNotes)[0].sText, CString("Mine\r\nsecond line"));
  EXPECT_EQ((*pNotes)[1].sTitle, CString("Site"));
  EXPECT_EQ((*pNotes)[1].sText, CString("On <15>")) << "tags stay tags in the project";
}

TEST_F(MacroNotesTest, AnUnknownTitleAddsNothing) {
  ASSERT_FALSE(bRun("SET NoteTitle Nowhere\n"));
  EXPECT_EQ(m_doc.pGetNotesAr()->GetSize(), 0);
}

}  // namespace
