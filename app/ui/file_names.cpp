/*
 * Converts between Qt strings and bytes: paths by Qt's file name encoding, shown text by testing
 * the bytes.
 */
#include "app/ui/file_names.h"

#include <QFile>

#include "app/ui/windows1252.h"
#include "app/vb/file_name_case.h"
#include "app/vb/vb.h"

namespace qv {

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString PathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Plain ASCII reads alike in both encodings, so the choice matters only for other bytes.
QString DisplayText(const std::string& bytes) {
    return IsUtf8Text(bytes) ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                 : FromWindows1252(bytes);
}

}  // namespace qv
