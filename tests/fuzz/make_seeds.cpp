// Writes the seed corpus of the fuzz targets with the program's own writers:
// make_seeds <folder> fills <folder>/<target>/ with a few small files each.
#include <IL/il.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "annotation/draw_object.h"
#include "annotation/text.h"
#include "document/vogdoc.h"
#include "fuzz/fuzz_menu.h"
#include "model/circle.h"
#include "model/layers.h"
#include "opengl/drawing_object_3d.h"
#include "platform/archive.h"
#include "platform/document.h"
#include "platform/file.h"
#include "platform/image_object.h"
#include "platform/ini.h"
#include "platform/texture.h"
#include "platform/zipfile.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/archive_io.h"
#include "truss/truss.h"
#include "util/inilist.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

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

// A small house in the model's own classes: four walls laid out by the
// rectangle macro, a hip roof over them cut into its surfaces, three trusses
// (the middle one a two-ply girder), a text and a 3-D drawing object. Small,
// so that the fuzzer's mutations reach every record.
void vSmallHouse(CVogDoc& doc) {
  constexpr double kLength = 3600.0;
  constexpr double kWidth = 2400.0;
  constexpr double kWallHeight = 2500.0;
  auto* pType = new CRWallType("Outer wall 200", 200.0, 45.0, 10.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  doc.m_pWallType = pType;
  vResetWallMacros(&doc);
  CRWallMacro1 macro(&doc);
  CRDoubleAr values;
  values.Add(kLength);
  values.Add(kWidth);
  macro.nSetValues(values);
  macro.vSaveValues();
  macro.vSetWallHeight(kWallHeight);
  macro.vPlaceAt(CGPoint(0.0, 0.0));
  for (CObject* o : *doc.pGetWallAr()) static_cast<CRWall*>(o)->vUpdate();

  constexpr double kOverhang = 300.0;
  const CGPoint c[4] = {{-kOverhang, -kOverhang},
                        {kLength + kOverhang, -kOverhang},
                        {kLength + kOverhang, kWidth + kOverhang},
                        {-kOverhang, kWidth + kOverhang}};
  auto* pPlane = new CRRoofPlane;
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);
  for (int i = 0; i < 4; ++i) {
    CRRoofSurface* pSurface = pPlane->pAddSurface(pPlane->pGetLineAt(i), 30.0);
    if (!pSurface) continue;
    pSurface->vSetBaseHeight(0, kWallHeight - 200.0);
    pSurface->vSetBaseHeight(1, kWallHeight - 200.0);
  }
  doc.pGetRoofPlaneAr()->vRecutSurfaces();

  for (int i = 1; i <= 3; ++i) {
    const double x = 900.0 * i;
    auto* pTruss = new CRTruss(&doc, CRTrussKind(0, 0));
    pTruss->iSetMark(i == 2 ? "G1" : "T1");
    pTruss->vSetEnd(0, CGPoint(x, 0.0));
    pTruss->vSetEnd(1, CGPoint(x, kWidth));
    pTruss->m_dHeight[0] = pTruss->m_dHeight[1] = kWallHeight;
    pTruss->vSetPlyThickness(45.0, false);
    pTruss->vSetPlies(i == 2 ? 2 : 1, false);
    pTruss->vSetGirder(i == 2);
    pTruss->m_nQuantity = 1;
    pTruss->vAdd(&doc);
  }

  auto* pText = new CRText;
  pText->m_pntPos = CGPoint(kLength / 2, -1000.0);
  pText->m_sText = "House";
  pText->m_dHeight = 5.0;
  pText->vAdd(&doc);
  drawobj::vAdd(&doc, new CR3DDrawingObject(&doc, CGPoint(500.0, 500.0), CGPoint(1500.0, 500.0)));
}

std::vector<BYTE> ProjectBytes(CVogDoc& doc, int nSaveVersionKey) {
  doc.m_pData->m_nSaveVersionKey = nSaveVersionKey;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Objects as the archive target reads them: the file version, then the archive.
std::vector<BYTE> Store(short nVersion, const std::function<void(CArchive&)>& write) {
  std::vector<BYTE> bytes{static_cast<BYTE>(nVersion & 0xFF), static_cast<BYTE>(nVersion >> 8)};
  const std::vector<BYTE> body = StoreAt(nVersion, write);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// A texture as a BMP file: the file header, the texture's information header
// and its padded rows, the pixels nGap bytes behind the headers.
std::vector<BYTE> Bmp(const CTexture& texture, unsigned nGap) {
  std::vector<BYTE> bytes;
  auto put = [&](unsigned long long v, int nBytes) {
    for (int i = 0; i < nBytes; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  const unsigned nOffset = 54 + nGap;
  put('B', 1), put('M', 1), put(nOffset + texture.pData.size(), 4), put(0, 4), put(nOffset, 4);
  const CBitmapInfoHeader& h = texture.info;
  put(h.biSize, 4), put(static_cast<unsigned>(h.biWidth), 4), put(static_cast<unsigned>(h.biHeight), 4);
  put(h.biPlanes, 2), put(h.biBitCount, 2), put(h.biCompression, 4), put(h.biSizeImage, 4);
  put(static_cast<unsigned>(h.biXPelsPerMeter), 4), put(static_cast<unsigned>(h.biYPelsPerMeter), 4);
  put(h.biClrUsed, 4), put(h.biClrImportant, 4);
  bytes.insert(bytes.end(), nGap, 0);
  bytes.insert(bytes.end(), texture.pData.begin(), texture.pData.end());
  return bytes;
}

std::vector<BYTE> StoredImage(CImageObject& image) {
  CMemFile file;
  CDocument doc;
  CArchive ar(&file, CArchive::store);
  ar.m_pDocument = &doc;
  image.vSerializeImage(ar);
  ar.Close();
  return file.Detach();
}

// A picture of the image library's own format and type, stored by the object.
std::vector<BYTE> StoredImage(ILuint nWidth, ILuint nHeight, ILubyte nChannels, ILenum nFormat, ILenum nType,
                              int nTypeBytes) {
  vInitImageLibrary();
  std::vector<BYTE> pixels(static_cast<size_t>(nWidth) * nHeight * nChannels * static_cast<size_t>(nTypeBytes));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i * 37);
  const ILuint nSource = ilGenImage();
  ilBindImage(nSource);
  ilTexImage(nWidth, nHeight, 1, nChannels, nFormat, nType, pixels.data());
  CImageObject image;
  image.vCopyImage(nSource);
  ilDeleteImage(nSource);
  return StoredImage(image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path out = argv[1];
  // Every record class stored by its own class, as the program's start installs them.
  vInstallModel();

  // A truss's exchange file as the design program leaves it for the values
  // the truss reads itself, and one with the ladder's settings.
  {
    const fs::path kbiScratch = fs::temp_directory_path() / ("tegvald-seeds-kbi-" + std::to_string(::getpid()));
    fs::create_directories(kbiScratch);
    const std::string k = (kbiScratch / "T1.kbi").string();
    bWriteIniString("Result", "Status", "2", k.c_str());
    bWriteIniString("Result", "Fail", "4", k.c_str());
    bWriteIniString("Dim", "Alt", "0", k.c_str());
    bWriteIniString("Geo_Kbw", "Origin", "1", k.c_str());
    bWriteIniString("Geo_Kbw", "Span", "7200", k.c_str());
    bWriteIniString("Geo_Kbw", "SpanSup", "6800", k.c_str());
    bWriteIniString("Geo_Kbw", "Family", "W", k.c_str());
    bWriteIniString("Geo_Kbw", "Pitch", "35", k.c_str());
    // Two members (one with a camber, a chamfer and a hole), two plates and a support.
    bWriteIniString("Geo_Kbw", "Member_no", "2", k.c_str());
    bWriteIniString("Geo_Kbw", "Member_1", "45,4,0,0,3600,2520,3600,2343,253,0,0,1,0", k.c_str());
    bWriteIniString("Geo_Kbw", "Member_2", "45,4,0,0,7200,0,7200,120,0,120,0,3,1,97", k.c_str());
    bWriteIniString("Geo_Kbw", "Camb_No", "1", k.c_str());
    bWriteIniString("Geo_Kbw", "Camb_1", "2,4,0,0,7200,10,7200,130,0,120", k.c_str());
    bWriteIniString("Geo_Kbw", "Chamf_no", "1", k.c_str());
    bWriteIniString("Geo_Kbw", "Chamf_1", "1,2,30,0", k.c_str());
    bWriteIniString("Geo_Kbw", "Hole_no", "1", k.c_str());
    bWriteIniString("Geo_Kbw", "Hole_1", "2,3600,60,20", k.c_str());
    bWriteIniString("Geo_Kbw", "Plate_no", "2", k.c_str());
    bWriteIniString("Geo_Kbw", "Plate_1", "250,90,0,45,0,300,150,0,1,0,M20", k.c_str());
    bWriteIniString("Geo_Kbw", "Plate_2", "3600,2400,0,45,0,200,240,0,3,0,M20,70", k.c_str());
    bWriteIniString("Load_Trans", "Sup_No", "1", k.c_str());
    bWriteIniString("Load_Trans", "Sup_1", "2,75,0,150,2", k.c_str());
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

  // Texture files: rows padded to four bytes, pixels right behind the headers
  // and further on.
  for (const auto& [nWidth, nHeight, nGap] : {std::tuple{3, 2, 0u}, std::tuple{4, 4, 10u}, std::tuple{1, 5, 2u}}) {
    CTexture texture;
    texture.bAlloc(nWidth, nHeight, 24);
    for (size_t i = 0; i < texture.pData.size(); ++i) texture.pData[i] = static_cast<BYTE>(1 + i);
    vWrite(out / "texture" /
               ("wall-" + std::to_string(nWidth) + "x" + std::to_string(nHeight) + "-" + std::to_string(nGap) + ".bmp"),
           Bmp(texture, nGap));
  }

  // Stored pictures: colour pixels as the picture rectangle keeps them, other
  // formats and types of the image library, and an object without a picture.
  {
    CBitmapImage pixels;
    pixels.m_nWidth = 3;
    pixels.m_nHeight = 2;
    pixels.m_pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    CImageObject image;
    image.bSetPixels(pixels);
    vWrite(out / "image" / "rgb-3x2.bin", StoredImage(image));
    vWrite(out / "image" / "rgba16-2x2.bin", StoredImage(2, 2, 4, IL_RGBA, IL_UNSIGNED_SHORT, 2));
    vWrite(out / "image" / "grey-5x1.bin", StoredImage(5, 1, 1, IL_LUMINANCE, IL_UNSIGNED_BYTE, 1));
    vWrite(out / "image" / "bgr-float-1x2.bin", StoredImage(1, 2, 3, IL_BGR, IL_FLOAT, 4));
    CImageObject empty;
    empty.bSetPixels(CBitmapImage{});
    vWrite(out / "image" / "empty.bin", StoredImage(empty));
  }

  // Projects at the current version and at the save-as versions; a template.
  for (int nKey : {0, 1, 12}) {
    CVogDoc doc;
    vFill(doc, nKey == 0 ? 2 : 1);
    vWrite(out / "project" / ("saved-as-" + std::to_string(nKey) + ".vgp"), ProjectBytes(doc, nKey));
  }
  // The small house at the current version and the oldest save-as version.
  for (int nKey : {0, 1}) {
    CVogDoc doc;
    vSmallHouse(doc);
    vWrite(out / "project" / ("house-" + std::to_string(nKey) + ".vgp"), ProjectBytes(doc, nKey));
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
