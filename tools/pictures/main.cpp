// qvpictures: writes the program's pictures (the status bar's mode pictures
// and the output buttons' pictures) as .ico files into the folder named on
// its command line, where the program looks for them.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/ui/drawn_pictures.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qvpictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;
    for (const std::string& name : qv::ProgramPictureNames()) {
        const QString path = folder.filePath(QString::fromStdString(name) + ".ico");
        if (!qv::ProgramPicture(name, 32).save(path, "ICO")) {
            std::fprintf(stderr, "qvpictures: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
