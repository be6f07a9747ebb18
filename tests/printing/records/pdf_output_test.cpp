// PDF files of the printouts: their names from the language file, the
// project and the series, the paper the print settings hand to the printer,
// and a PDF run that makes the file the printer and finds it written.
#include "printing/records/pdf_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer_job.h"
#include "platform/service.h"
#include "printing/records/print_records.h"
#include "support/temp_folder.h"
#include "util/kbwenv.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;

// The printer an application's-printer run gets: it notes the PDF file and
// the orientation the run prints with, and writes the file at the end of the
// document (empty when asked to).
struct CPdfFileRunLog {
  std::string sFile;
  short nOrientation = 0;
  bool bWriteNothing = false;
  bool bNoPrinter = false;
};

class CPdfFileTarget : public CGPrintTarget {
 public:
  explicit CPdfFileTarget(CPdfFileRunLog& log) : m_log(log) {}
  bool bStartDoc(const CString&) override {
    m_log.sFile = AppPrinter().m_sPdfFile.str();
    m_log.nOrientation = AppPrinter().m_nOrientation;
    return true;
  }
  int nStartPage() override { return 1; }
  int nEndPage() override { return 1; }
  void vEndDoc() override { std::ofstream(m_log.sFile) << (m_log.bWriteNothing ? "" : "%PDF-1.4 printed"); }
  void vAbortDoc() override {}
  CDC* pGetDC() override { return &m_dc; }
  CRect rcPageDevice() const override { return CRect(0, 0, 2100, 2970); }

 private:
  CPdfFileRunLog& m_log;
  CRecordingDC m_dc;
};

class CPdfFilePrinters : public CGPrinterServices {
 public:
  explicit CPdfFilePrinters(CPdfFileRunLog& log) : m_log(log) {}
  bool bPrintDialog(CPrintInfo&) override { return false; }
  bool bDefaultPrinter(CPrintInfo& info) override {
    if (m_log.bNoPrinter) return false;
    info.m_pTarget = std::make_unique<CPdfFileTarget>(m_log);
    return true;
  }

 private:
  CPdfFileRunLog& m_log;
};

class PdfOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.SetPathName(CString((m_folder.Path().string() + "/House.vgp").c_str()));
    m_pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
    ASSERT_NE(m_pPrint, nullptr);
    m_pPrint->vSetPrintKey("K1");
    for (const char* key : {"OutputPath", "Prefix"}) bWriteIniString("PDF", key, nullptr, Ini().c_str());
    bWriteIniString("PDF_K1", nullptr, nullptr, Ini().c_str());
  }
  void TearDown() override {
    for (const char* key : {"OutputPath", "Prefix"}) bWriteIniString("PDF", key, nullptr, Ini().c_str());
    bWriteIniString("PDF_K1", nullptr, nullptr, Ini().c_str());
    AppPrinter() = CGAppPrinter();
  }
  static CString Ini() { return sGetProgramIni(); }
  // The native path with doubled separators made single.
  static std::string Native(const CString& s) { return fs::path(sNativePath(s).str()).lexically_normal().string(); }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRPrint* m_pPrint = nullptr;
};

TEST_F(PdfOutputTest, NamesComeFromTheProjectTheLanguageFileOrTheKeyWord) {
  struct Case {
    const char* pszName;
    const char* pszLanguage;  // the language file's name of the type, or none
    const char* pszProject;   // the project's own name of the type, or none
    int nType;
    int nNumber;
    bool bExtension;
    const char* pszExpected;
  };
  const Case cases[] = {
      {"the key word", nullptr, nullptr, 1, -1, false, "Layout"},
      {"numbered, with extension", nullptr, nullptr, 2, 3, true, "Plm-3.pdf"},
      {"the language file's", "Plan", nullptr, 1, 0, true, "Plan.pdf"},
      {"the project's before the language file's", "Plan", "Ground floor", 1, 2, false, "Ground floor-2"},
      {"a type without a key word", nullptr, nullptr, 7, -1, false, ""},
  };
  const std::string sLang = Native(m_doc.sGetLanguageFilePath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    std::filesystem::remove(sLang);
    bWriteIniString("PDF_K1", nullptr, nullptr, Ini().c_str());
    if (c.pszLanguage) std::ofstream(sLang) << "[PDF]\nLayout=" << c.pszLanguage << "\n";
    if (c.pszProject) sGetPdfName(m_doc, c.nType, true, false, c.pszProject, 0);
    EXPECT_EQ(sGetPdfName(m_doc, c.nType, false, c.bExtension, CString(), c.nNumber).str(), c.pszExpected);
  }
}

TEST_F(PdfOutputTest, ThePathOfAPrintoutStaysInTheChosenFolder) {
  bWriteIniString("PDF", "OutputPath", "%p\\PDF", Ini().c_str());
  bWriteIniString("PDF", "Prefix", "%f_", Ini().c_str());
  const std::string sFolder = m_folder.Path().string() + "/PDF/";
  EXPECT_EQ(Native(m_doc.sGetPdfPath(0, -1, 0, false)), sFolder + "House_Layout.pdf");
  EXPECT_EQ(Native(m_doc.sGetPdfPath(1, 3, 0, false)), sFolder + "House_Plm-3.pdf");
  // A project's name for the type that would climb out of the folder is one name inside it.
  sGetPdfName(m_doc, 1, true, false, "..\\..\\..\\etc\\evil", 0);
  EXPECT_EQ(Native(m_doc.sGetPdfPath(0, -1, 0, false)), sFolder + "House_.._.._.._etc_evil.pdf");
  sGetPdfName(m_doc, 1, true, false, "../../x", 0);
  EXPECT_EQ(Native(m_doc.sGetPdfPath(0, -1, 0, false)), sFolder + "House_.._.._x.pdf");
  // The spooler title is the same name.
  EXPECT_EQ(sGetPrintTitle(m_doc, 1).str(), "House_.._.._x");
  // Absolute paths are one name inside the folder too.
  sGetPdfName(m_doc, 1, true, false, "/etc/passwd", 0);
  EXPECT_EQ(Native(m_doc.sGetPdfPath(0, -1, 0, false)), sFolder + "House__etc_passwd.pdf");
  sGetPdfName(m_doc, 1, true, false, "C:\\Windows\\x", 0);
  EXPECT_EQ(Native(m_doc.sGetPdfPath(0, -1, 0, false)), sFolder + "House_C__Windows_x.pdf");
  // An overlong name is cut to one the file system takes, at a character's
  // start, and the printout is written there.
  std::string sLong;
  for (int i = 0; i < 400; ++i) sLong += "\xC3\xA5";  // "å", two bytes each
  sGetPdfName(m_doc, 1, true, false, sLong.c_str(), 0);
  const fs::path target(Native(m_doc.sGetPdfPath(0, 12, 0, false)));
  EXPECT_EQ(target.parent_path().string() + "/", sFolder);
  const std::string sName = target.filename().string();
  EXPECT_LE(sName.size(), 255u);
  EXPECT_EQ(sName.substr(0, 6), "House_");
  EXPECT_EQ(sName.substr(sName.size() - 9), "\xC3\xA5-12.pdf") << "the series number stays";
  EXPECT_EQ((sName.size() - 6 - 7) % 2, 0u) << "no character is cut in two";
  fs::create_directories(target.parent_path());
  EXPECT_TRUE(std::ofstream(target) << "%PDF") << "the file system takes the name";
}

// The PDF printer of the design program's settings names the driver's make
// by a part of its text; the handler carries the make's printer name, and
// only the makes that show the file themselves are said to.
TEST_F(PdfOutputTest, ThePdfPrinterSettingNamesTheDriversMake) {
  struct Case {
    const char* pszSetting;  // [PRINTER] "PDFPrinter", or none
    const char* pszName;     // the handler's printer name
    bool bCreator, bWriter, bDistiller, bShows;
  };
  const Case cases[] = {
      {nullptr, "", false, false, false, false},
      {"My PDFCreator,winspool,Ne01:", "PDFCreator", true, false, false, true},
      {"Acrobat PDFWriter,winspool,LPT1:", "Acrobat PDFWriter", false, true, false, true},
      {"ACROBAT DISTILLER,winspool,C:\\out", "Acrobat Distiller", false, false, true, false},
      {"Some Other PDF,winspool,FILE:", "", false, false, false, false},
  };
  const CString sKbwIni = sGetKbwIniFile(FALSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszSetting ? c.pszSetting : "none");
    bWriteIniString("PRINTER", "PDFPrinter", c.pszSetting, sKbwIni.c_str());
    EXPECT_EQ(sGetPdfPrinter().str(), c.pszSetting ? c.pszSetting : "");
    EXPECT_EQ(bIsPdfCreator(), c.bCreator);
    EXPECT_EQ(bIsAcrobatPdfWriter(), c.bWriter);
    EXPECT_EQ(bIsAcrobatDistiller(), c.bDistiller);
    EXPECT_EQ(bCanShowPdf(), c.bShows);
    CRPrintSettings settings;
    const std::unique_ptr<CRPDFHandler> pHandler(pCreatePdfHandler(m_doc, settings));
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->sGetPrinterName().str(), c.pszName);
    // The program's own writer makes the file for every make.
    EXPECT_TRUE(bHasPdfPrinter());
  }
  bWriteIniString("PRINTER", "PDFPrinter", nullptr, sKbwIni.c_str());
}

TEST_F(PdfOutputTest, PrintSettingsReadAndSetTheApplicationsPrinter) {
  CRPrintSettings settings;
  AppPrinter().m_nOrientation = kPrintPortrait;
  AppPrinter().m_nPaper = 8;
  settings.vReadPrinter();
  EXPECT_EQ(settings.m_nOrientation, kPrintPortrait);
  EXPECT_EQ(settings.m_nPaperSize, 8);
  // Zero keeps the printer's orientation and paper; copies below 0 keep its copies.
  CRPrintSettings keep;
  keep.m_nCopies = -1;
  AppPrinter().m_nCopies = 4;
  keep.vApplyToPrinter();
  EXPECT_EQ(AppPrinter().m_nOrientation, kPrintPortrait);
  EXPECT_EQ(AppPrinter().m_nPaper, 8);
  EXPECT_EQ(AppPrinter().m_nCopies, 4);
  CRPrintSettings own;
  own.m_nOrientation = kPrintLandscape;
  own.m_nPaperSize = 9;
  own.m_nCopies = 2;
  own.vApplyToPrinter();
  EXPECT_EQ(AppPrinter().m_nOrientation, kPrintLandscape);
  EXPECT_EQ(AppPrinter().m_nPaper, 9);
  EXPECT_EQ(AppPrinter().m_nCopies, 2);
  // A series restarts at file 1 even while one runs.
  own.m_bPdfSeries = true;
  own.m_nFileNumber = 5;
  EXPECT_TRUE(own.bSetPdf(true));
  EXPECT_EQ(own.nGetFileNumber(), 1);
  EXPECT_TRUE(own.bSetPdf(false));
  EXPECT_FALSE(own.m_bPdfSeries);
}

TEST_F(PdfOutputTest, APdfRunMakesItsFileThePrinterAndFindsItWritten) {
  bWriteIniString("PDF", "OutputPath", "%p\\out\\deeper", Ini().c_str());
  CRPrintSettings settings;
  settings.m_bPdfSeries = true;
  settings.m_nFileNumber = 2;
  ASSERT_TRUE(bPdfRun(m_doc, settings, true, 2));
  const std::string sTarget = m_folder.Path().string() + "/out/deeper/3D-2.pdf";
  EXPECT_TRUE(settings.bPdfRunActive());
  EXPECT_EQ(Native(AppPrinter().m_sPdfFile), sTarget);
  EXPECT_TRUE(fs::is_directory(m_folder.Path() / "out/deeper"));
  std::ofstream(sTarget) << "%PDF-1.4 printed";
  EXPECT_TRUE(bPdfRun(m_doc, settings, false, 2));
  EXPECT_FALSE(settings.bPdfRunActive());
  EXPECT_TRUE(AppPrinter().m_sPdfFile.IsEmpty());
}

TEST_F(PdfOutputTest, APdfRunWhoseFileWasNotWrittenSaysSo) {
  CRScriptedMessages messages;
  CRPrintSettings settings;
  ASSERT_TRUE(bPdfRun(m_doc, settings, true, 0));
  EXPECT_FALSE(bPdfRun(m_doc, settings, false, 0));
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_NE(messages.Records()[0].sText.Find("Layout.pdf"), -1);
  EXPECT_TRUE(AppPrinter().m_sPdfFile.IsEmpty());
  // A printout without a file name of its own has nothing to print to.
  EXPECT_FALSE(bPdfRun(m_doc, settings, true, 6));
  EXPECT_FALSE(settings.bPdfRunActive());
  EXPECT_TRUE(AppPrinter().m_sPdfFile.IsEmpty());
}

TEST_F(PdfOutputTest, AJobPrintedIntoAPdfFileTurnsThePrinterForItsRunOnly) {
  struct Case {
    const char* pszName;
    short nOrientation;     // asked for the run; 0 keeps the printer's
    bool bWriteNothing;     // the printer leaves the file empty
    bool bNoPrinter;        // the run gets no printer
    short nRunOrientation;  // what the run printed with
    bool bWritten;
  };
  const Case cases[] = {
      {"turned to portrait", kPrintPortrait, false, false, kPrintPortrait, true},
      {"kept as it is", 0, false, false, kPrintLandscape, true},
      {"an empty file is not written", kPrintPortrait, true, false, kPrintPortrait, false},
      {"no printer prints nothing", kPrintPortrait, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CPdfFileRunLog log;
    log.bWriteNothing = c.bWriteNothing;
    log.bNoPrinter = c.bNoPrinter;
    CPdfFilePrinters printers(log);
    const TRServiceScope<CGPrinterServices> scope(&printers);
    AppPrinter().m_nOrientation = kPrintLandscape;
    AppPrinter().m_sPdfFile = "kept.pdf";
    // The folder is made; an old file of the name goes first.
    const fs::path target = m_folder.Path() / "out" / "deeper" / "Cut.pdf";
    fs::create_directories(m_folder.Path() / "out");
    if (c.bNoPrinter) {
      fs::create_directories(target.parent_path());
      std::ofstream(target) << "%PDF-1.4 old";
    }
    CGPrinterJob job;
    EXPECT_EQ(bPrintJobToPdfFile(job, CString(target.string().c_str()), c.nOrientation), c.bWritten);
    EXPECT_TRUE(fs::is_directory(target.parent_path()));
    EXPECT_EQ(fs::exists(target), !c.bNoPrinter) << "an old file goes before the run";
    if (!c.bNoPrinter) EXPECT_EQ(Native(CString(log.sFile.c_str())), target.lexically_normal().string());
    EXPECT_EQ(log.nOrientation, c.nRunOrientation);
    EXPECT_EQ(AppPrinter().m_nOrientation, kPrintLandscape) << "the printer's orientation comes back";
    EXPECT_EQ(AppPrinter().m_sPdfFile, CString("kept.pdf")) << "the printer's file comes back";
    fs::remove_all(m_folder.Path() / "out");
  }
}

}  // namespace
