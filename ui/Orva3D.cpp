#include "ui/AppStart.h"
#include "ui/OrvaMix_U.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // A file-size limit must fail a save with a message, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    orva::ConfigureApplication(application);
    orva::CreateWindows();
    orva::Form1->show();
    const int status = QApplication::exec();
    orva::DestroyWindows();
    return status;
}
