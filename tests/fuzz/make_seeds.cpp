// Writes the seed corpus of the fuzz targets with the program's own writers:
// make_seeds <folder> fills <folder>/<target>/ with a few small files each.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "fuzz/fuzz_menu.h"
#include "model/circle.h"
#include "model/layers.h"
#include "platform/archive.h"
#include "platform/document.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/zipfile.h"
#include "support/archive_io.h"
#include "util/inilist.h"

namespace fs = std::filesystem;

namespace {

void vWrite(const fs::path& path, const std::vector<BYTE>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void vFill(CVogDoc& doc, int nObjects) {
  for (int i = 0; i < 14; ++i) doc.vSetProjectText(i, CString::Formatted("text %d", i));
  doc.vSetCommonShort(10, 4242);
  doc.vSetCommonDouble(2, 2750.5);
  doc.vSetCommonString(0,
                       "Gr\xC3\xB6\xC3\x9F"
                       "e");
  doc.m_asDrawPageTexts.Add("a||b");
  for (int i = 0; i < nObjects; ++i) {
    doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(100.0 * i, 50, 0), 10 + i));
    doc.m_DrawObjs2.AddTail(new CGCircle(CGPoint(-5.0 * i, 6, 0), 7));
  }
}

// Objects as the archive target reads them: the file version, then the archive.
std::vector<BYTE> Store(short nVersion, const std::function<void(CArchive&)>& write) {
  std::vector<BYTE> bytes{static_cast<BYTE>(nVersion & 0xFF), static_cast<BYTE>(nVersion >> 8)};
  const std::vector<BYTE> body = StoreAt(nVersion, write);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path out = argv[1];

  // A truss's exchange file as the design program leaves it for the values
  // the truss reads itself, and one with the ladder's settings.
  {
    const fs::path kbiScratch = fs::temp_directory_path() / ("tegvald-seeds-kbi-" + std::to_string(::getpid()));
    fs::create_directories(kbiScratch);
    const std::string k = (kbiScratch / "T1.kbi").string();
    bWriteIniString("Result", "Status", "2", k.c_str());
    bWriteIniString("Result", "Fail", "4", k.c_str());
    bWriteIniString("Dim", "Alt", "0", k.c_str());
    bWriteIniString("Truss", "Origin", "1", k.c_str());
    bWriteIniString("Truss", "Check", "1", k.c_str());
    bWriteIniString("Truss", "Span", "7200", k.c_str());
    bWriteIniString("Truss", "SpanSup", "6800", k.c_str());
    bWriteIniString("Truss", "Family", "W", k.c_str());
    bWriteIniString("Truss", "Pitch", "35", k.c_str());
    bWriteIniString("Price", "Weight", "81.5", k.c_str());
    vWrite(out / "kbi" / "designed.kbi", Bytes(k));
    const std::string l = (kbiScratch / "G1.kbi").string();
    bWriteIniString("Ladder", "Follow", "1", l.c_str());
    bWriteIniString("Ladder", "HorTC", "0", l.c_str());
    bWriteIniString("Ladder", "Dim", "2, 45, 400", l.c_str());
    bWriteIniString("Gable_Ladder", "DefLadRafters", "1", l.c_str());
    bWriteIniString("Gable_Ladder", "DefLadNoggCtrs", "600", l.c_str());
    vWrite(out / "kbi" / "ladder.kbi", Bytes(l));
    fs::remove_all(kbiScratch);
  }

  // Projects at the current version and at the save-as versions; a template.
  for (int nKey : {0, 1, 12}) {
    CVogDoc doc;
    vFill(doc, nKey == 0 ? 2 : 1);
    doc.m_pData->m_nSaveVersionKey = nKey;
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      doc.Serialize(ar);
      ar.Close();
    }
    vWrite(out / "project" / ("saved-as-" + std::to_string(nKey) + ".vgp"), file.Detach());
  }
  {
    CVogDoc doc;
    vFill(doc, 0);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      doc.vSerializeTemplate(ar);
      ar.Close();
    }
    vWrite(out / "template" / "standard.vgt", file.Detach());
  }

  // Stored objects: a circle shared by reference, layers, a text array, an object array.
  {
    CGCircle circle(CGPoint(1, 2, 3), 4);
    CRLayers layers;
    CStringArray texts;
    texts.Add("one");
    texts.Add(
        "Gr\xC3\xB6\xC3\x9F"
        "e");
    CObArray array;
    array.Add(&circle);
    vWrite(out / "archive" / "objects.bin", Store(466, [&](CArchive& ar) {
             ar.WriteObject(&circle);
             ar.WriteObject(&layers);
             ar.WriteObject(&texts);
             ar.WriteObject(&array);
             ar.WriteObject(&circle);
           }));
    vWrite(out / "archive" / "old-version.bin", Store(262, [&](CArchive& ar) { ar.WriteObject(&circle); }));
  }

  // Menu files in the reader's own form: a menu bar with a recent-files
  // pop-up and accelerators, a context menu, and pop-ups nested to the limit.
  {
    const auto vWriteMenus = [&](const char* pszName, const std::map<UINT, CRMenuResource>& menus) {
      const std::string text = fuzz_menu::WriteMenus(menus);
      vWrite(out / "menu" / pszName, std::vector<BYTE>(text.begin(), text.end()));
    };
    std::map<UINT, CRMenuResource> bar;
    bar[3072] = {CRMenuItem::Popup("&File", {CRMenuItem::Command(57601, "&Open...\tCtrl+O"), CRMenuItem::Separator(),
                                             CRMenuItem::Popup("Recent &files", {CRMenuItem::Command(57616, "Recent")}),
                                             CRMenuItem::Command(57665, "E&xit")}),
                 CRMenuItem::Popup("&Help", {CRMenuItem::Command(57664, "&About \"Tegvald\"...")})};
    bar[513] = {CRMenuItem::Popup("Info", {CRMenuItem::Command(514,
                                                               "Gr\xC3\xB6\xC3\x9F"
                                                               "e \\ settings")})};
    vWriteMenus("bar.menu", bar);
    CRMenuItem nested = CRMenuItem::Command(65535, "deepest");
    for (int i = 0; i < fuzz_menu::kMaxPopupDepth; ++i) nested = CRMenuItem::Popup("level", {nested});
    std::map<UINT, CRMenuResource> deep;
    deep[1] = {nested};
    vWriteMenus("nested.menu", deep);
  }

  // INI files as the program writes them: code page 1252, UTF-8, a numbered list.
  const fs::path scratch = fs::temp_directory_path() / ("tegvald-seeds-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  {
    const std::string a = (scratch / "a.ini").string();
    bWriteIniString("General", "Name",
                    "Gr\xC3\xB6\xC3\x9F"
                    "e",
                    a.c_str());
    bWriteIniInt("General", "Count", 3, a.c_str());
    bWriteIniReal("Sizes", "Width", 2.5, a.c_str());
    CStringArray items;
    for (const char* s : {"first", "second", "third"}) items.Add(s);
    vWriteStringList("Lists", "Item", items, CString(a));
    bWriteIniString("Choices", "TextNr", "2", a.c_str());
    bWriteIniString("Choices", "Text_1", "5,five", a.c_str());
    bWriteIniString("Choices", "Text_2", "plain", a.c_str());
    vWrite(out / "ini" / "cp1252.ini", Bytes(a));
    const std::string b = (scratch / "b.ini").string();
    bWriteIniString("Sektion", "Name",
                    "\xC5\x81\xC3\xB3"
                    "d\xC5\xBA",
                    b.c_str());
    bWriteIniString("Sektion", "Quoted", "\"c:\\a b\"", b.c_str());
    vWrite(out / "ini" / "utf8.ini", Bytes(b));
  }

  // A package as the program packs a project folder.
  {
    const fs::path project = scratch / "project";
    fs::create_directories(project / "tmp");
    std::ofstream(project / "house.vgp") << "project";
    std::ofstream(project / "T1.kbi") << "[General]\r\nName=T1\r\n";
    std::ofstream(project / "tmp" / "quote.kbi") << "quote";
    const std::string archive = (scratch / "house.vgv").string();
    bZipFolder(CString(archive), CString(project.string()), true, true);
    vWrite(out / "zip" / "house.vgv", Bytes(archive));
  }
  fs::remove_all(scratch);

  // A piece of the string catalogue, with formats.
  {
    const std::string text =
        "# Tegvald catalogue\n"
        "62433\tTegvald project, file version %d, written by %s\n"
        "62508\tThe file %s already exists.\\nDo you want to replace it?\n"
        "63122\tFile%d\n"
        "59001\tEnter a whole number from %d to %d.\n"
        "64802\tProject of version %s\n"
        "100\tA \\\"quoted\\\" text\\twith a tab\n";
    vWrite(out / "catalogue" / "catalogue.lang", std::vector<BYTE>(text.begin(), text.end()));
  }
  return 0;
}
