// Stands in for nivaro.exe in the installer check: the installer's work does not depend on it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
