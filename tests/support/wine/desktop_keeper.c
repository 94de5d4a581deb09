// Opens Wine's desktop, says so, and holds it open until Wine is stopped.
#include <windows.h>

#include <stdio.h>

int main(void) {
  GetDesktopWindow();
  puts("ready");
  fflush(stdout);
  Sleep(INFINITE);
}
