// What the dialog tests share: the model libraries and the dialogs installed,
// the Qt application (offscreen), a document, and the dialogs run by a script
// instead of a person. No document is current: a dialog works on the project
// it is given or its objects' own.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

#include "document/vogdoc.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "support/qt_app.h"

namespace dlgtest {

// A document and scripted dialogs and messages for one test.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { TestQtApp(); }

  // The next dialog runs the step, then ends with the button (IDOK by default).
  void vThen(std::function<void(CDialog&)> step, int nButton = IDOK) {
    m_dialogs.vQueue([step, nButton](CDialog& dlg) {
      step(dlg);
      dlg.OnCommand(nButton);
    });
  }

  template <class T>
  static T* Item(CDialog& dlg, int nId) {
    T* p = qobject_cast<T*>(dlg.GetDlgItem(nId));
    EXPECT_NE(p, nullptr) << "control " << nId;
    return p;
  }

  CVogDoc m_doc;
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
};

}  // namespace dlgtest
