// Makes and decodes very large pictures in a process of its own, so that a test can bound the
// memory one decode takes (the process's peak resident size, which earlier tests cannot have
// raised) and so that the huge source picture of a file never counts against the decode.
//
//   cc_image_probe make PATH WIDTH HEIGHT png|gray-png|jpeg|progressive-jpeg
//   cc_image_probe decode PATH BOX      prints status=, size=, error=, peak-growth-kb=
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Toolkit/ImageFile.h"

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Make(const char* path, int width, int height, const std::string& kind) {
    QImageReader::setAllocationLimit(0);
    const bool gray = kind == "gray-png";
    QImage image(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull()) return 2;
    image.fill(0);  // a picture bomb: all zeros, a tiny file
    QImageWriter writer(QString::fromLocal8Bit(path), kind.find("jpeg") != std::string::npos ? "jpeg" : "png");
    writer.setProgressiveScanWrite(kind == "progressive-jpeg");
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path, qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}

int Decode(const char* path, int box) {
    std::string error;
    Toolkit::ImageReadStatus status = Toolkit::ImageReadStatus::Failed;
    const long before = PeakKilobytes();
    auto bitmap = Toolkit::ImageFile::DecodeScaled(path, {box, box}, Toolkit::ImageFile::DefaultPixelLimit, nullptr,
                                                   &error, &status);
    const long after = PeakKilobytes();
    std::printf("status=%s\n", status == Toolkit::ImageReadStatus::Decoded ? "decoded"
                               : status == Toolkit::ImageReadStatus::NotReady ? "not-ready"
                                                                               : "failed");
    if (bitmap) std::printf("size=%dx%d\n", bitmap->Width(), bitmap->Height());
    std::printf("error=%s\n", error.c_str());
    std::printf("peak-growth-kb=%ld\n", after - before);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication::setAttribute(Qt::AA_PluginApplication);  // no display needed for image plugins
    if (argc == 6 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (argc == 4 && std::strcmp(argv[1], "decode") == 0) return Decode(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: cc_image_probe make PATH W H KIND | decode PATH BOX\n");
    return 2;
}
