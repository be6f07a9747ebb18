// The project mail's packages: the flags of the dialog's choices, the project
// file alone or packed with its design files, and the troubleshooting package
// with the system report, the log and the INI files.
#include "services/project/mail_project.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "document/vogdoc.h"
#include "platform/messages.h"
#include "platform/zipfile.h"
#include "support/model_libraries_env.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every file an archive unpacks to, relative to the unpacking folder.
std::set<std::string> Entries(const std::string& archive, const fs::path& into) {
  // nUnzip returns 0 on success. The folder should be new for each archive, since files already in
  // it would be counted as entries.
  EXPECT_EQ(0, nUnzip(archive.c_str(), into.string().c_str(), 1));
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(into))
    if (e.is_regular_file()) names.insert(e.path().lexically_relative(into).generic_string());
  // generic_string() gives forward slashes on every platform, so names such as "tmp/scratch.txt"
  // compare equal.
  return names;
}

TEST(MailFlags, ChoicesBecomeFlags) {
  struct Case {
    CRMailChoice choice;
    int nFlags;
  };
  CRMailChoice fileOnly;
  CRMailChoice withTmp;
  // Attachment 2 is the package with tmp. bVgz is not set here, yet kMailVgz is expected, so the
  // switch is on by default.
  withTmp.nAttachment = 2;
  withTmp.bLocalFiles = withTmp.bLockTimber = true;
  // bLocalFiles is still true in this copy, but the bar wins and kMailLocalFiles is dropped;
  // clearing bVgz drops kMailVgz too.
  CRMailChoice barred = withTmp;
  barred.bLocalFilesBarred = true;
  barred.bVgz = false;
  CRMailChoice trouble;
  trouble.bTroubleshooting = trouble.bDesignFolders = true;
  CRMailChoice foldersAlone;
  foldersAlone.bDesignFolders = true;
  // The viewer choice replaces the package: tmp, local files and timber lock are all still set in
  // the copy, yet only the PDF flag comes out.
  CRMailChoice viewer = withTmp;
  viewer.bViewer = true;
  viewer.bAttachPdf = true;
  CRMailChoice edited;
  // Attachment 3 has no flags of its own and yields -1, which callers must not treat as a set of
  // bits.
  edited.nAttachment = 3;
  const Case cases[] = {
      {fileOnly, kMailFileOnly},  // the archive switches count only for a package
      {withTmp, kMailWithTmp | kMailLocalFiles | kMailLockTimber | kMailVgz},
      {barred, kMailWithTmp | kMailLockTimber},
      {trouble, kMailFileOnly | kMailTroubleshooting | kMailDesignFolders},
      {foldersAlone, kMailFileOnly},  // the folders go only inside the troubleshooting package
      {viewer, kMailAttachPdf},
      {edited, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nFlags, nMailFlags(c.choice)) << c.choice.nAttachment;
}

// Fills a project folder with one file of each kind the packages tell apart, so that the expected
// sets show which are taken and which stay out.
class ProjectMail : public testing::Test {
 protected:
  ProjectMail() {
    m_folder.Write("job/Job.vgp", "project");
    m_folder.Write("job/Job.bak", "backup");
    m_folder.Write("job/Old.bak", "other backup");
    m_folder.Write("job/general.kbi", "[Sign]");
    m_folder.Write("job/T1.kbp", "truss");
    m_folder.Write("job/US001", "signature");
    // This file is in no expected set: a package takes known kinds of files, not the whole folder.
    m_folder.Write("job/notes.doc", "not sent");
    m_folder.Write("job/tmp/scratch.txt", "tmp");
    fs::create_directories(m_folder.Path() / "out");
    m_mail.sProjectFolder = (m_folder / "job").c_str();
    // By default the project file comes from the project folder itself; a test points this
    // elsewhere to send a fresh copy.
    m_mail.sSourceFolder = m_mail.sProjectFolder;
    m_mail.sProjectName = "Job";
    m_mail.sTempFolder = (m_folder / "out").c_str();
  }

  // Builds the mail, expects exactly one attachment and returns what it unpacks to. Only for
  // packages: a project file sent alone cannot be unzipped.
  std::set<std::string> Sent(CMailAttachmentAr& attachments, const char* pszUnpack) {
    CString sError;
    EXPECT_TRUE(bBuildProjectMail(m_mail, attachments, sError)) << sError.c_str();
    EXPECT_EQ(1u, attachments.size());
    // EXPECT_EQ does not stop the function, so an empty list has to be caught before element 0 is
    // read.
    if (attachments.empty()) return {};
    return Entries(attachments[0].m_sPath.str(), m_folder.Path() / pszUnpack);
  }

  CTempFolder m_folder;
  CRProjectMail m_mail;
};

TEST_F(ProjectMail, AnUnsignedProjectFileGoesAlone) {
  // kMailVgz does not turn the lone file into a package; it only matters once there is something
  // to pack.
  m_mail.nFlags = kMailFileOnly | kMailVgz;
  CMailAttachmentAr attachments;
  CString sError;
  ASSERT_TRUE(bBuildProjectMail(m_mail, attachments, sError));
  ASSERT_EQ(1u, attachments.size());
  EXPECT_EQ(CString("Job.vgp"), attachments[0].m_sDisplayName);
  // The attachment refers to the project file in place; no copy is made in the out folder.
  EXPECT_EQ(CString((m_folder / "job/Job.vgp").c_str()), attachments[0].m_sPath);
}

TEST_F(ProjectMail, PackagesHoldWhatTheFlagsAskFor) {
  struct Case {
    const char* pszName;
    int nFlags;
    bool bSigned;
    const char* pszPackage;
    std::set<std::string> entries;
  };
  // A signed file cannot go alone: US001 is packed with it, even for file only. kMailVgz decides
  // between Job.vgz and Job.zip. The project's own Job.bak goes with the files, Old.bak only for
  // troubleshooting.
  const Case cases[] = {
      {"signed file only", kMailFileOnly, true, "Job.zip", {"Job.vgp", "US001"}},
      {"with files", kMailVgz, false, "Job.vgz", {"Job.vgp", "US001", "T1.kbp", "general.kbi", "Job.bak"}},
      {"with tmp and all backups",
       kMailWithTmp | kMailTroubleshooting,
       false,
       "Job.zip",
       {"Job.vgp", "US001", "T1.kbp", "general.kbi", "Job.bak", "Old.bak", "tmp/scratch.txt"}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // m_mail is shared by the cases, so both settings are assigned every time and none carries
    // over from the case before.
    m_mail.nFlags = c.nFlags;
    m_mail.bSigned = c.bSigned;
    CMailAttachmentAr attachments;
    // Each case unpacks into a folder of its own, unpack0 to unpack2; otherwise files of an
    // earlier case would appear in the next set.
    const std::string unpack = "unpack" + std::to_string(i++);
    EXPECT_EQ(c.entries, Sent(attachments, unpack.c_str()));
    ASSERT_EQ(1u, attachments.size());
    EXPECT_EQ(CString(c.pszPackage), attachments[0].m_sDisplayName);
  }
}

TEST_F(ProjectMail, AFreshCopyOfTheProjectFileIsTakenFromItsFolder) {
  // The copy folder holds nothing but the project file and job keeps its older one, so the
  // contents show which of them was packed.
  m_folder.Write("copy/Job.vgp", "changed project");
  m_mail.sSourceFolder = (m_folder / "copy").c_str();
  m_mail.nFlags = 0;
  CMailAttachmentAr attachments;
  Sent(attachments, "unpack");
  EXPECT_EQ("changed project", CTempFolder::Read(m_folder / "unpack/Job.vgp"));
}

TEST_F(ProjectMail, AMissingProjectFileSendsNothing) {
  m_mail.sProjectName = "Other";
  // Both ways are tried, the lone file and the package, as each has to notice the missing file by
  // itself.
  for (const int nFlags : {static_cast<int>(kMailFileOnly), 0}) {
    m_mail.nFlags = nFlags;
    CMailAttachmentAr attachments;
    CString sError;
    EXPECT_FALSE(bBuildProjectMail(m_mail, attachments, sError));
    EXPECT_TRUE(attachments.empty());
    // Find returns -1 when the text is absent, so the error has to name the missing file.
    EXPECT_NE(-1, sError.Find("Other.vgp"));
  }
}

TEST(TroubleshootingMail, ReportLogAndIniFilesWithTheDesignFoldersOnRequest) {
  CTempFolder folder;
  folder.Write("logs/vog.log", "log lines");
  folder.Write("kbw/KBW.INI", "[ENV]");
  folder.Write("program.ini", "[Mail]");
  folder.Write("data/codes/a.dat", "code");
  folder.Write("data/codes/b.dat", "code");
  fs::create_directories(folder.Path() / "empty");
  // Both rounds write the same package path, first without and then with the design folders, and
  // unpack into u0 and u1.
  for (const bool bFolders : {false, true}) {
    SCOPED_TRACE(bFolders);
    CRTroubleshootingMail mail;
    mail.sPackage = (folder / "logs/debug.zip").c_str();
    mail.sTempFolder = (folder / "build").c_str();
    mail.sLogFile = (folder / "logs/vog.log").c_str();
    // The second INI file does not exist. It is left out of the package and does not make the
    // build fail.
    mail.arDesignIniFiles = {(folder / "kbw/KBW.INI").c_str(), (folder / "kbw/missing.ini").c_str()};
    mail.sProgramIni = (folder / "program.ini").c_str();
    mail.sSetupIni = (folder / "no-setup.ini").c_str();  // missing: left out
    mail.report.sProjectFolder = "/p/job";
    // One folder is given with a trailing slash, and its files must still go under codes/. The
    // empty one adds no entry.
    mail.arDesignFolders = {(folder / "data/codes/").c_str(), (folder / "empty").c_str()};
    // The list already holds the project's package. The new one has to be appended, so it is
    // looked for at index 1.
    CMailAttachmentAr attachments{{"Job.zip", "/somewhere/Job.zip"}};
    CString sError;
    ASSERT_TRUE(
        bBuildTroubleshootingMail(mail, bFolders ? kMailTroubleshooting | kMailDesignFolders : 0, attachments, sError))
        << sError.c_str();
    ASSERT_EQ(2u, attachments.size());  // the project's package and this one
    EXPECT_EQ(CString("troubleshooting.zip"), attachments[1].m_sDisplayName);
    // The names inside are fixed and not those on disk: vog.log becomes VOG.LOG and program.ini
    // becomes VOG.INI.
    std::set<std::string> expected{"DEBUG.TXT", "VOG.LOG", "KBW.INI", "VOG.INI"};
    if (bFolders) expected.insert({"codes/a.dat", "codes/b.dat"});
    const fs::path unpack = folder.Path() / (bFolders ? "u1" : "u0");
    EXPECT_EQ(expected, Entries(attachments[1].m_sPath.str(), unpack));
    // The report is generated and not copied, so its text is searched for the project folder given
    // above.
    EXPECT_NE(std::string::npos, CTempFolder::Read((unpack / "DEBUG.TXT").string()).find("Path=/p/job"));
  }
}

// The project mail of a document, handed to a stand-in mail program that
// writes its arguments, one a line.
class DocumentMail : public testing::Test {
 protected:
  void SetUp() override {
    // The script finds its output folder from its own path, so it needs no settings. It writes
    // args.tmp and renames it at the end, so a reader waiting for args never sees a half-written
    // list.
    const std::string program = m_folder.Write("bin/fake-mail",
                                               "#!/bin/sh\nout=\"$(dirname \"$0\")/../args\"\n: > \"$out.tmp\"\n"
                                               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                               "mv \"$out.tmp\" \"$out\"\n");
    // The script is started as a program, so it needs the execute permission.
    chmod(program.c_str(), 0755);
    setenv("TEGVALD_MAIL_PROGRAM", program.c_str(), 1);
    // The mail's own folders go inside the test's folder.
    const char* pszTmp = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may become invalid with the next setenv.
    // An unset variable is kept as an empty string.
    m_savedTmp = pszTmp ? pszTmp : "";
    fs::create_directories(m_folder.Path() / "tmp");
    setenv("TMPDIR", (m_folder / "tmp").c_str(), 1);
    m_sPath = (m_folder / "job/Job.vgp").c_str();
    fs::create_directories(m_folder.Path() / "job");
    m_doc.SetPathName(m_sPath, false);
    m_doc.vSetProjectText(0, "first");
    // Saving puts the document's present state on disk, so each test starts from a file that
    // matches the document.
    ASSERT_TRUE(m_doc.OnSaveDocument(m_sPath)) << m_doc.sGetLastSaveError().c_str();
    // The bytes as saved are kept, to show later that mailing did not touch the project file.
    m_saved = CTempFolder::Read(m_sPath.str());
  }
  void TearDown() override {
    // Environment variables belong to the whole process and would otherwise reach the tests that
    // run afterwards.
    unsetenv("TEGVALD_MAIL_PROGRAM");
    // An empty saved value means there was nothing to restore, so the variable is removed again.
    if (m_savedTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", m_savedTmp.c_str(), 1);
  }
  // The arguments of the mail program's last run.
  std::vector<std::string> Arguments() {
    const fs::path path = m_folder.Path() / "args";
    // The mail program runs on its own, so its output is awaited for up to 200 times 25 ms, or 5
    // seconds. If it never comes, the result is empty and the caller's comparison fails.
    for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Removing the file makes the next call wait for the next run instead of reading these
    // arguments again.
    fs::remove(path);
    return lines;
  }

  CTempFolder m_folder;
  CRScriptedMessages m_messages;
  CVogDoc m_doc;
  CString m_sPath;
  std::string m_saved;
  std::string m_savedTmp;
};

// Without a mail program the user is told, and the mail's folder with the
// project copy goes again: nothing is left in the temporary folder.
TEST_F(DocumentMail, AMailWithoutAMailProgramLeavesNothingBehind) {
  // Replaces the program set in SetUp by a path where nothing exists.
  setenv("TEGVALD_MAIL_PROGRAM", (m_folder / "bin/none").c_str(), 1);
  // The document is changed so that mailing it needs a copy in the temporary folder; with an
  // unchanged one there would be nothing to clear away.
  m_doc.vSetProjectText(0, "second");
  m_doc.SetModifiedFlag(true);
  CString sError;
  EXPECT_FALSE(bMailProject(m_doc, kMailFileOnly, {}, sError));
  EXPECT_EQ(m_messages.Records().size(), 1u) << "the user is told";
  EXPECT_TRUE(fs::is_empty(m_folder.Path() / "tmp"));
  // The viewer package is built in the temporary folder as well, and has to be cleared in the same
  // way when the program cannot be started.
  EXPECT_FALSE(bMailViewerPackage(m_doc, false, false, false, CString(), sError));
  EXPECT_TRUE(fs::is_empty(m_folder.Path() / "tmp"));
  EXPECT_EQ(m_saved, CTempFolder::Read(m_sPath.str())) << "the project file itself stays";
}

TEST_F(DocumentMail, AChangedProjectGoesAsAFreshCopyAndKeepsItsChanges) {
  CString sError;
  // Unchanged: the project file itself.
  ASSERT_TRUE(bMailProject(m_doc, kMailFileOnly, {}, sError)) << sError.c_str();
  // An unchanged document is attached by its own path, so no copy is involved.
  EXPECT_EQ((std::vector<std::string>{"--attach", m_sPath.str()}), Arguments());
  // Changed: a copy as it stands now, written elsewhere.
  m_doc.vSetProjectText(0, "second");
  m_doc.SetModifiedFlag(true);
  ASSERT_TRUE(bMailProject(m_doc, kMailFileOnly, {}, sError)) << sError.c_str();
  // The arguments of the first mail were removed when read, so these belong to the second.
  const auto args = Arguments();
  ASSERT_EQ(2u, args.size());
  // Sent from the original path, the mail would carry the older state saved on disk.
  EXPECT_NE(m_sPath.str(), args[1]);
  // The receiver sees the usual file name, so the copy differs from the original only by its
  // folder.
  EXPECT_EQ("Job.vgp", fs::path(args[1]).filename().string());
  const std::string copy = CTempFolder::Read(args[1]);
  EXPECT_NE(m_saved, copy);
  EXPECT_NE(std::string::npos, copy.find("second"));
  // No file with the extension .$$$ may remain beside the copy once it is written.
  EXPECT_FALSE(fs::exists(fs::path(args[1]).replace_extension(".$$$")));
  // The document keeps its file, its path and its changes.
  EXPECT_EQ(m_saved, CTempFolder::Read(m_sPath.str()));
  // Writing the copy must not act like saving under a new name: the path stays and the changes
  // still count as unsaved, or a later save would go to the copy or be skipped.
  EXPECT_EQ(m_sPath, m_doc.GetPathName());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_messages.Records().empty());
}

}  // namespace
