// The project fixtures of planes, openings, annotations and the document's
// print, quotation, notes, bookmark and piece records (tests/data/
// <group>_<version>.vgp): whole project files laid out byte by byte. The
// records of these groups are written field by field from their stored
// forms (CRStoredBytes), with values no reader assumes for the group the
// file is named after and the forms of a new project for the others; the
// records of the rest of the program, none of which holds objects in a new
// project, are the bytes the program's own writers give a new project.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/common.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "support/stored_fields.h"

namespace planfix {

// Group marks on (common short 70) and the fewest trusses a group mark keeps (71).
inline constexpr int kGroupMarksOn = 70;
inline constexpr int kGroupMarkMinimum = 71;

enum class EGroup { plane, opening, annotation, print, quotation, services, bookmark, pieces };

struct CRFixture {
  EGroup eGroup;
  const char* pszName;  // the file name's stem
  int nVersion;
};

// The fixtures, newest and older version of each group.
inline const std::vector<CRFixture>& Fixtures() {
  static const std::vector<CRFixture> fixtures = {
      {EGroup::plane, "plane_466", 466},           {EGroup::plane, "plane_289", 289},
      {EGroup::plane, "plane_121", 121},           {EGroup::opening, "opening_466", 466},
      {EGroup::opening, "opening_272", 272},       {EGroup::annotation, "annotation_466", 466},
      {EGroup::annotation, "annotation_312", 312}, {EGroup::print, "print_466", 466},
      {EGroup::print, "print_300", 300},           {EGroup::quotation, "quotation_466", 466},
      {EGroup::quotation, "quotation_262", 262},   {EGroup::services, "services_466", 466},
      {EGroup::services, "services_312", 312},     {EGroup::bookmark, "bookmark_466", 466},
      {EGroup::bookmark, "bookmark_272", 272},     {EGroup::pieces, "pieces_466", 466},
      {EGroup::pieces, "pieces_349", 349},
  };
  return fixtures;
}

class CRFixtureBuilder {
 public:
  CRFixtureBuilder(EGroup eGroup, int nVersion) : m_eGroup(eGroup), m_b(nVersion), m_v(nVersion) {
    // A new project as File > New leaves it (its macros' values set).
    m_pBase->DeleteContents();
    // The group marks of the annotation fixture have no trusses: the project
    // keeps group marks of any size.
    if (bIs(EGroup::annotation)) {
      m_pBase->m_pData->m_Common.vSetShort(kGroupMarksOn, 1);
      m_pBase->m_pData->m_Common.vSetShort(kGroupMarkMinimum, 0);
    }
    // Reading a project settles some of its settings (the common settings'
    // conversions): the other records are written as a read leaves them, so
    // that the file saved again gives its own bytes. Versions the program
    // writes only; older ones are read and never written.
    if (m_v >= 262) vSettle();
  }

  std::vector<BYTE> Build() {
    Header();
    if (m_v < 125) m_b.U16(7);          // the design code of old files
    if (m_v >= 222) m_b.I32(1).I32(0);  // a full save without a first picture
    if (m_v >= 323) m_b.I32(1).I32(0);  // nor a second one
    if (m_v >= 431) ProjectTexts();
    if (m_v >= 420) m_b.I32(0);  // not a viewer package
    Settings();
    Objects();
    if (m_v >= 253)
      m_b.I32(120).I32(-340);  // print offset
    else if (m_v >= 120)
      m_b.I16(120).I16(-340);
    m_b.I16(-1);  // no current wall type
    return m_b.Bytes();
  }

 private:
  bool bIs(EGroup e) const { return m_eGroup == e; }

  // A record of the rest of the program as its own writer stores it for a new project.
  void Foreign(const std::function<void(CArchive&)>& write) {
    m_pBase->m_nVerToLoad = static_cast<short>(m_v);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.m_pDocument = m_pBase.get();
      write(ar);
      ar.Close();
    }
    m_b.Raw(file.Detach());
  }
  void ForeignSlot(CRRecordSlot& slot) {
    Foreign([&](CArchive& ar) { slot.Serialize(ar); });
  }
  void ForeignTemp(const char* pszClass) {
    std::unique_ptr<CObject> p(CRRecordFactory::pCreateOrPlaceholder(pszClass));
    Foreign([&](CArchive& ar) { p->Serialize(ar); });
  }

  // The base project written by the program's own writers at the fixture's
  // version and read back.
  void vSettle() {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      std::vector<BYTE> header(80, 0);
      header[0] = 0x1A;
      ar.Write(header.data(), header.size());
      ar << static_cast<WORD>(m_v);
      ar.m_pDocument = m_pBase.get();
      m_pBase->m_nVerToLoad = static_cast<short>(m_v);
      ar << 0;                  // no first picture
      if (m_v >= 323) ar << 0;  // no second one
      if (m_v >= 431) m_pBase->m_asString.Serialize(ar);
      if (m_v >= 420) ar << 0;  // not a viewer package
      m_pBase->vSerializeSettings(ar);
      m_pBase->vSerializeObjects(ar);
      ar << 0 << 0 << static_cast<short>(-1);
      ar.Close();
    }
    auto pRead = std::make_unique<CVogDoc>();
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    pRead->Serialize(ar);
    if (!pRead->GetLoadResult().bOk()) throw std::runtime_error(pRead->GetLoadResult().sReason.str());
    m_pBase = std::move(pRead);
  }

  // Display settings kept by a record (a detail, a bookmark) as a read
  // leaves them: reading repairs items of a new record.
  void StableShowMode() {
    std::unique_ptr<CObject> pFresh(CRRecordFactory::pCreateOrPlaceholder("CRShowMode"));
    std::unique_ptr<CObject> pRead(CRRecordFactory::pCreateOrPlaceholder("CRShowMode"));
    m_pBase->m_nVerToLoad = static_cast<short>(m_v);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.m_pDocument = m_pBase.get();
      pFresh->Serialize(ar);
      ar.Close();
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = m_pBase.get();
    pRead->Serialize(ar);
    Foreign([&](CArchive& out) { pRead->Serialize(out); });
  }

  void Header() {
    std::vector<BYTE> header(80, 0);
    const std::string text = "fixture of " + std::to_string(m_v);
    std::copy(text.begin(), text.end(), header.begin());
    header[text.size()] = 0x1A;
    m_b.Raw(header).U16(static_cast<unsigned>(m_v));
  }

  void ProjectTexts() {
    std::vector<std::string> texts(14);
    texts[0] = "Fixture";
    m_b.Texts(texts);
  }

  // ------------------------------------------------------------ settings section
  void Settings() {
    CRProjectData& d = *m_pBase->m_pData;
    if (m_v >= 183) m_b.U16(7);  // design code
    ForeignSlot(m_pBase->m_WallTypes);
    ForeignSlot(m_pBase->m_PickMode);
    ForeignSlot(m_pBase->m_SnapMode);
    ForeignTemp("CRShowMode");
    if (m_v >= 324) m_b.I32(0);  // current layer of a window
    ForeignSlot(d.m_Formats);
    Foreign([&](CArchive& ar) { d.m_Common.Serialize(ar); });
    ForeignTemp("CRWallMacroDlg");
    PlaneMacros();
    m_b.U16(0);  // no truss macros
    Print();
    ForeignSlot(d.m_DeadLoad);
    ForeignSlot(d.m_LiveLoad);
    if (m_v >= 118) {
      ForeignSlot(d.m_Bracing);
      ForeignSlot(d.m_Dimensions);
    }
    if (m_v >= 126 && m_v < 183) m_b.U16(7);
    if (m_v >= 137) m_b.U16(1000);  // display factor
    if (m_v >= 138) {
      QuoTrusses();
      QuoRoofs();
    }
    if (m_v >= 152) ForeignSlot(d.m_Unit);
    if (m_v >= 158) ForeignSlot(d.m_Layers);
    if (m_v >= 199) ForeignSlot(d.m_BraceSettings);
    if (m_v >= 240) m_b.Count(0);  // no user line types
    if (m_v >= 254) Pricing();
    if (m_v >= 263) DocDetail();
    if (m_v >= 264) Foreign([&](CArchive& ar) { d.m_LayoutGrid.Serialize(ar); });
    if (m_v >= 306) ModuleLineSettings();
    if (m_v >= 315) Notes();
    if (m_v >= 322) ForeignSlot(d.m_HoistLineSettings);
    if (m_v >= 328) SectionSettings();
    if (m_v >= 383) ForeignSlot(d.m_RovingLineSettings);
    if (m_v >= 388) m_b.I32(0xFF0000);
    if (m_v >= 394) m_b.I32(0x400080);
    if (m_v >= 398) m_b.Count(0).I32(2);
    if (m_v >= 418) ForeignSlot(d.m_SteelBeamPlate);
    if (m_v >= 430)
      for (CRRecordSlot& batten : d.m_Battens) ForeignSlot(batten);
    if (m_v >= 450) PrintingTypes();
    if (m_v >= 455) ForeignSlot(d.m_3DObjectSettings);
    if (m_v >= 460) ForeignSlot(d.m_RimJoistSettings);
    if (m_v >= 461) ForeignSlot(d.m_PolygonSettings);
  }

  // The long layouts of the stored list 1A, 1B, 2A, 2B, 3A, 3B, 5A, 5B, 1C,
  // 2C, 3C, 5C, 6A, 6B, and the defaults of each (500 before the slopes, 27
  // for the slopes, 2000 after them; 6B's own).
  static const std::vector<int>& LongCounts() {
    static const std::vector<int> counts = {6, 8, 10, 12, 11, 14, 5, 6, 14, 16, 20, 8, 4, 8};
    return counts;
  }
  static std::vector<double> DefaultSet(int i) {
    static const int kFirst[] = {4, 4, 6, 6, 7, 7, 3, 3, 4, 6, 7, 3, 3, 5};
    static const int kCount[] = {2, 4, 4, 6, 4, 7, 2, 3, 4, 6, 7, 3, 1, 3};
    if (i == 13) return {500, 500, 500, 27, 600, 600, 60, 60};
    std::vector<double> v;
    for (int k = 0; k < LongCounts()[static_cast<size_t>(i)]; ++k)
      v.push_back(k < kFirst[i] ? 500 : k < kFirst[i] + kCount[i] ? 27 : 2000);
    return v;
  }

 public:
  // The value set the plane fixture stores for set i.
  static std::vector<double> PlaneSet(int i) {
    std::vector<double> v;
    for (int k = 0; k < LongCounts()[static_cast<size_t>(i)]; ++k) v.push_back(100.0 * (i + 1) + k + 0.25);
    return v;
  }

 private:
  void Set(const std::vector<double>& values) {
    m_b.U16(static_cast<unsigned>(values.size()));
    for (double d : values) m_b.F64(d);
  }

  void PlaneMacros() {
    const bool bOwn = bIs(EGroup::plane);
    if (m_v <= 121) {
      m_b.U16(7);
      for (int i = 0; i < 4; ++i) Set(bOwn ? PlaneSet(i) : DefaultSet(i));
      for (int i = 0; i < 3; ++i) Set({});
      return;
    }
    int n = 14;
    if (m_v <= 289) n -= 2;
    if (m_v < 374) n -= 1;
    m_b.U16(static_cast<unsigned>(n));
    for (int i = 0; i < n; ++i) Set(bOwn ? PlaneSet(i) : DefaultSet(i));
  }

  void Print() {
    const bool bOwn = bIs(EGroup::print);
    if (m_v < 162) m_b.Text(bOwn ? "plan.sec" : "");
    m_b.Text(bOwn ? "office" : "");
    const double dScale = bOwn ? 250 : 100;
    if (m_v >= 326)
      m_b.F64(dScale);
    else
      m_b.U16(static_cast<unsigned>(dScale));
    if (m_v >= 162) {
      if (bOwn)
        m_b.Count(4).Text("plan.sec").Text("grid.sec").Text("3d.sec").Text("cassette.sec");
      else
        m_b.Count(4).Text("").Text("frame01.sec").Text("").Text("");
    }
    if (m_v >= 244) m_b.I32(bOwn ? 0 : 1);
  }

  void QuoTrusses() {
    if (!bIs(EGroup::quotation)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(2);
    for (const char* psz : {"T1", "T2"}) {
      m_b.Object("CRQuoTruss").Text(psz).F64(11).F64(12);
      if (m_v >= 220) m_b.F64(13);
      m_b.F64(19);
      if (m_v >= 428) m_b.F64(14).F64(15).F64(16).F64(17);
      if (m_v >= 440) m_b.F64(20).F64(21);
    }
  }

  void QuoRoofs() {
    if (!bIs(EGroup::quotation)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(2);
    m_b.Object("CRQuoRoof").U16(3).Text("Roof area").Text("*1.05").Text("").F64(31.5).F64(0.2).F64(48);
    if (m_v > 240) m_b.F64(7.5);
    m_b.Object("CRQuoRoof").U16(0xFFFF).Text("Scaffold").Text("3").Text("day").F64(150).F64(0).F64(0);
    if (m_v > 240) m_b.F64(0);
  }

  void Pricing() {
    m_b.I32(9);
    for (int i = 0; i < 9; ++i) {
      const int nFrom = i == 8 && m_v < 432 ? 3 : i;
      if (bIs(EGroup::print))
        m_b.U8(nFrom % 2).F64(5.0 * nFrom + 0.5).U8(static_cast<unsigned>(i));
      else
        m_b.U8(0).F64(0).U8(static_cast<unsigned>(i));
    }
  }

  // A detail's stored form: page rectangle, source rectangle, scale, and
  // from 263 the model's display settings and layers and a current layer.
  void DetailRecord(int nLeft, double dScale) {
    m_b.I32(nLeft).I32(-100).I32(nLeft + 2000).I32(-1500);
    m_b.F64(-5000).F64(15000).F64(9000).F64(-3000);
    if (m_v >= 326)
      m_b.F64(dScale);
    else
      m_b.I32(static_cast<int>(dScale + 0.5));
    if (m_v >= 263) {
      StableShowMode();
      ForeignTemp("CRLayers");
      m_b.I32(0);
    }
  }

  void DocDetail() {
    if (bIs(EGroup::print)) {
      DetailRecord(40, 125);
      m_b.U8(0);
    } else {
      // The document detail of a new project.
      m_b.I32(0).I32(0).I32(0).I32(0).F64(0).F64(0).F64(0).F64(0);
      if (m_v >= 326)
        m_b.F64(50);
      else
        m_b.I32(50);
      StableShowMode();
      ForeignTemp("CRLayers");
      m_b.I32(0).U8(1);
    }
  }

  void ModuleLineSettings() {
    if (bIs(EGroup::annotation)) {
      m_b.B32(true).B32(false).B32(false).B32(true).I32(3).I32(0).F64(3.5).Text("Courier").F64(15).I32(1).I32(2);
      m_b.Text("K").Text("7");
    } else {
      m_b.B32(true).B32(true).B32(true).B32(true).I32(1).I32(1).F64(2.5).Text("Arial").F64(0).I32(0).I32(1);
      m_b.Text("A").Text("1");
    }
  }

  void SectionSettings() {
    if (bIs(EGroup::annotation))
      m_b.F64(3).Text("Times").I32(1).F64(4).I32(1).I32(1).F64(8000).F64(-500).Text("S");
    else
      m_b.F64(2.5).Text("Arial").I32(0).F64(2.5).I32(0).I32(0).F64(0).F64(0).Text("A");
    if (m_v >= 343) {
      if (bIs(EGroup::annotation))
        m_b.I32(2).I32(3);
      else
        m_b.I32(0).I32(1);
    }
  }

  void Notes() {
    if (!bIs(EGroup::services)) {
      m_b.I32(0);
      return;
    }
    m_b.I32(2).Text("Snow load").Text("Zone <10>\r\nsee <200>").Text("Delivery").Text("By crane");
  }

  void PrintingTypes() {
    if (!bIs(EGroup::print)) {
      m_b.I32(0);
      return;
    }
    m_b.I32(2);
    m_b.I32(1).U8(1).U8(1).I16(2).I16(8).I16(2);
    if (m_v >= 439) m_b.F64(75);
    m_b.I32(3).U8(0).U8(1).I16(1).I16(9).I16(1);
    if (m_v >= 439) m_b.F64(-1);
  }

  void PrintSettings(int nIndex) {
    if (bIs(EGroup::print))
      m_b.I16(nIndex % 2 + 1);
    else
      m_b.I16(0);
    if (m_v >= 400) m_b.I16(bIs(EGroup::print) ? 5 + nIndex : 0);
  }

  // ------------------------------------------------------------ object section
  void Objects() {
    CRProjectData& d = *m_pBase->m_pData;
    if (m_v >= 421) m_b.I32(1);  // layers in use
    if (m_v >= 277) m_b.I32(1);  // next truss number
    if (m_v >= 329) DrawingLists();
    if (m_v >= 363) m_b.Count(0);           // background objects
    if (m_v >= 424) m_b.Count(0);           // background dimension lines
    if (m_v >= 451) m_b.Count(0).Count(0);  // load areas
    HelpLines();
    ForeignSlot(d.m_Walls);
    ForeignSlot(m_pBase->m_Planes);
    if (m_v < 119) {
      ForeignSlot(d.m_Trusses);
      ForeignSlot(m_pBase->m_RoofPlanes);
    } else {
      ForeignSlot(m_pBase->m_RoofPlanes);
      ForeignSlot(d.m_Trusses);
    }
    if (m_v >= 120 && m_v < 239) m_b.I16(0);  // old lines
    if (m_v >= 120) ForeignSlot(d.m_Texts);
    if (m_v >= 207) Openings();
    if (m_v >= 239 && m_v < 329) DrawingLists();
    ForeignSlot(d.m_MLines);
    ProjectTexts();
    if (m_v >= 130) Spaces();
    if (m_v >= 142) HelpCircles();
    if (m_v >= 144) Pieces();
    if (m_v >= 147) PrintSettings(0);
    if (m_v >= 148) Details();
    if (m_v >= 149) ForeignSlot(d.m_BasicTrusses);
    if (m_v >= 154) Bookmarks();
    if (m_v >= 161 && m_v < 239) m_b.Count(0);  // old circles
    if (m_v >= 161) m_b.Count(0);
    if (m_v >= 314) m_b.Count(0);
    if (m_v >= 162) {
      ForeignSlot(d.m_ProdList);
      PrintSettings(1);
      PrintSettings(2);
    }
    if (m_v >= 172) Groupmarks();
    if (m_v >= 177) m_b.Count(0);
    if (m_v >= 314) m_b.Count(0);
    if (m_v >= 186) ForeignSlot(d.m_TrussLinks);
    if (m_v >= 194) m_b.I32(0);  // infill sections
    if (m_v >= 196) m_b.I32(0);  // braces
    if (m_v == 206) m_b.Count(0);
    if (m_v >= 245) TrussPrintConfig();
    if (m_v >= 266) m_b.Text(bIs(EGroup::print) ? "roof.vgt" : "");
    if (m_v >= 302 && m_v < 315) Notes();
    if (m_v >= 337) SignBlock();
    if (m_v >= 386) ForeignSlot(d.m_Cassettes);
    // The printing types stand here while common on/off setting 16 is off.
    if (m_v >= 400 && m_v < 450 && !d.m_Common.bGetBool(16)) PrintingTypes();
    if (m_v >= 447 && m_v < 451) {
      m_b.Count(0);
      if (m_v >= 449) m_b.Count(0);
    }
    if (m_v >= 452) {
      PrintSettings(3);
      PrintSettings(4);
    }
    if (m_v >= 466) m_b.U8(bIs(EGroup::print) ? 1 : 0);
  }

  void LineRecord(double x0, double y0, double x1, double y1, int nLayer) {
    m_b.Point(x0, y0).Point(x1, y1);
    if (m_v >= 123) m_b.I16(2).I16(3);
    if (m_v >= 158) m_b.U16(static_cast<unsigned>(nLayer));
    if (m_v >= 313) m_b.I32(1).U8(200).U8(0).U8(0);
  }

  // The drawing-object lists: a module line and a roof section in the first,
  // nothing in the second.
  void DrawingLists() {
    if (!bIs(EGroup::annotation) || m_v < 306) {
      m_b.Count(0).Count(0);
      return;
    }
    m_b.Count(2);
    m_b.Object("CRModuleLine");
    LineRecord(0, 0, 12000, 0, 1);
    m_b.Text("B").B32(true).B32(true);
    if (m_v >= 307) m_b.B32(false);
    m_b.Object("CRRoofSection");
    LineRecord(4000, -1000, 4000, 9000, 2);
    m_b.Text("A").I32(1).F64(3.5).B32(true).B32(false);
    if (m_v < 329) m_b.I32(0);
    if (m_v >= 328) m_b.B32(true).B32(true).F64(7500).F64(-200);
    m_b.Count(0);
  }

  void HelpLines() {
    if (!bIs(EGroup::annotation)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(2);
    for (int i = 0; i < 2; ++i) {
      m_b.Object("CRHelpLine").Point(1000.0 * i, 500, 0).F64(30.0 * (i + 1));
      if (m_v >= 158) m_b.U16(static_cast<unsigned>(i + 1));
    }
  }

  void Spaces() {
    if (!bIs(EGroup::annotation)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(1).Object("CRSpaceLine").Point(2000, 3000, 2500).F64(45);
    if (m_v >= 158) m_b.U16(3);
    m_b.F64(60);
  }

  void HelpCircles() {
    if (!bIs(EGroup::annotation)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(1).Object("CRHelpCircle").Point(6000, 6000).F64(1500);
    if (m_v >= 143) m_b.Count(4).F64(0).F64(90).F64(180).F64(270);
    if (m_v >= 158) m_b.U16(4);
  }

  void Openings() {
    if (!bIs(EGroup::opening)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(2);
    const auto vCommon = [&](const char* pszClass, double x, int nMethod, int nStoredVariant, int nLayer,
                             bool bInfill) {
      m_b.Object(pszClass);
      m_b.U16(4).Point(x, 1000).Point(x + 900, 1000).Point(x + 900, 2100).Point(x, 2100);
      m_b.Point(x, 1000);  // the insertion point
      m_b.I16(nLayer).I32(1).F64(900).F64(1100).U8(bInfill ? 1 : 0).U8(static_cast<unsigned>(nMethod));
      m_b.I32(nStoredVariant).U8(0).F64(0);
      if (m_v >= 210) m_b.U8(0);
      if (m_v >= 226) m_b.U8(0);
    };
    // A roof opening, infilled (method 2): older files than 276 keep the infill variant.
    vCommon("CROpening", 0, 2, m_v < 276 ? 2 : 1, 2, true);
    if (m_v >= 284) m_b.U8(0);
    // A floor opening with its loads from 380.
    const bool bLoads = m_v >= 380;
    vCommon("CRFloorOpening", 5000, 0, bLoads ? 11 : 1, 3, bLoads);
    if (m_v >= 284) m_b.U8(1);
    if (bLoads) {
      m_b.I32(1).I32(2).F64(400).F64(1450).F64(1100);
      m_b.F64(75).F64(2.5).F64(0.75).F64(2800);
      m_b.F64(85).F64(3.5).F64(1.25).F64(2900);
    }
  }

  void Pieces() {
    if (!bIs(EGroup::pieces)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(2);
    for (int i = 0; i < 2; ++i) {
      m_b.Object("CRSepPiece").Text(i == 0 ? "Sill" : "Wall plate").I16(2 + i).I16(10 + i).F64(45).F64(145 + i);
      m_b.F64(4800).Text(i == 0 ? "treated" : "");
      if (m_v >= 146) m_b.F64(5000 + i);
      if (m_v >= 355) m_b.I16(2);
    }
  }

  void Details() {
    if (!bIs(EGroup::print)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(1).Object("CRDetail");
    DetailRecord(500, 20);
  }

  void Bookmarks() {
    if (!bIs(EGroup::bookmark)) {
      m_b.I32(0);
      return;
    }
    m_b.I32(2);
    for (int i = 0; i < 2; ++i) {
      m_b.F64(10 + i).F64(20).F64(30).F64(100).F64(200).F64(300);
      if (m_v >= 166) m_b.F64(-10).F64(35);
      if (m_v >= 231) m_b.Text(i == 0 ? "Front" : "Back");
      if (m_v >= 265) m_b.U8(static_cast<unsigned>(i)).F64(1.5 + i);
      if (m_v >= 283) m_b.I32(1).I32(42);
      if (m_v >= 426) StableShowMode();
      if (m_v >= 433) {
        ForeignTemp("CRLayers");
        m_b.I32(0);
      }
      if (m_v >= 434) m_b.B32(i == 0).B32(true);
    }
  }

  void Groupmarks() {
    if (!bIs(EGroup::annotation)) {
      m_b.Count(0);
      return;
    }
    m_b.Count(1).Object("CRGroupmark", 0).I32(0).Point(250, -75).F64(480);
    if (m_v >= 175) m_b.I16(2);
  }

  void TrussPrintConfig() {
    m_b.Count(0);
    if (m_v >= 400) m_b.Count(0);
    if (m_v >= 450) m_b.Count(0);
    if (m_v >= 280) {
      if (bIs(EGroup::print))
        m_b.Texts({"T3", "T1", "T2"});
      else
        m_b.Count(0);
    }
  }

  void SignBlock() {
    if (bIs(EGroup::services)) {
      m_b.Text("AB").Text("Anna Berg").Text("US001").Text("US002");
      m_b.Text("CD").Text("Carl Dahl").Text("").Text("US003");
    } else {
      for (int i = 0; i < 8; ++i) m_b.Text("");
    }
    if (m_v >= 358) {
      if (bIs(EGroup::services))
        m_b.Text("Designed by").Text("Checked by");
      else
        m_b.Text("").Text("");
    }
  }

  EGroup m_eGroup;
  CRStoredBytes m_b;
  int m_v;
  std::unique_ptr<CVogDoc> m_pBase = std::make_unique<CVogDoc>();
};

inline std::vector<BYTE> BuildFixture(EGroup eGroup, int nVersion) {
  return CRFixtureBuilder(eGroup, nVersion).Build();
}

}  // namespace planfix
