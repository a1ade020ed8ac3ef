/*
 * Puts off reading picture files: each call to draw or measure the icon, isNull() included, goes
 * through loaded(), which reads the files the first time and keeps the QIcon for later calls.
 */
#include "desktop/lazy_file_icon.h"

#include "desktop/picture_files.h"

#include <QIconEngine>
#include <QPixmap>

#include <optional>

namespace desktop {

namespace {

class LazyFileIconEngine : public QIconEngine {
public:
    explicit LazyFileIconEngine(QStringList files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return loaded().availableSizes(mode, state);
    }
    bool isNull() override { return loaded().isNull(); }
    // The copy gets the file names alone, so it reads the files again at its own first use.
    QIconEngine* clone() const override { return new LazyFileIconEngine(files_); }

private:
    const QIcon& loaded() {
        if (!icon_) {
            // Filled before the loop, so that when no file can be read the empty icon stays and
            // the files are not tried again.
            icon_.emplace();
            for (const QString& file : files_)
                if (const QImage image = readImageFile(file); !image.isNull()) icon_->addPixmap(QPixmap::fromImage(image));
        }
        return *icon_;
    }

    QStringList files_;
    std::optional<QIcon> icon_;
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon lazyFileIcon(const QStringList& files) { return QIcon(new LazyFileIconEngine(files)); }

}  // namespace desktop
