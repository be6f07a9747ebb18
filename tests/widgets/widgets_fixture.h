// What the widget tests share: the Qt application, a program INI of the
// test's own, and a widget link whose option and test flags the test sets.
#pragma once

#include <gtest/gtest.h>

#include <QResizeEvent>
#include <map>

#include "platform/ini.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "widgets/widget_link.h"

class CRFakeWidgetLink : public CRWidgetLink {
 public:
  bool bGetOption(int nOption) override { return m_options[nOption]; }
  void vSetOption(int nOption, bool bValue) override {
    m_options[nOption] = bValue;
    ++m_nOptionWrites;
  }
  int nGetTestFlag(int nFlag) override { return m_testFlags[nFlag]; }
  void vOpenInfoSettings(QWidget*) override { ++m_nInfoSettingsOpened; }
  void vSendToAllViews(bool, UINT nMessage, std::uintptr_t, std::intptr_t) override { m_nLastMessage = nMessage; }
  bool bFindDocument(const CString&, bool) override { return false; }
  bool bCursorInView(double&, double&) override { return false; }

  std::map<int, bool> m_options;
  std::map<int, int> m_testFlags;
  int m_nOptionWrites = 0;
  int m_nInfoSettingsOpened = 0;
  UINT m_nLastMessage = 0;
};

// A hidden widget gets its resize event only when shown; tests deliver it now.
inline void vDeliverResize(QWidget& w) {
  QResizeEvent event(w.size(), QSize());
  QCoreApplication::sendEvent(&w, &event);
}

class WidgetsTest : public ::testing::Test {
 protected:
  // The application comes first: the test's own members may be widgets.
  WidgetsTest() { TestQtApp(); }
  void SetUp() override {
    TestQtApp();
    m_oldNames = GetAppIniNames();
    CRAppIniNames names = m_oldNames;
    names.m_sIniPath = (m_dir / "ZuzUdezuv.ini").c_str();
    vSetAppIniNames(names);
    m_pOldLink = TRService<CRWidgetLink>::Set(&m_link);
  }
  void TearDown() override {
    TRService<CRWidgetLink>::Set(m_pOldLink);
    vSetAppIniNames(m_oldNames);
  }
  CString sIni() const { return GetAppIniNames().m_sIniPath; }
  CString sIniValue(const char* section, const char* key) const {
    return sGetIniString(section, key, "", sIni().c_str());
  }

  CTempFolder m_dir;
  CRFakeWidgetLink m_link;

 private:
  CRAppIniNames m_oldNames;
  CRWidgetLink* m_pOldLink = nullptr;
};
