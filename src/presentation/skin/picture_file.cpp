#include "presentation/skin/picture_file.h"

#include <QByteArray>

#include <fstream>
#include <iterator>
#include <string>

namespace tessarin {

QImage LoadPictureFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        return {};
    }
    QImage picture;
    if (!picture.loadFromData(
            QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        return {};
    }
    return picture;
}

}  // namespace tessarin
