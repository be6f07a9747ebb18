// Texture names come from the project, a file from elsewhere: a name reaches
// a picture of the texture folder and nothing outside it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/show_mode.h"
#include "opengl/renderer.h"
#include "platform/ini.h"
#include "platform/reports.h"
#include "roof/building_fixture.h"
#include "roof/roof_fixtures.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/osmesa_context.h"
#include "support/temp_folder.h"
#include "util/format.h"
#include "util/host.h"

namespace {

namespace fs = std::filesystem;

// Writes v with its low byte first, as BMP headers need: 40 becomes 28 00 00 00 in hex. The string
// must already reach to at + 4, since nothing is appended.
void Put32(std::string& s, size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// A 4 x 4 picture in 24 bits.
std::string Bmp() {
  // 54 bytes of headers, then 4 rows of 4 pixels at 3 bytes. A row of 12 bytes is already a
  // multiple of 4 and needs no padding.
  std::string s(54 + 48, '\x7F');
  s[0] = 'B', s[1] = 'M';
  Put32(s, 2, static_cast<unsigned>(s.size()));
  Put32(s, 6, 0);
  Put32(s, 10, 54);
  Put32(s, 14, 40);
  Put32(s, 18, 4);
  Put32(s, 22, 4);
  // Two 16-bit fields in one write: 1 plane in the low half, 24 bits per pixel in the high half.
  Put32(s, 26, 1 | (24u << 16));
  Put32(s, 30, 0);
  Put32(s, 34, 48);
  // These fields would otherwise keep the 7F filling.
  for (size_t at : {38, 42, 46, 50}) Put32(s, at, 0);
  return s;
}

// The width of the picture loaded into the bound texture, 0 for none.
int nBoundWidth() {
  GLint nWidth = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nWidth);
  return nWidth;
}

class CCapturedReports : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override { lines.push_back(sLine.str()); }
  std::vector<std::string> lines;
};

class TextureNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vForgetPlatformReports();
    // Kept before the change, so that TearDown can put the program's own names back.
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_dir / "program.ini").c_str());
    names.m_sSetupIni = CString((m_dir / "setup.ini").c_str());
    vSetAppIniNames(names);
    m_dir.Write("tex/oak.bmp", Bmp());
    // A real, loadable picture, so a case that loads nothing cannot pass merely because the file
    // is absent.
    m_dir.Write("outside/secret.bmp", Bmp());
    // The texture folder is a setting of the setup INI, never written by the program.
    bWriteIniString(sLoadString(62654), sLoadString(63095), CString((m_dir / "tex/").c_str()), names.m_sSetupIni);
    rooftest::BuildRoof(m_doc, rooftest::Roof::kHip);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  void TearDown() override {
    vSetAppIniNames(m_saved);
    vForgetPlatformReports();
  }

  CTempFolder m_dir;
  CRAppIniNames m_saved;
  CVogDoc m_doc;
  CRShowMode m_show;
  CCapturedReports m_reports;
  // Declared after m_reports and so destroyed before it: the scope holds a pointer to that object.
  TRServiceScope<CGPlatformReports> m_reportScope{&m_reports};
};

TEST_F(TextureNamesTest, ANameReachingOutsideTheTextureFolderLoadsNothing) {
  COffscreenGl gl;
  CRRoofSurface* pSurface = m_doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
  struct Case {
    const char* name;
    std::string texture;
    bool bLoaded;
  };
  // The last case leads back to the very picture that the first one loads and is still refused, so
  // the form of the name decides and not the place it ends at.
  const Case cases[] = {
      {"a picture of the texture folder", "oak.bmp", true},
      {"a step up", "../outside/secret.bmp", false},
      {"a step up with backslashes", "..\\outside\\secret.bmp", false},
      {"an absolute path", m_dir / "outside/secret.bmp", false},
      {"a folder of the texture folder", "../tex/oak.bmp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count below is for one case, so lines of the case before must go.
    m_reports.lines.clear();
    // The roof texture of the project's texts, and a surface's own texture.
    m_doc.pGetCommon()->vSetString(7, c.texture.c_str());
    pSurface->m_bTexture = 1;
    pSurface->m_sTexture = c.texture.c_str();
    CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
    r.vLoadTextures();
    r.vBindTexture(2);
    // Only the test picture's width of 4 counts as loaded; no texture, or one of another width,
    // counts as not loaded.
    EXPECT_EQ(nBoundWidth() == 4, c.bLoaded) << "the project's roof texture";
    r.vBindSurfaceTexture(*pSurface);
    EXPECT_EQ(nBoundWidth() == 4, c.bLoaded) << "the surface's own texture";
    if (!c.bLoaded) {
      // An assertion that ends the test, since the next line reads the first report.
      ASSERT_EQ(m_reports.lines.size(), 1u) << "told once for both uses";
      EXPECT_NE(m_reports.lines[0].find("no plain file name"), std::string::npos) << m_reports.lines[0];
    }
  }
}

}  // namespace
