// The plan as DXF: what the active plan view shows goes into the file under
// the layer names of its passes, the selected objects are left out, a region
// clips, and without a plan view or a writable file nothing is written and
// nobody is asked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "annotation/line.h"
#include "doc_fixture.h"
#include "document/doc_frames.h"
#include "document/doc_links.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace {

namespace fs = std::filesystem;

// One LINE entity of a DXF file: its layer and its two points in the plan.
struct DxfLine {
  std::string layer;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::vector<DxfLine> Lines(const std::string& path) {
  std::vector<std::pair<int, std::string>> pairs;
  const std::string text = CTempFolder::Read(path);
  size_t pos = 0;
  const auto next = [&](std::string& line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    return true;
  };
  for (std::string code, value; next(code) && next(value);) pairs.emplace_back(std::stoi(code), value);
  std::vector<DxfLine> lines;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].first != 0 || pairs[i].second != "LINE") continue;
    DxfLine l;
    for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k) {
      const std::string& v = pairs[k].second;
      switch (pairs[k].first) {
        case 8:
          l.layer = v;
          break;
        case 10:
          l.x1 = std::stod(v);
          break;
        case 20:
          l.y1 = std::stod(v);
          break;
        case 11:
          l.x2 = std::stod(v);
          break;
        case 21:
          l.y2 = std::stod(v);
          break;
        default:
          break;
      }
    }
    lines.push_back(l);
  }
  return lines;
}

// The document's one plan window, active, or none at all.
class CPlanWindow : public CRNoDocFrames {
 public:
  bool bActive = true;
  bool bWindow = true;
  CRShowMode show;
  CGViewTransform transform;
  CRLayers* pLayers = nullptr;
  int nLayer = 0;

  bool bGetActiveDrawView(CRDrawView& view) override {
    if (!bActive) return false;
    view.m_pTransform = &transform;
    view.m_pShowMode = &show;
    view.m_pLayers = pLayers;
    return true;
  }
  void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
    *ppShowMode = bWindow ? &show : nullptr;
    *ppLayer = bWindow ? &nLayer : nullptr;
  }
};

// The project's settings as the document gives them, with the test's folder
// as the folder of the DXF settings (numbered setting (0, 1)).
class CSettingsFolder : public CRVogDocServices {
 public:
  explicit CSettingsFolder(std::string folder) : m_folder(std::move(folder)) {}
  // No project is current: the export works on the one it is given.
  void vGetSettingString(int nType, int nNumber, CString& sValue) override {
    if (nType == 0 && nNumber == 1)
      sValue = CString((m_folder + "/").c_str());
    else
      CRVogDocServices::vGetSettingString(nType, nNumber, sValue);
  }

 private:
  std::string m_folder;
};

class DxfExportTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    m_window.show.vSetDefaults();
    m_window.show.vSetValue(SHOW_DRAWING_OBJECTS, 1);
    m_window.pLayers = m_doc.pGetLayers();
  }
  CRLine* Add(CGPoint a, CGPoint b) {
    auto* p = new CRLine(a, b);
    m_doc.vAddToDrawList(p, 0);
    return p;
  }
  std::string Out(const char* pszName) const { return m_folder / pszName; }

  CTempFolder m_folder;
  const documenttest::IniNamesScope m_ini{m_folder, false};
  CVogDoc m_doc;
  CPlanWindow m_window;
  const TRServiceScope<CRDocFrameLink> m_windowScope{&m_window};
  CSettingsFolder m_settings{m_folder.Path().string()};
  const TRServiceScope<CRDocServices> m_settingsScope{&m_settings};
};

TEST_F(DxfExportTest, ThePlanGoesOutWithoutTheSelectionOnTheLayersOfItsPasses) {
  Add({0, 0, 0}, {1000, 0, 0});
  CRLine* pSelected = Add({0, 500, 0}, {1000, 500, 0});
  Add({200, 100, 0}, {200, 900, 0});
  m_doc.m_pSelection->Add(pSelected);
  m_doc.m_sDxfLayer = "before";
  m_doc.vExportDxf(Out("plan.dxf").c_str());

  const std::vector<DxfLine> lines = Lines(Out("plan.dxf"));
  ASSERT_EQ(lines.size(), 2u) << "the selected line is left out";
  const std::string drawing = pszGetCatalogueText(62601);
  EXPECT_EQ(lines[0].layer, drawing);
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_EQ(lines[0].x2, 1000);
  EXPECT_EQ(lines[0].y2, 0);
  EXPECT_EQ(lines[1].layer, drawing);
  EXPECT_EQ(lines[1].x1, 200);
  EXPECT_EQ(lines[1].y1, 100);
  EXPECT_EQ(lines[1].y2, 900);
  EXPECT_FALSE(pSelected->bIsExcluded()) << "the selection is drawn again afterwards";
  EXPECT_EQ(m_doc.m_pSelection->GetSize(), 1);
  EXPECT_TRUE(m_messages.Records().empty()) << "an export asks nothing";
}

// A region keeps what lies in it, clipped at its border: the horizontal line
// from x 0 to 1000 at y 0 ends at x 600, the one at y 800 lies outside.
TEST_F(DxfExportTest, ARegionClipsThePlan) {
  Add({0, 0, 0}, {1000, 0, 0});
  Add({0, 800, 0}, {1000, 800, 0});
  const CGRect region(-100, 400, 600, -100);  // left, top, right, bottom
  m_doc.vWriteDxf(Out("part.dxf").c_str(), &region);
  const std::vector<DxfLine> lines = Lines(Out("part.dxf"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 600);

  // A region beside the drawing gives a file with its header and no entities.
  const CGRect away(5000, 6000, 6000, 5000);
  m_doc.vWriteDxf(Out("empty.dxf").c_str(), &away);
  ASSERT_TRUE(fs::is_regular_file(Out("empty.dxf")));
  EXPECT_TRUE(Lines(Out("empty.dxf")).empty());
  EXPECT_NE(CTempFolder::Read(Out("empty.dxf")).find("HEADER"), std::string::npos);
}

TEST_F(DxfExportTest, WithoutAPlanViewAWindowOrAWritableFileNothingIsWrittenOrAsked) {
  Add({0, 0, 0}, {1000, 0, 0});
  struct Case {
    const char* pszName;
    bool bActive;
    bool bWindow;
    std::string path;
  };
  const Case cases[] = {
      {"no active plan view", false, true, Out("a.dxf")},
      {"no window of the document", true, false, Out("b.dxf")},
      {"a folder that is not there", true, true, Out("missing/c.dxf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_window.bActive = c.bActive;
    m_window.bWindow = c.bWindow;
    EXPECT_NO_THROW(m_doc.vExportDxf(c.path.c_str()));
    EXPECT_FALSE(fs::exists(c.path));
    EXPECT_TRUE(m_messages.Records().empty());
  }
  // Without the windows' link at all.
  const TRServiceScope<CRDocFrameLink> none(nullptr);
  m_doc.vExportDxf(Out("d.dxf").c_str());
  EXPECT_FALSE(fs::exists(Out("d.dxf")));
}

// The DXF settings switch display items for the export only: with the
// drawing objects switched off there, none is written, and the window shows
// them again afterwards.
TEST_F(DxfExportTest, TheDxfSettingsSwitchDisplayItemsForTheExportOnly) {
  Add({0, 0, 0}, {1000, 0, 0});
  const CRShowMode before = m_window.show;
  const std::string ini = m_folder / "DXF.INI";
  bWriteIniString("GENERAL", "ACTIVE", "1", ini.c_str());
  bWriteIniString("SETTINGS", "DrawingObject", "0", ini.c_str());
  m_doc.vExportDxf(Out("items.dxf").c_str());
  EXPECT_TRUE(m_window.show.bEquals(before)) << "the window's settings come back";
  ASSERT_TRUE(fs::is_regular_file(Out("items.dxf")));
  EXPECT_TRUE(Lines(Out("items.dxf")).empty());
}

// The trusses as the elevations see them, and where each elevation was drawn.
class CElevationTrusses : public CRDocTrussServices {
 public:
  std::map<const CObject*, CRTrussFacts> facts;
  std::vector<std::pair<std::string, double>> drawn;  // design name, origin y
  double dHeight = 0;                                 // how far each drawing moves the origin down

  bool bGetTrussFacts(CObject* p, CRTrussFacts& out) override {
    const auto it = facts.find(p);
    if (it == facts.end()) return false;
    out = it->second;
    return true;
  }
  bool bTrussHasKbiFile(CVogDoc&, CObject*) override { return false; }
  void vClearSpecialFlag(CObject*) override {}
  void vReadDesignStatuses(CVogDoc&) override {}
  void vSetSteelBeamPlateUsed(CVogDoc&) override {}
  CObject* pGetLoadLineTruss(CObject*) override { return nullptr; }
  bool bIsTransferFree(CObject*, const CObArray&) override { return false; }
  void vDrawTrussProfile(CDC*, CRDrawContext&, CObject* p, CGPoint& origin) override {
    drawn.emplace_back(facts[p].sDesignName.str(), origin.y);
    origin.y -= dHeight;
  }
};

// The joists' elevations go below the base point in the order of their design
// names, digit runs compared as numbers (T9 before T10), one per mark; other
// trusses are sorted with them but not drawn.
TEST_F(DxfExportTest, TrussElevationsGoDownInDesignNameOrderOncePerMark) {
  CElevationTrusses trusses;
  const TRServiceScope<CRDocTrussServices> scope(&trusses);
  CRLine t10, t9, t9again, roof, t9b;
  trusses.facts[&t10] = {"A", "T10", 8};
  trusses.facts[&t9] = {"B", "T9", 8};
  trusses.facts[&t9again] = {"b", "T9", 8};
  trusses.facts[&roof] = {"C", "R1", 1};
  trusses.facts[&t9b] = {"D", "T9B", 8};
  CObArray list;
  for (CObject* p : {static_cast<CObject*>(&t10), static_cast<CObject*>(&t9), static_cast<CObject*>(&t9again),
                     static_cast<CObject*>(&roof), static_cast<CObject*>(&t9b)})
    list.Add(p);
  CNullDC dc;
  CRDrawView view;
  ASSERT_TRUE(m_window.bGetActiveDrawView(view));
  CRDrawContext ctx(dc, view, DRAWOUT_DXF, nullptr);

  m_doc.vDrawTrussElevations(&dc, &ctx, 0, list, CGPoint(1000, 2000, 0));
  const std::vector<std::pair<std::string, double>> expected = {{"T9", 1300}, {"T9B", 1100}, {"T10", 900}};
  EXPECT_EQ(trusses.drawn, expected);
  ASSERT_EQ(list.GetSize(), 4) << "the second truss of mark B is dropped";
  EXPECT_EQ(list[0], &roof) << "R001 sorts first";
  EXPECT_EQ(list[1], &t9);
  EXPECT_EQ(list[3], &t10);

  // Each drawing moves the next one down by its own height, then by the gap.
  trusses.drawn.clear();
  trusses.dHeight = 50;
  m_doc.vDrawTrussElevations(&dc, &ctx, 0, list, CGPoint(0, 0, 0));
  const std::vector<std::pair<std::string, double>> stacked = {{"T9", -700}, {"T9B", -950}, {"T10", -1200}};
  EXPECT_EQ(trusses.drawn, stacked);
}

}  // namespace
