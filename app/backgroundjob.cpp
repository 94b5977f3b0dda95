#include "app/backgroundjob.h"

#include "app/qttext.h"
#include "shell/errorreport.h"

#include <exception>

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    Cancel();
    Join();
}

void BackgroundJob::Join() {
    if (thread.joinable())
        thread.join();
}

void BackgroundJob::Cancel() {
    if (cancel)
        *cancel = true;
    // A new generation: the steps still queued for the old one find it gone.
    ++generation;
    running = false;
}

void BackgroundJob::Start(Job job) {
    Cancel();
    // A cancelled job stops at its next check: a row or a sheet in hand, no more.
    Join();
    cancel = std::make_shared<std::atomic<bool>>(false);
    running = true;
    // Asked on the event thread only, where the generation changes.
    const auto current = [this, mine = generation] { return generation == mine; };
    thread = std::thread([this, job = std::move(job), flag = cancel, current] {
        // The object outlives the thread (its destructor joins it), so it is there to receive.
        const Post post = [this, current](std::function<void()> step) {
            QMetaObject::invokeMethod(
                this,
                [current, step = std::move(step)] {
                    if (current())
                        step();
                },
                Qt::QueuedConnection);
        };
        QString failure;
        try {
            job(*flag, post);
        } catch (const std::exception& error) {
            failure = ToQt(ErrorReportFor(error));
        }
        QMetaObject::invokeMethod(
            this,
            [this, current, failure] {
                if (!current())
                    return;
                running = false;
                emit Finished(failure);
            },
            Qt::QueuedConnection);
    });
}
