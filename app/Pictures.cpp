/*
 * Each picture accessor owns a function-local PictureSlot that caches one image by file name.
 * While the slot has nothing cached, it asks resourcesFolder for the folder on every call and
 * loads through the platform loader. tyou maps a layout index to one of the nine diagram
 * accessors.
 */
#include "app/Pictures.h"

#include "platform/PictureLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iterator>

namespace pictures {

namespace {

class PictureSlot {
public:
    explicit PictureSlot(const char *fileName) : m_fileName(QString::fromLatin1(fileName)) {}

    QImage get()
    {
        if (!m_picture.isNull())
            return m_picture;
        const QString folder = resourcesFolder();
        // Without a Resources folder the loader is never called, and the null image goes back as
        // it is.
        if (!folder.isEmpty())
            m_picture = platform::loadPicture(QDir(folder).filePath(m_fileName));
        return m_picture;
    }

private:
    QString m_fileName;
    QImage m_picture;
};

QString &folderForTesting()
{
    static QString folder;
    return folder;
}

} // namespace

void setResourcesFolderForTesting(const QString &folder)
{
    folderForTesting() = folder;
}

QString resourcesFolder()
{
    // A non-empty testing folder replaces the default that is derived from the executable's
    // location.
    QString candidate = folderForTesting();
    if (candidate.isEmpty()) {
        QDir parent(QCoreApplication::applicationDirPath());
        // cdUp fails when there is no parent folder to move to.
        if (!parent.cdUp())
            return {};
        candidate = parent.filePath(QStringLiteral("Resources"));
    }
    const QFileInfo folder(candidate);
    // A path is returned only for an existing folder, so a candidate that is a file or missing
    // gives empty text.
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

QImage mervane()
{
    static PictureSlot slot("mervane.pct");
    return slot.get();
}
QImage tyou0()
{
    static PictureSlot slot("tyou0.png");
    return slot.get();
}
QImage tyou1()
{
    static PictureSlot slot("tyou1.png");
    return slot.get();
}
QImage tyou2()
{
    static PictureSlot slot("tyou2.png");
    return slot.get();
}
QImage tyou3()
{
    static PictureSlot slot("tyou3.png");
    return slot.get();
}
QImage tyou4()
{
    static PictureSlot slot("tyou4.png");
    return slot.get();
}
QImage tyou5()
{
    static PictureSlot slot("tyou5.png");
    return slot.get();
}
QImage tyou6()
{
    static PictureSlot slot("tyou6.png");
    return slot.get();
}
QImage tyou7()
{
    static PictureSlot slot("tyou7.png");
    return slot.get();
}
QImage tyou8()
{
    static PictureSlot slot("tyou8.png");
    return slot.get();
}
QImage icon()
{
    static PictureSlot slot("icon.png");
    return slot.get();
}

QImage tyou(int layout)
{
    using Accessor = QImage (*)();
    static constexpr Accessor diagrams[] = {tyou0, tyou1, tyou2, tyou3, tyou4,
                                            tyou5, tyou6, tyou7, tyou8};
    // For example, 9 or -1 give a null image, while 8 calls tyou8.
    if (layout < 0 || layout >= int(std::size(diagrams)))
        return {};
    return diagrams[layout]();
}

} // namespace pictures
