// The desktop program: the three windows on the application shell.
#include "Unit1.h"
#include "information_window.h"
#include "memory_release.h"
#include "startup.h"
#include "tapplication.h"

int main(int argc, char** argv) {
    velmora::shell::MapLargeBlocksSeparately();
    return velmora::shell::RunProgram(argc, argv, [](velmora::shell::TApplication& application) {
        using namespace velmora::windows;
        application.AddWindow(Form1);
        application.AddWindow(Form2);
        application.AddWindow(Form3);
    });
}
