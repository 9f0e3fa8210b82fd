#pragma once

// Stand-ins for the process runner and for administrator rights, for the tests of applying a profile.

#include "ipconfig/ProfileApplication.h"
#include "platform/Elevation.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo::apply_fakes {

// Records the tools and command lines and answers each with the next outcome (a clean exit when none is left).
class FakeRunner final : public IProcessRunner {
public:
    std::vector<std::string> tools;
    std::vector<std::string> commands;
    std::deque<ProcessOutcome> outcomes;

    ProcessOutcome RunHidden(const std::string& tool, const std::string& commandLine) override {
        tools.push_back(tool);
        commands.push_back(commandLine);
        if (outcomes.empty()) {
            return Exited(0);
        }
        ProcessOutcome outcome = outcomes.front();
        outcomes.pop_front();
        return outcome;
    }
    bool StartHidden(const std::string&, const std::string&) override {
        ADD_FAILURE() << "applying a profile waits for every command";
        return false;
    }

    static ProcessOutcome Exited(std::uint32_t code, std::string output = {}) {
        return {ProcessOutcome::Kind::Exited, code, 0, std::move(output)};
    }
};

// Rights as a test wants them. Without rights, a job goes to `copy`, which plays the elevated copy and answers, or
// the run ends as `run` says when there is no copy.
class FakeElevation final : public IElevation {
public:
    bool elevated = true;
    std::function<std::string(const std::string&)> copy;
    ElevatedRun run;
    std::vector<std::string> jobs;

    bool Elevated() const override { return elevated; }
    ElevatedRun RunElevated(const std::string& job) override {
        jobs.push_back(job);
        if (copy) {
            return {ElevatedRun::Kind::Answered, copy(job), {}};
        }
        return run;
    }

    // Not elevated, with a copy that checks the job against `connections` and runs it through `runner`.
    static FakeElevation WithCopy(std::vector<std::string> connections, IProcessRunner& runner) {
        FakeElevation elevation;
        elevation.elevated = false;
        elevation.copy = [connections = std::move(connections), &runner](const std::string& job) {
            return AnswerElevatedJob(job, connections, runner);
        };
        return elevation;
    }
};

} // namespace tarnelo::apply_fakes
