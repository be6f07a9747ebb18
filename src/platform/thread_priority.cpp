#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

void vLowerThisThreadsPriority() {
  // Linux keeps a niceness for each thread: the thread's own id names it alone.
  const auto nThread = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  const int nNice = getpriority(PRIO_PROCESS, nThread);
  if (nNice == -1 && errno != 0) return;
  setpriority(PRIO_PROCESS, nThread, std::min(19, nNice + 10));
}
