#include "AppStart.h"
#include "OrvaMix_U.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    orva::ConfigureApplication(application);
    orva::CreateWindows();
    orva::Form1->show();
    const int status = QApplication::exec();
    orva::DestroyWindows();
    return status;
}
