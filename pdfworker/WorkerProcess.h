#pragma once

#include "pdfworker/PdfWorkerWire.h"
#include "pdfworker/ResidentSize.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QProcess;

namespace pdfworker {

class ProcessReaper;

// One worker process and the frame it is sending. Frames travel over a socket of our own, not
// through QProcess's pipes: whichever call waits can then poll every busy worker at once and
// read each answer as fast as it comes, without the event loop.
class WorkerProcess {
public:
    enum class Progress {
        Partial,  // more is to come
        Complete, // payload() holds the whole frame
        Ended,    // the worker closed its end: it has ended or is ending
        Broken,   // a length beyond reason
    };

    // Killed workers go to reaper, which must outlive this.
    explicit WorkerProcess(ProcessReaper &reaper);
    // Kills a worker that still runs, without waiting for it.
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess &) = delete;
    WorkerProcess &operator=(const WorkerProcess &) = delete;

    // Runs program with the held memory limit as its argument, in the root folder; nothing when
    // it runs, else why not. A worker that runs still has to say it is ready.
    [[nodiscard]] std::optional<QString> start(const QString &program, qint64 heldMemoryLimit);
    // False when the worker is gone.
    [[nodiscard]] bool send(const QByteArray &payload);
    // Reads what has come, without blocking.
    [[nodiscard]] Progress read();
    // The last complete frame; its memory serves the next one once the caller lets go of it.
    [[nodiscard]] const QByteArray &payload() const { return m_payload; }
    // What to poll for the next bytes.
    [[nodiscard]] int descriptor() const { return m_socket; }
    [[nodiscard]] qint64 processId() const { return m_processId; }
    // Nothing once it is gone.
    [[nodiscard]] std::optional<qint64> residentBytes() const;
    // After it Ended: whether it ended to give back memory (wire::MemoryExitCode).
    [[nodiscard]] bool endedForMemory();

private:
    void closeSocket();

    ProcessReaper &m_reaper;
    std::unique_ptr<QProcess> m_process;
    qint64 m_processId = 0;
    std::optional<ResidentSize> m_resident;
    int m_socket = -1;
    char m_prefix[wire::LengthBytes] = {};
    qsizetype m_received = 0;
    QByteArray m_payload;
};

} // namespace pdfworker
