#include "dialogs/load_area_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dlg_util.h"
#include "dialogs/polygon_style_page.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "model/all_same.h"
#include "platform/qt/ddx.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "widgets/parsed_edit.h"

namespace {

constexpr UINT kIdsCaption = 61931;
constexpr UINT kIdsTemplateCaption = 61918;
constexpr UINT kIdsCaseColumn = 61963;
constexpr UINT kIdsFlagRow = 61914;
constexpr UINT kIdsLevels = IDS_SIDES;
constexpr int kLevelCount = 3;
// A case row counts as empty when every value is this close to zero.
constexpr double kEmptyValue = 0.1;

using dlgutil::FromQ;
using dlgutil::ToQ;

CObArray AsObArray(const std::vector<CRLoadArea*>& areas) {
  CObArray a;
  for (CRLoadArea* p : areas) a.Add(p);
  return a;
}

template <class T>
std::optional<T> Shared(const std::vector<CRLoadArea*>& areas, T (*get)(const CRLoadArea&)) {
  if (areas.empty()) return std::nullopt;
  const T first = get(*areas.front());
  for (const CRLoadArea* p : areas)
    if (!(get(*p) == first)) return std::nullopt;
  return first;
}

// The names of the level types: the catalogue's block, completed where it has fewer.
QStringList LevelNames() {
  QStringList names = dlgutil::Text(kIdsLevels, "").split('|', Qt::SkipEmptyParts);
  while (names.size() < kLevelCount) names.append(QString("Level %1").arg(names.size()));
  while (names.size() > kLevelCount) names.removeLast();
  return names;
}

}  // namespace

CRLoadAreaDlg::CRLoadAreaDlg(const CObArray& areas, bool bTemplate, QWidget* pParent)
    : CRPropertySheet(FromQ(dlgutil::Text(kIdsCaption, "Load area")), pParent),
      m_pLoad(std::make_unique<CRLoadAreaLoadPage>(areas, bTemplate)),
      m_pStyle(std::make_unique<CRLoadAreaStylePage>(areas)) {
  nAddPage(m_pLoad.get(), 0);
  nAddPage(m_pStyle.get(), 1);
}

CRLoadAreaDlg::~CRLoadAreaDlg() = default;

CRLoadAreaLoadPage::CRLoadAreaLoadPage(const CObArray& areas, bool bTemplate)
    : CRPropPage(kTemplate, bTemplate ? kIdsTemplateCaption : 0), m_bTemplate(bTemplate) {
  for (CObject* p : areas)
    if (auto* pArea = dynamic_cast<CRLoadArea*>(p)) m_areas.push_back(pArea);
  auto* pLayout = new QVBoxLayout(this);
  auto* pForm = new QFormLayout;
  m_pName = new QLineEdit(this);
  vSetDlgCtrlId(m_pName, kIdName);
  m_pStep = dlgutil::pNumberField(this, kIdStep, PS_DIGITS | PS_POINT | PS_PLUS);
  m_pHeight = dlgutil::pNumberField(this, kIdHeight, PS_DIGITS | PS_POINT | PS_PLUS | PS_MINUS);
  m_pLevel = new QComboBox(this);
  vSetDlgCtrlId(m_pLevel, kIdLevel);
  m_pHideVertices = dlgutil::pCheckBox(this, kIdHideVertices, 0, "Hide vertices without values");
  m_pHideEmptyCases = dlgutil::pCheckBox(this, kIdHideEmptyCases, 0, "Hide empty load cases");
  pForm->addRow(dlgutil::Text(0, "Name:"), m_pName);
  pForm->addRow(dlgutil::Text(0, "Level:"), m_pLevel);
  pForm->addRow(dlgutil::Text(0, "Step:"), m_pStep);
  pForm->addRow(dlgutil::Text(0, "Height:"), m_pHeight);
  pLayout->addLayout(pForm);
  pLayout->addWidget(m_pHideVertices);
  pLayout->addWidget(m_pHideEmptyCases);
  m_pGrid = new QTableWidget(this);
  vSetDlgCtrlId(m_pGrid, kIdGrid);
  pLayout->addWidget(m_pGrid);
  if (!bTemplate) vSetCaption(FromQ(dlgutil::Text(0, "Loads")));
  connect(m_pHideVertices, &QCheckBox::clicked, this, [this] { OnHideVertices(); });
  connect(m_pHideEmptyCases, &QCheckBox::clicked, this, [this] { OnHideEmptyCases(); });
  connect(m_pLevel, &QComboBox::activated, this, [this] { OnLevelChange(); });
  connect(m_pGrid, &QTableWidget::cellClicked, this, [this](int nRow, int nCol) { OnGridButton(nCol + 1, nRow + 1); });
}

BOOL CRLoadAreaLoadPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  if (const auto s = Shared<CString>(m_areas, [](const CRLoadArea& a) { return a.m_sName; })) m_pName->setText(ToQ(*s));
  const CObArray all = AsObArray(m_areas);
  const auto step = [](const CObject& o) { return static_cast<const CRLoadArea&>(o).m_dStep; };
  const auto height = [](const CObject& o) { return static_cast<const CRLoadArea&>(o).m_dHeight; };
  if (!m_areas.empty() && bAllSame(std::function<double(const CObject&)>(step), all, 0.1))
    m_pStep->vSetValue(m_areas.front()->m_dStep, 1);
  if (!m_areas.empty() && bAllSame(std::function<double(const CObject&)>(height), all, 0.1))
    m_pHeight->vSetValue(m_areas.front()->m_dHeight, 1);
  m_pLevel->clear();
  m_pLevel->addItems(LevelNames());
  m_pLevel->setCurrentIndex(-1);
  if (const auto n = Shared<int>(m_areas, [](const CRLoadArea& a) { return a.m_nLevel; });
      n && *n >= 0 && *n < kLevelCount)
    m_pLevel->setCurrentIndex(*n);
  dlgutil::vShowShared(m_pHideVertices, Shared<bool>(m_areas, [](const CRLoadArea& a) { return a.m_bHideVertices; }));
  dlgutil::vShowShared(m_pHideEmptyCases,
                       Shared<bool>(m_areas, [](const CRLoadArea& a) { return a.m_bHideEmptyCases; }));
  m_pGrid->setVisible(bHasGrid());
  if (bHasGrid()) vFillGrid();
  OnHideVertices();
  OnHideEmptyCases();
  return TRUE;
}

void CRLoadAreaLoadPage::vFillGrid() {
  const CRLoadArea& a = *m_areas.front();
  const int n = a.m_aVertices.GetSize();
  const int c = static_cast<int>(a.m_aCases.size());
  m_pGrid->clear();
  m_pGrid->setColumnCount(n + 1);
  m_pGrid->setRowCount(c + 1);
  QStringList headers{dlgutil::Text(kIdsCaseColumn, "Load case")};
  for (int i = 0; i < n; ++i) headers << QString::number(i + 1);
  m_pGrid->setHorizontalHeaderLabels(headers);
  m_pGrid->verticalHeader()->setVisible(false);
  auto* pFlags = new QTableWidgetItem(dlgutil::Text(kIdsFlagRow, "Values at the vertex"));
  pFlags->setFlags(Qt::ItemIsEnabled);
  pFlags->setForeground(QColor(0, 0, 255));
  m_pGrid->setItem(0, 0, pFlags);
  for (int i = 0; i < n; ++i) {
    auto* pCheck = new QTableWidgetItem;
    pCheck->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    const bool bSet = i < a.m_abVertexSet.GetSize() && a.m_abVertexSet[i] != 0;
    pCheck->setCheckState(bSet ? Qt::Checked : Qt::Unchecked);
    m_pGrid->setItem(0, i + 1, pCheck);
  }
  for (int k = 0; k < c; ++k) {
    const CRLoadInfo& info = a.m_aCases[static_cast<size_t>(k)];
    auto* pName = new QTableWidgetItem(ToQ(info.m_sName));
    pName->setFlags(Qt::ItemIsEnabled);
    pName->setForeground(QColor(0, 0, 255));
    m_pGrid->setItem(k + 1, 0, pName);
    for (int i = 0; i < n; ++i) {
      const double d = i < info.m_adValues.GetSize() ? info.m_adValues[i] : 0.0;
      m_pGrid->setItem(k + 1, i + 1, new QTableWidgetItem(QString::number(d, 'f', 1)));
    }
  }
  for (int i = 0; i < n; ++i) vLockColumn(i + 2, m_pGrid->item(0, i + 1)->checkState() != Qt::Checked);
}

void CRLoadAreaLoadPage::vLockColumn(int nColumn, bool bLocked) {
  for (int r = 1; r < m_pGrid->rowCount(); ++r)
    if (QTableWidgetItem* p = m_pGrid->item(r, nColumn - 1))
      p->setFlags(bLocked ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
}

void CRLoadAreaLoadPage::OnHideVertices() {
  if (!bHasGrid()) return;
  const bool bHide = m_pHideVertices->checkState() == Qt::Checked;
  for (int col = 1; col < m_pGrid->columnCount(); ++col) {
    const QTableWidgetItem* p = m_pGrid->item(0, col);
    const bool bSet = p && p->checkState() == Qt::Checked;
    m_pGrid->setColumnHidden(col, !bSet && bHide);
  }
}

void CRLoadAreaLoadPage::OnHideEmptyCases() {
  if (!bHasGrid()) return;
  const bool bHide = m_pHideEmptyCases->checkState() == Qt::Checked;
  for (int row = 1; row < m_pGrid->rowCount(); ++row) {
    bool bEmpty = true;
    for (int col = 1; col < m_pGrid->columnCount() && bEmpty; ++col)
      if (const QTableWidgetItem* p = m_pGrid->item(row, col)) bEmpty = std::fabs(p->text().toDouble()) <= kEmptyValue;
    m_pGrid->setRowHidden(row, bHide && bEmpty);
  }
}

void CRLoadAreaLoadPage::OnLevelChange() {
  if (m_bTemplate || m_areas.empty()) return;
  const int nLevel = m_pLevel->currentIndex();
  if (nLevel < 0) return;
  const double d = m_areas.front()->dCalcHeight(nLevel);
  for (const CRLoadArea* p : m_areas)
    if (std::fabs(p->dCalcHeight(nLevel) - d) > 0.1) return;
  m_pHeight->vSetValue(d, 1);
}

void CRLoadAreaLoadPage::OnGridButton(int nColumn, int nRow) {
  if (!bHasGrid() || nRow != 1 || nColumn < 2) return;
  QTableWidgetItem* p = m_pGrid->item(0, nColumn - 1);
  if (!p) return;
  // The check box was toggled by the click itself: the column follows it.
  vLockColumn(nColumn, p->checkState() != Qt::Checked);
}

bool CRLoadAreaLoadPage::bReadGrid(std::vector<int>& flags, std::vector<std::vector<double>>& values) {
  flags.clear();
  values.clear();
  if (!bHasGrid()) return true;
  const CRLoadArea& a = *m_areas.front();
  for (int i = 0; i < a.m_aVertices.GetSize(); ++i) {
    const QTableWidgetItem* p = m_pGrid->item(0, i + 1);
    flags.push_back(p && p->checkState() == Qt::Checked ? 1 : 0);
  }
  for (size_t k = 0; k < a.m_aCases.size(); ++k) {
    std::vector<double> row;
    for (int i = 0; i < a.m_aVertices.GetSize(); ++i) {
      const QTableWidgetItem* p = m_pGrid->item(static_cast<int>(k) + 1, i + 1);
      bool bOk = false;
      const double d = p ? p->text().trimmed().replace(',', '.').toDouble(&bOk) : 0.0;
      if (!bOk || !std::isfinite(d)) {
        m_pGrid->setCurrentCell(static_cast<int>(k) + 1, i + 1);
        m_pGrid->setFocus();
        return false;
      }
      row.push_back(d);
    }
    values.push_back(std::move(row));
  }
  return true;
}

BOOL CRLoadAreaLoadPage::bCanClose() {
  if (!bIsInitialized()) return TRUE;
  double dStep = 0;
  // A step of nothing would place the stations on top of each other.
  if (m_pStep->bGetValue(dStep) && !(dStep > 0)) {
    m_pStep->setFocus();
    return FALSE;
  }
  std::vector<int> flags;
  std::vector<std::vector<double>> values;
  return bReadGrid(flags, values) ? TRUE : FALSE;
}

void CRLoadAreaLoadPage::OnOK() {
  const QString sName = m_pName->text();
  const int nLevel = m_pLevel->currentIndex();
  double dStep = 0;
  const bool bStep = m_pStep->bGetValue(dStep) && dStep > 0;
  double dHeight = 0;
  const bool bHeight = m_pHeight->bGetValue(dHeight);
  const std::optional<bool> bHideVertices = dlgutil::Determined(m_pHideVertices);
  const std::optional<bool> bHideEmpty = dlgutil::Determined(m_pHideEmptyCases);
  // The grid is read whole before anything is written: a bad cell leaves every area as it was.
  std::vector<std::vector<double>> values;
  std::vector<int> flags;
  if (!bReadGrid(flags, values)) return;
  for (CRLoadArea* a : m_areas) {
    if (!sName.isEmpty()) a->m_sName = FromQ(sName);
    if (nLevel >= 0) a->m_nLevel = nLevel;
    if (bStep) a->m_dStep = dStep;
    if (bHeight) a->m_dHeight = dHeight;
    if (bHideVertices) a->m_bHideVertices = *bHideVertices;
    if (bHideEmpty) a->m_bHideEmptyCases = *bHideEmpty;
  }
  if (bHasGrid()) {
    CRLoadArea& a = *m_areas.front();
    a.m_abVertexSet.RemoveAll();
    for (int f : flags) a.m_abVertexSet.Add(static_cast<BYTE>(f));
    for (size_t k = 0; k < a.m_aCases.size(); ++k) {
      a.m_aCases[k].m_adValues.RemoveAll();
      for (double d : values[k]) a.m_aCases[k].m_adValues.Add(d);
    }
  }
  CRPropPage::OnOK();
}
