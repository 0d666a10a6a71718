#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// One running instance of the program per user. A launch first offers its documents to the
// running instance; only when there is none does it become the running instance itself and
// take the documents of later launches.
class SingleInstance {
public:
    // The absolute paths handed over by a later launch; empty when it brought none. Called
    // before the launch is answered, possibly inside a handler's turn of the event loop: it
    // only queues them, since opening them may wait for the operator.
    using DocumentsHandler = std::function<void(const QStringList &absolutePaths)>;

    virtual ~SingleInstance() = default;

    // Hands the paths to the running instance of this user; false when none answers.
    [[nodiscard]] virtual bool handOver(const QStringList &absolutePaths) = 0;
    // Becomes the running instance; the handler then receives every later launch's paths. False
    // when that is not possible (the program then runs on alone).
    [[nodiscard]] virtual bool becomeRunningInstance(DocumentsHandler handler) = 0;
    // Reads, now, what launches have sent and not yet had taken, and hands it to the handler.
    // A launch that waited in vain for its answer counts its documents as taken: before the
    // program decides to end, they must be in its queue.
    virtual void takeWhatWasSent() = 0;
    // The running instance is going away: later launches find none and run on their own. A
    // launch whose documents were not yet taken is told so, and runs on its own as well.
    virtual void stopTakingHandOvers() = 0;
};

// The local-socket instance in the user's runtime folder.
[[nodiscard]] std::unique_ptr<SingleInstance> makeSingleInstance();

} // namespace platform
