// The corner options of the truss-macro dialog: each of four tri-state
// options of that dialog split into a start box and an end box, so that an
// option can hold at the start of a truss run, at its end, at both or at
// neither. The owner's indeterminate state stands for "one end only", and
// which end is kept as the option state (2 start, 3 end).
#pragma once

#include <array>

#include "platform/qt/dialog.h"

class QCheckBox;
class CVogDoc;

// What the corner options need of the truss-macro dialog that owns them.
class CRtmCornerOwner {
 public:
  virtual ~CRtmCornerOwner() = default;
  // 0 off, 1 on, 2 indeterminate.
  virtual int nGetCheck(int nId) const = 0;
  virtual void vSetCheck(int nId, int nState) = 0;
  virtual void vEnable(int nId, bool bEnable) = 0;
};

class CRtmCornerDlg : public CDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 547;
  // The owner's tri-state boxes, each with its start and end box, in pair order.
  static constexpr int kOwnerCorner = 1501;
  static constexpr int kOwnerSecond = 1324;
  static constexpr int kOwnerThird = 1390;
  static constexpr int kOwnerFourth = 1391;
  static constexpr int kStartCorner = 1589;
  static constexpr int kStartSecond = 1590;
  static constexpr int kStartThird = 1591;
  static constexpr int kStartFourth = 1592;
  static constexpr int kEndCorner = 1593;
  static constexpr int kEndSecond = 1594;
  static constexpr int kEndThird = 1595;
  static constexpr int kEndFourth = 1596;
  // Option states of an indeterminate owner box.
  static constexpr short kStartOnly = 2;
  static constexpr short kEndOnly = 3;

  explicit CRtmCornerDlg(QWidget* pParent = nullptr);

  // The owner, and the four option states from the project's settings.
  void vAttach(CRtmCornerOwner* pOwner, const CVogDoc* pDoc);
  short nGetState(int nPair) const { return m_nState[static_cast<size_t>(nPair)]; }
  void vSetState(int nPair, short n) { m_nState[static_cast<size_t>(nPair)] = n; }
  bool bIsChecked(int nId) const;
  void vSetChecked(int nId, bool b);
  bool bIsEnabled(int nId) const;
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  QCheckBox* pBox(int nId) const;
  // The second and third start boxes follow the first option's start box, and the end boxes its end box.
  void vFollowSecond();

  std::array<short, 4> m_nState{};
  CRtmCornerOwner* m_pOwner = nullptr;
};
