// Reading a DXF file with an independent reader (the ezdxf package of
// Python), for tests of what the DXF writer produces. The report is one line
// per fact, numbers rounded to three decimals:
//   version <acad version>          errors <count of problems the reader's audit found>
//   extmin <x> <y> <z>              extmax <x> <y> <z>
//   layer <name> <colour>           ltype <name> <element count>
//   LINE <layer> <ltype> <x1> <y1> <z1> <x2> <y2> <z2>
//   POLYLINE <layer> <ltype> <vertex count> <closed 0/1> <x y of each vertex>
//   CIRCLE <layer> <ltype> <cx> <cy> <r>
//   ARC <layer> <ltype> <cx> <cy> <r> <start> <end>
//   TEXT <layer> <style> <x> <y> <height> <rotation> <halign> <valign> |<text>|
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

inline const char* kEzdxfReportScript = R"PY(
import sys
import ezdxf

def n(v):
    s = "%.3f" % v
    return "0.000" if s == "-0.000" else s

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = []
out.append("version " + doc.dxfversion)
out.append("errors %d" % len(auditor.errors))
for key in ("$EXTMIN", "$EXTMAX"):
    v = doc.header.get(key, (0, 0, 0))
    out.append("%s %s %s %s" % (key[1:].lower(), n(v[0]), n(v[1]), n(v[2])))
for layer in doc.layers:
    out.append("layer %s %d" % (layer.dxf.name, layer.dxf.color))
for lt in doc.linetypes:
    out.append("ltype %s %d" % (lt.dxf.name, len(lt.pattern_tags.tags) if lt.pattern_tags else 0))
for e in doc.modelspace():
    t = e.dxftype()
    lt = e.dxf.get("linetype", "BYLAYER")
    if t == "LINE":
        s, f = e.dxf.start, e.dxf.end
        out.append("LINE %s %s %s %s %s %s %s %s" % (e.dxf.layer, lt, n(s.x), n(s.y), n(s.z), n(f.x), n(f.y), n(f.z)))
    elif t == "POLYLINE":
        pts = [v.dxf.location for v in e.vertices]
        out.append("POLYLINE %s %s %d %d %s" % (e.dxf.layer, lt, len(pts), 1 if e.is_closed else 0,
                   " ".join("%s %s" % (n(p.x), n(p.y)) for p in pts)))
    elif t == "CIRCLE":
        c = e.dxf.center
        out.append("CIRCLE %s %s %s %s %s" % (e.dxf.layer, lt, n(c.x), n(c.y), n(e.dxf.radius)))
    elif t == "ARC":
        c = e.dxf.center
        out.append("ARC %s %s %s %s %s %s %s" % (e.dxf.layer, lt, n(c.x), n(c.y), n(e.dxf.radius),
                   n(e.dxf.start_angle), n(e.dxf.end_angle)))
    elif t == "TEXT":
        p = e.dxf.insert
        out.append("TEXT %s %s %s %s %s %s %d %d |%s|" % (e.dxf.layer, e.dxf.style, n(p.x), n(p.y), n(e.dxf.height),
                   n(e.dxf.get("rotation", 0)), e.dxf.get("halign", 0), e.dxf.get("valign", 0), e.dxf.text))
    else:
        out.append(t)
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
)PY";

// A Python interpreter that has ezdxf, or an empty string. The system's own
// first (the distribution's package puts ezdxf there, and a version manager's
// "python3" can take seconds to start); looked for once per process.
inline std::string sFindEzdxfPython() {
  static const std::string found = [] {
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
      const std::string command = std::string(candidate) + " -c \"import ezdxf\" >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) return std::string(candidate);
    }
    return std::string();
  }();
  return found;
}

// The reader's report of the file; nothing when no reader is installed. A file
// the reader refuses gives a report starting with "refused".
inline std::optional<std::string> sReadWithEzdxf(const std::string& path) {
  const std::string python = sFindEzdxfPython();
  if (python.empty()) return std::nullopt;
  CTempFolder folder;
  const std::string script = folder.Write("report.py", kEzdxfReportScript);
  const std::string command = python + " \"" + script + "\" \"" + path + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::string("refused: cannot run ") + python;
  std::string output;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) return "refused: " + output;
  return output;
}
