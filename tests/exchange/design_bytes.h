// Builders of the stored forms of the design record lists, field by field
// as the file format lays them out, for the record tests and the fixtures.
#pragma once

#include <string>
#include <vector>

#include "support/stored_bytes.h"

namespace designbytes {

using stored::Bytes;
using stored::CWriter;

// Each builder writes one record list through a CWriter made for the given file version and
// returns the bytes, so a caller can append them to a larger record. A 16-bit count comes first,
// then the records, then any flags that apply to the whole list. Version tests choose the fields,
// so values the version does not hold are silently dropped.
struct DeadRecord {
  int kind, text;
  double value, factor;
};

inline Bytes DeadBytes(int v, const std::vector<DeadRecord>& records, int nActive) {
  CWriter w(v);
  // Not even a zero count is written before 117.
  if (v < 117) return w.bytes();
  w.u16(static_cast<unsigned>(records.size()));
  for (const DeadRecord& r : records) {
    w.i16(r.kind).i16(r.text).f64(r.value);
    // A record takes 12 bytes at 293 and 20 at 294.
    if (v >= 294) w.f64(r.factor);
  }
  if (v >= 124) w.u8(static_cast<unsigned>(nActive));
  return w.bytes();
}

struct LiveRecord {
  int kind, sub;
  double value, factor;
  int flag;
};

inline Bytes LiveBytes(int v, const std::vector<LiveRecord>& records, int nOldFlag) {
  CWriter w(v);
  w.u16(static_cast<unsigned>(records.size()));
  for (const LiveRecord& r : records) {
    w.i16(r.kind).i16(r.sub).f64(r.value).f64(r.factor);
    if (v >= 445) w.u8(static_cast<unsigned>(r.flag));
  }
  // The list has either this single flag (124 to 444) or one per record (from 445), so nOldFlag
  // and the records' own flags are never both written.
  if (v < 445 && v >= 124) w.u8(static_cast<unsigned>(nOldFlag));
  return w.bytes();
}

struct BracRecord {
  int kind, second, third, fourth;
  double real;
  int fifth;
};

inline Bytes BracingBytes(int v, const std::vector<BracRecord>& records, int nActive) {
  CWriter w(v);
  w.u16(static_cast<unsigned>(records.size()));
  for (const BracRecord& r : records) {
    w.u16(static_cast<unsigned>(r.kind)).u16(static_cast<unsigned>(r.second)).u16(static_cast<unsigned>(r.third));
    w.u16(static_cast<unsigned>(r.fourth)).f64(r.real);
    // Without this value a record is 16 bytes, with it 20.
    if (v >= 356) w.i32(r.fifth);
  }
  if (v >= 124) w.u8(static_cast<unsigned>(nActive));
  return w.bytes();
}

struct DimRecord {
  int kind, group, value;
  std::string t1, t2;
  int extraA, extraB;
  std::string t3;
};

inline Bytes DimBytes(int v, const std::vector<DimRecord>& records, int active, int text, int a, int b) {
  CWriter w(v);
  if (v <= 116) return w.bytes();
  const unsigned n = static_cast<unsigned>(records.size());
  // From 464 the count is stored XORed: 48 records give 0x5A0C, and an empty list gives 0x5A3C.
  w.u16(v >= 464 ? (n ^ 0x5A3Cu) : n);
  for (const DimRecord& r : records) {
    w.u16(static_cast<unsigned>(r.kind)).u16(static_cast<unsigned>(r.group)).u16(static_cast<unsigned>(r.value));
    w.text(r.t1);
    // The second text precedes the two 32-bit extras, while the third follows them.
    if (v > 162) w.text(r.t2);
    if (v >= 169) w.i32(r.extraA).i32(r.extraB);
    if (v > 390) w.text(r.t3);
  }
  // The trailing flags grow with the version: none up to 123, one byte from 124, two from 163 and
  // four from 169.
  if (v > 123) w.u8(static_cast<unsigned>(active));
  if (v > 162) w.u8(static_cast<unsigned>(text));
  if (v >= 169) w.u8(static_cast<unsigned>(a)).u8(static_cast<unsigned>(b));
  return w.bytes();
}

}  // namespace designbytes
