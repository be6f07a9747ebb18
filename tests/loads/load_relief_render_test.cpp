// A load area's relief rendered off screen: seen from above, the grid lines
// and the translucent face cover the area and nothing outside it. With
// TEGVALD_LOADS_RELIEF_OUT set, the picture (seen from the side and above) is
// written there as a PPM file, to be looked at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "opengl/load_area_3d.h"
#include "support/osmesa_context.h"

namespace {

constexpr int kSize = 200;

std::vector<unsigned char> Render(const CRLoadRelief& relief, bool bTilted) {
  glViewport(0, 0, kSize, kSize);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-500, 2500, -500, 2500, -100000, 100000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (bTilted) {
    glTranslated(1000, 1000, 0);
    glRotated(-55, 1, 0, 0);
    glRotated(-30, 0, 0, 1);
    glTranslated(-1000, -1000, -relief.dHeight);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  vRenderLoadRelief(relief);
  glFinish();
  std::vector<unsigned char> pixels(static_cast<size_t>(kSize) * kSize * 4);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Reddish within a pixel of the plan point: the translucent face is faintly
// red, a grid line dark red.
bool bRedAt(const std::vector<unsigned char>& px, double x, double y, bool bLine = false) {
  const int i0 = static_cast<int>((x + 500) / 3000 * kSize);
  const int j0 = static_cast<int>((y + 500) / 3000 * kSize);
  for (int j = j0 - 1; j <= j0 + 1; ++j)
    for (int i = i0 - 1; i <= i0 + 1; ++i) {
      const unsigned char* p = &px[(static_cast<size_t>(j) * kSize + static_cast<size_t>(i)) * 4];
      if (bLine ? p[0] > 100 && p[1] < 60 : p[0] > p[1] + 10 && p[0] > p[2] + 10) return true;
    }
  return false;
}

TEST(LoadReliefRender, TheAreaAndNothingOutsideIt) {
  COffscreenGl gl(kSize, kSize);
  CRLoadRelief relief;
  relief.polygon.Add(CGPoint(0, 0, 0));
  relief.polygon.Add(CGPoint(2000, 0, 0));
  relief.polygon.Add(CGPoint(2000, 1600, 0));
  relief.polygon.Add(CGPoint(0, 1600, 0));
  relief.dHeight = 2500;
  relief.dScale = 300;
  relief.fnTotalLoad = [](const CGPoint& p) { return 1 + p.x / 1000; };
  const std::vector<unsigned char> top = Render(relief, false);
  EXPECT_TRUE(bRedAt(top, 1100, 900)) << "inside: the face";
  EXPECT_TRUE(bRedAt(top, 400, 900, true)) << "a grid line at x 400";
  EXPECT_FALSE(bRedAt(top, 500, 900, true)) << "no line between the grid lines";
  EXPECT_FALSE(bRedAt(top, 2300, 800)) << "outside the area";
  EXPECT_FALSE(bRedAt(top, 1000, 2000));
  if (const char* pszOut = std::getenv("TEGVALD_LOADS_RELIEF_OUT")) {
    const std::vector<unsigned char> side = Render(relief, true);
    std::ofstream out(pszOut, std::ios::binary);
    out << "P6\n" << kSize << " " << kSize << "\n255\n";
    for (int j = kSize - 1; j >= 0; --j)
      for (int i = 0; i < kSize; ++i) out.write(reinterpret_cast<const char*>(&side[(j * kSize + i) * 4]), 3);
  }
}

}  // namespace
