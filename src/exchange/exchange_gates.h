// File versions at which the stored forms of the design records of a truss
// definition (loads, bracing, dimensions) and of the truss-mark formats
// changed in more than one place.
#pragma once

#include "model/version_gates.h"

// The record lists of a truss definition are stored from this version on.
inline constexpr int kVerDesignRecords = 117;
// The record lists store their active flag after the records (from 124).
inline constexpr int kVerRecordListFlags = 124;
// Dead loads store their load factor (older files all had 1.2).
inline constexpr int kVerDeadLoadFactor = 294;
// Live loads store a flag per record; older files had one flag for the list
// and held no records of kind 3.
inline constexpr int kVerLiveLoadFlags = 445;
// Bracing records store their fifth integer.
inline constexpr int kVerBracingFifth = 356;
// The default bracing list gained its sixth record (kind 5), and the
// dimension records 36 and 37 are stored.
inline constexpr int kVerBracingSixth = 376;
// Dimension records store their second text, and the list its text flag (from 163).
inline constexpr int kVerDimensionText2 = 163;
// Dimension records store extra A and B, and the list the two extra flags;
// the truss-mark formats store their start texts' successors and show flags.
inline constexpr int kVerDimensionExtras = 169;
// Dimension records store their third text (from 391).
inline constexpr int kVerDimensionText3 = 391;
// The stored count of the dimension records is scrambled.
inline constexpr int kVerDimensionCountKey = 464;
// The truss-mark formats store an own colour per type (from 417).
inline constexpr int kVerFormatColours = 417;
