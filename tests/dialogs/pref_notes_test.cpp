// The project notes page: the project's notes as copies until OK, the notes
// library of the user's and the supplied notes file, and the note editor and
// the notes options it runs.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <fstream>

#include "dialogs/list_box_ex.h"
#include "dialogs/notes_dlg.h"
#include "dialogs/pref_notes.h"
#include "dialogs_support.h"
#include "document/common.h"
#include "platform/ini.h"
#include "platform/qt/property_sheet.h"
#include "platform/resources.h"
#include "services/project/project_notes.h"
#include "support/temp_folder.h"

namespace {

using dlgtest::DialogTest;

// Each test works on two small notes files in a temporary folder, one of the user and one
// supplied, and on four project notes in m_doc. Commands go straight to vOnCommand, and the lists,
// the document and the files are then compared with what the command should leave. Dialogs and
// questions a command brings up get their input from vEditorTakes, vThen or a queued answer, which
// must be set up before the command.
class PrefNotesTest : public DialogTest {
 protected:
  PrefNotesTest() {
    // The names shown for variables come from the catalogue, which is loaded only if no earlier
    // test has done so.
    if (!pszGetCatalogueText(kIdsNoteVariableFirst)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
    m_sUser = CString((m_folder / "notes2.int").c_str());
    m_sSupplied = CString((m_folder / "notes_.int").c_str());
    // Number 2 has an empty title on purpose: it is a free place inside a count of 3, and the
    // tests for saving expect it to be filled first. In the text, "||" stands for a line break and
    // <15> for a variable.
    std::ofstream(m_folder / "notes2.int") << "[General]\nNumberOfNotes=3\nTitle_1=Delivery\nTitle_2=\nTitle_3=Site\n"
                                              "[Text_1]\nText=By lorry||to <15>\n[Text_3]\nText=Site text\n";
    std::ofstream(m_folder / "notes_.int") << "[General]\nNumberOfNotes=1\nTitle_1=Standard\n[Text_1]\nText=Std\n";
    for (const char* psz : {"One", "Two", "Three", "Four"}) m_doc.pGetNotesAr()->Add({psz, CString(psz) + " text"});
    // Plain titles unless a test numbers them.
    m_doc.pGetCommon()->vSetShort(204, 0);
  }

  // No sheet runs the page here, so OnInitDialog is called by hand to fill the lists.
  std::unique_ptr<CRPrefNotes> Page() {
    auto p = std::make_unique<CRPrefNotes>(m_doc, m_sUser, m_sSupplied);
    p->OnInitDialog();
    return p;
  }
  static std::vector<std::string> Texts(const CListBoxEx& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.item(i)->text().toStdString());
    return texts;
  }
  // Clears the selection first, so exactly these rows are selected. The rows must exist, since
  // item() gives null beyond the end of the list.
  static void vSelect(CListBoxEx& list, const std::vector<int>& rows) {
    list.clearSelection();
    for (int r : rows) list.item(r)->setSelected(true);
  }
  // Rows come in ascending order, whatever order they were selected in.
  static std::vector<int> Selected(const CListBoxEx& list) {
    std::vector<int> rows;
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->isSelected()) rows.push_back(i);
    return rows;
  }
  // The next note editor gets this title and text and ends with the button.
  void vEditorTakes(const char* pszTitle, const char* pszText, int nButton = IDOK) {
    // The command that opens the editor returns only when the editor has closed, so this is called
    // before it. With IDCANCEL the texts are still typed in, which lets a test show that they are
    // dropped.
    vThen(
        [pszTitle, pszText](CDialog& dlg) {
          Item<QLineEdit>(dlg, CREditNotesDlg::kIdTitle)->setText(pszTitle);
          qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(CREditNotesDlg::kIdText))->setPlainText(pszText);
        },
        nButton);
  }

  CTempFolder m_folder;
  CString m_sUser;
  CString m_sSupplied;
};

TEST_F(PrefNotesTest, OpeningFillsTheLibraryUserNotesFirstAndNumbersTheProjectWhenAsked) {
  m_doc.pGetCommon()->vSetShort(204, 1);
  auto page = Page();
  EXPECT_EQ(Texts(*page->LibraryList()), (std::vector<std::string>{"Delivery", "Site", "(Standard)"}))
      << "a note without a title is a free number";
  // The item data tells the two files apart: a user note has 1000 plus its number, so Title_3
  // gives 1003, and a supplied note has its plain number. The row differs from the number because
  // the empty Title_2 is not listed.
  EXPECT_EQ(page->LibraryList()->item(1)->data(Qt::UserRole).toInt(), 1003);
  EXPECT_EQ(page->LibraryList()->item(2)->data(Qt::UserRole).toInt(), 1);
  EXPECT_EQ(Texts(*page->ProjectList()), (std::vector<std::string>{"1. One", "2. Two", "3. Three", "4. Four"}));
  // Editing needs a selected note and nothing is selected yet; a new note needs none.
  EXPECT_FALSE(page->Button(CRPrefNotes::kIdEditNote)->isEnabled());
  EXPECT_TRUE(page->Button(CRPrefNotes::kIdNewNote)->isEnabled());
}

TEST_F(PrefNotesTest, TheLibraryTextShowsVariablesByTheirNames) {
  auto page = Page();
  vSelect(*page->LibraryList(), {0});
  // Called by hand after the selection, with true for the library list.
  page->vOnSelChange(true);
  const std::string shown = page->TextDisplay()->toPlainText().toStdString();
  EXPECT_EQ(shown, "By lorry\nto <Project folder>");
  EXPECT_TRUE(page->Button(CRPrefNotes::kIdDeleteLibraryNotes)->isEnabled());
  // Rows 0 and 2 mix a user note with a supplied one. One supplied note is enough to bar deleting,
  // but adding to the project only reads the notes and stays possible.
  vSelect(*page->LibraryList(), {0, 2});
  page->vOnSelChange(true);
  EXPECT_FALSE(page->Button(CRPrefNotes::kIdDeleteLibraryNotes)->isEnabled()) << "a supplied note is chosen too";
  EXPECT_TRUE(page->Button(CRPrefNotes::kIdAddToProject)->isEnabled());
}

TEST_F(PrefNotesTest, MovingKeepsASelectedBlockWholeAndABlockAtTheEndStays) {
  struct Case {
    bool bUp;
    std::vector<int> rows;
    std::vector<std::string> order;
    std::vector<int> selected;
  };
  // Selected rows already at the edge keep their place while the others move by one. Moving up {0,
  // 1, 3}, One and Two stay and Four passes Three, which leaves rows 0, 1 and 2 selected. Moving
  // down {0, 2}, One passes Two and Three passes Four, giving rows 1 and 3.
  const Case cases[] = {
      {true, {1, 2}, {"Two", "Three", "One", "Four"}, {0, 1}},
      {true, {0, 1, 3}, {"One", "Two", "Four", "Three"}, {0, 1, 2}},
      {false, {2, 3}, {"One", "Two", "Three", "Four"}, {2, 3}},
      {false, {0, 2}, {"Two", "One", "Four", "Three"}, {1, 3}},
  };
  for (const Case& c : cases) {
    // A new page for each case starts again from the order in the document, which the moves do not
    // touch without OK.
    auto page = Page();
    vSelect(*page->ProjectList(), c.rows);
    page->vOnCommand(c.bUp ? CRPrefNotes::kIdMoveUp : CRPrefNotes::kIdMoveDown);
    EXPECT_EQ(Texts(*page->ProjectList()), c.order) << (c.bUp ? "up" : "down");
    EXPECT_EQ(Selected(*page->ProjectList()), c.selected) << (c.bUp ? "up" : "down");
  }
}

TEST_F(PrefNotesTest, TheDocumentChangesOnlyOnOk) {
  {
    auto page = Page();
    vSelect(*page->LibraryList(), {0, 2});
    page->vOnCommand(CRPrefNotes::kIdAddToProject);
    vSelect(*page->ProjectList(), {0});
    page->vOnCommand(CRPrefNotes::kIdDeleteNotes);
    EXPECT_EQ(Selected(*page->ProjectList()), std::vector<int>{0}) << "the next note takes the place";
    // The page now holds five notes, four plus two less one, while the document still has its
    // four.
    EXPECT_EQ(m_doc.pGetNotesAr()->GetSize(), 4);
    page->OnCancel();
  }
  EXPECT_EQ(m_doc.pGetNotesAr()->GetSize(), 4);
  // The same steps again, this time ended with OK.
  auto page = Page();
  vSelect(*page->LibraryList(), {0, 2});
  page->vOnCommand(CRPrefNotes::kIdAddToProject);
  EXPECT_EQ(Selected(*page->ProjectList()), (std::vector<int>{4, 5})) << "the added notes are chosen";
  vSelect(*page->ProjectList(), {0});
  page->vOnCommand(CRPrefNotes::kIdDeleteNotes);
  page->OnOK();
  const CRNotesAr& notes = *m_doc.pGetNotesAr();
  ASSERT_EQ(notes.GetSize(), 5);
  // With One deleted, the old notes take places 0 to 2 and the two added ones 3 and 4.
  EXPECT_EQ(notes[0].sTitle, CString("Two"));
  EXPECT_EQ(notes[3].sTitle, CString("Delivery")) << "no numbering in the stored title";
  // The line break is stored as CR LF and the variable keeps its tag <15>; its name is only for
  // display.
  EXPECT_EQ(notes[3].sText, CString("By lorry\r\nto <15>"));
  // The parentheses mark a supplied note in the library list and are not part of its title.
  EXPECT_EQ(notes[4].sTitle, CString("Standard"));
}

TEST_F(PrefNotesTest, NewAndEditedProjectNotesStoreTagsAndAskNothing) {
  auto page = Page();
  vEditorTakes("Access", "Gate\nat <Project folder>");
  page->vOnCommand(CRPrefNotes::kIdNewNote);
  ASSERT_EQ(page->ProjectNotes().size(), 5U);
  // The reverse of the display: the typed name goes back to its tag and the line feed becomes CR
  // LF.
  EXPECT_EQ(page->ProjectNotes()[4].sText, CString("Gate\r\nat <15>"));
  // The new note is left selected, so the edit commands below act on it.
  EXPECT_EQ(Selected(*page->ProjectList()), std::vector<int>{4});
  vEditorTakes("Site", "Other", IDCANCEL);
  page->vOnCommand(CRPrefNotes::kIdEditNote);
  EXPECT_EQ(page->ProjectNotes()[4].sTitle, CString("Access")) << "Cancel changes nothing";
  vEditorTakes("Site", "Other");
  page->vOnCommand(CRPrefNotes::kIdEditNote);
  EXPECT_EQ(page->ProjectNotes()[4].sTitle, CString("Site")) << "a project note is not checked against the library";
  // "Site" is also a title in the user's library, yet no question came up; that check belongs to
  // saving into the library.
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(PrefNotesTest, SavingATitleTheLibraryHasReplacesThatNoteWithoutADoubleEntry) {
  // The title differs from the library's "Site" only in case and must still count as the same.
  m_doc.pGetNotesAr()->Add({"site", "New site text"});
  auto page = Page();
  vSelect(*page->ProjectList(), {4});
  // The answer must be waiting before the command, which asks whether to replace the note.
  m_messages.vQueueAnswer(IDYES);
  page->vOnCommand(CRPrefNotes::kIdSaveToLibrary);
  ASSERT_EQ(m_messages.Records().size(), 1U);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(kIdsNoteTitleExists));
  EXPECT_EQ(Texts(*page->LibraryList()), (std::vector<std::string>{"Delivery", "site", "(Standard)"}));
  EXPECT_EQ(Selected(*page->LibraryList()), std::vector<int>{1});
  // The text went into section 3, the number of the old "Site", so the note was replaced in place
  // and took over the new spelling.
  EXPECT_EQ(sGetIniString("Text_3", "Text", "", m_sUser), CString("New site text"));

  // A new title goes after the user's notes, into the first free number.
  vSelect(*page->ProjectList(), {0});
  page->vOnCommand(CRPrefNotes::kIdSaveToLibrary);
  EXPECT_EQ(Texts(*page->LibraryList()), (std::vector<std::string>{"Delivery", "site", "One", "(Standard)"}));
  // "One" takes the free number 2 but is listed after "site", which has number 3: the list does
  // not follow the numbers. The count stays 3 because no number was added.
  EXPECT_EQ(page->LibraryList()->item(2)->data(Qt::UserRole).toInt(), 1002);
  EXPECT_EQ(sGetIniString("General", "Title_2", "", m_sUser), CString("One"));
  EXPECT_EQ(nGetIniInt("General", "NumberOfNotes", 0, m_sUser), 3);
}

TEST_F(PrefNotesTest, EditingASuppliedNoteMakesAUserNoteAtTheTop) {
  auto page = Page();
  vSelect(*page->LibraryList(), {2});
  // Editing a supplied note asks first, and Yes lets the editor open.
  m_messages.vQueueAnswer(IDYES);
  vEditorTakes("Standard mine", "Changed");
  page->vOnCommand(CRPrefNotes::kIdEditLibraryNote);
  EXPECT_EQ(Texts(*page->LibraryList()), (std::vector<std::string>{"Standard mine", "Delivery", "Site", "(Standard)"}));
  // The copy gets the user's first free number, 2, hence 1002, although it stands at the top of
  // the list.
  EXPECT_EQ(page->LibraryList()->item(0)->data(Qt::UserRole).toInt(), 1002);
  EXPECT_EQ(sGetIniString("General", "Title_1", "", m_sSupplied), CString("Standard")) << "the supplied file stays";

  // A user note edited under its own number keeps its place.
  vSelect(*page->LibraryList(), {2});
  vEditorTakes("Site b", "b");
  page->vOnCommand(CRPrefNotes::kIdEditLibraryNote);
  EXPECT_EQ(Texts(*page->LibraryList())[2], "Site b");
  // Still four entries: the edited note replaced its own and was not added as another.
  EXPECT_EQ(page->LibraryList()->count(), 4);
}

TEST_F(PrefNotesTest, DeletingLibraryNotesEmptiesTheirNumbers) {
  auto page = Page();
  vSelect(*page->LibraryList(), {0, 1});
  page->vOnCommand(CRPrefNotes::kIdDeleteLibraryNotes);
  EXPECT_EQ(Texts(*page->LibraryList()), (std::vector<std::string>{"(Standard)"}));
  EXPECT_EQ(sGetIniString("General", "Title_1", "", m_sUser), CString());
  // The default "gone" comes back only if the entry is missing, so this tells a removed text from
  // an empty one.
  EXPECT_EQ(sGetIniString("Text_3", "Text", "gone", m_sUser), CString("gone"));
  // Lowering the count would cut off notes with higher numbers; an emptied title is enough to free
  // its number.
  EXPECT_EQ(nGetIniInt("General", "NumberOfNotes", 0, m_sUser), 3) << "the count stays";
  // Row 0 is now the supplied note. The command is called directly, so it must refuse by itself
  // and not rely on a disabled button.
  vSelect(*page->LibraryList(), {0});
  page->vOnCommand(CRPrefNotes::kIdDeleteLibraryNotes);
  EXPECT_EQ(page->LibraryList()->count(), 1) << "a supplied note is never deleted";
}

TEST_F(PrefNotesTest, OptionsChangeTheCommonSettingsAndTheNumbering) {
  auto page = Page();
  vThen([](CDialog& dlg) {
    Item<QLineEdit>(dlg, CRNotesOptionsDlg::kIdSize)->setText("2.5");
    Item<QLineEdit>(dlg, CRNotesOptionsDlg::kIdWidth)->setText("-40");
    Item<QCheckBox>(dlg, CRNotesOptionsDlg::kIdNumbered)->setChecked(true);
  });
  page->vOnCommand(CRPrefNotes::kIdOptions);
  // The size is stored in tenths, so 2.5 becomes 25, while the width is stored as the whole number
  // typed, sign included.
  EXPECT_EQ(m_doc.nGetCommonShort(215), 25);
  EXPECT_EQ(m_doc.nGetCommonShort(216), -40);
  EXPECT_EQ(m_doc.nGetCommonShort(204), 1);
  // The list is numbered at once, without OK on the page: the options go straight into the
  // document, unlike the notes.
  EXPECT_EQ(Texts(*page->ProjectList())[0], "1. One");
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PrefNotesTest, TheSheetOfTheMenuStoresTheNotesOnOk) {
  vThen([this](CDialog& dlg) {
    // The sheet is run by nRunProjectNotesSheet, so the test reaches the page through the running
    // dialog; the cast gives null if page 0 is of another type.
    auto* pPage = dynamic_cast<CRPrefNotes*>(static_cast<CPropertySheet&>(dlg).GetPage(0));
    ASSERT_NE(pPage, nullptr);
    vSelect(*pPage->ProjectList(), {0, 1});
    pPage->vOnCommand(CRPrefNotes::kIdDeleteNotes);
  });
  EXPECT_EQ(nRunProjectNotesSheet(m_doc, nullptr), IDOK);
  // Two of four notes were deleted inside the sheet, and its OK must carry that through to the
  // document, leaving Three and Four.
  ASSERT_EQ(m_doc.pGetNotesAr()->GetSize(), 2);
  EXPECT_EQ((*m_doc.pGetNotesAr())[0].sTitle, CString("Three"));
  EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace
