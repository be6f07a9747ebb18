// The class-code table: the 16-bit code of each model class, found through the
// class name an object's run-time class record reports.
//
// The codes are part of the project file (the plane array stores 36 and 60 as
// plane kinds; version filters of the drawing-object list name codes), so the
// table never changes. Classes not built yet are listed by name all the same.
#pragma once

#include "platform/object.h"
#include "platform/tstring.h"

struct CRClassCode {
  CString m_sName;  // run-time class name, compared exactly
  short m_nCode = 0;
};

// The 83 entries in their search order.
const CRClassCode* pGetClassCodeTable(int& nCount);

// 0 for a null object or a class the table does not hold. An object of a class
// without a run-time record of its own reports its nearest base's name.
short nGetClassCode(const CObject* p);
bool bIsClassCode(const CObject* p, short nCode);
