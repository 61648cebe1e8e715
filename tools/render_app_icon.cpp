// Renders the windows' icon as PNG files for the hicolor icon theme:
//   render-app-icon NAME THEME_DIR SIZE...
// writes THEME_DIR/SIZExSIZE/apps/NAME.png for every SIZE.
#include "ui/AppIcon.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-app-icon NAME THEME_DIR SIZE...\n");
        return 2;
    }
    const QString name = argv[1];
    const QDir theme(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString(argv[i]).toInt();
        const QString folder = QString("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + "/" + name + ".png");
        if (size <= 0 || !theme.mkpath(folder) || !orva::AppIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "render-app-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
