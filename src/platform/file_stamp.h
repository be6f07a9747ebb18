// A file as a reader saw it: identity, size and both times. A change of the
// content shows in one of these, except a change within the file system's
// clock step, which only bRecent can warn of.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <ctime>

struct CFileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};

  static CFileStamp Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }
  bool bSame(const CFileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
  // Changed less than the clock step before now, so that a further change
  // could still carry the same time stamps. Every change of the content sets
  // the change time to the clock, and nobody can set it back (unlike the
  // modification time), so it alone tells.
  bool bRecent(const timespec& now, std::chrono::seconds clockStep) const {
    const auto at = [](const timespec& t) {
      return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    return at(ctime) + clockStep > at(now);
  }
};
