// CLightDlg: edits a copy of the 19 light and material values for the
// current run (dialog 588); nothing is written to the INI here.
#pragma once

#include <QDialog>
#include <map>

class CRLightSettings;
class QLineEdit;

class CLightDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplate = 588;
  // Controls, by the value they hold.
  static constexpr int kIdLightHeight = 1667;
  static constexpr int kIdCompassAngle = 1668;
  static constexpr int kIdBackground = 1686;
  static constexpr int kIdLight1 = 1670;  // to 1673 (the fourth is disabled)
  static constexpr int kIdWall1 = 1674;   // to 1677
  static constexpr int kIdRoof1 = 1678;   // to 1681
  static constexpr int kIdTruss1 = 1682;  // to 1685

  CLightDlg(const CRLightSettings& values, QWidget* pParent = nullptr);

  // The values shown, read back from the fields; false (and the first field
  // that is no number focused) when a field does not hold a number.
  bool bGetValues(CRLightSettings& out) const;
  QLineEdit* pGetField(int nId) const;
  void accept() override;

 private:
  std::map<int, QLineEdit*> m_Fields;
};

// Copies the settings into the dialog, runs it and copies them back on OK.
bool bEditLightSettings(CRLightSettings& settings, QWidget* pParent);
