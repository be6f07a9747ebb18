/*
 * Builds a grid of number fields from a settings object and reads them back into one. A control id
 * ties the two directions together: pValue turns an id into the address of a member, and m_Fields
 * maps the same id to its line edit. OK passes through accept, which only tests the fields;
 * bEditLightSettings reads them again into the caller's object once exec has returned.
 */
#include "views/view3d_light_dlg.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "opengl/light_settings.h"

namespace {

// The ids of a group are consecutive, so the distance from the first one is the array index: 1676
// - 1674 gives m_afWall[2]. Callers dereference the result directly, so every id that gets a field
// needs a branch here.
float* pValue(CRLightSettings& s, int nId) {
  if (nId == CLightDlg::kIdLightHeight) return &s.m_fLightHeight;
  if (nId == CLightDlg::kIdCompassAngle) return &s.m_fCompassAngle;
  if (nId == CLightDlg::kIdBackground) return &s.m_fBackground;
  if (nId >= CLightDlg::kIdLight1 && nId < CLightDlg::kIdLight1 + 4) return &s.m_afLight[nId - CLightDlg::kIdLight1];
  if (nId >= CLightDlg::kIdWall1 && nId < CLightDlg::kIdWall1 + 4) return &s.m_afWall[nId - CLightDlg::kIdWall1];
  if (nId >= CLightDlg::kIdRoof1 && nId < CLightDlg::kIdRoof1 + 4) return &s.m_afRoof[nId - CLightDlg::kIdRoof1];
  if (nId >= CLightDlg::kIdTruss1 && nId < CLightDlg::kIdTruss1 + 4) return &s.m_afTruss[nId - CLightDlg::kIdTruss1];
  return nullptr;
}

}  // namespace

CLightDlg::CLightDlg(const CRLightSettings& values, QWidget* pParent) : QDialog(pParent) {
  setWindowTitle("Lights");
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  // pValue needs an object it may write to, and values is const.
  CRLightSettings copy = values;
  auto field = [&](int nId, int row, int col) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(nId));
    e->setValidator(new QDoubleValidator(e));
    e->setText(QString::number(static_cast<double>(*pValue(copy, nId)), 'g', 6));
    pGrid->addWidget(e, row, col);
    m_Fields[nId] = e;
  };
  pGrid->addWidget(new QLabel("Light height"), 0, 0);
  field(kIdLightHeight, 0, 1);
  pGrid->addWidget(new QLabel("Compass angle"), 1, 0);
  field(kIdCompassAngle, 1, 1);
  pGrid->addWidget(new QLabel("Background"), 2, 0);
  field(kIdBackground, 2, 1);
  const char* groups[] = {"Light", "Walls", "Roofs", "Trusses"};
  const int first[] = {kIdLight1, kIdWall1, kIdRoof1, kIdTruss1};
  const char* columns[] = {"Ambient", "Diffuse", "Specular", "Shininess"};
  for (int c = 0; c < 4; ++c) pGrid->addWidget(new QLabel(columns[c]), 3, c + 1);
  for (int g = 0; g < 4; ++g) {
    pGrid->addWidget(new QLabel(groups[g]), 4 + g, 0);
    // For example, g = 2 and c = 2 put id 1680, the roofs' specular value, in row 6, column 3.
    for (int c = 0; c < 4; ++c) field(first[g] + c, 4 + g, c + 1);
  }
  // The light's fourth value has no use.
  m_Fields[kIdLight1 + 3]->setEnabled(false);
  pLayout->addLayout(pGrid);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(pButtons, &QDialogButtonBox::accepted, this, &CLightDlg::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &CLightDlg::reject);
  pLayout->addWidget(pButtons);
}

QLineEdit* CLightDlg::pGetField(int nId) const {
  const auto it = m_Fields.find(nId);
  return it == m_Fields.end() ? nullptr : it->second;
}

bool CLightDlg::bGetValues(CRLightSettings& out) const {
  // Values are collected in a copy, so out stays as it was when a field fails. The map runs by
  // ascending id, not by grid position: the background field (1686) is tested last although it
  // stands in the third row.
  CRLightSettings s = out;
  for (const auto& [nId, e] : m_Fields) {
    bool bOk = false;
    const float f = QLocale().toFloat(e->text(), &bOk);
    const float g = bOk ? f : e->text().toFloat(&bOk);
    if (!bOk) {
      e->setFocus();
      e->selectAll();
      return false;
    }
    *pValue(s, nId) = g;
  }
  out = s;
  return true;
}

// The values read into s are dropped; the call serves as the test, and has already focused the
// failing field when it returns false.
void CLightDlg::accept() {
  CRLightSettings s;
  if (!bGetValues(s)) return;  // a field that is no number keeps the dialog open
  QDialog::accept();
}

bool bEditLightSettings(CRLightSettings& settings, QWidget* pParent) {
  CLightDlg dlg(settings, pParent);
  if (dlg.exec() != QDialog::Accepted) return false;
  return dlg.bGetValues(settings);
}
