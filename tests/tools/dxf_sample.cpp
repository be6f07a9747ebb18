// Writes a sample DXF drawing with every kind of entity the DXF writer takes,
// on computed (not round) coordinates, so that the files two revisions of the
// writer produce can be compared with dxf_compare.py:
//
//   g++ -std=c++20 -O1 -Isrc tests/tools/dxf_sample.cpp src/platform/dxf_writer.cpp \
//       -Lbuild/lib -lplatform -Wl,-rpath,$PWD/build/lib -o /tmp/dxf_sample
//   /tmp/dxf_sample new.dxf
//
// (built once with each revision's dxf_writer.cpp), then
//   /usr/bin/python3 tests/tools/dxf_compare.py old.dxf new.dxf
#include <cmath>
#include <cstdio>

#include "platform/dxf_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dxf_sample OUT.dxf\n");
    return 2;
  }
  const double kPi = 3.14159265358979323846;
  CDxfWriter w;
  const double dashed[2] = {100.0 / 3.0, -50.0 / 7.0};
  const double dashDot[4] = {30.25, -10.125, 0.0, -10.125};
  const char* const layers[] = {"Walls", "Roof", "Trusses", "Texte Größe", "a/b:c"};
  int n = 0;
  for (int layer = 0; layer < 5; ++layer) {
    w.nSetLayer(layers[layer], layer * 2 + 1);
    w.vSetLineType(layer % 2 ? "DASHED" : "CONTINUOUS", layer % 2 ? dashed : nullptr, layer % 2 ? 2 : 0);
    for (int i = 0; i < 40; ++i, ++n) {
      const double a = n * 0.7548776662466927;
      const double x = 12345.6789012 + 1000.0 * std::cos(a) / 3.0;
      const double y = -9876.54321 + 777.7 * std::sin(a * 1.3);
      switch (n % 5) {
        case 0:
          w.vLine(x, y, 0, x + 0.1 * i, y - 2.0 / 3.0, n % 10 == 0 ? 1.0 / 3.0 : 0.0);
          break;
        case 1:
          w.vBeginPolyline(0);
          for (int k = 0; k < 7; ++k) w.vVertex(x + k * 1.1, y + std::sqrt(k + 0.5), n % 10 == 1 ? k * 0.3 : 0.0);
          w.vEndPolyline();
          break;
        case 2:
          w.vCircle(x, y, 0, 1.0 + i / 7.0);
          break;
        case 3:
          w.vSetLineType("DASHDOT", dashDot, 4);
          w.vArc(x, y, 0, 10.0 / 3.0 + i, std::fmod(a * 180 / kPi, 360.0), std::fmod(a * 90 / kPi + 45.1, 360.0));
          break;
        case 4:
          w.vText(x, y, 0, 2.5 + i / 9.0, i * 7.3, i % 3, i % 4, i % 2 ? "ROMANS" : "", "Text Ä\u20AC\u4E2D");
          break;
      }
    }
  }
  CString sError;
  if (!w.bSave(argv[1], sError)) {
    std::fprintf(stderr, "%s\n", sError.c_str());
    return 1;
  }
  return 0;
}
