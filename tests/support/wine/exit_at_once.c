// Preloaded into Wine. When a Windows program has ended, its DLLs unloaded and its exit code given,
// Wine calls exit. The OpenGL library beneath Wine's Direct2D then now and again crashes or hangs
// in its destructor, which would look like a failure of the program.
#include <unistd.h>

void exit(int status) { _exit(status); }
