#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <QList>

// Test fakes for the platform seams. Each installs itself while it lives and puts the real
// facility back when it goes.

// Notes every message box's text and answers it at once.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList texts;
};

// Answers every open-file dialog with the next of the queued paths (empty: cancelled) and
// notes what each dialog asked.
class FileDialogFake {
public:
    FileDialogFake();
    ~FileDialogFake();
    FileDialogFake(const FileDialogFake &) = delete;
    FileDialogFake &operator=(const FileDialogFake &) = delete;

    QStringList answers;
    QStringList prompts;
    QStringList titles;
    QStringList actionButtons;
    QStringList filters;
};

// Notes every file or address that the program asks the desktop to open.
class UrlRecorder {
public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder &) = delete;
    UrlRecorder &operator=(const UrlRecorder &) = delete;

    QList<QUrl> opened;
};
