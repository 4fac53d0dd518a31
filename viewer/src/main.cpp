// main.cpp - PravixViewer: the camera workbench's viewer.
#include "Startup.h"

int main(int argc, char** argv)
{
    return RunViewer(argc, argv);
}
