/*
 * Shows the info pane's line switches as a tree of check rows and writes them back on OK. The
 * constructor only builds the empty widgets; OnInitDialog fills the tree from the settings, and
 * each check row carries a code of group and line as item data. pGetRow and OnOK find rows again
 * by that code alone, so neither depends on row order or text. The settings object is held by
 * reference and stays unchanged until OnOK.
 */
#include "views/info_settings_dlg.h"

#include <QHeaderView>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/resources.h"
#include "platform/string_ids.h"
#include "views/info_settings.h"

namespace {

QString InfoText(UINT nId) {
  const char* psz = pszGetCatalogueText(nId);
  return QString::fromUtf8(psz ? psz : "");
}

// The item data of a check row: group x 256 + line.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kCodeFactor = 256;

// The nodes of the tree: trusses, walls, roof surfaces; braces and hoist-load
// lines are single rows.
constexpr UINT kIdsTrusses = IDS_LIST_TRUSSES;
constexpr UINT kIdsWalls = IDS_GROUP_WALLS;
constexpr UINT kIdsRoofs = IDS_GROUP_ROOF_SURFACES;

// The row texts of the lines.
enum : UINT {
  IDS_INFO_QUANTITY = 64591,
  IDS_INFO_MARK = 64592,
  IDS_INFO_FAMILY = 64593,
  IDS_INFO_SPAN = 64594,
  IDS_INFO_SPAN_SUPPORTED = 64595,
  IDS_INFO_PITCH = 64596,
  IDS_INFO_THICKNESS = 64597,
  IDS_INFO_HEELS = 64598,
  IDS_INFO_DESIGN_SPAN = 64600,
  IDS_INFO_DESIGN_NAME = 64601,
  IDS_INFO_HEIGHTS = 64693,
  IDS_INFO_OVERHANGS = 64904,
  IDS_INFO_INT_JOIST = IDS_FORMAT_MAIN_BEAM,
  IDS_INFO_TOP_CHORD = 65142,
  IDS_INFO_BOTTOM_CHORD = 65201,
  IDS_INFO_SAME_MARK = 62110,
  IDS_INFO_WALL_HEIGHTS = 64603,
  IDS_INFO_ROOF_BASE_HEIGHTS = 64605,
  IDS_INFO_ROOF_TOP = 64631,
  IDS_INFO_ROOF_ABOVE_EAVES = 64903,
  IDS_INFO_ROOF_AREA = 61879,
  IDS_INFO_ROOF_OVERLAP = 61877,
};

// Indexed by line number, not by the position the user's order gives a line: entry 8 is the
// spacing whatever row it appears in.
constexpr UINT kTrussLineTexts[19] = {
    IDS_INFO_QUANTITY,     IDS_INFO_MARK,         IDS_INFO_FAMILY,    IDS_INFO_SPAN,      IDS_INFO_SPAN_SUPPORTED,
    IDS_INFO_PITCH,        IDS_INFO_THICKNESS,    IDS_INFO_HEELS,     IDS_INFO_SPACING,   IDS_INFO_DESIGN_SPAN,
    IDS_INFO_DESIGN_NAME,  IDS_INFO_HEIGHTS,      IDS_INFO_OVERHANGS, IDS_INFO_INT_JOIST, IDS_INFO_TOP_CHORD,
    IDS_INFO_BOTTOM_CHORD, IDS_INFO_PIECE_COUNTS, IDS_INFO_SAME_MARK, IDS_INFO_REMARKS};
constexpr UINT kWallLineTexts[2] = {IDS_INFO_WALL_TYPE, IDS_INFO_WALL_HEIGHTS};
constexpr UINT kRoofLineTexts[6] = {IDS_INFO_ROOF_ANGLE,       IDS_INFO_ROOF_BASE_HEIGHTS, IDS_INFO_ROOF_TOP,
                                    IDS_INFO_ROOF_ABOVE_EAVES, IDS_INFO_ROOF_AREA,         IDS_INFO_ROOF_OVERLAP};
constexpr UINT kBraceText = IDS_LIST_BRACES;
constexpr UINT kHoistText = IDS_SCALE_PREFIX;

}  // namespace

// The table sizes are repeated here as bounds, so a line added to a table needs its bound raised
// too; an unknown group or line gives 0.
UINT nInfoLineTextId(int nGroup, int nLine) {
  switch (nGroup) {
    case CRInfoSettings::kTrusses:
      return nLine >= 0 && nLine < 19 ? kTrussLineTexts[nLine] : 0;
    case CRInfoSettings::kWalls:
      return nLine >= 0 && nLine < 2 ? kWallLineTexts[nLine] : 0;
    case CRInfoSettings::kRoofs:
      return nLine >= 0 && nLine < 6 ? kRoofLineTexts[nLine] : 0;
    case CRInfoSettings::kBraces:
      return nLine == 0 ? kBraceText : 0;
    case CRInfoSettings::kHoistLoads:
      return nLine == 0 ? kHoistText : 0;
    default:
      return 0;
  }
}

CRInfoSettingsDlg::CRInfoSettingsDlg(CRInfoSettings& settings, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_settings(settings) {
  setWindowTitle(InfoText(kIdsColumn));
  auto* pLayout = new QVBoxLayout(this);
  m_pTree = new QTreeWidget(this);
  vSetDlgCtrlId(m_pTree, kIdTree);
  m_pTree->setColumnCount(1);
  m_pTree->setHeaderLabels({InfoText(kIdsColumn)});
  m_pTree->setColumnWidth(0, 250);
  m_pTree->setMinimumSize(280, 360);
  m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
  pLayout->addWidget(m_pTree, 1);
  m_pSlider = new QSlider(Qt::Horizontal, this);
  vSetDlgCtrlId(m_pSlider, kIdSlider);
  m_pSlider->setRange(0, 100);
  pLayout->addWidget(m_pSlider);
  pLayout->addLayout(pOkCancelRow());
}

void CRInfoSettingsDlg::vAddRow(QTreeWidgetItem* pParent, int nGroup, int nLine) {
  auto* pRow = new QTreeWidgetItem(pParent);
  pRow->setText(0, InfoText(nInfoLineTextId(nGroup, nLine)));
  pRow->setFlags(pRow->flags() | Qt::ItemIsUserCheckable);
  pRow->setCheckState(0, m_settings.bGetLine(nGroup, nLine) ? Qt::Checked : Qt::Unchecked);
  pRow->setData(0, kCodeRole, nGroup * kCodeFactor + nLine);
}

BOOL CRInfoSettingsDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  // A second initialisation would otherwise add a second root with the same codes.
  m_pTree->clear();
  auto* pRoot = new QTreeWidgetItem(m_pTree);
  pRoot->setText(0, InfoText(kIdsRoot));
  const struct {
    int nGroup;
    UINT nText;
  } nodes[] = {{CRInfoSettings::kTrusses, kIdsTrusses},
               {CRInfoSettings::kWalls, kIdsWalls},
               {CRInfoSettings::kRoofs, kIdsRoofs}};
  for (const auto& node : nodes) {
    auto* pNode = new QTreeWidgetItem(pRoot);
    pNode->setText(0, InfoText(node.nText));
    // Rows follow the group's current line order, not ascending line numbers.
    const std::vector<int>* pOrder = m_settings.pGetLineOrder(node.nGroup);
    for (int nLine : *pOrder)
      if (CRInfoSettings::bOfferInfoLine(node.nGroup, nLine)) vAddRow(pNode, node.nGroup, nLine);
  }
  vAddRow(pRoot, CRInfoSettings::kBraces, 0);
  vAddRow(pRoot, CRInfoSettings::kHoistLoads, 0);
  m_pTree->expandAll();
  m_pTree->setCurrentItem(pRoot);
  // The caller sets m_nSlider before the dialog initialises; the slider holds it within 0 to 100.
  m_pSlider->setValue(m_nSlider);
  return TRUE;
}

QTreeWidgetItem* CRInfoSettingsDlg::pGetRow(int nGroup, int nLine) const {
  for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
    const QVariant v = (*it)->data(0, kCodeRole);
    if (v.isValid() && v.toInt() == nGroup * kCodeFactor + nLine) return *it;
  }
  return nullptr;
}

void CRInfoSettingsDlg::OnOK() {
  for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
    const QVariant v = (*it)->data(0, kCodeRole);
    if (!v.isValid()) continue;
    const int nCode = v.toInt();
    // Changes the settings in memory only; nothing is saved to the INI here.
    m_settings.vSetLine(nCode / kCodeFactor, nCode % kCodeFactor, (*it)->checkState(0) == Qt::Checked);
  }
  m_nSlider = m_pSlider->value();
  EndDialog(IDOK);
}
