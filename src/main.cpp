// The sendrel command: brings Ada source units into line with a coding standard.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("sendrel: nothing to do yet");
  return 0;
}
