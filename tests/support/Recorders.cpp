/*
 * Each recorder installs a platform fake on construction and sets the seam to nullptr on
 * destruction. The fakes hold references to the recorder's members, which stay valid because the
 * seam is cleared before those members go.
 */
#include "tests/support/Recorders.h"

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/UrlOpener.h"

namespace {

class RecordingMessageBox final : public platform::MessageBox {
public:
    explicit RecordingMessageBox(QStringList &texts) : m_texts(texts) {}
    void show(const QString &text) override { m_texts.append(text); }

private:
    QStringList &m_texts;
};

class ScriptedFileDialog final : public platform::FileDialog {
public:
    explicit ScriptedFileDialog(FileDialogFake &fake) : m_fake(fake) {}
    QString chooseFile(const platform::OpenFileRequest &request) override
    {
        // Every request field is noted even when no answer is queued, so the lists stay aligned
        // one entry per dialog.
        m_fake.prompts.append(request.prompt);
        m_fake.titles.append(request.title);
        m_fake.actionButtons.append(request.actionButton);
        m_fake.filters.append(request.fileTypeFilter);
        // Each dialog takes one queued answer; with none left it returns an empty string, which
        // reads as cancelled.
        return m_fake.answers.isEmpty() ? QString() : m_fake.answers.takeFirst();
    }

private:
    FileDialogFake &m_fake;
};

class RecordingUrlOpener final : public platform::UrlOpener {
public:
    explicit RecordingUrlOpener(QList<QUrl> &opened) : m_opened(opened) {}
    void open(const QUrl &url) override { m_opened.append(url); }

private:
    QList<QUrl> &m_opened;
};

} // namespace

MessageRecorder::MessageRecorder()
{
    platform::setMessageBox(std::make_unique<RecordingMessageBox>(texts));
}

MessageRecorder::~MessageRecorder()
{
    // Cleared before texts is destroyed, so the installed fake never holds a dangling reference.
    platform::setMessageBox(nullptr);
}

FileDialogFake::FileDialogFake()
{
    platform::setFileDialog(std::make_unique<ScriptedFileDialog>(*this));
}

FileDialogFake::~FileDialogFake()
{
    platform::setFileDialog(nullptr);
}

UrlRecorder::UrlRecorder()
{
    platform::setUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
}

UrlRecorder::~UrlRecorder()
{
    platform::setUrlOpener(nullptr);
}
