// A macro's "SET NoteTitle" line reaches the project notes as the running
// program installs them (the notes files' search is tested with the notes).
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_truss.h"
#include "services/records/notes.h"
#include "wiring/program/install_program.h"

namespace {

class MacroNotesTest : public ::testing::Test {
 protected:
  MacroNotesTest() { vInstallProgram(); }

  // Runs one macro text on the document; whether it failed.
  bool bRun(const std::string& text) {
    CRMacroReader reader(m_doc);
    CObArray objects;
    CRTrussMacroParserAr parsers;
    reader.vRunText(text, "notes.vgt", objects, parsers);
    for (CObject* o : objects) delete o;
    return reader.bFailed();
  }

  CVogDoc m_doc;
  CRScriptedMessages m_messages;
};

TEST_F(MacroNotesTest, AnUnknownTitleAddsNothing) {
  ASSERT_NE(TRService<CRMacroNoteServices>::Get(), nullptr);
  ASSERT_FALSE(bRun("SET NoteTitle Nowhere\n"));
  EXPECT_EQ(m_doc.pGetNotesAr()->GetSize(), 0);
}

}  // namespace
