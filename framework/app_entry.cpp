// The program's entry point: everything happens in AfxWinMain. Linked as an
// object into the program (not into test programs, which have their own
// main).

#include "framework/cwinapp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
