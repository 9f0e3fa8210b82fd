#pragma once

// Slow work (a tool run, a ping, a look-up) runs on a worker thread of its own; what it finds comes back to the
// window's thread as a typed outcome, which the window shows there. The worker posts one message to the window
// when it is done; the window hands that message to Deliver, which runs the finished jobs' show steps in the order
// they finished. What a job throws comes back the same way and is raised by Deliver, inside the window's message,
// where the window's error barrier shows it once.
//
// When the window goes, no outcome is shown any more. A job that must not be cut short (one that changes the
// system) is waited for; any other is asked to stop and left to end by itself, holding nothing of the window's.

#include "platform/win32/Handles.h"
#include "platform/win32/SlimLock.h"
#include "text/Function.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnelo {

// An object that the window's side and a worker share, freed by whichever lets it go last. std::shared_ptr would
// give every kind of object shared a control block of its own, a class with a table of virtual functions.
template <typename T> class Shared {
public:
    template <typename... Args> static Shared Make(Args&&... args) {
        return Shared(new Block(std::forward<Args>(args)...));
    }
    Shared(const Shared& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) {
            block_->count.fetch_add(1, std::memory_order_relaxed);
        }
    }
    Shared(Shared&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    Shared& operator=(Shared other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~Shared() {
        if (block_ != nullptr && block_->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete block_;
        }
    }

    T* operator->() const noexcept { return &block_->value; }

private:
    struct Block {
        template <typename... Args> explicit Block(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
        std::atomic<long> count{1};
    };
    explicit Shared(Block* block) noexcept : block_(block) {}

    Block* block_;
};

// Whether the window has gone and the job should start nothing more; a step that has begun is let finish.
class JobStop {
public:
    explicit JobStop(Shared<std::atomic<bool>> flag) noexcept : flag_(std::move(flag)) {}
    bool Requested() const noexcept { return flag_->load(); }

private:
    Shared<std::atomic<bool>> flag_;
};

class WorkerJobs {
public:
    enum class AtClose { Wait, Abandon };

    // `message` is what a worker posts to the window when it is done.
    explicit WorkerJobs(UINT message) : mailbox_(Shared<Mailbox>::Make(message)) {}
    WorkerJobs(const WorkerJobs&) = delete;
    WorkerJobs& operator=(const WorkerJobs&) = delete;
    ~WorkerJobs() { Close(); }

    // Told whenever a job starts, and when one has finished, before its outcome is shown.
    Function<void()> Changed;

    // The window outcomes go to; set once it has a handle.
    void Attach(HWND window) {
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->window = window;
    }

    // Runs `work` on a worker; `show` gets its outcome on the window's thread. `group` names the jobs that count
    // together for Running (a page's). `work` takes the job's JobStop.
    template <typename Work, typename Show> void Start(int group, AtClose atClose, Work work, Show show) {
        Launch(group, atClose, TaskPtr(new TaskOf<Work, Show>(std::move(work), std::move(show))));
    }

    // Whether a job of the group (or of any group, for -1) has not shown its outcome yet.
    bool Running(int group = -1) const;

    // The outcomes that have come in, shown in turn; the first that throws leaves the rest for the next message.
    void Deliver();

    // The window is going: no outcome is shown any more; the jobs that must finish are waited for.
    void Close() noexcept;

private:
    // A job's two steps: Work on the worker, which keeps the outcome, then Show on the window's thread. One class
    // for every kind of job, its steps reached through the table of its virtual functions, and its end too: Delete
    // in place of a virtual destructor, which would give every kind two destructors in its table.
    class Task {
    public:
        virtual void Work(const JobStop& stop) = 0;
        virtual void Show() = 0;
        virtual void Delete() noexcept = 0;

    protected:
        ~Task() = default;
    };
    struct TaskDeleter {
        void operator()(Task* task) const noexcept { task->Delete(); }
    };
    using TaskPtr = std::unique_ptr<Task, TaskDeleter>;
    template <typename WorkStep, typename ShowStep> class TaskOf final : public Task {
    public:
        TaskOf(WorkStep work, ShowStep show) : work_(std::move(work)), show_(std::move(show)) {}
        void Work(const JobStop& stop) override { outcome_.emplace(work_(stop)); }
        void Show() override { show_(std::move(*outcome_)); }
        void Delete() noexcept override { delete this; }

    private:
        WorkStep work_;
        ShowStep show_;
        std::optional<decltype(std::declval<WorkStep&>()(std::declval<const JobStop&>()))> outcome_;
    };

    // A job whose work is done: its outcome to show, or what its work threw.
    struct Finished {
        int id;
        TaskPtr task;
        std::exception_ptr error;
    };

    struct Mailbox {
        explicit Mailbox(UINT m) : message(m) {}
        void Post(Finished finished);

        win32::SlimLock mutex;
        HWND window = nullptr;
        UINT message;
        std::vector<Finished> done;
    };
    struct Job {
        int id;
        int group;
        AtClose atClose;
        win32::unique_handle worker; // a plain system thread: std::thread would bring its own start and errors
        Shared<std::atomic<bool>> stop;
    };
    struct Run;

    // Starts the worker on the task.
    void Launch(int group, AtClose atClose, TaskPtr task);

    Shared<Mailbox> mailbox_;
    std::vector<Job> jobs_;
    int lastId_ = 0;
};

} // namespace tarnelo
