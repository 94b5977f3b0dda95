#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// One long job at a time on a thread of its own, so that the window keeps answering while an
// order list is calculated or its sheets are written. The job hands its results to the event
// thread through `post`; whatever it posts after it was cancelled, or after a new job started,
// is thrown away there, so a window never sees a result of a list it has left.
class BackgroundJob : public QObject {
    Q_OBJECT
  public:
    // Runs `step` on the event thread, unless the job has been cancelled by then.
    using Post = std::function<void(std::function<void()> step)>;
    using Job = std::function<void(const std::atomic<bool>& cancel, const Post& post)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    // Cancels the job and waits for it: the thread never outlives what it posts to.
    ~BackgroundJob() override;

    // Cancels the job before, waits for it, and starts `job`.
    void Start(Job job);
    // The job is asked to stop at its next check; nothing it posts from now on arrives, nor
    // does Finished.
    void Cancel();
    // A job was started and has not finished or been cancelled.
    bool Running() const { return running; }

  signals:
    // The job ended on its own, after everything it posted; `failure` is what it raised, if
    // anything.
    void Finished(const QString& failure);

  private:
    void Join();

    std::thread thread;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::uint64_t generation = 0;
    bool running = false;
};
