// One record of the project whose class lives in a library above the document
// (walls, roofs, trusses, loads, bracing, annotations, printing ...) or beside
// it in the model library.
//
// The document knows such a record only by its class name. A slot creates the
// object through the record factory (CRRecordFactory, for classes without
// dynamic creation or with template arguments) or else through the class's
// run-time class record. While the class is not part of the program yet, a
// placeholder stands in: it writes the record as a valid empty record of its
// kind and reads an empty record, but refuses a stored record that holds
// objects of the missing class with a CArchiveException naming it, rather than
// reading on out of step.
//
// The owning library plugs its class in by registering it (IMPLEMENT_SERIAL or
// IMPLEMENT_DYNCREATE under the very name the slot uses, or
// CRRecordFactory::vRegister) and defines the document's typed accessor with
// IMPLEMENT_DOC_RECORD (document/vogdoc.h).
#pragma once

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/archive.h"
#include "platform/object.h"

class CObArray;
class CObList;
class CRRecordIO;

// How a placeholder stores the empty form of its record, in both directions.
using PFN_EMPTY_RECORD = void (*)(CRRecordIO& io);

// The dimension records (CRDimensions) store their count XORed with this
// constant from file version 464 on.
inline constexpr WORD kDimensionCountKey = 0x5A3C;

// Runs the reading or writing of a record; an archive exception that leaves
// it names the record's class ("unexpected end of data: CRPrint"), so that a
// damaged file is refused with the record it broke in.
template <class Fn>
void vSerializeNamed(const char* pszClassName, Fn&& fn) {
  try {
    fn();
  } catch (const CArchiveException& e) {
    const CString sDetail(e.what());
    throw CArchiveException(
        e.m_cause, sDetail.IsEmpty() ? CString(pszClassName) : CString(pszClassName) + ": " + sDetail, e.m_strFileName);
  }
}

// Creation functions for record classes that the run-time class registry cannot
// create (templates, classes without dynamic creation).
class CRRecordFactory {
 public:
  using PFN_CREATE = CObject* (*)();
  // Registers (or replaces) the creator of a record class name; null removes it.
  static void vRegister(const char* pszClassName, PFN_CREATE pfnCreate);
  // A new object of that class, or nullptr when neither the factory nor the
  // run-time class registry can create it.
  static CObject* pCreate(const char* pszClassName);
  // A new object of that class, or the placeholder that stands in for it.
  static CObject* pCreateOrPlaceholder(const char* pszClassName);
  // The empty form of a record class; nullptr for classes that no section stores.
  static PFN_EMPTY_RECORD pfnGetEmptyForm(const char* pszClassName);
  // The classes that have an empty form, in the table's order.
  static std::vector<const char*> EmptyFormNames();
};

// Stands in for a record class that is not part of the program yet.
class CRPendingRecord : public CObject {
 public:
  explicit CRPendingRecord(const char* pszClassName) : m_pszClassName(pszClassName) {}
  const char* pszGetClassName() const { return m_pszClassName; }
  void Serialize(CArchive& ar) override;

 private:
  const char* m_pszClassName;
};

// Deletes an object the document owns. While a CRDeleteOnceScope lives, an
// object met a second time (a damaged file can place one object in two
// collections) is not deleted again.
void vDeleteOwnedObject(CObject* pObj);

class CRDeleteOnceScope {
 public:
  CRDeleteOnceScope();
  ~CRDeleteOnceScope();
  CRDeleteOnceScope(const CRDeleteOnceScope&) = delete;
  CRDeleteOnceScope& operator=(const CRDeleteOnceScope&) = delete;

 private:
  bool m_bOwner;  // scopes inside another share the outer one's record
};

class CRRecordSlot {
 public:
  explicit CRRecordSlot(const char* pszClassName);
  ~CRRecordSlot();
  CRRecordSlot(const CRRecordSlot&) = delete;
  CRRecordSlot& operator=(const CRRecordSlot&) = delete;

  const char* pszGetClassName() const { return m_pszClassName; }
  // The record object: the real class, or the placeholder.
  CObject* pGet() const { return m_pObject; }
  template <class T>
  T* pAs() const {
    // A record is most often of its class exactly: the type test answers it
    // without the search of a cast (records are asked for thousands of
    // times a paint); a placeholder or a derived class goes the cast's way.
    if constexpr (std::is_base_of_v<CObject, T>)
      if (m_pObject != nullptr && typeid(*m_pObject) == typeid(T)) return static_cast<T*>(m_pObject);
    return dynamic_cast<T*>(m_pObject);
  }
  // True while the record's class is not part of the program.
  bool bIsPending() const;
  // The record as an object array or list; null for other records.
  CObArray* pGetObArray() const;
  CObList* pGetObList() const;

  // A failure names the record's class.
  void Serialize(CArchive& ar) {
    vSerializeNamed(m_pszClassName, [&] { m_pObject->Serialize(ar); });
  }
  // Replaces the record by a new one with its class's defaults.
  void vRenew();
  // Deletes every object of an object array or list (which do not own them)
  // and empties it; any other record is renewed, which empties owning containers.
  void vDeleteObjects();

 private:
  const char* m_pszClassName;
  CObject* m_pObject = nullptr;
};

// Reads or writes the empty form of a record for a placeholder. Scalars are
// written with the class's default and read and dropped; counts of objects are
// written as zero, and a non-zero count read raises CArchiveException naming
// the missing class.
class CRRecordIO {
 public:
  CRRecordIO(CArchive& ar, const char* pszClassName) : m_ar(ar), m_pszClassName(pszClassName) {}

  CArchive& ar() { return m_ar; }
  int nVersion() const { return m_ar.nGetVersion(); }
  bool bIsLoading() const { return m_ar.IsLoading(); }

  void vByte(BYTE nDefault = 0);
  void vShort(short nDefault = 0);
  void vInt(int nDefault = 0);
  void vDouble(double dDefault = 0.0);
  void vFloat();
  void vText(const char* pszDefault = "");
  // A stored point, and a stored point list (its points are read and dropped).
  void vPoint();
  void vPoints();
  // A print colour: own-colour flag (32-bit) and red, green, blue.
  void vPrintColor();
  // A text list in the framework's layout (count, texts): texts are dropped.
  void vTextList();
  // Counts of objects, which must be zero in an empty record.
  void vEmptyCount16();
  void vEmptyCount32();
  void vEmptyFrameworkCount();
  // Raises the exception of a record that holds objects of the missing class.
  [[noreturn]] void vRefuse() const;

 private:
  CArchive& m_ar;
  const char* m_pszClassName;
};
