#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

void vFail(CRProcessStatus& status, int nError, const CString& sWhat) {
  status.nError = nError;
  status.sError = sWhat + ": " + CString(std::strerror(nError));
}

// Spawns the program; its process id, or -1 with the status filled in.
pid_t nSpawn(const CString& sProgram, const CStringArray& arArgs, const CString& sFolder, CRProcessStatus& status) {
  if (sProgram.IsEmpty()) {
    vFail(status, ENOENT, "No program given");
    return -1;
  }
  if (!sFolder.IsEmpty()) {
    // Tested here so that a missing folder is not reported as a missing program.
    struct stat st;
    const int nError = ::stat(sFolder.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (nError != 0) {
      vFail(status, nError, "Cannot start \"" + sProgram + "\" in folder \"" + sFolder + "\"");
      return -1;
    }
  }
  std::vector<std::string> args;
  args.reserve(static_cast<size_t>(arArgs.GetSize()) + 1);
  args.push_back(sProgram.str());
  for (int i = 0; i < arArgs.GetSize(); ++i) args.push_back(arArgs[i].str());
  std::vector<char*> argv;
  for (std::string& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!sFolder.IsEmpty()) posix_spawn_file_actions_addchdir_np(&actions, sFolder.c_str());
  pid_t pid = -1;
  // glibc reports a failed exec (missing program, no permission) as the result.
  const int nResult = posix_spawnp(&pid, sProgram.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (nResult != 0) {
    vFail(status, nResult, "Cannot start \"" + sProgram + "\"");
    return -1;
  }
  return pid;
}

void vWait(pid_t pid, CRProcessStatus& status) {
  int nWaitStatus = 0;
  while (::waitpid(pid, &nWaitStatus, 0) < 0) {
    if (errno != EINTR) return;  // someone else reaped it: the exit code is unknown
  }
  if (WIFEXITED(nWaitStatus)) {
    status.nExitCode = WEXITSTATUS(nWaitStatus);
  } else if (WIFSIGNALED(nWaitStatus)) {
    status.nSignal = WTERMSIG(nWaitStatus);
  }
}

}  // namespace

bool bStartProcess(const CString& sProgram, const CStringArray& arArgs, const CString& sFolder,
                   CRProcessStatus* pStatus) {
  CRProcessStatus status;
  const pid_t pid = nSpawn(sProgram, arArgs, sFolder, status);
  if (pStatus) *pStatus = status;
  if (pid < 0) return false;
  // Nobody waits for the program; a small thread reaps it so it leaves no zombie.
  std::thread([pid] {
    CRProcessStatus ended;
    vWait(pid, ended);
  }).detach();
  return true;
}

bool bRunProcess(const CString& sProgram, const CStringArray& arArgs, const CString& sFolder, CRProcessStatus& status) {
  status = CRProcessStatus();
  const pid_t pid = nSpawn(sProgram, arArgs, sFolder, status);
  if (pid < 0) return false;
  vWait(pid, status);
  return true;
}
