// The trusses of the benchmarks: a run of plain trusses, and the same run
// designed, every truss reading one exchange file of seven members, seven
// plates and two supports.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "shell/current_doc.h"
#include "truss/truss.h"

// A run of trusses in rows of 100, 600 apart, marks repeating every 20.
inline void vFill(CVogDoc& doc, int nTrusses) {
  CRCurrentDocScope scope(&doc);
  for (int i = 0; i < nTrusses; ++i) {
    auto* p = new CRTruss(&doc, CRTrussKind(0, i % 3));
    p->iSetMark(CString::Formatted("T%d", i % 20));
    const double x = (i % 100) * 600.0;
    const double y = (i / 100) * 10000.0;
    p->m_pntEnd[0] = CGPoint(x, y);
    p->m_pntEnd[1] = CGPoint(x, y + 8000);
    p->m_dPlyThickness = 45;
    p->m_nPlies = 1 + i % 2;
    doc.pGetTrussAr()->Add(p);
  }
}

// The exchange file every designed truss of the benchmarks reads: seven
// members, seven plates, two supports, checked and failed.
inline void vWriteDesignFile(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f) {
    std::fputs("[Result]\nStatus=2\nFail=4\n[Geo_Kbw]\nMember_no=7\n", f);
    const char* members[] = {"45,4,0,0,4000,2800,4000,2623,253,0,0,1,0",
                             "45,4,4000,2800,8000,0,7747,0,4000,2623,0,2,0",
                             "45,4,0,0,8000,0,8000,120,0,120,0,3,0",
                             "45,4,2667,120,2000,1223,2070,1223,2737,120,0,1,0",
                             "45,4,2667,120,4000,2623,4070,2623,2737,120,0,1,0",
                             "45,4,5333,120,4000,2623,4070,2623,5403,120,0,1,0",
                             "45,4,5333,120,6000,1223,6070,1223,5403,120,0,1,0"};
    for (int i = 0; i < 7; ++i) std::fprintf(f, "Member_%d=%s\n", i + 1, members[i]);
    std::fputs("Plate_no=7\n", f);
    for (int i = 0; i < 7; ++i) std::fprintf(f, "Plate_%d=%d,100,0,45,0,200,120,0,1,0,M20\n", i + 1, 250 + i * 1200);
    std::fputs("[Load_Trans]\nSup_No=2\nSup_1=2,75,0,150,2\nSup_2=2,7925,0,150,2\n", f);
    std::fclose(f);
  }
}

// Designed trusses, checked and failed (their colours come from the exchange
// file's failure flags): every truss reads one exchange file of seven members and
// seven plates (once, on its first drawing) and draws its member rectangles
// of side 2 with their ply lines, and its two supports.
struct CDesignedProject {
  std::filesystem::path folder;
  CVogDoc doc;
  explicit CDesignedProject(int n) {
    folder = std::filesystem::temp_directory_path() / ("tegvald-bench-members-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    vWriteDesignFile(folder / "T1.kbi");
    doc.m_pData->m_sProjectDir = CString(folder.string().c_str());
    vFill(doc, n);
    CRCurrentDocScope scope(&doc);
    for (CObject* p : *doc.pGetTrussAr()) {
      auto* t = static_cast<CRTruss*>(p);
      t->m_sDesignName = "T1";
      t->iReadDesignStatus(&doc);
    }
  }
  ~CDesignedProject() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// What the plan draws of the designed trusses, made once: the member
// rectangles of side 2 and the support boxes, for the raw counterparts.
inline std::vector<CGPointArray> PlanPolygons(CDesignedProject& project) {
  CRCurrentDocScope scope(&project.doc);
  std::vector<CGPointArray> polys;
  for (CObject* p : *project.doc.pGetTrussAr()) {
    auto* t = static_cast<CRTruss*>(p);
    t->vGetChordRects(&project.doc, 2, polys);
    std::vector<CRSupportPos> sups;
    t->vGetSupportPositions(&project.doc, 2, sups);
    for (const CRSupportPos& s : sups) {
      CGPointArray box;
      for (int k = 0; k < 4; ++k) box.Add(CGPoint(s.pnt.x + (k & 1) * 45, s.pnt.y + (k >> 1) * s.dWidth));
      polys.push_back(box);
    }
  }
  return polys;
}
