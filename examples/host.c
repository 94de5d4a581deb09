/* Usage: host MAPPING.toml PID
 * Maps the first pad to the window of a process, until that window closes.
 *
 *   gcc -municode host.c -Idist/include -Ldist/lib -lcorvane -o host.exe */
#include <windows.h>

#include <corvane.h>
#include <stdio.h>
#include <stdlib.h>

static void PrintLine(const char* line) { fprintf(stderr, "%s\n", line); }

/* The list looks like [{"stable_id":"xinput:0","type":"Xbox"}], oldest pad first. */
static void ChooseFirstPad(void) {
  char id[256];
  if (sscanf(CvnGetDeviceList(), "[{\"stable_id\":\"%255[^\"]", id) == 1) {
    CvnSetActiveDeviceById(id);
  }
}

int wmain(int argc, wchar_t** argv) {
  char path[4096];
  if (argc != 3 || !WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, path, sizeof path, NULL, NULL)) {
    PrintLine("Usage: host MAPPING.toml PID");
    return 2;
  }
  SetConsoleOutputCP(CP_UTF8);
  CvnSetLogCallback(PrintLine);
  CvnSetLogLevel(1);
  if (!CvnInit()) return 1;

  const bool started =
      CvnLoadConfig(path) && CvnSetTargetProcess(wcstoul(argv[2], NULL, 10)) && CvnStart();
  for (RunState state; (state = CvnGetState()) != kCvnStopped; Sleep(100)) {
    if (state == kCvnPaused) ChooseFirstPad(); /* It is waiting for one. */
  }
  CvnShutdown();
  return started ? 0 : 1;
}
