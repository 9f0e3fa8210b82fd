/*
 * Runs the window's jobs on their own threads and brings each job's outcome back to the window's
 * thread. Launch starts a thread that calls the job with its stop flag, then hands the function
 * the job returns to the mailbox. Post queues it there and posts the window's message. Deliver
 * runs on that message: it empties the queue, joins and forgets each finished job, and runs its
 * outcome. Close clears the mailbox's window so later posts are dropped, sets every stop flag, and
 * waits for or lets go of each thread as its AtClose says.
 */
#include "app/frame/WorkerJobs.h"

#include <algorithm>

namespace tarnelo {

void WorkerJobs::Mailbox::Post(int id, std::function<void()> finished) {
    const std::lock_guard lock(mutex);
    // Close clears window under the same lock, so a job finishing after Close cannot queue an
    // outcome or post to a destroyed window.
    if (window == nullptr) {
        return; // the window is gone: nothing is shown
    }
    done.emplace_back(id, std::move(finished));
    ::PostMessageW(window, message, 0, 0);
}

void WorkerJobs::Launch(int group, AtClose atClose, std::function<std::function<void()>(const JobStop&)> run) {
    const int id = ++lastId_;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([mailbox = mailbox_, id, run = std::move(run), flag = JobStop(stop)] {
        std::function<void()> done;
        try {
            done = run(flag);
        } catch (...) {
            // What the job threw travels inside its outcome, so it is rethrown on the window's
            // thread when Deliver runs it.
            done = [error = std::current_exception()] { std::rethrow_exception(error); };
        }
        mailbox->Post(id, std::move(done));
    });
    jobs_.push_back(Job{id, group, atClose, std::move(worker), std::move(stop)});
    if (Changed) {
        Changed();
    }
}

bool WorkerJobs::Running(int group) const {
    // A negative group asks whether any job at all is running.
    return std::any_of(jobs_.begin(), jobs_.end(), [group](const Job& job) { return group < 0 || job.group == group; });
}

void WorkerJobs::Deliver() {
    std::vector<std::pair<int, std::function<void()>>> done;
    {
        const std::lock_guard lock(mailbox_->mutex);
        // Swapping under the lock lets outcomes run without holding the mutex, so workers can keep
        // posting meanwhile.
        done.swap(mailbox_->done);
    }
    for (auto at = done.begin(); at != done.end(); ++at) {
        const int id = at->first;
        const auto job = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
        if (job != jobs_.end()) {
            job->worker.join(); // it has posted its outcome: its end is a moment away
            jobs_.erase(job);
        }
        try {
            if (Changed) {
                Changed();
            }
            at->second();
        } catch (...) {
            // What is left waits for the next message, which the worker's own post or this one brings.
            const std::lock_guard lock(mailbox_->mutex);
            // Outcomes not yet run go back to the front of the queue, ahead of any posted
            // meanwhile, so their order is kept.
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
            job.worker.join();
        } else {
            job.worker.detach();
        }
    }
    jobs_.clear();
}

} // namespace tarnelo
