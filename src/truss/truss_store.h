// Whether trusses are made in blocks of their own (truss_store.cpp). Under the
// address sanitizer they are made by the heap as ever, so that it sees a
// truss used after its deletion.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kTrussesInBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kTrussesInBlocks = false;
#else
inline constexpr bool kTrussesInBlocks = true;
#endif
#else
inline constexpr bool kTrussesInBlocks = true;
#endif

// kTrussesInBlocks as the truss library was built.
bool bTrussesInBlocks();
