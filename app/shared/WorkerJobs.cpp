#include "app/shared/WorkerJobs.h"

#include "platform/win32/SystemError.h"
#include "text/Function.h"

#include <algorithm>

namespace tarnelo {

void WorkerJobs::Mailbox::Post(Finished finished) {
    const std::lock_guard lock(mutex);
    if (window == nullptr) {
        return; // the window is gone: nothing is shown
    }
    done.push_back(std::move(finished));
    ::PostMessageW(window, message, 0, 0);
}

// What a worker thread gets: it owns this and frees it when done.
struct WorkerJobs::Run {
    Shared<Mailbox> mailbox;
    int id;
    TaskPtr task;
    JobStop stop;

    // Noexcept: what escapes here ends the program, as it would from a std::thread.
    void operator()() noexcept {
        std::exception_ptr error;
        try {
            task->Work(stop);
        } catch (...) {
            error = std::current_exception();
        }
        mailbox->Post(Finished{id, std::move(task), std::move(error)});
    }

    static DWORD WINAPI Thread(void* self) {
        const std::unique_ptr<Run> job(static_cast<Run*>(self));
        (*job)();
        return 0;
    }
};

void WorkerJobs::Launch(int group, AtClose atClose, TaskPtr task) {
    const int id = ++lastId_;
    auto stop = Shared<std::atomic<bool>>::Make(false);
    auto job = std::make_unique<Run>(Run{mailbox_, id, std::move(task), JobStop(stop)});
    win32::unique_handle worker(::CreateThread(nullptr, 0, &Run::Thread, job.get(), 0, nullptr));
    if (!worker) {
        win32::ThrowSystemError("작업을 시작할 수 없습니다. 다른 프로그램을 닫고 다시 시도하십시오");
    }
    job.release(); // the thread has it now
    jobs_.push_back(Job{id, group, atClose, std::move(worker), std::move(stop)});
    if (Changed) {
        Changed();
    }
}

bool WorkerJobs::Running(int group) const {
    return std::ranges::any_of(jobs_, [group](const Job& job) { return group < 0 || job.group == group; });
}

void WorkerJobs::Deliver() {
    std::vector<Finished> done;
    {
        const std::lock_guard lock(mailbox_->mutex);
        done.swap(mailbox_->done);
    }
    for (auto at = done.begin(); at != done.end(); ++at) {
        const int id = at->id;
        const auto job = std::ranges::find_if(jobs_, [id](const Job& j) { return j.id == id; });
        if (job != jobs_.end()) {
            // It has posted its outcome: its end is a moment away.
            ::WaitForSingleObject(job->worker.get(), INFINITE);
            jobs_.erase(job);
        }
        try {
            if (Changed) {
                Changed();
            }
            if (at->error) {
                std::rethrow_exception(at->error);
            }
            at->task->Show();
        } catch (...) {
            // What is left waits for the next message, which the worker's own post or this one brings.
            const std::lock_guard lock(mailbox_->mutex);
            mailbox_->done.insert(mailbox_->done.begin(), std::make_move_iterator(at + 1),
                                  std::make_move_iterator(done.end()));
            if (!mailbox_->done.empty() && mailbox_->window != nullptr) {
                ::PostMessageW(mailbox_->window, mailbox_->message, 0, 0);
            }
            throw;
        }
    }
}

void WorkerJobs::Close() noexcept {
    {
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->window = nullptr;
        mailbox_->done.clear();
    }
    for (Job& job : jobs_) {
        job.stop->store(true);
        if (job.atClose == AtClose::Wait) {
            ::WaitForSingleObject(job.worker.get(), INFINITE);
        } // else the thread goes on alone; closing its handle leaves it running
    }
    jobs_.clear();
}

} // namespace tarnelo
